#pragma once
// A data folder to open: student files written from records, the side
// files OpenFiles needs, and a host that records what the user was shown
// and asked (a box with OK is told, any other asked).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "platform/ui/Dialogs.h"
#include "platform/shell/EndProgram.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt::test {

inline StudentRecord Student(const std::string& name, const std::string& id = "1001") {
  return RecordBuilder().Name(name).StudentID(id).ChangeMark('W').Build();
}

inline StudentRecord Marker() { return RecordBuilder().Name(std::string(kEndMarkerName)).StudentID("").Build(); }

// A record never written: NUL bytes.
inline StudentRecord Unwritten() { return StudentRecord(std::string(StudentRecord::kLength, '\0')); }

inline std::string RecordBytes(const std::vector<StudentRecord>& records) {
  std::string bytes;
  for (const StudentRecord& r : records) bytes += r.Bytes();
  return bytes;
}

// Students "Aaa Student0001" ... in name order, IDs "S0001" ...
inline std::vector<StudentRecord> Students(int count, int first = 1) {
  std::vector<StudentRecord> out;
  for (int k = first; k < first + count; ++k) {
    const std::string n = std::to_string(10000 + k).substr(1);
    out.push_back(Student("Aaa Student" + n, "S" + n));
  }
  return out;
}

inline std::vector<StudentRecord> ReadRecords(TestState& t, const std::string& path) {
  const std::string bytes = t.Read(path);
  std::vector<StudentRecord> out;
  for (std::size_t at = 0; at < bytes.size(); at += StudentRecord::kLength) {
    out.emplace_back(std::string_view(bytes).substr(at, StudentRecord::kLength));
  }
  return out;
}

inline std::vector<std::string> Names(const std::vector<StudentRecord>& records) {
  std::vector<std::string> out;
  for (const StudentRecord& r : records) out.push_back(r.NameTrimmed());
  return out;
}

class DataFolder {
 public:
  explicit DataFolder(TestState& t) : t_(t) {
    t_.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.prompt);
        if (!q.title.empty()) noticeTitles.push_back(q.title);
        return ui::MsgResult::OK;
      }
      asked.push_back(q);
      return answers.empty() ? ui::MsgResult::No : answers[std::min(asked.size(), answers.size()) - 1];
    });
    t_.s().startup.StartUpLogOn = true;
    t_.s().core.dj = "CD";
  }
  // The lines of the start-up trace.
  std::vector<std::string> Trace() { return t_.LinesIfAny(t_.s().BasePath() + "StartUp.log"); }

  // maindata.dat, extend.dat holding its header, a small teacher.dat.
  void Write(const std::vector<StudentRecord>& students) {
    t_.Write("maindata.dat", RecordBytes(students));
    if (!t_.Exists("extend.dat")) t_.Write("extend.dat", ExtensionHeaderBytes(1));
    if (!t_.Exists("teacher.dat")) t_.Write("teacher.dat", "aasmi\r\nabjon*\r\nzzzzzz\r\n");
  }
  std::vector<StudentRecord> Records() { return ReadRecords(t_, "maindata.dat"); }

  // The reason the program ended, or "" when the call returned.
  std::string Run(const std::function<void()>& call) {
    const std::optional<std::string> reason = test::EndReason(call);
    if (!reason) return "";
    return reason->empty() ? "ended" : *reason;
  }

  std::vector<std::string> LogLines() { return t_.LinesIfAny("Log.dat"); }

  std::vector<std::string> told;
  std::vector<std::string> noticeTitles;
  std::vector<ui::MessageRequest> asked;
  std::vector<ui::MsgResult> answers;  // one per question in order; the last repeats

 private:
  TestState& t_;
};

}  // namespace kvt::test
