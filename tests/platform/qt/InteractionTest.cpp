// The user's input reaches window code with the model's semantics, and
// code's changes reach the widgets: a click runs its handler once (also
// when code made the same change a moment before), typing goes through
// KeyPress, and a changed property shows at once.

#include <gtest/gtest.h>

#include <map>

#include "BackendTestSupport.h"

namespace kvt::qt::testing {
namespace {

// Drives the sample form from both sides, by simulated mouse and keys and by calls on the model,
// and compares the model with the probed widget afterwards. SetUp gives each control in the form's
// table a handler that counts under the control's name, so a test can tell a missing click from a
// doubled one. Tests that need more detail hang their own handlers on a control. The counts run on
// through a test and are not reset between its steps, so the expected numbers add up.
class InteractionTest : public ::testing::Test {
 protected:
  TestHost t{"interaction"};
  QtHost& host = *t.host;
  SampleForm form{host};
  std::map<std::string, int> clicks;
  std::vector<std::string> events;

  void SetUp() override {
    for (const ControlRow& row : SampleForm::Table()) {
      // The result is used without a check, so each row of the table must name a control that the
      // form really has.
      ui::Control* c = form.Find(row.name);
      // The handler runs long after this loop has ended, so it keeps its own copy of the name.
      const std::string name = row.name;
      c->OnClick = [this, name] { ++clicks[name]; };
    }
    form.Show();
    RunEventsFor(10);
  }
  template <class T>
  T& Get(const char* name) {
    return form.Get<T>(name);
  }
};

TEST_F(InteractionTest, AClickOnEachKindRunsItsHandlerOnceWithTheModelsEffect) {
  auto& ok = Get<ui::CommandButton>("cmdOK");
  ok.OnMouseDown = [this](int b, int, int, int) { events.push_back("down " + std::to_string(b)); };
  ok.OnMouseUp = [this](int b, int, int, int) { events.push_back("up " + std::to_string(b)); };
  Click(host, ok);
  EXPECT_EQ(clicks["cmdOK"], 1);
  // Nothing else in this test writes to events, so this also proves the order and that neither
  // event came twice.
  EXPECT_EQ(events, (std::vector<std::string>{"down 1", "up 1"}));
  EXPECT_TRUE(ok.HasFocus());

  auto& notes = Get<ui::CheckBox>("chkNotes");
  Click(host, notes);
  EXPECT_EQ(notes.Value(), ui::kChecked);
  EXPECT_EQ(clicks["chkNotes"], 1);
  EXPECT_TRUE(Probe(host, notes).checked);
  Click(host, notes);
  EXPECT_EQ(notes.Value(), ui::kUnchecked);
  EXPECT_EQ(clicks["chkNotes"], 2);
  EXPECT_FALSE(Probe(host, notes).checked);

  auto& nine = Get<ui::OptionButton>("optGrade9");
  auto& ten = Get<ui::OptionButton>("optGrade10");
  Click(host, nine);
  EXPECT_TRUE(nine.Value());
  EXPECT_FALSE(ten.Value());
  EXPECT_EQ(clicks["optGrade9"], 1);
  EXPECT_EQ(clicks["optGrade10"], 0);
  EXPECT_TRUE(Probe(host, nine).checked);
  EXPECT_FALSE(Probe(host, ten).checked);

  auto& list = Get<ui::ListBox>("lstStudents");
  // Items count from 0, so item 1 is the second name in the list.
  const auto [x, y] = ItemPoint(host, list, 1);
  ASSERT_GE(y, 0);
  Click(host, list, 1, x, y);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(clicks["lstStudents"], 1);
  Click(host, list, 1, x, y);  // the same item again: no change, no Click
  EXPECT_EQ(clicks["lstStudents"], 1);

  auto& grid = Get<ui::Grid>("grdHistory");
  int moved = 0;
  grid.OnRowColChange = [&] { ++moved; };
  // Row 0 holds the column headings, so row 3 is the third entry and column 2 its description. The
  // move to a new cell must raise OnRowColChange once, not once for the row and again for the
  // column.
  const auto [gx, gy] = ItemPoint(host, grid, 3, 2);
  Click(host, grid, 1, gx, gy);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.Text(), "Bravo: helped a classmate");
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(clicks["grdHistory"], 1);

