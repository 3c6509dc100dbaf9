// List and combo boxes; a hidden list works as a work list.

#include <string>
#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

// Checks list boxes, combo boxes, a progress bar and a tab strip by changing them from code and by
// simulated user input, and comparing the events that follow. Changes from code work on a form
// that was never shown, while the user actions come after form.Show(). A selection made from code
// raises Click too, but only when it really changes, which is why the tests count clicks or log
// their order.
class Lists : public HeadlessTest {
 protected:
  TestForm form{host, "frmList"};
  ListBox& list = form.Add<ListBox>("List1");
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
  }
};

TEST_F(Lists, AHiddenListOnAnUnloadedFormStillWorks) {
  list.SetVisible(false);
  list.SetSorted(true);
  // Sorting ignores case, and an equal item goes after the one already there, so the last "alpha"
  // lands at 1, behind "Alpha".
  for (auto s : {"delta", "Alpha", "charlie", "bravo", "alpha"}) list.AddItem(s);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Alpha", "alpha", "bravo", "charlie", "delta"}));
  list.SetItemData(list.NewIndex(), 7);  // NewIndex: where "alpha" went
  EXPECT_EQ(list.NewIndex(), 1);
  EXPECT_EQ(list.ItemData(1), 7);
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  list.SetListIndex(3);
  EXPECT_EQ(list.Text(), "charlie");
  list.SetListIndex(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Lists, RemovingAndInsertingKeepTheCurrentItem) {
  for (auto s : {"a", "b", "c", "d"}) list.AddItem(s);
  list.SetListIndex(2);
  // The current item is followed, not its number: "c" moves from 2 to 3 here and back to 2 when
  // "first" is removed.
  list.AddItem("first", 0);
  EXPECT_EQ(list.Text(), "c");
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 2);
  // Removing the current item itself leaves none current. The list is now a, b, d, so 3 is the
  // first index the calls below refuse.
  list.RemoveItem(2);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  list.SetList(0, "A");
  EXPECT_EQ(list.List(0), "A");
  EXPECT_EQ(list.List(99), "");  // reading past the end gives nothing
  EXPECT_THROW(list.SetList(99, "x"), UiError);
  EXPECT_THROW(list.RemoveItem(3), UiError);
  EXPECT_THROW(list.SetListIndex(3), UiError);
  EXPECT_THROW(list.AddItem("x", 9), UiError);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(Lists, MultiSelectMarksAndClicks) {
  list.SetMultiSelect(kMultiExtended);
  for (auto s : {"a", "b", "c", "d", "e"}) list.AddItem(s);
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  list.SetSelected(1, true);
  list.SetSelected(1, true);  // unchanged: no Click
  EXPECT_EQ(clicks, 1);
  form.Show();
  // Ctrl adds item 3 to the marked item 1 and makes it the current one, so the Shift click on 0
  // marks 0 to 3.
  list.UserClickItem(3, kCtrlMask);
  EXPECT_EQ(list.SelCount(), 2);
  list.UserClickItem(0, kShiftMask);  // range from the current item
  EXPECT_EQ(list.SelCount(), 4);
  EXPECT_FALSE(list.Selected(4));
  list.UserClickItem(4);  // a plain click keeps only that one
  EXPECT_EQ(list.SelCount(), 1);
  EXPECT_TRUE(list.Selected(4));
}

TEST_F(Lists, RightButtonAndKeysOnAList) {
  for (auto s : {"a", "b", "c"}) list.AddItem(s);
  std::vector<std::string> log;
  list.OnClick = [&] { log.push_back("click " + list.Text()); };
  list.OnMouseUp = [&](int b, int, int, int) { log.push_back("up " + std::to_string(b)); };
  list.OnKeyUp = [&](int& k, int) { log.push_back("keyup " + std::to_string(k)); };
  form.Show();
  list.UserClickItem(1);
  list.UserClickItem(2, 0, kRightButton);  // no change of item
  // The right click left "b" current, so Down moves to "c". The Click from that move comes before
  // the key's release.
  list.UserKey({key::Down, 0});
  // "#0" picks by index instead of by text, and is logged like a left click.
  list.UserSetValue("#0");
  EXPECT_EQ(log, (std::vector<std::string>{"click b", "up 1", "up 2", "click c", "keyup 40", "click a", "up 1"}));
}

TEST_F(Lists, ComboBoxTextAndItems) {
  auto& combo = form.Add<ComboBox>("Combo1");
  for (auto s : {"Red", "Green"}) combo.AddItem(s);
  std::vector<std::string> log;
  combo.OnChange = [&] { log.push_back("change " + combo.Text()); };
  combo.OnClick = [&] { log.push_back("click " + combo.Text()); };
  combo.SetText("green");  // editable: the text, and the matching item
  EXPECT_EQ(combo.ListIndex(), 1);
  combo.SetListIndex(0);  // from the list: Click, the text follows without Change
  EXPECT_EQ(combo.Text(), "Red");
  form.Show();
  // Typing replaces the old text one character at a time, with a Change after each, hence four
  // entries for "Blue".
  combo.UserSetValue("Blue");
  EXPECT_EQ(combo.Text(), "Blue");
  auto& dropDown = form.Add<ComboBox>("Combo2");
  dropDown.SetStyle(kDropDownList);
  dropDown.AddItem("One");
  dropDown.AddItem("Two");
  try {
    dropDown.SetText("Three");
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), ErrReadOnly);
  }
  // In this style the text can only name an item. Case is ignored in the match, and the item's own
  // spelling is shown.
  dropDown.SetText("two");
  EXPECT_EQ(dropDown.Text(), "Two");
  EXPECT_EQ(log, (std::vector<std::string>{"change green", "click Red", "change B", "change Bl", "change Blu",
                                           "change Blue"}));
}

TEST_F(Lists, ProgressBarAndTabStrip) {
  auto& bar = form.Add<ProgressBar>("ProgressBar1");
  bar.SetMax(10);
  bar.SetValue(10);
  EXPECT_THROW(bar.SetValue(11), UiError);
  bar.SetMax(5);  // the value follows into the range
  EXPECT_EQ(bar.Value(), 5);
  auto& tabs = form.Add<TabStrip>("TabStrip1");
  int clicks = 0;
  tabs.OnClick = [&] { ++clicks; };
  tabs.AddTab("&Reports");
  tabs.AddTab("Graphs");
  // Tabs count from 1, and the first one added is selected without a Click.
  EXPECT_EQ(tabs.SelectedIndex(), 1);
  tabs.SelectTab(2);
  tabs.SelectTab(2);
  form.Show();
  // The user names the tab without its ampersand. This is the second click counted, as selecting
  // tab 2 again raised none.
  tabs.UserSetValue("Reports");
  EXPECT_EQ(tabs.SelectedIndex(), 1);
  EXPECT_EQ(clicks, 2);
  EXPECT_THROW(tabs.SelectTab(3), UiError);
}

}  // namespace
}  // namespace kvt::ui::test
