/*
 * Runs one case folder from start to finish and reports how its outcome differs from what the
 * folder expects. Fresh program and data folders are built in the work folder, from a base with
 * the case's own files laid over it or from the case alone. The scenario then runs on those
 * copies, and the transcript, the expected data files and the list of absent files are checked in
 * turn. Each mismatch adds to one report, so a single run shows them together, and an empty report
 * means the case passed.
 */
#include "platform/headless/ScenarioCase.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace kvt::headless {
namespace fs = std::filesystem;
namespace {

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::string_view kDeletedMarker = ".deleted";

// The target is created even when the source does not exist, so a case without a program or data
// folder starts with an empty one.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (fs::is_directory(from)) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The file must be empty and have a name before the suffix: a file with content that ends in
// .deleted is copied like any other, and so is one named just .deleted.
bool IsDeletedMarker(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return entry.is_regular_file() && entry.file_size() == 0 && name.size() > kDeletedMarker.size() &&
         name.ends_with(kDeletedMarker);
}

// The overlay's files over the copy of the base; its markers delete.
void Overlay(const fs::path& overlay, const fs::path& to) {
  fs::create_directories(to);
  if (!fs::is_directory(overlay)) return;
  // The order in which entries come is unspecified, so an overlay should not hold both NAME and
  // NAME.deleted: which one wins would depend on that order.
  for (const auto& entry : fs::recursive_directory_iterator(overlay)) {
    const fs::path target = to / fs::relative(entry.path(), overlay);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (IsDeletedMarker(entry)) {
      const std::string name = target.filename().string();
      // With old.txt.deleted, the 8 characters of the suffix are cut from 15 and old.txt is
      // removed. A name the base does not have is no error.
      fs::remove_all(target.parent_path() / name.substr(0, name.size() - kDeletedMarker.size()));
    } else {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
  }
}

// The folder base.txt names, relative to the case; none without base.txt.
std::optional<fs::path> BaseFolder(const fs::path& caseFolder) {
  const fs::path named = caseFolder / "base.txt";
  if (!fs::is_regular_file(named)) return std::nullopt;
  std::ifstream in(named, std::ios::binary);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const fs::path base = caseFolder / line;
  // The empty line needs its own test: joined to the case folder it would give the case folder
  // itself, which does exist.
  if (line.empty() || !fs::is_directory(base)) throw std::runtime_error("base folder not found: " + base.string());
  return base;
}

// The case's program or data folder as its run starts.
void StartFolder(const fs::path& caseFolder, const std::string& part, const fs::path& to) {
  if (const std::optional<fs::path> base = BaseFolder(caseFolder)) {
    // The base must be in place before the overlay, whose files replace copied ones and whose
    // markers delete them.
    CopyFolder(*base / part, to);
    Overlay(caseFolder / part, to);
  } else {
    CopyFolder(caseFolder / part, to);
  }
}

// The first line where two texts differ, for the report.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, le));
    const bool ha = static_cast<bool>(std::getline(a, la));
    // Reached when the texts differ only by a newline at the very end, which getline does not
    // show. A carriage return stays in the line and counts as a difference there.
    if (!he && !ha) return "they differ only in line ends";
    if (!he || !ha || le != la)
      return "line " + std::to_string(line) + ": expected " + (he ? "\"" + le + "\"" : "(end)") + ", got " +
             (ha ? "\"" + la + "\"" : "(end)");
  }
}

}  // namespace

ScenarioCaseResult RunScenarioCase(const fs::path& caseFolder, const ProgramRegistry& programs,
                                   const fs::path& workFolder, const std::string& program) {
  ScenarioCaseResult result;
  const fs::path programFolder = workFolder / "program", dataFolder = workFolder / "data";
  // Copying overwrites files but does not remove extra ones, so leftovers of an earlier run have
  // to go first.
  fs::remove_all(programFolder);
  fs::remove_all(dataFolder);
  StartFolder(caseFolder, "program", programFolder);
  StartFolder(caseFolder, "data", dataFolder);

  RunOptions options;
  options.program = program;
  options.programFolder = programFolder;
  options.dataFolder = dataFolder;
  result.run = RunScenarioText(ReadAll(caseFolder / "scenario.txt"), programs, options);

  std::string report;
  const std::string expected = ReadAll(caseFolder / "transcript.txt");
  if (expected != result.run.transcript) {
    std::ofstream(workFolder / "transcript.actual", std::ios::binary) << result.run.transcript;
    report += "transcript differs, " + FirstDifference(expected, result.run.transcript) + "\n--- actual:\n" +
              result.run.transcript + "---\n";
  }
  const fs::path expectedData = caseFolder / "expected-data";
  if (fs::is_directory(expectedData)) {
    for (const auto& entry : fs::recursive_directory_iterator(expectedData)) {
      // Folders are passed over, so an expected folder with no files in it checks nothing.
      if (!entry.is_regular_file()) continue;
      const fs::path rel = fs::relative(entry.path(), expectedData);
      const fs::path actual = dataFolder / rel;
      if (!fs::is_regular_file(actual)) report += "data file missing: " + rel.string() + "\n";
      else if (ReadAll(actual) != ReadAll(entry.path()))
        report += "data file " + rel.string() + " differs, " + FirstDifference(ReadAll(entry.path()), ReadAll(actual)) + "\n";
    }
  }
  if (fs::is_regular_file(caseFolder / "absent.txt")) {
    std::istringstream lines(ReadAll(caseFolder / "absent.txt"));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // An empty line is skipped because it would name the data folder itself, which exists. A
      // listed folder counts as present just as a file does.
      if (!line.empty() && fs::exists(dataFolder / line)) report += "data file should not exist: " + line + "\n";
    }
  }
  // How the run ended is not tested separately: a case may expect a failure, as long as its
  // transcript ends with that failure's line.
  result.passed = report.empty();
  result.report = report;
  return result;
}

}  // namespace kvt::headless
