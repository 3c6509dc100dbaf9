#pragma once
// A small school for the posting tests: four students in name order in an
// open data folder, today 15 Sep 2021 (day 39), infraction codes A-F worth
// 1-6 demerits plus the office code ":" (1), minor codes T (1) and L (3),
// every consequence stage in each mask; the test state's headless host
// answers only the boxes a test scripts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lookup/StudentLookup.h"
#include "data/ExtensionRecord.h"
#include "core/records/StudentFile.h"
#include "entry/ConnectEntry.h"
#include "entry/posting/PostingKey.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/HistoryTexts.h"
#include "tests/support/RecordBuilder.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/TestState.h"

namespace kvt::test {

inline constexpr std::uint8_t kAllStages = 254;

class PostingTest : public StandingFixture {
 protected:
  ~PostingTest() override { EXPECT_EQ(host.PendingAnswers(), 0u) << "a scripted answer was never asked for"; }

  void SetUp() override {
    StandingFixture::SetUp();
    SiteTables& site = s().core.site;
    site.InfractionCodes = "0ABCDEF:";
    site.InfractionDemerits = "01234561";
    site.MinorDemerits = "13";
    site.CallHomeOn = "no";
    site.NonProgOn = "yes";
    s().core.kvt.SpecialRequest = "x";
    host.SetMessageResponder(nullptr);  // each box these tests expect is scripted
    s().core.registers.WorkValue = "dataCheck";
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile&) { ++recordScreens; };
    Students({});
  }

  CoreState& core() { return t.s().core; }

  // The entry window's program on the headless screen, with eight
  // infraction names to pick from.
  void InfractionsOnScreen() {
    t.AttachScreen();
    ConnectEntry(s());
    s().entry.MinorEntryMode = 0;
    core().site.InfractionNames = {"Absent", "Talking", "Late", "Rude", "Fight", "Phone", "Weapon", "Office"};
  }

  // Able Ann (1001), Baker Bob (1002), Cole Cat (1003), Dunn Dan (1004),
  // each with the history given (newest first), then the end marker.
  void Students(const std::vector<std::vector<std::string>>& histories) {
    static const char* kNames[] = {"Able Ann", "Baker Bob", "Cole Cat", "Dunn Dan"};
    std::uint32_t n = 0;
    for (; n < 4; ++n) {
      RecordBuilder b;
      b.Name(kNames[n]).StudentID(std::to_string(1001 + n)).ConsequenceMask(kAllStages);
      if (n < histories.size()) b.History(histories[n]);
      core().studentFile.Write(n + 1, b.Build().Bytes());
    }
    StudentRecord marker = NewStudentRecord();
    marker.SetName("zzz zzz");
    core().studentFile.Write(n + 1, marker.Bytes());
    core().StudentCount = n;
    core().StaffTable = {{"ab", "smit"}, {"o1", "offi"}, {"zz", "zzzz"}};
  }
  StudentRecord Record(std::uint32_t n) { return StudentRecord(core().studentFile.Read(n)); }
  std::vector<std::string> Whole(std::uint32_t n) { return HistoryTexts(s(), Record(n)); }
  // The slots of History as they stand, newest first, up to the first free one.
  std::vector<std::string> Slots(std::uint32_t n) {
    std::vector<std::string> out;
    const StudentRecord r = Record(n);
    for (std::size_t i = 1; i <= kHistorySlots && !r.HistorySlot(i).IsFree(); ++i)
      out.emplace_back(r.HistorySlot(i).Text());
    return out;
  }

  // One slip: the student's ID, staff key "ab", its codes.
  static std::string Key(std::uint32_t student, const std::string& codes, int ago, int ordinal = 1, int note = -1) {
    PostingKey k;
    k.dayCode = Ago(ago);
    k.noteIndex = note;
    k.staffKey = "ab";
    k.codes = codes;
    k.student = std::to_string(1000 + student);
    k.ordinal = ordinal;
    return MakePostingKey(k);
  }

  headless::HeadlessHost& host = t.host();
  int recordScreens = 0;
};

}  // namespace kvt::test
