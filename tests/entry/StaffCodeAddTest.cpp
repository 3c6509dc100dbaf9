// Adding a staff code to teacher.dat, what the dialog makes of a chosen or
// retyped code, and who asks the Publisher to add it too.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/StaffFile.h"
#include "entry/staff/StaffChoice.h"
#include "core/settings/StaffCodeAdd.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// These tests run against a temporary state whose teacher.dat holds a two-character key and a
// four-character code on each line, closed by the zzzzzz row. The add tests write that file, load
// it into StaffTable, add a code and compare both with the same expected lines, also when the add
// is cut short. The choice tests need no file: they pass rows straight to the functions that read
// a typed code and propose one. The last fixture sets up a shared folder and varies the user's
// network status to see whether a request is written, a warning is raised or neither happens.
const std::vector<std::string> kStaffLines = {"k0kane", "k1kyle", "m0mary", "zzzzzz"};

class StaffCodeAddTest : public ::testing::Test {
 protected:
  StaffCodeAddTest() {
    WriteLines(t.s().fs, "teacher.dat", kStaffLines);
    LoadStaffTable(t.s());
  }
  // Key and code are joined with nothing between them, so the table compares directly with the
  // lines of teacher.dat, padding blanks included: key k2 and code "kim " give "k2kim ".
  std::vector<std::string> TableLines() {
    std::vector<std::string> lines;
    for (const StaffRow& row : t.s().core.StaffTable) lines.push_back(row.key + row.code);
    return lines;
  }
  TestState t;
};

// A code is stored in lower case and padded to four characters, so KIM becomes "k2kim " because k0
// and k1 are taken. Rows need not stand in key order: k0ra gets k2 yet goes between k0kane and
// k1kyle. A listed code reports its present key, the other refusals report none, and no refusal
// changes the file or the table.
TEST_F(StaffCodeAddTest, AddsByTheKeyRuleAndRewritesTheFile) {
  const struct {
    const char* typed;
    StaffAddEnd end;
    const char* key;
    std::vector<std::string> file;
  } cases[] = {
      {"KIM", StaffAddEnd::Added, "k2", {"k0kane", "k1kyle", "k2kim ", "m0mary", "zzzzzz"}},
      {"lily", StaffAddEnd::Added, "l0", {"k0kane", "k1kyle", "l0lily", "m0mary", "zzzzzz"}},
      {"amos", StaffAddEnd::Added, "a1", {"a1amos", "k0kane", "k1kyle", "m0mary", "zzzzzz"}},
      // The rule gives k1, kyle's key: a key names one member.
      {"k0ra", StaffAddEnd::Added, "k2", {"k0kane", "k2k0ra", "k1kyle", "m0mary", "zzzzzz"}},
      {"mary", StaffAddEnd::AlreadyListed, "m0", kStaffLines},
      {"", StaffAddEnd::Empty, "", kStaffLines},
      {" kim", StaffAddEnd::Empty, "", kStaffLines},
      {"k.m", StaffAddEnd::NotLettersAndDigits, "", kStaffLines},
      {"..\\x", StaffAddEnd::NotLettersAndDigits, "", kStaffLines},
      {"kimber-", StaffAddEnd::NotLettersAndDigits, "", kStaffLines},  // refused past the fourth too
      // Longer than the code field: never cut into a new code or another member's.
      {"kimber", StaffAddEnd::TooLong, "", kStaffLines},
      {"maryann", StaffAddEnd::TooLong, "", kStaffLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Both file and table start afresh, since an add in an earlier case changed both and would
    // shift the next key.
    WriteLines(t.s().fs, "teacher.dat", kStaffLines);
    LoadStaffTable(t.s());
    const StaffAdd added = AddStaffCode(t.s(), c.typed);
    EXPECT_EQ(added.end, c.end);
    EXPECT_EQ(added.key, c.key);
    EXPECT_EQ(t.Lines("teacher.dat"), c.file);
    EXPECT_EQ(TableLines(), c.file);
  }
}

TEST_F(StaffCodeAddTest, ALetterWithNoKeyLeftAddsNothing) {
  std::vector<std::string> lines;
  // Takes every key from q0 to qz, 36 in all, with codes such as q0xx, so quin is refused for want
  // of a key and not as already listed. The braces make a string of the two characters;
  // parentheses would read 'q' as a repeat count.
  for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyz")) lines.push_back(std::string{'q', c} + "q" + c + "xx");
  lines.push_back("zzzzzz");
  WriteLines(t.s().fs, "teacher.dat", lines);
  LoadStaffTable(t.s());
  EXPECT_EQ(AddStaffCode(t.s(), "quin").end, StaffAddEnd::NoKeyLeft);
  EXPECT_EQ(t.Lines("teacher.dat"), lines);
  EXPECT_EQ(TableLines(), lines);
}

TEST_F(StaffCodeAddTest, ATableNotLoadedIsReadFirst) {
  // Only the table in memory is emptied. An add that trusted it would miss k0 and k1 and write a
  // file without the four old rows.
  t.s().core.StaffTable.clear();
  EXPECT_EQ(AddStaffCode(t.s(), "kim").key, "k2");
  EXPECT_EQ(t.Lines("teacher.dat"), (std::vector<std::string>{"k0kane", "k1kyle", "k2kim ", "m0mary", "zzzzzz"}));
}

// A kill at any write, sync or rename leaves teacher.dat as it was or with
// the new code, never cut short; after a failure the table in memory is
// what the file holds.
TEST_F(StaffCodeAddTest, AnInterruptedAddLeavesTheOldOrTheNewFile) {
  const std::vector<std::string> added = {"k0kane", "k1kyle", "k2kim ", "m0mary", "zzzzzz"};
  bool reached = true;
  std::uint64_t points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    WriteLines(t.s().fs, "teacher.dat", kStaffLines);
    LoadStaffTable(t.s());
    // Each pass ends the add one fault point later. The first n beyond the last point lets the add
    // finish, returns false and so ends the loop.
    reached = EndsAtFaultPoint(n, [&] { AddStaffCode(t.s(), "kim"); });
    points += reached ? 1 : 0;
    const std::vector<std::string> now = t.Lines("teacher.dat");
    EXPECT_TRUE(now == kStaffLines || now == added) << "killed at point " << n;
    if (HasFailure()) break;
  }
  EXPECT_GT(points, 1u) << "the add wrote almost nothing";

  reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    WriteLines(t.s().fs, "teacher.dat", kStaffLines);
    LoadStaffTable(t.s());
    // Here the operation fails and the program lives on, so the table matters as well as the file;
    // the pass that reaches no fault point is not compared.
    reached = FailsAtFaultPoint(n, [&] { AddStaffCode(t.s(), "kim"); });
    if (!reached) break;
    EXPECT_EQ(TableLines(), t.Lines("teacher.dat")) << "point " << n << ": the table and the file differ";
  }
}

