#pragma once
// A scenario file: plain text, one step a line (docs/SCENARIOS.md).
//
//   # a comment
//   program KVT
//   start 2021-09-13 08:00:00
//   answer msgbox Yes "clear them now"
//   click frmMain.Infractions
//   set frmSpellCheck.Check1 1
//   expect frmMain.Label3(4).Caption = "Done"
//
// Words are separated by blanks; a word in double quotes may hold blanks
// and the escapes \" \\ \n \r \t.

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/headless/HeadlessFailure.h"

namespace kvt::headless {

struct ScenarioStep {
  int line = 0;                    // 1-based line in the file
  std::string text;                // the line as written (trimmed)
  std::string verb;                // lower case: click, set, expect ...
  std::vector<std::string> args;   // the words after the verb, unquoted
};

struct Scenario {
  std::optional<std::string> program;  // "program" line
  std::optional<DateTime> start;       // "start" line
  std::vector<ScenarioStep> steps;
};

// A scenario file that cannot be read, or a step that did not hold.
class ScenarioError : public HeadlessFailure {
 public:
  ScenarioError(int line, const std::string& what)
      : HeadlessFailure(what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// A step during which the program's own code failed (an error it did not
// trap): the program would have stopped there.
class ProgramError : public ScenarioError {
 public:
  using ScenarioError::ScenarioError;
};

// Reads a scenario; ScenarioError for an unknown verb, a wrong number of
// words, an unclosed quote or a bad date.
Scenario ParseScenario(const std::string& text);

// "2021-09-13 08:00:00" or "2021-09-13T08:00:00" (seconds optional).
std::optional<DateTime> ParseDateTime(const std::string& text);
std::string DateTimeText(const DateTime& t);  // "2021-09-13 08:00:00"

// Splits a line into words (quotes and escapes as above); nullopt for an
// unclosed quote.
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

}  // namespace kvt::headless
