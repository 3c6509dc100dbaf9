// The infraction and minor lists as the page holds them: items built from
// the tables the reader fills, written back as the section lines the
// reader takes again, and the codes a new item may get.

#include "siteeditor/infractions/InfractionItems.h"

#include <gtest/gtest.h>

#include "core/settings/SITEdata.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "tests/core/SettingsFixture.h"

namespace kvt::test {
namespace {

// Each test starts from the default data set already read into the tables. StartUpLogOn is
// switched off before SITEdata is called.
class CodeListRoundTrip : public SettingsTest {
 protected:
  void SetUp() override {
    t.s().startup.StartUpLogOn = false;
    WriteDefaultDataSet(t);
    SITEdata(t.s());
  }
  SiteTables& site() { return t.s().core.site; }
};

// Saves section lines, loads them back as items and turns the items into section lines again, for
// both lists. An item is its line with a space put in after the code: "B2+Running in the hall"
// becomes "B 2+Running in the hall", with the demerits at index 2, the flag at index 3 and the
// text from index 4.
TEST_F(CodeListRoundTrip, ItemsAndSectionLinesReadBackAlikeWithEachFlag) {
  struct Case {
    std::string line, item;
  };
  const Case cases[] = {
      {"A1 Talking", "A 1 Talking"},
      {"B2+Running in the hall", "B 2+Running in the hall"},
      {"C9^Fighting", "C 9^Fighting"},
      {"[0 No demerits", "[ 0 No demerits"},
  };
  for (const CodeListKind kind : {CodeListKind::Infractions, CodeListKind::Minors}) {
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    ASSERT_EQ(SaveSitePart(t.s(), kind == CodeListKind::Minors ? SitePart::Minors : SitePart::Infractions, lines),
              SaveEnd::Saved);
    const CodeListCopy list = LoadCodeList(site(), kind);
    std::vector<std::string> items;
    for (const Case& c : cases) items.push_back(c.item);
    // The list box order: "[" folds before the letters' lower case.
    std::sort(items.begin(), items.end(), NameLess);
    EXPECT_EQ(list.items, items);
    std::vector<std::string> expected;
    // Taking out the character at index 1 undoes that space, so "A 1 Talking" gives "A1 Talking".
    // The lines are expected in item order, not in the order they were saved.
    for (const std::string& item : items) expected.push_back(item.substr(0, 1) + item.substr(2));
    EXPECT_EQ(CodeSectionLines(list), expected);
    // The tables carry a built-in code 0, which must not reach the editable copy.
    EXPECT_EQ(list.codes.find('0'), std::string::npos);
  }
}

TEST_F(CodeListRoundTrip, AnOldCountInColumnFiftyIsShownBlankAndDroppedOnTheNextSave) {
  // "Tardy" has 5 characters and 44 spaces follow, so the 7 is the 50th. The table keeps the whole
  // text; the count and the padding are dropped when the list is loaded.
  const std::string text = "Tardy" + std::string(44, ' ') + "7";
  ASSERT_EQ(SaveSitePart(t.s(), SitePart::Infractions, {"T1 " + text}), SaveEnd::Saved);
  ASSERT_EQ(site().InfractionNames.back(), text);
  const CodeListCopy list = LoadCodeList(site(), CodeListKind::Infractions);
  EXPECT_EQ(list.items, std::vector<std::string>{"T 1 Tardy"});
  EXPECT_EQ(CodeSectionLines(list), std::vector<std::string>{"T1 Tardy"});
}

TEST_F(CodeListRoundTrip, TheModSetsLowerCaseMinorsStayOffTheInfractionList) {
  // Codes, demerits and names run in step by position. Position 0 is the built-in entry and the
  // last two are lower case, so only A (1, Talking) and B (2, Running) are left.
  site().InfractionCodes = "0ABab";
  site().InfractionDemerits = "01212";
  site().InfractionNames = {"built in", "Talking", "Running", "Gum", "Hat"};
  const CodeListCopy list = LoadCodeList(site(), CodeListKind::Infractions);
  EXPECT_EQ(list.codes, "AB");
  EXPECT_EQ(list.items, (std::vector<std::string>{"A 1 Talking", "B 2 Running"}));
}

TEST(CodeProposal, TheNextFreeCodeOfTheAlphabetAndNoneWhenFull) {
  EXPECT_EQ(ProposedCode(""), 'A');
  EXPECT_EQ(ProposedCode("ABCD"), 'E');
  EXPECT_EQ(ProposedCode("ACD"), 'B');  // a removed code is given again
  const std::string all = kInfractionAlphabet;
  EXPECT_EQ(all.size(), 55u);
  EXPECT_EQ(ProposedCode(all.substr(0, 41)), '@');  // "!" is never offered
  EXPECT_EQ(ProposedCode(all), std::nullopt);
}

TEST(CodeProposal, CodesTheReaderWouldDropAreRefused) {
  // The codes are printed as numbers on failure, because some of them, such as the null character
  // and the tab, can't be read as text.
  for (const char code : {'!', '0', ' ', '#', '"', '\0', 'a', '\t'}) EXPECT_FALSE(CodeAccepted(code)) << int(code);
  for (const char code : {'A', 'Z', '1', '9', '$', '~', '\\', '@'}) EXPECT_TRUE(CodeAccepted(code)) << code;
}

// The items are kept sorted by code while the codes stay in the order they were added, so an index
// into one is not an index into the other. Adding C, A, B gives the codes "CAB", but item 1 is B;
// removing item 1 must therefore take the B out of the codes and leave "CA".
TEST(CodeListEdits, AddRemoveAndColumnEditsKeepCodesAndItemsInStep) {
  CodeListCopy list;
  EXPECT_EQ(AddCodeItem(list, 'C', '3', "Fighting"), 0);
  EXPECT_EQ(AddCodeItem(list, 'A', '1', "Talking"), 0);
  EXPECT_EQ(AddCodeItem(list, 'B', '2', "Running"), 1);
  EXPECT_EQ(list.codes, "CAB");
  SetItemDemerits(list, 1, '7');
  SetItemDemerits(list, 1, 'x');  // refused
  SetItemFlag(list, 1, '^');
  SetItemFlag(list, 2, '?');  // refused
  SetItemText(list, 2, "Fights");
  EXPECT_EQ(list.items, (std::vector<std::string>{"A 1 Talking", "B 7^Running", "C 3 Fights"}));
  RemoveCodeItem(list, 1);
  RemoveCodeItem(list, 5);  // nothing there
  EXPECT_EQ(list.codes, "CA");
  EXPECT_EQ(ItemOfCode(list, 'C'), 1);
  EXPECT_EQ(ItemOfCode(list, 'B'), -1);
}

// The list is full to its capacity, so the add reallocates: the index returned
// must still be where the new item now stands.
TEST(CodeListEdits, AddReturnsTheNewItemsIndexWhenTheListGrows) {
  const std::string codes = "BDF";
  for (std::size_t size = 0; size <= codes.size(); ++size) {
    // A, C, E and G fall before, between and after B, D and F, so the new item is tried at the
    // front, in the middle and at the end.
    for (const char added : std::string("ACEG")) {
      CodeListCopy list;
      for (std::size_t k = 0; k < size; ++k) AddCodeItem(list, codes[k], '1', "Item");
      list.items.shrink_to_fit();
      const int index = AddCodeItem(list, added, '2', "New");
      ASSERT_GE(index, 0) << size << added;
      ASSERT_LT(index, static_cast<int>(list.items.size())) << size << added;
      EXPECT_EQ(list.items[static_cast<std::size_t>(index)].front(), added) << size << added;
    }
  }
}

TEST(CodeListEdits, TheFieldsOfAnItemAndOfNone) {
  // "C" is shorter than the fixed columns, so its demerits and flag read as blanks and its text as
  // empty. The indexes -1 and 3 lie outside the list and give empty fields with a blank flag.
  CodeListCopy list{"AB", {"A 1 Talking", "B 2+Running", "C"}};
  const struct {
    int index;
    const char *code, *demerits, *text;
    char flag;
  } cases[] = {{0, "A", "1", "Talking", ' '}, {1, "B", "2", "Running", '+'}, {2, "C", " ", "", ' '},
               {-1, "", "", "", ' '}, {3, "", "", "", ' '}};
  for (const auto& c : cases) {
    const ItemFields f = FieldsOfItem(list, c.index);
    EXPECT_EQ(f.code + "|" + f.demerits + "|" + f.text + "|" + f.flag,
              std::string(c.code) + "|" + c.demerits + "|" + c.text + "|" + c.flag)
        << c.index;
  }
}

}  // namespace
}  // namespace kvt::test
