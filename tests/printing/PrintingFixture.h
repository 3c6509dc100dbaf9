#pragma once
// A small school for the printing tests: the data files open, today
// 15 Sep 2021, codes A (1 demerit) and B (5), levels up to 4, 9 and 14,
// grades K, 7, 8 and 9, seven titled stages, and staff smit (ab), jone (ac)
// and the track code trka (ad). Students are written by record number;
// what the user was told (OK boxes) and asked (the others, answered with
// `answer`) is kept.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "data/ExtensionRecord.h"
#include "core/records/StudentFile.h"
#include "tests/support/RecordBuilder.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/TestState.h"

namespace kvt::test {

inline constexpr std::uint8_t kAllStages = 0xFE;
inline constexpr std::uint8_t kOwes = 1;

// n progressive infractions of code A, the newest today.
inline std::vector<std::string> Infractions(int n, char code = 'A') {
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) out.push_back(Inf(code, k, '1'));
  return out;
}

// A student owing the stage that `stage` infractions reach.
inline RecordBuilder Owing(int stage, const std::string& id = "S0012") {
  RecordBuilder b;
  b.Name("Smith Anna").StudentID(id).RollKey("ab").Grade('7').ConsequenceMask(kAllStages).ConsequenceByte(kOwes);
  b.History(Infractions(stage));
  return b;
}

class PrintingTest : public ::testing::Test {
 protected:
  PrintingTest() {
    t.OpenDataFiles();
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    TODAY(s());
    CoreState& c = s().core;
    SiteTables& site = c.site;
    site.InfractionCodes = "0AB";
    site.InfractionDemerits = "015";
    site.LevelOneMax = 4;
    site.LevelTwoMax = 9;
    site.LevelThreeMax = 14;
    site.DaysInWindow = 14;
    site.NonProgDays = 7;
    for (std::size_t n = 1; n <= 7; ++n) site.ConsequenceTable[n][0] = "Stage " + std::to_string(n);
    c.kvt.GradeCodes = "K789";
    c.StaffTable = {{"ab", "smit"}, {"ac", "jone"}, {"ad", "trka"}, {"zz", "zzzz"}};
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.prompt);
        return ui::MsgResult::OK;
      }
      asked.push_back(q.prompt);
      return answer;
    });
  }

  ProgramState& s() { return t.s(); }

  // Record n; j follows the highest number written.
  void Put(std::uint32_t n, const StudentRecord& r) {
    s().core.studentFile.Write(n, r.Bytes());
    if (n > s().core.StudentCount) s().core.StudentCount = n;
  }
  // Records 1 .. n - 1 as students with no entry (passed over), then r.
  void PutAt(std::uint32_t n, const StudentRecord& r) {
    for (std::uint32_t k = 1; k < n; ++k)
      Put(k, RecordBuilder().Name("Aaa Filler" + std::to_string(k)).StudentID("F" + std::to_string(k)).Build());
    Put(n, r);
  }
  StudentRecord OnFile(std::uint32_t n) { return StudentRecord(s().core.studentFile.Read(n)); }
  std::vector<std::string> Queue() { return t.LinesIfAny("list.dat"); }

  // The record screen shows a student of a record no pass reads; a pass
  // that borrowed the buffer would leave another student or number there.
  static constexpr std::uint32_t kShownRecord = 9000;
  void ShowOnScreen() {
    s().core.CurrentRecord = RecordBuilder().Name("Shown Sam").StudentID("SHOWN").Build();
    s().core.CurrentRecordNo = kShownRecord;
  }
  void ExpectScreenStudentKept() {
    EXPECT_EQ(s().core.CurrentRecordNo, kShownRecord);
    EXPECT_EQ(s().core.CurrentRecord.Bytes(), RecordBuilder().Name("Shown Sam").StudentID("SHOWN").Build().Bytes());
  }

  TestState t;
  std::vector<std::string> told;
  std::vector<std::string> asked;
  ui::MsgResult answer = ui::MsgResult::Cancel;
};

}  // namespace kvt::test
