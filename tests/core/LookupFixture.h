#pragma once
// A student file open for searches, a host that records what the user was
// told and asked, and a headless screen for the search windows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/lookup/StudentLookup.h"
#include "data/StudentRecord.h"
#include "platform/headless/HeadlessHost.h"
#include "state/ProgramState.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/TestState.h"

namespace kvt::test {

class LookupTest : public ::testing::Test {
 protected:
  LookupTest() : folder(t), host(t.host()) {}
  ~LookupTest() override {
    EXPECT_EQ(host.PendingAnswers(), 0u) << "a scripted answer was never asked for";
    if (s().forms) s().forms->DestroyAll();
    s().forms.reset();
    s().host = nullptr;
  }

  ProgramState& s() { return t.s(); }
  CoreState& core() { return t.s().core; }

  // The students, then the end marker; j counts the students.
  void Students(const std::vector<StudentRecord>& students) {
    std::vector<StudentRecord> records = students;
    records.push_back(Marker());
    folder.Write(records);
    t.OpenDataFiles();
    core().StudentCount = static_cast<std::uint32_t>(students.size());
    core().StaffTable = {{"aa", "smi"}, {"ab", "jon*"}, {"n1", "none"}, {"zz", "zzzz"}};
  }
  // The search windows on the headless screen.
  void AttachScreen() {
    s().AttachUi(host);
    ConnectStudentLookup(s());
  }

  // A search for a name or an ID as the registers take it.
  void Find(const std::string& name) {
    core().registers.StudentName = name;
    FindStudent(s());
  }
  // A typed answer of the ask box.
  void Ask(const std::string& answer) {
    host.AnswerInput(answer);
    std::string title = "Find";
    AskForStudent(s(), title);
  }

  std::string CurrentName() { return core().CurrentRecord.NameTrimmed(); }
  std::vector<std::string> FileNames() { return Names(folder.Records()); }

  TestState t;
  DataFolder folder;
  headless::HeadlessHost& host;
};

}  // namespace kvt::test
