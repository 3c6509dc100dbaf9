/*
 * Turns scenario text into a program name, a start time and an ordered list of steps. Each line is
 * trimmed, split into words, and checked against a table of verbs and word counts; program and
 * start lines fill their own fields, and the rest become steps. Whatever fails these checks throws
 * with its line number, so such a file is refused before a step of it runs. Words that name
 * windows, controls or values are not checked here, but when the step runs.
 */
#include "platform/headless/Scenario.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/ui/PropertyNames.h"

namespace kvt::headless {
namespace {

// Both bounds are inclusive and leave out the verb itself. A verb added to the table also needs a
// branch in the runner's Do.
struct VerbRule {
  const char* verb;
  std::size_t minArgs, maxArgs;
};

// Each verb with how many words may follow it.
constexpr std::array<VerbRule, 23> kVerbs{{
    {"load", 1, 1},     {"show", 1, 2},     {"unload", 1, 1},   {"close", 1, 1},
    {"click", 1, 4},    {"dblclick", 1, 2}, {"rightclick", 1, 2}, {"move", 1, 3},
    {"focus", 1, 1},    {"set", 2, 2},      {"select", 2, 2},   {"type", 2, 2},
    {"key", 2, 2},      {"menu", 1, 1},     {"answer", 2, 3},   {"advance", 1, 1},
    {"auto", 1, 2},     {"expect", 3, 3},   {"note", 1, 1},     {"program", 1, 1},
    {"start", 1, 2},    {"doevents", 0, 0}, {"cancel", 1, 2},
}};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// A quote opens a quoted word only at the start of a word: a"b c" gives the two words a"b and c".
// An empty pair of quotes gives an empty word, which still counts as an argument.
std::optional<std::vector<std::string>> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          word += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
          continue;
        }
        word += c;
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Tries the form with seconds first, then the one without. The %n count is compared with the
// text's length, so trailing characters are refused. For "2021-09-13 08:00" the first scan
// converts 6 fields, not 7, and the second converts 6 and consumes all 16 characters.
std::optional<DateTime> ParseDateTime(const std::string& text) {
  DateTime t;
  char sep = 0;
  int consumed = 0;
  const char* s = text.c_str();
  const bool full = std::sscanf(s, "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.date.year, &t.date.month, &t.date.day, &sep,
                                &t.hour, &t.minute, &t.second, &consumed) == 7 &&
                    static_cast<std::size_t>(consumed) == text.size();
  if (!full) {
    t.second = 0;
    consumed = 0;
    if (std::sscanf(s, "%4d-%2d-%2d%c%2d:%2d%n", &t.date.year, &t.date.month, &t.date.day, &sep, &t.hour,
                    &t.minute, &consumed) != 6 ||
        static_cast<std::size_t>(consumed) != text.size())
      return std::nullopt;
  }
  // The %c in both formats takes any character, so the separator has to be checked afterwards.
  if (sep != ' ' && sep != 'T') return std::nullopt;
  if (!IsValidDate(t.date) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
      t.second > 59)
    return std::nullopt;
  return t;
}

std::string DateTimeText(const DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month, t.date.day,
                t.hour, t.minute, t.second);
  return buffer;
}

Scenario ParseScenario(const std::string& text) {
  Scenario scenario;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number matches the file as an
    // editor shows it.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto words = SplitWords(line);
    if (!words) throw ScenarioError(number, "unclosed quote");
    // Only the verb is folded to lower case; the arguments keep their case, since they may be
    // values to type or compare.
    ScenarioStep step{number, line, ui::LowerAscii((*words)[0]), {words->begin() + 1, words->end()}};
    const VerbRule* rule = nullptr;
    for (const auto& r : kVerbs)
      if (step.verb == r.verb) rule = &r;
    if (!rule) throw ScenarioError(number, "unknown step \"" + step.verb + "\"");
    if (step.args.size() < rule->minArgs || step.args.size() > rule->maxArgs)
      throw ScenarioError(number, "wrong number of words for \"" + step.verb + "\"");
    if (step.verb == "program") {
      scenario.program = step.args[0];
    } else if (step.verb == "start") {
      // An unquoted date and time arrive as two words and are joined again with a blank; the T
      // form, or a quoted one, is a single word.
      std::string when = step.args[0];
      if (step.args.size() == 2) when += " " + step.args[1];
      scenario.start = ParseDateTime(when);
      if (!scenario.start) throw ScenarioError(number, "bad date and time \"" + when + "\"");
    } else {
      // Since the operator is settled here, the runner can treat whatever is neither = nor != as
      // contains.
      if (step.verb == "expect" && step.args[1] != "=" && step.args[1] != "!=" && !ui::Is(step.args[1], "contains"))
        throw ScenarioError(number, "expect TARGET.Property = VALUE (or != or contains)");
      scenario.steps.push_back(std::move(step));
    }
  }
  return scenario;
}

}  // namespace kvt::headless