  auto& status = Get<ui::Label>("lblStatus");
  Click(host, status);
  EXPECT_EQ(clicks["lblStatus"], 1);
  Click(host, form);
  EXPECT_EQ(clicks["frmSample"], 0);  // the form has no handler of the table's
}

TEST_F(InteractionTest, CodeAndUserRaiseTheSameHandlerOnceEach) {
  auto& notes = Get<ui::CheckBox>("chkNotes");
  // Updating the widget must not come back as a click of its own: the count is 1 after this call
  // and 2 after the user's click below.
  notes.SetValue(ui::kChecked);  // code: Click once, the widget follows
  EXPECT_EQ(clicks["chkNotes"], 1);
  EXPECT_TRUE(Probe(host, notes).checked);
  Click(host, notes);            // the user: Click once more
  EXPECT_EQ(clicks["chkNotes"], 2);
  EXPECT_EQ(notes.Value(), ui::kUnchecked);

  auto& combo = Get<ui::ComboBox>("cboLevel");
  // The index counts from 0, so 3 selects "Level 4".
  combo.SetListIndex(3);
  EXPECT_EQ(clicks["cboLevel"], 1);
  EXPECT_EQ(Probe(host, combo).text, "Level 4");
  auto& ok = Get<ui::CommandButton>("cmdOK");
  ok.SetValue(true);  // pressed in code
  EXPECT_EQ(clicks["cmdOK"], 1);
}

TEST_F(InteractionTest, ModelChangesReachTheWidgets) {
  auto& last = Get<ui::TextBox>("txtLast");
  last.SetText("O'NEILL");
  EXPECT_EQ(Probe(host, last).text, "O'NEILL");
  auto& status = Get<ui::Label>("lblStatus");
  // The literal is cut into pieces because a hex escape takes in every hex digit that follows it:
  // "\x93" run together with "caf" would be read as one number. The utf8 check below expects byte
  // 93 as U+201C, E9 as U+00E9 and 80 as U+20AC.
  status.SetCaption("Saved \x93" "caf\xE9" "\x94 \x80" "5");  // Windows-1252 bytes
  EXPECT_EQ(Probe(host, status).text, "Saved \x93" "caf\xE9" "\x94 \x80" "5");
  EXPECT_EQ(Probe(host, status).utf8, "Saved \u201C" "caf\u00E9" "\u201D \u20AC" "5");
  auto& list = Get<ui::ListBox>("lstStudents");
  list.AddItem("ZIMMER, Drew");
  // Removes the first name after the new one was added at the end, so the list holds four items
  // again.
  list.RemoveItem(0);
  EXPECT_EQ(Probe(host, list).text, "BAKER, Riley\nSMITH, Anna\nYOUNG, Casey\nZIMMER, Drew");
  auto& grid = Get<ui::Grid>("grdHistory");
  grid.SetCell(2, 2, "Disruption (moved seats)");
  EXPECT_NE(Probe(host, grid).text.find("Disruption (moved seats)"), std::string::npos);
  auto& ok = Get<ui::CommandButton>("cmdOK");
  ok.SetEnabled(false);
  EXPECT_FALSE(Probe(host, ok).enabled);
  // Twips become pixels at 15 to one: 3000 / 15 = 200, 4380 / 15 = 292, 1500 / 15 = 100 and 360 /
  // 15 = 24.
  ok.Move(3000, 4380, 1500, 360);
  const WidgetProbe moved = Probe(host, ok);
  EXPECT_EQ((std::vector<int>{moved.x, moved.y, moved.width, moved.height}), (std::vector<int>{200, 292, 100, 24}));
  auto& frame = Get<ui::Frame>("fraGrade");
  // Only the frame is changed; the check box inside it must disappear and come back with it.
  frame.SetVisible(false);
  EXPECT_FALSE(Probe(host, Get<ui::CheckBox>("chkNotes")).visible);  // inside the hidden frame
  frame.SetVisible(true);
  EXPECT_TRUE(Probe(host, Get<ui::CheckBox>("chkNotes")).visible);
  auto& pic = Get<ui::PictureBox>("picSlip");
  pic.SetBackColor(ui::Rgb(0, 0, 128));
  // Lets the window paint the new colour before a pixel is read from it.
  RunEventsFor(10);
  EXPECT_EQ(PixelColor(host, form, 296 + 130, 100 + 95), "#000080");
  status.SetFontBold(true);
  form.SetCaption("Student Lookup - SMITH");
  EXPECT_EQ(ProbeWindow(host, form).title, "Student Lookup - SMITH");
  form.mnuFile->SetCaption("&Records");
  EXPECT_EQ(MenuBarItems(host, form), (std::vector<std::string>{"&Records", "&Help"}));
}

TEST_F(InteractionTest, ControlsLoadedAtRunTimeGetTheirWidgets) {
  auto& extra = form.AddArray<ui::Label>("lblExtra");
  extra.Add(0).SetCaption("first");
  RunEventsFor(10);
  EXPECT_EQ(Probe(host, extra(0)).text, "first");
  auto& second = extra.Load(1);
  // 120 and 60 twips are the 8 and 4 pixels checked below.
  second.Move(120, 60, 1200, 240);
  second.SetCaption("second");
  second.SetVisible(true);
  RunEventsFor(10);
  const WidgetProbe p = Probe(host, second);
  ASSERT_TRUE(p.exists);
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.text, "second");
  EXPECT_EQ((std::vector<int>{p.x, p.y}), (std::vector<int>{8, 4}));
  extra.Unload(1);
  RunEventsFor(10);
  EXPECT_FALSE(Probe(host, second).exists);
}

