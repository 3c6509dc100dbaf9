/*
 * Translates the page's options between the compact texts of the settings and plain fields, in
 * both directions. Options2FromSettings takes the texts apart; TimeOutRuleText and
 * SpecialMessageText build them again, and OptionsTailLines puts them in their fixed order.
 * OptionsTailLines checks nothing itself, so MinorWordRefusal and ResetBlankOptions have to be
 * applied before it. No file is touched here.
 */
#include "siteeditor/options2/OptionsTail.h"

#include <cmath>

#include "core/settings/SettingsDefaults.h"
#include "core/settings/SettingsLine.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr const char* kProgressive = "prog";
constexpr const char* kTwoMinors = "2";

// The test is written as a negation so that a NaN also gives 0, and the bound keeps the result
// inside a 32-bit long. Halves go to the even number in the default rounding mode: 2.5 gives 2 and
// 3.5 gives 4.
long WholeNumber(const std::string& text) {
  const double v = Val(text);
  if (!(std::fabs(v) < 1e9)) return 0;
  return static_cast<long>(std::nearbyint(v));
}

// Stages are counted from 0 here, so stage 1 on the page is 'a' and stage 7 is 'g'.
char StageLetter(int stage) { return static_cast<char>('a' + stage); }

bool AnyStage(const Options2Fields& f) {
  for (const bool on : f.stages)
    if (on) return true;
  return false;
}

}  // namespace

Options2Fields Options2FromSettings(const SiteTables& t) {
  Options2Fields f;
  f.minorWord = AsciiLower(t.MinorWord) == "xxx" ? "Minor" : t.MinorWord;
  const std::string& rule = t.TimeOutRule;
  f.triggered = !rule.empty() && (rule[0] == 'y' || rule[0] == 'Y');
  f.progressive = f.triggered && rule.ends_with(kProgressive);
  const std::string count = rule.size() > 1 ? rule.substr(1) : std::string();
  // "y5prog" leaves "5prog", which is cut to "5"; "yesprog" leaves "esprog", which has no leading
  // number and so means two.
  f.triggerCount = Val(count) > 0 ? count.substr(0, count.find(kProgressive)) : kTwoMinors;
  f.counselor = !t.CounselorAlertOn.empty() && (t.CounselorAlertOn[0] == 'y' || t.CounselorAlertOn[0] == 'Y');
  f.none = t.SpecialMessage == "no";
  if (!f.none) {
    // The first colon ends the letters, so the text may hold colons of its own. "@ac:See the
    // office" turns on stages 1 and 3; the "@" matches no stage letter. Without a colon the whole
    // text is the message and no stage is on.
    const std::size_t colon = t.SpecialMessage.find(':');
    if (colon == std::string::npos) {
      f.message = t.SpecialMessage;
    } else {
      const std::string letters = t.SpecialMessage.substr(0, colon);
      for (int n = 0; n < kMessageStages; ++n)
        f.stages[static_cast<std::size_t>(n)] = letters.find(StageLetter(n)) != std::string::npos;
      f.message = t.SpecialMessage.substr(colon + 1);
    }
  } else {
    f.message = kNoMessage;
  }
  f.fading = std::to_string(t.FadingDays);
  return f;
}

std::string TimeOutRuleText(const Options2Fields& f) {
  if (!f.triggered) return "no";
  const long count = WholeNumber(f.triggerCount);
  // A count of 2, or one below 1, is written as "yes"; 5 gives "y5", and "y5prog" when
  // progressive.
  std::string rule = count == 2 || count < 1 ? std::string("yes") : "y" + std::to_string(count);
  if (f.progressive) rule += kProgressive;
  return rule;
}

std::string SpecialMessageText(const Options2Fields& f) {
  // A text with no stage chosen is not written at all; it is saved as "no".
  if (f.none || !AnyStage(f)) return "no";
  std::string letters = f.stages[0] ? "@" : "";
  for (int n = 0; n < kMessageStages; ++n)
    if (f.stages[static_cast<std::size_t>(n)]) letters += StageLetter(n);
  return letters + ":" + f.message;
}

std::vector<std::string> OptionsTailLines(const Options2Fields& f) {
  std::vector<std::string> lines{f.minorWord, TimeOutRuleText(f), f.counselor ? "yes" : "no"};
  const std::string message = SpecialMessageText(f);
  // The message has a line only after "yes", so the tail is five lines long without a message and
  // six with one. A real message cannot be mistaken for "no", because it holds at least a colon.
  if (message == "no") {
    lines.push_back("no");
  } else {
    lines.push_back("yes");
    lines.push_back(message);
  }
  // Written as the number it reads back as.
  lines.push_back(std::to_string(WholeNumber(f.fading)));
  return lines;
}

bool ResetBlankOptions(Options2Fields& f) {
  bool reset = false;
  if (Trim(f.minorWord).empty()) {
    f.minorWord = kDefaultMinorWord;
    reset = true;
  }
  if (Trim(f.triggerCount).empty()) f.triggerCount = kTwoMinors;
  if (Trim(f.fading).empty()) {
    f.fading = kDefaultFadingDays;
    reset = true;
  }
  // The stages are cleared along with the message, so none stays chosen for a text that does not
  // exist.
  if (f.message.empty() && !f.none) {
    f.none = true;
    f.stages = {};
    reset = true;
  }
  return reset;
}

std::optional<std::string> MinorWordRefusal(const std::string& word) {
  if (word.find_first_of(",:") != std::string::npos)
    return "The text for Minor Infraction type cannot hold a comma or a colon. Please remove it.";
  // Leading blanks are dropped first, so "  #late" is refused just as "#late" is. A blank word
  // passes here and is left to ResetBlankOptions.
  const std::string trimmed = LTrim(word);
  if (!trimmed.empty() && IsPassedOverLine(trimmed))
    return "The text for Minor Infraction type cannot begin with \"#\", \"!\" or a double quote. Please change it.";
  return std::nullopt;
}

}  // namespace kvt
