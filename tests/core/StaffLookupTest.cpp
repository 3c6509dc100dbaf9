/*
 * Checks the two-way lookup between staff keys and staff codes, and the filter for a typed code.
 * The fixture fills a small table and replaces the window for unknown codes with a recorder that
 * answers "ae", so a table hit can be told from a question to the user. StaffLookup leaves its
 * answer both in the passed text and in the StaffWork register, so the tests preset that register
 * and compare both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/lookup/StaffLookup.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

class StaffLookupTest : public ::testing::Test {
 protected:
  StaffLookupTest() {
    // Row zz ends the table: neither it nor the ad row behind it can be found.
    core().StaffTable = {{"aa", "smi*"}, {"ab", "jon"}, {"ac", "lee "}, {"zz", "zzzz"}, {"ad", "late"}};
    t.s().ports.entry.showWrongTeach = [this](ProgramState&, const std::string& code) {
      wrongTeach.push_back(code);
      return std::optional<std::string>("ae");
    };
  }
  CoreState& core() { return t.s().core; }

  TestState t;
  std::vector<std::string> wrongTeach;
};

TEST_F(StaffLookupTest, KeysAndCodesBothWays) {
  const struct {
    std::string text;
    int mode;
    std::string result;
    std::vector<std::string> wrongTeach;
  } cases[] = {
      {"aa", kStaffKeyToCode, "smi*", {}},
      {"AB", kStaffKeyToCode, "jon ", {}},
      {"zz", kStaffKeyToCode, "!zz!", {}},
      {"ad", kStaffKeyToCode, "!ad!", {}},  // behind the end row
      {"qq", kStaffKeyToCode, "!qq!", {}},
      {"smi*", kStaffCodeToKey, "aa", {}},
      {"SMI", kStaffCodeToKey, "aa", {}},
      {"lee", kStaffCodeToKey, "ac", {}},
      {"jon  ", kStaffCodeToKey, "ab", {}},
      {"zzzz", kStaffCodeToKey, "ae", {"zzzz"}},  // the end row is nobody's
      {"late", kStaffCodeToKey, "ae", {"late"}},
      {"new1", kStaffCodeToKey, "ae", {"new1"}},
      {"a-b", kStaffCodeToKey, "kept", {}},
  };
  for (const auto& c : cases) {
    wrongTeach.clear();
    // The preset shows when no key was stored: a-b opens no window and text comes back as "kept".
    core().registers.StaffWork = "kept";
    core().FlagLetter = 0;
    std::string text = c.text;
    StaffLookup(t.s(), text, c.mode);
    EXPECT_EQ(core().registers.StaffWork, c.result) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
    EXPECT_EQ(wrongTeach, c.wrongTeach) << c.text;
    EXPECT_EQ(core().FlagLetter, 1) << c.text;
  }
}

TEST_F(StaffLookupTest, ErrorLeavesTheRegisterAlone) {
  core().registers.StaffWork = "ab";
  std::string text = "ERROR";
  StaffLookup(t.s(), text, kStaffKeyToCode);
  // ERROR is not looked up; text takes over what the register already holds.
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(wrongTeach.empty());
}

TEST_F(StaffLookupTest, UnknownCodeWithoutTheWindowTellsTheUser) {
  // Without a window the lookup falls back to a single message, and the old register value becomes
  // the answer.
  t.s().ports.entry.showWrongTeach = nullptr;
  std::vector<std::string> told;
  t.host().SetMessageResponder([&](const ui::MessageRequest& q) {
    told.push_back(q.prompt);
    return std::optional<ui::MsgResult>(ui::MsgResult::OK);
  });
  std::string text = "new1";
  core().registers.StaffWork = "kept";
  StaffLookup(t.s(), text, kStaffCodeToKey);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("about updating your software"), std::string::npos);
  EXPECT_EQ(text, "kept");
}

// Letters are lowered, and one bad character turns the whole text into !!!!. So the * of a stored
// code like smi* is refused here, while an empty text stays empty.
TEST(CheckStaffCode, LettersAndDigitsOnly) {
  const struct {
    std::string typed, result;
  } cases[] = {{"SMI", "smi"}, {"ab12", "ab12"}, {"a-b", "!!!!"}, {"a b", "!!!!"}, {"", ""}, {"sm*", "!!!!"}};
  for (const auto& c : cases) {
    std::string text = c.typed;
    CheckStaffCode(text);
    EXPECT_EQ(text, c.result) << c.typed;
  }
}

}  // namespace
}  // namespace kvt::test
