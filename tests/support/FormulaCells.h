#pragma once
// The cells every CSV export is tried with (what a spreadsheet would run,
// and a number it must leave alone), the installations it is tried under
// (no CsvFormulaSafe key, 0 and 1), and a reader of the written file that
// is nobody's code here: Python's csv module in strict mode.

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

// The rows Python's csv module reads from the file in strict mode (a
// stray quote is an error), each byte as Latin-1; nothing when Python is
// not installed, or when it refused the file (its message in *refusal).
inline std::optional<std::vector<std::vector<std::string>>> StrictPythonRows(const std::filesystem::path& file,
                                                                             std::string* refusal = nullptr) {
  const std::filesystem::path python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) return std::nullopt;
  const std::filesystem::path out = file.string() + ".rows";
  const std::string script =
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='latin-1') as f, open(sys.argv[2], 'w') as o:\n"
      "    try:\n"
      "        for row in csv.reader(f, strict=True):\n"
      "            o.write(' '.join(c.encode('latin-1').hex() or '-' for c in row) + '\\n')\n"
      "    except csv.Error as e:\n"
      "        o.write('refused ' + str(e) + '\\n')\n";
  std::vector<std::string> args = {python.string(), "-c", script, file.string(), out.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv.data(), nullptr) != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("refused ")) {
      if (refusal) *refusal = line;
      ADD_FAILURE() << "Python's csv module refused " << file << ": " << line;
      return rows;
    }
    std::vector<std::string> row;
    std::istringstream cells(line);
    for (std::string hex; cells >> hex;) {
      std::string cell;
      for (std::size_t k = 0; hex != "-" && k + 1 < hex.size(); k += 2)
        cell += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
      row.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  std::filesystem::remove(out);
  return rows;
}

}  // namespace kvt::test
