/*
 * Runs CheckCallHome on one student whose history is built entry by entry, and compares the lines
 * it leaves in kCallHomeFile. A line is due when a staff member has enough entries within a span
 * of days, or gives a code that calls home by itself. With an o in SpecialRequest, reports are
 * also counted for the counselor, whoever gave them. SetUp supplies the settings and teacher.dat,
 * which must be in place before the check runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/standing/CallHome.h"
#include "tests/core/StandingFixture.h"

namespace kvt {
namespace {

using test::Contact;
using test::Extra;
using test::Inf;
using test::Minor;
using test::RecordBuilder;

class CheckCallHomeTest : public test::StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    // The line zzzzzz ends the list. The * on ef exempts that staff member, while the one on gh
    // stands past the end and has no effect.
    t.Write("teacher.dat", "o1offc\r\nabjone\r\ncdsmit\r\nefwhit *\r\nzzzzzz\r\nghlate*\r\n");
    s().core.site.CallHomeEvents = 3;
    s().core.site.CallHomeDays = 10;
    s().core.site.CallHomeCodes = "F";
  }
  std::vector<std::string> Check(const std::vector<std::string>& history) {
    // The check appends to a file it finds, so the old one goes first and each call returns its
    // own lines alone.
    if (t.Exists(kCallHomeFile)) s().fs.Kill(kCallHomeFile);
    Load(RecordBuilder().Name("Doe Jane").History(history).Build());
    CheckCallHome(s());
    return t.LinesIfAny(kCallHomeFile);
  }
};

TEST_F(CheckCallHomeTest, Table) {
  const std::string staff = "abDoe Jane" + std::string(20, ' ');
  const std::string counselor = "..Doe Jane" + std::string(20, ' ');
  struct Case {
    const char* name;
    std::vector<std::string> history;
    std::vector<std::string> lines;
    std::function<void(ProgramState&)> setUp = nullptr;
  };
  // The numbers are days back from today. With a span of 10, entries at 0, 4 and 9 make three,
  // while one at 10 is already out.
  const std::vector<Case> cases = {
      {"a third entry within the span", {Inf('A', 0), Inf('B', 4), Minor('T', 9)}, {staff}},
      {"two entries are not enough", {Inf('A', 0), Inf('B', 4)}, {}},
      {"the third is a full span old", {Inf('A', 0), Inf('B', 4), Minor('T', 10)}, {}},
      {"other staff members in between do not stop the count",
       {Inf('A', 0), Inf('B', 1, '1', "cd"), Inf('C', 2), Minor('T', 3, '-', "o1"), Inf('D', 4)}, {staff}},
      {"extra codes and contacts do not count",
       {Inf('A', 0), Extra('B', 0), Extra('C', 0), Contact(1), "FRESH-" + test::Ago(2), Inf('B', 3)}, {}},
      {"a code that always calls home", {Inf('F', 0)}, {staff}},
      {"a minor with that letter does not", {Minor('F', 0)}, {}},
      {"a staff member marked * is never asked", {Inf('F', 0, '1', "ef"), Inf('A', 1, '1', "ef"),
                                                  Inf('A', 2, '1', "ef"), Inf('A', 3, '1', "ef")}, {}},
      {"lines after the end line are not read", {Inf('F', 0, '1', "gh")}, {"ghDoe Jane" + std::string(20, ' ')}},
      {"with o three reports alert the counselor",
       {Inf('A', 0), Minor('T', 1, '-', "cd"), Inf('B', 2, '1', "cd")}, {counselor},
       [](ProgramState& s) { s.core.kvt.SpecialRequest = "ko"; }},
      {"with o both lines, counselor first", {Inf('A', 0), Minor('T', 1), Inf('B', 2)}, {counselor, staff},
       [](ProgramState& s) { s.core.kvt.SpecialRequest = "o"; }},
      {"without o no counselor alert", {Inf('A', 0), Minor('T', 1, '-', "cd"), Inf('B', 2, '1', "cd")}, {}},
      {"the number of events is a setting", {Inf('A', 0), Inf('B', 4)}, {staff},
       [](ProgramState& s) { s.core.site.CallHomeEvents = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so what a row's setUp may change is put back first; x holds no
    // o.
    s().core.kvt.SpecialRequest = "x";
    s().core.site.CallHomeEvents = 3;
    if (c.setUp) c.setUp(s());
    EXPECT_EQ(Check(c.history), c.lines);
  }
}

TEST_F(CheckCallHomeTest, LeavesTheStaffKeyAndAppendsAfterTheClearedList) {
  t.Write(kCallHomeFile, "zzzzz\r\n");
  Load(RecordBuilder().Name("Doe Jane").History({Inf('F', 0, '1', "cd")}).Build());
  CheckCallHome(s());
  EXPECT_EQ(s().core.registers.StaffWork, "cd");
  EXPECT_EQ(t.Lines(kCallHomeFile),
            (std::vector<std::string>{"zzzzz", "cdDoe Jane" + std::string(20, ' ')}));
}

TEST_F(CheckCallHomeTest, CountGoesOnThroughTheChainUnlessARecordIsNewer) {
  WriteExtension(2, {Inf('C', 3), Inf('D', 4)});
  EXPECT_EQ(Check({Inf('A', 0), Inf('B', 2), "EXTE0002"}).size(), 1u);
  // A linked record whose first entry is newer than the last one seen is
  // passed over, and the walk goes on with its own link.
  WriteExtension(3, {Inf('C', 1), "EXTE0002"});
  WriteExtension(2, {Inf('D', 5)});
  EXPECT_EQ(Check({Inf('A', 0), Inf('B', 2), "EXTE0003"}).size(), 1u);
  // Record 3 still links here. Its own C of day 1 is newer than the B of day 2, so it is not
  // counted; with T at 15 days only A and B remain, and two are not enough.
  WriteExtension(2, {Minor('T', 15)});
  EXPECT_TRUE(Check({Inf('A', 0), Inf('B', 2), "EXTE0003"}).empty());
}

}  // namespace
}  // namespace kvt
