#pragma once
// A data folder for one fuzz input: a fresh program state on a temporary
// folder, the outside file written from the input's bytes, and helpers
// that check that no student went missing.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/StudentRecord.h"
#include "platform/shell/EndProgram.h"
#include "tests/support/TestState.h"

namespace kvt::fuzz {

[[noreturn]] inline void Fail() { __builtin_trap(); }

// The folder every input of this process starts afresh in: in memory
// where the machine has a memory file system (the syncs of each crash-safe
// write cost nothing there), and under one name, so what the program
// keeps about the folders it has seen stays as small as one folder.
inline test::StateOptions FreshFolder() {
  static const std::filesystem::path root = [] {
    std::error_code ec;
    const bool memory = std::filesystem::is_directory("/dev/shm", ec);
    return test::MakeTempFolder("kvt-fuzz", memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path());
  }();
  test::StateOptions options;
  options.root = root;
  return options;
}

// A user who reads every notice and gives every question its safe answer
// (No, else Cancel), as the checks expect of a user who hesitates.
inline ui::MsgResult QuietAnswer(const ui::MessageRequest& q) {
  const std::vector<ui::MsgResult> offered = ui::ButtonsOf(q.buttons);
  for (const ui::MsgResult safe : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
    if (std::find(offered.begin(), offered.end(), safe) != offered.end()) return safe;
  }
  return offered.back();
}
inline void QuietUser(test::TestState& t) {
  t.host().SetMessageResponder([](const ui::MessageRequest& q) { return std::optional<ui::MsgResult>(QuietAnswer(q)); });
}

// The records as the record file reads them: a partial tail padded with NUL.
inline std::vector<StudentRecord> RecordsOf(const std::string& bytes) {
  std::vector<StudentRecord> out;
  for (std::size_t at = 0; at < bytes.size(); at += StudentRecord::kLength) {
    std::string record = bytes.substr(at, StudentRecord::kLength);
    record.resize(StudentRecord::kLength, '\0');
    out.emplace_back(record);
  }
  return out;
}

// A student the files must keep: a name that begins with a printing
// character, no deletion mark ("+"), not an end marker.
inline bool MustSurvive(const StudentRecord& r) {
  const std::string name = r.Name();
  return static_cast<unsigned char>(name.front()) > 32 && name.find('+') == std::string::npos && !r.IsEndMarker();
}

using StudentKey = std::pair<std::string, std::string>;  // trimmed name, ID

inline std::set<StudentKey> KeysOf(const std::vector<StudentRecord>& records) {
  std::set<StudentKey> keys;
  for (const StudentRecord& r : records) keys.insert({r.NameTrimmed(), r.StudentID()});
  return keys;
}

// Runs a call that may end the program; true when it ended.
template <typename Call>
bool Ends(Call call) {
  try {
    call();
  } catch (const ProgramEnded&) {
    return true;
  }
  return false;
}

inline StudentRecord FuzzStudent(const std::string& name, const std::string& id) {
  StudentRecord r = NewStudentRecord();
  r.SetName(name);
  r.SetStudentID(id);
  r.SetDataSince("AB");
  r.SetChangeMark('W');
  return r;
}

inline StudentRecord FuzzMarker() { return FuzzStudent(std::string(kEndMarkerName), ""); }

// maindata.dat, extend.dat and teacher.dat that open without a question.
inline void WriteSmallFolder(test::TestState& t, const std::vector<StudentRecord>& students) {
  std::string bytes;
  for (const StudentRecord& r : students) bytes += r.Bytes();
  t.Write("maindata.dat", bytes);
  t.Write("extend.dat", " 1" + std::string(126, ' '));
  t.Write("teacher.dat", "aasmi\r\nzzzzzz\r\n");
  t.s().core.dj = "CD";
}

}  // namespace kvt::fuzz
