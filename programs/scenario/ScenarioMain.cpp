// kvt-scenario: runs a program headless from a scenario file and writes the
// transcript to standard output (docs/SCENARIOS.md).
//
//   kvt-scenario [--program NAME] [--program-folder DIR] [--data-folder DIR]
//                [--start "YYYY-MM-DD HH:MM:SS"] SCENARIO
//
// Exit status: 0 when every step ran and held, 1 when a step failed or the
// program's code failed, 2 for a wrong command line.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "programs/scenario/ProgramTable.h"
#include "platform/headless/ScenarioRunner.h"

namespace {

int Usage(const std::string& why) {
  std::cerr << "kvt-scenario: " << why << "\n"
            << "usage: kvt-scenario [--program NAME] [--program-folder DIR] [--data-folder DIR]\n"
            << "                    [--start \"YYYY-MM-DD HH:MM:SS\"] SCENARIO\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kvt::headless;
  RunOptions options;
  std::string scenarioFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--program" && hasValue) options.program = argv[++i];
    else if (arg == "--program-folder" && hasValue) options.programFolder = argv[++i];
    else if (arg == "--data-folder" && hasValue) options.dataFolder = argv[++i];
    else if (arg == "--start" && hasValue) {
      options.start = ParseDateTime(argv[++i]);
      if (!options.start) return Usage(std::string("bad start ") + argv[i]);
    } else if (!arg.empty() && arg[0] != '-' && scenarioFile.empty()) scenarioFile = arg;
    else return Usage("unknown argument " + arg);
  }
  if (scenarioFile.empty()) return Usage("no scenario file");
  std::ifstream in(scenarioFile, std::ios::binary);
  if (!in) return Usage("cannot read " + scenarioFile);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The programs take their folders as whole paths: a relative one is taken
  // from the current folder here.
  options.programFolder = options.programFolder.empty() ? std::filesystem::current_path()
                                                        : std::filesystem::absolute(options.programFolder);
  options.dataFolder = options.dataFolder.empty() ? options.programFolder : std::filesystem::absolute(options.dataFolder);

  ProgramRegistry programs;
  RegisterScenarioPrograms(programs);
  const RunResult result = RunScenarioText(text, programs, options);
  std::cout << result.transcript;
  return result.Passed() ? 0 : 1;
}
