#pragma once
// The public RFC 4180 cases of csv-spectrum, kept outside the project
// (shared/testdata/csv-spectrum in a folder above it): each CSV with the
// records it must read as, from its JSON. The cases' first line names the
// columns. Splitting a case into its raw records and fields here is plain
// quote counting, nobody's reader: what the imports read is compared with
// the JSON, never with this.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/FolderTree.h"

namespace kvt::test {

struct SpectrumCase {
  std::string name;
  std::string csv;  // the bytes as shipped
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> records;  // UTF-8, as the JSON says, the heading row not among them
};

// The folder, or nothing when no folder above the project holds it.
inline std::optional<std::filesystem::path> CsvSpectrumFolder() {
  // A compiler cache may name this file relative to the build folder the tests run in.
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::weakly_canonical(std::filesystem::absolute(__FILE__, ec), ec);
  for (std::filesystem::path at = here.parent_path(); !at.empty(); at = at.parent_path()) {
    const std::filesystem::path there = at / "shared" / "testdata" / "csv-spectrum";
    if (std::filesystem::is_directory(there / "csvs") && std::filesystem::is_directory(there / "json")) return there;
    if (at == at.parent_path()) break;
  }
  return std::nullopt;
}

namespace spectrum_detail {

inline void PutUtf8(std::string& out, unsigned point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// A JSON string from at (on its opening quote), at left after it.
inline std::string JsonString(const std::string& json, std::size_t& at) {
  std::string out;
  for (++at; at < json.size() && json[at] != '"'; ++at) {
    if (json[at] != '\\') {
      out += json[at];
      continue;
    }
    const char e = json[++at];
    if (e == 'n') out += '\n';
    else if (e == 'r') out += '\r';
    else if (e == 't') out += '\t';
    else if (e == 'u') {
      PutUtf8(out, static_cast<unsigned>(std::stoul(json.substr(at + 1, 4), nullptr, 16)));
      at += 4;
    } else out += e;
  }
  ++at;
  return out;
}

// The flat objects of the file (one object or an array of them), their
// keys in order.
inline std::vector<std::vector<std::pair<std::string, std::string>>> JsonObjects(const std::string& json) {
  std::vector<std::vector<std::pair<std::string, std::string>>> objects;
  std::optional<std::string> key;
  for (std::size_t at = 0; at < json.size();) {
    const char c = json[at];
    if (c == '{') {
      objects.emplace_back();
      ++at;
    } else if (c == '"') {
      std::string text = JsonString(json, at);
      if (key) {
        objects.back().emplace_back(std::move(*key), std::move(text));
        key.reset();
      } else {
        key = std::move(text);
      }
    } else {
      ++at;
    }
  }
  return objects;
}

}  // namespace spectrum_detail

inline std::vector<SpectrumCase> CsvSpectrumCases(const std::filesystem::path& folder) {
  std::vector<SpectrumCase> cases;
  for (const auto& e : std::filesystem::directory_iterator(folder / "csvs")) {
    SpectrumCase c;
    c.name = e.path().stem().string();
    c.csv = FileBytes(e.path());
    for (const auto& object : spectrum_detail::JsonObjects(FileBytes(folder / "json" / (c.name + ".json")))) {
      if (c.columns.empty())
        for (const auto& [k, v] : object) c.columns.push_back(k);
      std::vector<std::string> record;
      for (const auto& [k, v] : object) record.push_back(v);
      c.records.push_back(std::move(record));
    }
    // The package's own note: this JSON's phone disagrees with its CSV, and the CSV is right.
    if (c.name == "location_coordinates" && !c.records.empty()) c.records[0][0] = "2095257564";
    cases.push_back(std::move(c));
  }
  std::sort(cases.begin(), cases.end(), [](const SpectrumCase& a, const SpectrumCase& b) { return a.name < b.name; });
  return cases;
}

// The case's bytes split into raw records (line ends outside quotes end
// one; the line end is left out), the heading line first.
inline std::vector<std::string> RawRecords(const std::string& csv) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t k = 0; k < csv.size(); ++k) {
    const char c = csv[k];
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\r' || c == '\n')) {
      if (c == '\r' && k + 1 < csv.size() && csv[k + 1] == '\n') ++k;
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

// A raw record split at its commas outside quotes, each field as written.
inline std::vector<std::string> RawFields(const std::string& record) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (const char c : record) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ',') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

}  // namespace kvt::test