// A listed code yields its key and an empty code; an unknown one yields no key but the typed code
// in lower case without its trailing blank, ready to be added. Either smi or smi* finds the row
// stored as smi*.
TEST(StaffChoice, WhatAChosenOrRetypedCodeIs) {
  const StaffRows rows = {{"k0", "kane"}, {"s1", "smi*"}, {"zz", "zzzz"}, {"n0", "nora"}};
  const struct {
    const char* text;
    StaffChoiceEnd end;
    const char* key;
    const char* code;
  } cases[] = {
      {"kane", StaffChoiceEnd::Listed, "k0", ""},
      {"KANE", StaffChoiceEnd::Listed, "k0", ""},
      {"smi*", StaffChoiceEnd::Listed, "s1", ""},
      {"smi", StaffChoiceEnd::Listed, "s1", ""},
      {"nora", StaffChoiceEnd::Unknown, "", "nora"},  // behind the end row
      {"Bob ", StaffChoiceEnd::Unknown, "", "bob"},
      {"zzzz", StaffChoiceEnd::Unknown, "", "zzzz"},  // the end row is nobody's
      {"", StaffChoiceEnd::NoChoice, "", ""},
      {" kane", StaffChoiceEnd::NoChoice, "", ""},
      {"a/b", StaffChoiceEnd::NotLettersAndDigits, "", ""},
      {"*", StaffChoiceEnd::NotLettersAndDigits, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StaffChoice choice = ReadStaffChoice(rows, c.text);
    EXPECT_EQ(choice.end, c.end);
    EXPECT_EQ(choice.key, c.key);
    EXPECT_EQ(choice.code, c.code);
  }
}

TEST(StaffChoice, OffersTheListedCodesAndProposesOneOfTheLetter) {
  const StaffRows rows = {{"a0", "abe "}, {"k0", "kane"}, {"k1", "kyle"}, {"zz", "zzzz"}, {"n0", "nora"}};
  const std::vector<std::string> choices = StaffCodeChoices(rows);
  EXPECT_EQ(choices, (std::vector<std::string>{"abe ", "kane", "kyle"}));
  EXPECT_EQ(ProposedStaffCode(choices, "kim"), "kane");
  // nora stands behind the zz row, so she is not among the choices and nothing is proposed for n.
  EXPECT_EQ(ProposedStaffCode(choices, "nick"), "");
  EXPECT_EQ(ProposedStaffCode(choices, ""), "");
}

class ShareStaffCodeTest : public ::testing::Test {
 protected:
  ShareStaffCodeTest() {
    std::filesystem::create_directories(t.root() / "share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
    t.s().core.sharing.NetUserID = "OFFICE2";
    t.s().core.sharing.MachineID = "mary";
    // The callback counts into this fixture, which also owns the state holding it, so the captured
    // pointer stays valid as long as the state.
    t.s().ports.sharing.warnPrivileges = [this](ProgramState&) { ++warnings; };
  }
  TestState t;
  int warnings = 0;
};

TEST_F(ShareStaffCodeTest, EditorsAndContributorsAskThePublisher) {
  const struct {
    const char* status;
    bool posts;
    bool warns;
  } cases[] = {
      {"", false, false},          {"Edit", true, false},    {"contribute", true, false},
      {"Publish", false, false},   {"subscribe", false, true}, {"network on", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // A request left by an earlier case would make a status that posts nothing look as if it had
    // posted.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    warnings = 0;
    t.s().core.sharing.NetUserStatus = c.status;
    ShareStaffCode(t.s(), "kim ");
    EXPECT_EQ(warnings, c.warns ? 1 : 0);
    // An assertion, since the lines read below need the file to exist.
    ASSERT_EQ(t.Exists("c:\\share\\OFFICE2.req"), c.posts);
    if (!c.posts) continue;
    const std::vector<std::string> lines = WithoutRequestTags(t.Lines("c:\\share\\OFFICE2.req"));
    ASSERT_EQ(lines.size(), 2u);
    // The code is quoted with its padding blank, so the full four-character field reaches the
    // Publisher.
    EXPECT_EQ(lines[1], "STF,9/15/2021,10:15:00 AM,OFFICE2,mary,yes,\"kim \"");
  }
}

}  // namespace
}  // namespace kvt::test
