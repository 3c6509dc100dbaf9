#pragma once
// The cells every CSV export is tried with (what a spreadsheet would run,
// and a number it must leave alone), the installations it is tried under
// (no CsvFormulaSafe key, 0 and 1), and a reader of the written files that
// is nobody's code here: Python's csv module in strict mode, one run for
// many files.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/CsvRead.h"
#include "state/InstallSettings.h"

namespace kvt::test {

struct FormulaCell {
  const char* what;
  std::string typed;
  std::string guarded;  // as the cell reads back from a file written with the guard
};

inline const std::vector<FormulaCell>& FormulaCells() {
  static const std::vector<FormulaCell> cells = {
      {"an equals sign", "=1+2", "'=1+2"},       {"a plus", "+1-555", "'+1-555"},
      {"a minus before text", "-x", "'-x"},      {"an at sign", "@SUM(A1)", "'@SUM(A1)"},
      {"a Tab", "\tcmd", "'\tcmd"},              {"a CR", "\rcmd", "'\rcmd"},
      {"a negative number", "-12", "-12"},
  };
  return cells;
}

struct FormulaSetting {
  const char* ini;  // the KVTinstall.ini line
  bool guarded;
};

inline constexpr FormulaSetting kFormulaSettings[] = {{"", true}, {"CsvFormulaSafe=0\n", false}, {"CsvFormulaSafe=1\n", true}};

// The installation's switch as the settings file gives it.
inline bool CsvFormulaSafeOf(const FormulaSetting& setting) {
  return ParseInstallSettings(setting.ini, "/").csvFormulaSafe;
}

// What the cell holds in a file written under the setting.
inline const std::string& WrittenCell(const FormulaCell& cell, const FormulaSetting& setting) {
  return setting.guarded ? cell.guarded : cell.typed;
}

// The records of a file the program wrote, read by the program's reader;
// empty lines are records of one empty field.
inline std::vector<std::vector<std::string>> CsvRecordsOf(const std::string& bytes) {
  std::vector<std::vector<std::string>> records;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    CsvLine read = ReadCsvRecord(rest, ',');
    EXPECT_EQ(read.end, CsvLineEnd::Read) << bytes;
    records.push_back(std::move(read.fields));
  }
  return records;
}

// The rows Python's csv module reads from each file in strict mode (a
// stray quote is an error), each byte as Latin-1, all files in one run of
// Python; nothing when Python is not installed. A file it refused is a
// test failure, its message in the file's refusal, its rows those before.
struct PythonRead {
  std::vector<std::vector<std::string>> rows;
  std::string refusal;
};
inline std::optional<std::vector<PythonRead>> StrictPythonRowsOf(const std::vector<std::filesystem::path>& files) {
  const std::filesystem::path python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) return std::nullopt;
  std::vector<PythonRead> reads(files.size());
  if (files.empty()) return reads;
  const std::filesystem::path out = files.front().string() + ".rows";
  const std::string script =
      "import csv, sys\n"
      "with open(sys.argv[1], 'w') as o:\n"
      "    for name in sys.argv[2:]:\n"
      "        o.write('file\\n')\n"
      "        with open(name, newline='', encoding='latin-1') as f:\n"
      "            try:\n"
      "                for row in csv.reader(f, strict=True):\n"
      "                    o.write(' '.join(c.encode('latin-1').hex() or '-' for c in row) + '\\n')\n"
      "            except csv.Error as e:\n"
      "                o.write('refused ' + str(e) + '\\n')\n";
  std::vector<std::string> args = {python.string(), "-c", script, out.string()};
  for (const std::filesystem::path& file : files) args.push_back(file.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv.data(), nullptr) != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out);
  std::size_t at = 0;
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "file") {
      if (started) ++at;
      started = true;
      continue;
    }
    if (at >= reads.size()) break;
    if (line.starts_with("refused ")) {
      reads[at].refusal = line;
      ADD_FAILURE() << "Python's csv module refused " << files[at] << ": " << line;
      continue;
    }
    std::vector<std::string> row;
    std::istringstream cells(line);
    for (std::string hex; cells >> hex;) {
      std::string cell;
      for (std::size_t k = 0; hex != "-" && k + 1 < hex.size(); k += 2)
        cell += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
      row.push_back(std::move(cell));
    }
    reads[at].rows.push_back(std::move(row));
  }
  EXPECT_EQ(at + 1, files.size()) << "Python read fewer files than it was given";
  std::filesystem::remove(out);
  return reads;
}

// The same for one file.
inline std::optional<std::vector<std::vector<std::string>>> StrictPythonRows(const std::filesystem::path& file,
                                                                             std::string* refusal = nullptr) {
  std::optional<std::vector<PythonRead>> reads = StrictPythonRowsOf({file});
  if (!reads) return std::nullopt;
  if (refusal) *refusal = reads->front().refusal;
  return std::move(reads->front().rows);
}

// No cell of the rows is one a spreadsheet would run; at names the file.
inline void ExpectNoCellRuns(const std::vector<std::vector<std::string>>& rows, const std::string& at) {
  for (const std::vector<std::string>& row : rows)
    for (const std::string& cell : row) EXPECT_FALSE(RunsAsFormula(cell)) << at << ": the cell " << cell;
}

// Each file a test reads with the program's reader is kept, and read again
// by Python in one run at the end: both must find the same rows.
class CsvReadTwice {
 public:
  explicit CsvReadTwice(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
  }
  std::vector<std::vector<std::string>> Read(const std::string& bytes, const std::string& at) {
    std::vector<std::vector<std::string>> records = CsvRecordsOf(bytes);
    const std::filesystem::path file = folder_ / ("read" + std::to_string(files_.size()) + ".csv");
    std::ofstream(file, std::ios::binary) << bytes;
    files_.push_back(file);
    records_.push_back(records);
    at_.push_back(at);
    return records;
  }
  // False when Python is not installed.
  bool ReadAlikeByPython() {
    const std::optional<std::vector<PythonRead>> python = StrictPythonRowsOf(files_);
    if (!python) return false;
    for (std::size_t k = 0; k < files_.size(); ++k) {
      // An empty line: a row of no fields to Python, of one empty field to the program.
      std::vector<std::vector<std::string>> rows = (*python)[k].rows;
      for (std::vector<std::string>& row : rows)
        if (row.empty()) row.emplace_back();
      EXPECT_EQ(rows, records_[k]) << at_[k];
    }
    return true;
  }

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> files_;
  std::vector<std::vector<std::vector<std::string>>> records_;
  std::vector<std::string> at_;
};

}  // namespace kvt::test
