#pragma once
// Runs a program headless from a scenario and writes the transcript: the
// windows shown, every box with its title, text and answer, each printed
// page, programs started and documents opened, and how the program ended
// (docs/SCENARIOS.md). A modal window shown while the scenario runs takes
// the following steps until it closes, as the real nested loop would.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/headless/ProgramContext.h"
#include "platform/headless/Scenario.h"

namespace kvt::headless {

// The start when neither the options nor the scenario give one.
inline constexpr DateTime kDefaultStart{{2021, 9, 13}, 8, 0, 0};

struct RunOptions {
  std::string program;  // overrides the scenario's "program" line
  std::filesystem::path programFolder, dataFolder;
  std::optional<DateTime> start;  // overrides the scenario's "start" line
};

enum class RunEnd {
  StillRunning,  // every step ran; the program is still open
  Ended,         // the program ended itself (EndProgram)
  Failed,        // a step did not hold (the scenario's fault or the program's)
  Error,         // the program's code failed with an error it did not trap
};

struct RunResult {
  std::string transcript;
  RunEnd end = RunEnd::StillRunning;
  int exitCode = 0;  // the program's, when it ended
  // Every step ran and held (StillRunning or Ended).
  bool Passed() const { return end == RunEnd::StillRunning || end == RunEnd::Ended; }
};

RunResult RunScenario(const Scenario& scenario, const ProgramRegistry& programs, const RunOptions& options);
// Parses first; a scenario that cannot be read is a failed run.
RunResult RunScenarioText(const std::string& text, const ProgramRegistry& programs, const RunOptions& options);

}  // namespace kvt::headless
