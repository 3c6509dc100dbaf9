#pragma once
// One row of an end-to-end table: a folder holding
//   scenario.txt      the steps
//   transcript.txt    the expected transcript
//   base.txt          a base folder, relative to the case, whose program/
//                     and data/ the case starts from (optional)
//   program/          the program folder at the start (optional)
//   data/             the data folder at the start (optional)
//   expected-data/    files the data folder must hold afterwards, byte for
//                     byte (optional; other files are not compared)
//   absent.txt        data files that must not exist afterwards, one
//                     relative path a line (optional)
// With a base, program/ and data/ hold only what makes the case differ:
// their files replace the base's, and an empty file NAME.deleted removes
// NAME (a file or a folder). The folders are copied into a work folder
// first, so the case is never changed by its run.

#include <filesystem>
#include <string>

#include "platform/headless/ScenarioRunner.h"

namespace kvt::headless {

struct ScenarioCaseResult {
  bool passed = false;
  std::string report;  // what differed, with the transcript when it did
  RunResult run;
};

ScenarioCaseResult RunScenarioCase(const std::filesystem::path& caseFolder, const ProgramRegistry& programs,
                                   const std::filesystem::path& workFolder, const std::string& program = "");

}  // namespace kvt::headless