TEST_F(InteractionTest, TypingGoesThroughKeyPressAndChange) {
  auto& first = Get<ui::TextBox>("txtFirst");
  first.SetText("");
  int changes = 0;
  // Hooked up after the box was emptied, so that change is not counted.
  first.OnChange = [&] { ++changes; };
  // The handler may alter the character through the reference, and 0 drops it. Typing "ann9e"
  // therefore gives A, N, N, nothing for the 9, then E: four changes and "ANNE".
  first.OnKeyPress = [](int& ascii) {  // names are kept in capitals
    if (ascii >= 'a' && ascii <= 'z') ascii -= 'a' - 'A';
    if (ascii == '9') ascii = 0;        // no digits
  };
  Click(host, first);
  ASSERT_TRUE(first.HasFocus());
  Type(host, "ann9e");
  EXPECT_EQ(first.Text(), "ANNE");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(Probe(host, first).text, "ANNE");
  PressKey(host, ui::key::Back);
  EXPECT_EQ(first.Text(), "ANN");
  // With the caret at the front, the j becomes J and goes in before "ANN", leaving the caret at 1.
  PressKey(host, ui::key::Home);
  Type(host, "j");
  EXPECT_EQ(Probe(host, first).text, "JANN");
  EXPECT_EQ(first.SelStart(), 1);
  // Enter presses the default button, Tab moves on in tab order.
  Type(host, "\r");
  EXPECT_EQ(clicks["cmdOK"], 1);
  Type(host, "\t");
  // The next control is counted from txtFirst, so Enter must have pressed cmdOK without taking the
  // focus from the box.
  EXPECT_EQ(form.ActiveControl(), form.NextInTabOrder(&first));
  EXPECT_TRUE(Probe(host, *form.ActiveControl()).focused);
}

TEST_F(InteractionTest, MenuItemsRunTheirClickAndShowTheirShortcut) {
  int printed = 0, dropped = 0;
  form.mnuPrint->OnClick = [&] { ++printed; };
  form.mnuFile->OnClick = [&] { ++dropped; };
  ChooseMenu(host, *form.mnuPrint);
  // Choosing an item also raises the click of the menu it hangs from, once.
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(printed, 1);
  // The shortcut runs through window code, from any control.
  Click(host, Get<ui::TextBox>("txtLast"));
  PressKey(host, 'P', ui::kCtrlMask);
  EXPECT_EQ(printed, 2);
  // The P of the shortcut must not end up as text in the focused box.
  EXPECT_EQ(Get<ui::TextBox>("txtLast").Text(), "SMITH");
}

TEST_F(InteractionTest, TheCloseBoxAsksWindowCode) {
  int asked = 0;
  form.OnQueryUnload = [&](int& cancel, int mode) {
    ++asked;
    EXPECT_EQ(mode, ui::kFormControlMenu);
    // The first request sets cancel to 1 and the form stays loaded; the second sets it to 0 and
    // the form unloads.
    cancel = asked == 1;  // the first time the user is kept
  };
  CloseBox(host, form);
  EXPECT_TRUE(form.Loaded());
  EXPECT_TRUE(ProbeWindow(host, form).visible);
  CloseBox(host, form);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(ProbeWindow(host, form).exists);
  RunEventsFor(10);
  // Loaded again, the form gets a new window from its design.
  form.Show();
  EXPECT_EQ(Probe(host, Get<ui::TextBox>("txtLast")).text, "SMITH");
}

}  // namespace
}  // namespace kvt::qt::testing
