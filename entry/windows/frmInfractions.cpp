/*
 * Takes in infraction slips, collects them as rows in a grid and posts or exports them as one
 * batch. Next checks the boxes in turn and puts the slip's rows on top of the grid; Done passes
 * all rows to CompleteBatch, and Unload ends the batch however the window closes. The grid is the
 * working store: Rows reads it into EntryRow values and PutRow writes them back, in six columns
 * or, with times and locations, eight. Batches of other users can be claimed into the grid, and
 * loadedBatches_ remembers those claims so that Unloading can offer unposted ones again. An
 * earlier batch can also take the grid's place for viewing.
 */
#include "entry/windows/frmInfractions.h"

#include <algorithm>
#include <optional>
#include <cstdint>
#include <set>

#include "core/calendar/DayCode.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/windows/DrawnPicture.h"
#include "core/services/FileErrorMessage.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/batch/SharedBatches.h"
#include "entry/batch/UndoClearSlips.h"
#include "entry/lines/GridEdits.h"
#include "entry/lines/InstantMessages.h"
#include "entry/lines/TimesAndLocations.h"
#include "entry/tnl/frmEditLocations.h"
#include "entry/tnl/frmTimeLocation.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kEntryBoxHeight = 315;
// The left edge of "Next". In the plain layout it stands where the hidden time box would be; with
// times shown it moves past the location box, which ends at 6480 + 1600 = 8080.
constexpr int kEntryNextLeft = 6000, kEntryNextLeftWithTimes = 8200;
constexpr const char* kEntryHintText =
    "When entering a large number of slips, break up the task\r\n"
    "into smaller batches. Click 'Done' to process your entries and clear the list.";
constexpr const char* kEntryMaximumText =
    "You have entered the maximum number of items.\r\r"
    "Click OK to process the data and clear this list. Then return here to finish this task.\r\r"
    "When entering such a large number of slips it would be better to break up the task into\r"
    " two or three smaller batches to reduce the risk of losing entries due to a power interruption\r"
    " or unexpected computer failure.";

void PlaceEntryControl(ui::Control& c, int left, int top, int width, int height) { c.Move(left, top, width, height); }

// The note cell's pictures: a sheet with lines (a note attached) and an
// empty sheet (none yet).
std::uint32_t EntryNoteAt(int x, int y, bool written) {
  constexpr std::uint32_t kClear = 0xFFFFFF, kEdge = 0x606060, kPaper = 0xFFF4B0, kInk = 0x2040A0;
  // The sheet covers x 2 to 11 and y 1 to 12, and the edge is tested before the ink. At (5, 7) a
  // written note gives ink and an empty one paper; at (3, 7) both give paper, because the lines
  // run from x 4 to 9.
  if (x < 2 || x > 11 || y < 1 || y > 12) return kClear;
  if (x == 2 || x == 11 || y == 1 || y == 12) return kEdge;
  if (written && (y == 4 || y == 7 || y == 10) && x >= 4 && x <= 9) return kInk;
  return kPaper;
}

ui::Picture EntryNotePicture(ProgramState& s, bool written) {
  // Each state has its own file name, so one picture does not take the place of the other.
  const auto path = DrawnPicturePath(s, written ? "KvtEntryNote.bmp" : "KvtEntryNoNote.bmp", 14,
                                     [written](int x, int y) { return EntryNoteAt(x, y, written); });
  return ui::LoadPicture(path);
}

bool EntryBoxTicked(const ui::CheckBox& box) { return box.Value() == ui::kChecked; }

// The item a pick list opens on: the one from `from` on that equals the
// box's text (the last when none does), or emptyIndex for an empty box.
int EntryPickListIndex(const ui::ListBox& list, const std::string& text, int from, int emptyIndex) {
  // An empty list gives -1, no selection; otherwise the result is a valid index, because both
  // starting points are cut to the last item.
  if (list.ListCount() == 0) return -1;
  if (text.empty()) return std::min(emptyIndex, list.ListCount() - 1);
  // With items A, B, C, D and `from` 1, the text "C" gives 2 and an unknown text gives 3. Items
  // before `from` are never compared.
  int at = std::min(from, list.ListCount() - 1);
  while (at + 1 < list.ListCount() && list.List(at) != text) ++at;
  return at;
}

}  // namespace

frmInfractions::frmInfractions(ui::Host& host, ProgramState& s) : ui::Form(host, kName), s_(s) {
  // The wiring follows the design, so the values set while the controls are laid out find no
  // handlers of this window yet.
  Design();
  WireBoxes();
  WireDate();
  WireGrid();
  WireTimes();
  OnLoad = [this] { Loading(); };
  OnUnload = [this](int&) { Unloading(); };
  Command1.OnClick = [this] { Next(); };
  cmdDone.OnClick = [this] { Done(); };
  Command3.OnClick = [this] { CancelBatch(); };
  Delete.OnClick = [this] { DeleteSlip(); };
  Cancel.OnClick = [this] { ClearSelection(); };
  cmdConfrimationManager.OnClick = [this] { OpenWindowOr(s_, s_.ports.printing.showConfirmationManager, false); };
  cmdUndoClear.OnClick = [this] { UndoClear(); };
  cmdOverRide.OnClick = [this] { OverRide(); };
  listAltEntry.OnDblClick = [this] { LoadAltEntry(); };
  SortedFiles.OnDblClick = [this] { ViewEarlierBatch(); };
  // A button reached by Tab takes Enter while it has the focus; "Next"
  // takes it back after.
  for (ui::CommandButton* b : {&cmdDone, &Command3, &Delete, &Cancel, &cmdConfrimationManager, &cmdUndoClear, &cmdOverRide}) {
    b->OnGotFocus = [b] { b->SetDefault(true); };
    b->OnLostFocus = [this] { Command1.SetDefault(true); };
  }
  listWorking.OnDblClick = [this] {
    // A double click passes the user's name with an empty message text, and does nothing without a
    // selected line.
    if (listWorking.ListIndex() >= 0) RunStepOr(s_, s_.ports.sharing.showInstantMessage, false, listWorking.Text(), std::string());
  };
}

void frmInfractions::Design() {
  SetCaption("Enter Infractions");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  // Lets the form see PageDown and PageUp before the box with the focus does, which the OnKeyDown
  // handler in WireBoxes depends on.
  SetKeyPreview(true);
  Move(0, 0, 13290, 7260);

  Label1.SetCaption(" Student Name");
  PlaceEntryControl(Label1, 120, 120, 2400, 240);
  PlaceEntryControl(StuName, 120, 360, 2400, kEntryBoxHeight);
  Label2.SetCaption(" Staff Code");
  PlaceEntryControl(Label2, 2640, 120, 1000, 240);
  PlaceEntryControl(StaffCode, 2640, 360, 900, kEntryBoxHeight);
  Label3.SetCaption("Infraction Code(s)");
  PlaceEntryControl(Label3, 3660, 120, 1600, 240);
  PlaceEntryControl(InfractCode, 3660, 360, 1500, kEntryBoxHeight);
  Label7.SetCaption("Time of Event");
  PlaceEntryControl(Label7, 5280, 120, 1100, 240);
  PlaceEntryControl(TimeCode, 5280, 360, 1100, kEntryBoxHeight);
  Label8.SetCaption("Location");
  PlaceEntryControl(Label8, 6480, 120, 1600, 240);
  PlaceEntryControl(Location, 6480, 360, 1600, kEntryBoxHeight);
  // Both pick lists open directly under their boxes: top 360 plus the box height of 315 is 675.
  PlaceEntryControl(TimeBox, 5280, 675, 1100, 1800);
  PlaceEntryControl(LocationList, 6480, 675, 1600, 1800);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label7, &TimeCode, &Label8, &Location, &TimeBox,
                                                            &LocationList})
    c->SetVisible(false);

  Command1.SetCaption("Next");
  Command1.SetDefault(true);
  PlaceEntryControl(Command1, kEntryNextLeft, 300, 1000, 375);

  Frame2.SetCaption("Use this date:");
  PlaceEntryControl(Frame2, 9435, 60, 1455, 1200);
  PlaceEntryControl(TextDate, 120, 240, 1215, kEntryBoxHeight);
  Command5.SetCaption("<");
  PlaceEntryControl(Command5, 120, 600, 585, 285);
  Command4.SetCaption(">");
  PlaceEntryControl(Command4, 750, 600, 585, 285);
  Label4.SetCaption("[pgDwn]  [PgUp] ");
  PlaceEntryControl(Label4, 120, 915, 1215, 210);

  warning.SetForeColor(ui::Rgb(192, 0, 0));
  PlaceEntryControl(warning, 120, 780, 5900, 255);
  warning.SetVisible(false);
  chkUseTimeLocation.SetCaption("Include Times and Locations");
  PlaceEntryControl(chkUseTimeLocation, 120, 1080, 2700, 255);
  EditTimePrompt.SetCaption("Right Click the Time or Location list to edit these items");
  PlaceEntryControl(EditTimePrompt, 2900, 1100, 4400, 240);
  EditTimePrompt.SetVisible(false);
  Check1.SetCaption("Change all ");
  PlaceEntryControl(Check1, 6600, 1080, 1150, 255);
  Label6.SetCaption("entries to this date!");
  PlaceEntryControl(Label6, 7750, 1110, 1600, 240);
  Check1.SetVisible(false);
  Label6.SetVisible(false);

  PlaceEntryControl(InfractionGrid, 120, 1560, 8580, 4200);
  // With no fixed rows or columns, row 0 and column 0 hold entries. InsertRows, DateChanged and
  // CancelBatch count on row 0 being the first slip.
  InfractionGrid.SetFixedRows(0);
  InfractionGrid.SetFixedCols(0);
  InfractionGrid.SetHighLight(false);

  const auto sideButton = [](ui::CommandButton& b, int top, int height, const char* caption) {
    PlaceEntryControl(b, 8820, top, 2070, height);
    b.SetCaption(caption);
  };
  sideButton(cmdDone, 1560, 375, "Done");
  sideButton(Command3, 2010, 375, "Cancel");
  Command3.SetCancel(true);
  sideButton(Delete, 2460, 375, "Delete");
  sideButton(Cancel, 2910, 375, "Cancel Delete");
  Delete.SetEnabled(false);
  Cancel.SetEnabled(false);
  sideButton(cmdConfrimationManager, 3360, 495, "Confirmation Slip Manager");
  sideButton(cmdUndoClear, 3930, 495, "Undo 'Clear Slips'");
  counter.SetCaption("1");
  // The caption is the count itself: Counter and SetCounter read and write it, so nothing but a
  // number may be put here.
  PlaceEntryControl(counter, 8820, 4500, 2070, 240);

  frameAltEntry.SetCaption("Others' Entries:");
  PlaceEntryControl(frameAltEntry, 8820, 4800, 2070, 1000);
  PlaceEntryControl(listAltEntry, 60, 240, 1950, 700);
  listAltEntry.SetSorted(true);
  frameAltEntry.SetVisible(false);
  frameWorking.SetCaption("Currently Working:");
  PlaceEntryControl(frameWorking, 8820, 5860, 2070, 1000);
  PlaceEntryControl(listWorking, 60, 240, 1950, 700);
  listWorking.SetSorted(true);
  frameWorking.SetVisible(false);

  framePrevEntries.SetCaption("Previous Entries:");
  PlaceEntryControl(framePrevEntries, 11010, 60, 2070, 5000);
  PlaceEntryControl(SortedFiles, 60, 240, 1950, 4660);
  framePrevEntries.SetVisible(false);
  PrevEntries.SetVisible(false);
  cmdOverRide.SetCaption("Over Ride");
  PlaceEntryControl(cmdOverRide, 11010, 5200, 2070, 375);
  cmdOverRide.SetVisible(false);
  Frame4.SetCaption("");
  PlaceEntryControl(Frame4, 120, 5880, 8580, 840);
  lblViewing.SetCaption(
      "You are viewing data that was previously entered. Do not click the 'Done' button unless you feel you need to "
      "re-enter these!  Otherwise, use the 'Cancel' button to exit.");
  PlaceEntryControl(lblViewing, 120, 240, 8340, 520);
  Frame4.SetVisible(false);

  Frame1.SetCaption("Hint:");
  // The hint has the same rectangle as Frame4, the notice for a viewed batch. Both start hidden;
  // Next shows this one after many slips and ViewEarlierBatch shows the other.
  PlaceEntryControl(Frame1, 120, 5880, 8580, 840);
  Label5.SetCaption(kEntryHintText);
  PlaceEntryControl(Label5, 120, 240, 8340, 520);
  Frame1.SetVisible(false);

  for (ui::Control* c : std::initializer_list<ui::Control*>{&NoteStack, &SortList, &imgGraphic, &imgGraphic2})
    c->SetVisible(false);
  SortList.SetSorted(true);
  NoBounceTimer.SetInterval(10000);
  NoBounceTimer.SetEnabled(false);
}

// The three line boxes behave alike: the text left from the line before
// is highlighted and the first key replaces it.
void frmInfractions::WireBoxes() {
  for (ui::TextBox* box : {&StuName, &StaffCode, &InfractCode}) {
    // `box` is captured by value in these handlers, since the loop variable is gone when they run.
    box->OnGotFocus = [box] {
      if (!box->Text().empty()) box->SetBackColor(kEntryHighlight);
    };
    box->OnKeyPress = [this, box](int&) {
      // The highlight colour doubles as the flag for "replace this text". The first key clears the
      // box and turns it white, so the keys after it add to the text. Changing the colour
      // elsewhere changes this behaviour too.
      if (box->BackColor() != kEntryHighlight) return;
      box->SetBackColor(kEntryWhite);
      box->SetText("");
      warning.SetVisible(false);
    };
    // A click drops the highlight without clearing, so the user can correct the old text in place.
    box->OnMouseDown = [this, box](int, int, int, int) {
      box->SetBackColor(kEntryWhite);
      if (box == &StuName) warning.SetVisible(false);
    };
  }
  StuName.OnLostFocus = [this] {
    StuName.SetBackColor(kEntryWhite);
    StuName.SetText(Trim(StuName.Text()));
  };
  StaffCode.OnLostFocus = [this] {
    StaffCode.SetBackColor(kEntryWhite);
    const std::string& t = StaffCode.Text();
    // Strips leading blanks only. For a text of nothing but blanks the search finds no position,
    // min turns that into the text's size, and the result is empty.
    StaffCode.SetText(t.substr(std::min(t.find_first_not_of(' '), t.size())));
  };
  InfractCode.OnLostFocus = [this] { InfractCode.SetBackColor(kEntryWhite); };
  // PageDown and PageUp step the date from any box.
  OnKeyDown = [this](int& keyCode, int) {
    if (keyCode == ui::key::PageDown) {
      // The key is set to zero so that the box with the focus does not act on it as well.
      keyCode = 0;
      Command5.RaiseClick();
    } else if (keyCode == ui::key::PageUp) {
      keyCode = 0;
      Command4.RaiseClick();
    }
  };
}

void frmInfractions::WireDate() {
  Command5.OnClick = [this] { StepDate(-1); };
  Command4.OnClick = [this] { StepDate(1); };
  TextDate.OnChange = [this] { DateChanged(); };
  // A wrong date is reported on leaving the box, but the focus is not forced back; Next and Done
  // test the date again themselves.
  TextDate.OnLostFocus = [this] {
    if (EntryDateValid(s_, TextDate.Text())) return;
    warning.SetCaption("Please enter a valid date.");
    warning.SetVisible(true);
    host().Beep();
  };
  Check1.OnClick = [this] { ChangeAll(); };
}

void frmInfractions::WireGrid() {
  InfractionGrid.OnMouseUp = [this](int, int, int x, int y) { GridReleased(x, y); };
}

void frmInfractions::WireTimes() {
  // A switch on from the six-column layout opens the time window, even when
  // no time list exists yet to tick the box in the rebuilt window; the tick
  // of the window's own opening does not.
  chkUseTimeLocation.OnClick = [this] {
    // Worked out before the switch, because that may unload this window and open it again with
    // eight columns, after which the test for six would fail.
    const bool opensTimes = Visible() && InfractionGrid.Cols() == 6 && chkUseTimeLocation.Value() == ui::kChecked;
    SwitchTimesAndLocations();
    if (opensTimes) ShowTimeLocation(s_);
  };
  TimeCode.OnGotFocus = [this] {
    TimeBox.SetVisible(true);
    // An empty box opens the list on its first item. Any other text is searched for from the
    // second item on, and the last item is taken when nothing matches.
    TimeBox.SetListIndex(EntryPickListIndex(TimeBox, TimeCode.Text(), 1, 0));
    TimeBox.SetFocus();
  };
  TimeBox.OnLostFocus = [this] {
    // The box gets its text when the list loses the focus, so closing the list without this
    // handler would lose the choice.
    TimeCode.SetText(TimeBox.Text());
    TimeBox.SetVisible(false);
  };
  // An empty list has nothing to pick: the list's editor opens instead.
  Location.OnGotFocus = [this] {
    if (LocationList.ListCount() == 0) {
      ShowEditLocations(s_);
      return;
    }
    LocationList.SetVisible(true);
    // Search and default both start at index 1, because item 0 is "Add Item" and not a place.
    LocationList.SetListIndex(EntryPickListIndex(LocationList, Location.Text(), 1, 1));
    LocationList.SetFocus();
  };
  LocationList.OnLostFocus = [this] {
    Location.SetText(LocationList.Text());
    LocationList.SetVisible(false);
  };
  // A held key repeats in the list only once in ten seconds: a bounce
  // must not move the choice past the place the user meant.
  LocationList.OnKeyUp = [this](int& keyCode, int) {
    // The first key sets the flag and starts the timer. Until the timer fires and clears both,
    // further key releases move nothing here.
    if (noBounce_) return;
    const int at = LocationList.ListIndex();
    if (keyCode == ui::key::Up && at > 0) LocationList.SetListIndex(at - 1);
    if (keyCode == ui::key::Down && at + 1 < LocationList.ListCount()) LocationList.SetListIndex(at + 1);
    noBounce_ = true;
    NoBounceTimer.SetEnabled(true);
  };
  NoBounceTimer.OnTimer = [this] {
    NoBounceTimer.SetEnabled(false);
    noBounce_ = false;
  };
  // A right click on the time or location list, or the first location
  // item "Add Item", opens the time-and-location windows.
  TimeBox.OnMouseUp = [this](int button, int, int, int) {
    if (button == ui::kRightButton) ShowTimeLocation(s_);
  };
  LocationList.OnMouseUp = [this](int button, int, int, int) {
    if (button == ui::kRightButton) ShowEditLocations(s_);
  };
  LocationList.OnClick = [this] {
    if (LocationList.ListIndex() != 0) return;
    // Leaves "Add Item" before the list is hidden: OnLostFocus copies the selected text into the
    // Location box, which would otherwise receive "Add Item" as a place.
    if (LocationList.ListCount() > 1) LocationList.SetListIndex(1);
    LocationList.SetVisible(false);
    ShowEditLocations(s_);
  };
}

// Prepares the window for a new batch in a fixed order: the time lists, the grid, messages, claims
// left from before, and then the captions for the current mode. The grid gets its columns here,
// after it is known whether times are on.
void frmInfractions::Loading() {
  // With the duplicate check on nothing below runs: no grid layout, no lists and no settling of
  // claims.
  if (s_.core.DuplicateCheckOn) return;
  TODAY(s_);
  CentreOnScreen();
  const bool withTimes = TimesAndLocationsOn(s_);
  if (withTimes) {
    chkUseTimeLocation.SetValue(ui::kChecked);
    FillTimeBox();
    FillLocationList();
    EditTimePrompt.SetVisible(true);
  }
  LayOutGrid(withTimes);
  if (!s_.core.sharing.NetUserID.empty()) CheckMyMessages(s_);
  // The form object can be loaded more than once, so state from the last batch is reset here.
  loadedBatches_.clear();
  viewingEarlier_ = false;
  ListPreviousEntries();
  ShowSharedBatchesAtOpening();
  const bool minor = s_.entry.MinorEntryMode == 1;
  // This file matters in minor mode only, where its presence turns both captions to tardies. In
  // the normal mode the captions are the same with or without it.
  const bool tardies = s_.fs.FileExists("TardyMethod.txt");
  std::string caption = !minor ? "Enter Infractions" : tardies ? "Enter Tardy Students" : "Enter Minor Infractions";
  Label3.SetCaption(!minor ? "Infraction Code(s)" : tardies ? "Period Tardy" : "Time Out Code(s)");
  if (IsEditorStation(s_.core.sharing)) {
    caption += " [Entries will be Exported to Publisher's Computer]";
    // Just the caption changes; the button still runs Done, and CompleteBatch reports an export
    // through its result.
    cmdDone.SetCaption("Export");
  }
  SetCaption(caption);
  // Marks the name box for replacement, so the first key typed clears whatever text it holds.
  StuName.SetBackColor(kEntryHighlight);
  TextDate.SetText(TodayEntryDate(s_));
}

// Runs for each way of closing: Done, Cancel, Over Ride and the rebuild for times. Claims go back
// first, then the held drafts are released, and then the sharing and publishing steps run. A file
// error in giving claims back is reported and does not stop the rest.
void frmInfractions::Unloading() {
  // A batch loaded here and not posted is offered again, however the
  // window closes.
  try {
    ReturnClaimedBatches(s_, loadedBatches_);
  } catch (const FileError& e) {
    // Claims not given back are this station's own: its next opening
    // offers them again.
    Tell(s_, "The entries loaded from another user could not be offered again yet. " + FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, "KVT Sharing");
  }
  // Emptied even after a failure, so this window does not try to return the same claims twice.
  loadedBatches_.clear();
  // The drafts of this batch are posted or given up with it.
  for (const EntryRow& row : Rows()) s_.recordScreen.HeldNoteDrafts.erase(Trim(row.note));
  RunStep(s_, s_.ports.sharing.checkForRequests);
  RunStep(s_, s_.ports.sharing.publishNow);
  // The web step runs just when a web path is set.
  if (!s_.core.sharing.WebPath.empty()) RunStep(s_, s_.ports.sharing.publishWeb);
  StartNetworking(s_);
}

// Every opening starts with the minimum number of rows and the column set for its layout. The
// columns are date, student, staff, code and description, then time and location when used, and
// the note last.
void frmInfractions::LayOutGrid(bool withTimes) {
  // The date column is wide enough for "09-15" in the screen's font; the
  // student column gives up the difference.
  static constexpr int kPlain[] = {600, 2020, 500, 250, 3300, 1700};
  // One width for each column, so these arrays must hold as many values as SetCols sets. They add
  // up to 8370 for the plain layout and 8200 for this one, both within the grid's 8580.
  static constexpr int kTimed[] = {600, 1500, 500, 200, 2300, 500, 900, 1700};
  InfractionGrid.SetRows(kEntryGridStartRows);
  InfractionGrid.SetCols(withTimes ? 8 : 6);
  const int* widths = withTimes ? kTimed : kPlain;
  for (int c = 0; c < InfractionGrid.Cols(); ++c) InfractionGrid.SetColWidth(c, widths[c]);
  InfractionGrid.SetTopRow(0);
}

void frmInfractions::FillTimeBox() {
  TimeBox.Clear();
  for (const std::string& item : TimeItems(s_)) TimeBox.AddItem(item);
}

void frmInfractions::FillLocationList() {
  LocationList.Clear();
  // Must stay the first item: the click handler opens the editor for index 0, and the search in
  // Location.OnGotFocus starts behind it.
  LocationList.AddItem("Add Item");
  for (const std::string& item : LocationItems(s_)) LocationList.AddItem(item);
}

// Lists again who has batches ready and who is still working. Next calls it on a publisher's
// station and LoadAltEntry after each load, so both lists follow the shared folder while the
// window is open.
void frmInfractions::RefreshAltEntry() {
  const int before = listAltEntry.ListCount();
  listAltEntry.Clear();
  for (const std::string& user : SharedBatchUsers(s_, ".put")) listAltEntry.AddItem(user);
  if (listAltEntry.ListCount() > 0) frameAltEntry.SetVisible(true);
  // Speaks up only when the list has grown: going from one name to two is announced, while a name
  // that vanished or was replaced by another is not.
  if (listAltEntry.ListCount() > before) {
    Tell(s_, "Entries from another user are now ready.\r\rDouble click the name(s) in the frame to add them to your list.",
         ui::MsgIcon::Information, "KVT Sharing");
  }
  listWorking.Clear();
  for (const std::string& user : SharedBatchUsers(s_, ".wrk")) listWorking.AddItem(user);
  if (listWorking.ListCount() > 0) frameWorking.SetVisible(true);
}

// Shared and earlier batches.

void frmInfractions::ListPreviousEntries() {
  earlier_.clear();
  PrevEntries.Clear();
  SortedFiles.Clear();
  // Without the folder the lists stay empty and their frame is not shown by this method.
  if (!s_.fs.FolderExists(kEnteredFolder)) return;
  framePrevEntries.SetVisible(true);
  earlier_ = ListEarlierBatches(s_);
  for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it) PrevEntries.AddItem(it->label);
  // Added in the order of earlier_, because ViewEarlierBatch uses the position in SortedFiles as
  // an index into earlier_. Sorting this list box would open the wrong batch. PrevEntries gets the
  // reverse order.
  for (const EarlierBatch& b : earlier_) SortedFiles.AddItem(b.label);
}

void frmInfractions::ShowSharedBatchesAtOpening() {
  const std::string folder = SharedBatchFolder(s_);
  try {
    MakeFolderUnlessThere(s_.fs, folder);
    // Claims this station left behind are settled before the folder is listed, so batches offered
    // again by that appear in the list below.
    SettleOwnClaims(s_);
  } catch (const FileError& e) {
    // What this station claimed before stays under its own names, for the
    // next opening to settle; the batches offered are listed all the same.
    Tell(s_, "Entries loaded here earlier could not be offered again yet. " + FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, "KVT Sharing");
  }
  listAltEntry.Clear();
  const std::vector<std::string> offered = SharedBatchUsers(s_, ".put");
  if (!offered.empty()) {
    Tell(s_, "Entries from another user are ready to load.\r\rDouble click the name(s) in the frame to add them to your list.",
         ui::MsgIcon::Information, "KVT Sharing");
    frameAltEntry.SetVisible(true);
    for (const std::string& user : offered) listAltEntry.AddItem(user);
  }
  listWorking.Clear();
  const std::vector<std::string> working = SharedBatchUsers(s_, ".wrk");
  if (!working.empty()) {
    // Offered just when someone's working batch was found.
    cmdOverRide.SetVisible(true);
    Tell(s_,
         "CAUTION, SOMEONE IS STILL ENTERING INFRACTIONS.\r\rDouble click the name(s) in the frame to send a message to "
         "the user. (Recommended)\r\rOr click the Over Ride button to take their current work. (Not recommended)",
         ui::MsgIcon::Information, "KVT Sharing");
    for (const std::string& user : working) listWorking.AddItem(user);
    frameWorking.SetVisible(true);
  }
}

void frmInfractions::LoadAltEntry() {
  if (listAltEntry.ListIndex() < 0) return;
  // A copy, because RefreshAltEntry clears the list box and the name is needed in messages until
  // then.
  const std::string user = listAltEntry.Text();
  LoadedBatch batch;
  try {
    batch = LoadSharedBatch(s_, user, Counter());
  } catch (const FileError& e) {
    // A claim made before the failure is this station's own: the window's
    // next opening offers it again, nothing of it in this grid.
    Tell(s_, "The entries of " + user + " were not loaded. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         "Entries Not Loaded");
    return;
  }
  // If the batch was not claimed, nothing reaches the grid and the refresh below brings the list
  // of names up to date.
  if (batch.claimed) {
    // Noted before the rows go into the grid, so the claim is known to Unloading and to
    // CompleteBatch from here on.
    loadedBatches_.push_back(batch.claimedName);
    if (!batch.remainderName.empty()) {
      Tell(s_,
           user + "'s entries have been split into more than one batch. Click DONE to process them and then load "
                  "the next batch.",
           ui::MsgIcon::Exclamation, "KVT Networking");
    }
    InsertRows(batch.rows);
    // Counts each loaded row, whereas Next counts one for a whole slip.
    SetCounter(Counter() + static_cast<int>(batch.rows.size()));
    KeepMinimumRows();
    if (!batch.refused.empty()) {
      std::string listed;
      for (const std::string& line : batch.refused) {
        std::string shown = line;
        // Tabs separate nothing useful in a message box, so they are shown as blanks; the line in
        // batch.refused is not changed.
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        listed += "\r" + shown;
      }
      Tell(s_,
           "These lines of " + user + "'s entries hold no valid slip and were not loaded:" + listed +
               "\r\rThey are kept in \"" + kRefusedEntriesFile + "\".",
           ui::MsgIcon::Exclamation, "KVT Sharing");
    }
  }
  RefreshAltEntry();
}

void frmInfractions::OverRide() {
  if (!OverRideWorkingBatch(s_)) return;
  Tell(s_, "Over Ride Completed. Please come back here from home screen.");
  // Closes the window after a completed take-over, since the lists are read again at the next
  // opening.
  Unload();
}

// Empties the grid and fills it with the lines of a batch entered before. Lines that fail the
// check are counted and reported, not shown. The selection is cleared along the way, because its
// row numbers would point into the old rows.
void frmInfractions::ViewEarlierBatch() {
  const int at = SortedFiles.ListIndex();
  if (at < 0 || at >= static_cast<int>(earlier_.size())) return;
  const EarlierBatch& batch = earlier_[static_cast<std::size_t>(at)];
  // The viewed batch takes the grid's place: shared batches loaded into
  // it are offered again rather than dropped unposted.
  try {
    ReturnClaimedBatches(s_, loadedBatches_);
  } catch (const FileError& e) {
    // Claims not given back are this station's own: its next opening
    // offers them again.
    Tell(s_, "The entries loaded from another user could not be offered again yet. " + FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, "KVT Sharing");
  }
  loadedBatches_.clear();
  ClearSelection();
  while (InfractionGrid.Rows() > 1) InfractionGrid.RemoveItem(InfractionGrid.Rows() - 1);
  // One row is kept when the others are removed, and it is blanked here rather than deleted.
  PutRow(0, EntryRow{});
  SetCounter(0);
  const EntryCodes mode = ModeCodes(s_);
  std::vector<std::string> refused;
  for (const std::string& line : ReadBoundedLines(s_.fs, batch.file, kRequestFileLimit)) {
    const std::optional<EntryRow> row = CheckedBatchLine(s_, mode, line);
    if (!row) {
      refused.push_back(line);
      continue;
    }
    // The counter is the insert position too: the first valid line goes to row 0 and the second to
    // row 1, which keeps the file's order and pushes the blank row down. This is why it starts at
    // 0.
    InfractionGrid.AddItem("", Counter());
    PutRow(Counter(), *row);
    SetCounter(Counter() + 1);
  }
  KeepMinimumRows();
  Frame4.SetCaption(batch.label);
  Frame4.SetVisible(true);
  // Lets CancelBatch close without its question, because these rows were entered before. Loading
  // resets it.
  viewingEarlier_ = true;
  if (!refused.empty()) {
    Tell(s_, std::to_string(refused.size()) + " lines of this batch hold no valid slip and are not shown.",
         ui::MsgIcon::Exclamation, batch.label);
  }
}

void frmInfractions::UndoClear() {
  // Just a missing or unusable date is handled here; for every other result this window shows
  // nothing more.
  if (UndoClearSlips(s_, TextDate.Text()) != UndoClearEnd::NoDate) return;
  warning.SetCaption("Please enter a valid date.");
  warning.SetVisible(true);
  host().Beep();
}

// The grid.

EntryRows frmInfractions::Rows() const {
  // Returns a copy of all rows, blank ones included, so an index into the result is also a grid
  // row. In the plain layout time and location are empty strings, and the note is read from
  // wherever NoteColumn says.
  const bool timed = WithTimesAndLocations();
  EntryRows rows;
  for (int r = 0; r < InfractionGrid.Rows(); ++r) {
    const auto cell = [&](int c) { return InfractionGrid.Cell(r, c); };
    EntryRow row{cell(0), cell(1), cell(2), cell(3), cell(4), timed ? cell(5) : "", timed ? cell(6) : "",
                 cell(NoteColumn())};
    rows.push_back(row);
  }
  return rows;
}

void frmInfractions::PutRow(int row, const EntryRow& v) {
  // The cells must follow the column order of LayOutGrid. The note ends up in column 5 of the
  // plain layout and column 7 of the timed one.
  std::vector<std::string> cells = {v.date, v.student, v.staff, v.code, v.description};
  if (WithTimesAndLocations()) {
    cells.push_back(v.time);
    cells.push_back(v.location);
  }
  cells.push_back(v.note);
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) InfractionGrid.SetCell(row, c, cells[static_cast<std::size_t>(c)]);
}

void frmInfractions::InsertRows(const EntryRows& rows) {
  // Goes backwards because each row is inserted at the top: for rows A and B, B goes in first and
  // A above it, leaving A, B over the older slips.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    InfractionGrid.AddItem("", 0);
    PutRow(0, *it);
  }
  if (rows.empty()) return;
  // The empty-sheet picture goes on the top row only, the first line of what was inserted.
  InfractionGrid.SetRow(0);
  InfractionGrid.SetCol(NoteColumn());
  InfractionGrid.SetCellPicture(imgGraphic2.GetPicture());
}

// Adds blank rows at the end until the starting number is reached; a grid that has more is left
// alone.
void frmInfractions::KeepMinimumRows() {
  while (InfractionGrid.Rows() < kEntryGridStartRows) InfractionGrid.AddItem("");
}

// Text that does not start with a number reads as 0.
int frmInfractions::Counter() const { return static_cast<int>(std::strtol(counter.Caption().c_str(), nullptr, 10)); }
void frmInfractions::SetCounter(int n) { counter.SetCaption(std::to_string(n)); }

// "Next".

ui::TextBox* frmInfractions::BoxOf(EntryBox box) {
  switch (box) {
    case EntryBox::Student: return &StuName;
    case EntryBox::Staff: return &StaffCode;
    case EntryBox::Codes: return &InfractCode;
    case EntryBox::Date: return &TextDate;
    case EntryBox::None: break;
  }
  return nullptr;
}

// A problem without a box can beep but shows no warning, since there is nowhere to send the user.
void frmInfractions::ShowProblem(const EntryProblem& problem) {
  if (problem.beep) host().Beep();
  ui::TextBox* box = BoxOf(problem.box);
  if (!box) return;
  warning.SetCaption(problem.warning);
  warning.SetVisible(true);
  box->SetFocus();
  // Coloured after the focus moves: OnGotFocus colours only a box that holds text, while a refused
  // empty box should be marked too. In the three line boxes the colour also makes the next key
  // replace the text.
  box->SetBackColor(kEntryHighlight);
}

// Resolves student, staff, codes and date in that order and stops at the first problem, so nothing
// reaches the grid until all four pass. The resolved names are written back into their boxes and
// stay there for the next slip.
void frmInfractions::Next() {
  // Switching the layout closes and reopens the window, which would drop the rows, so the box is
  // gone from the first "Next" on, even if this slip is refused.
  chkUseTimeLocation.SetVisible(false);
  if (!s_.core.sharing.NetUserStatus.empty()) {
    CheckMyMessages(s_);
    if (IsPublisherStation(s_.core.sharing)) RefreshAltEntry();
  }
  // Taking the focus away runs the lost-focus handler of the box or list just used, so its text is
  // trimmed or its choice copied before it is read below.
  Command1.SetFocus();
  StampLastActivity(s_);
  const StudentCell student = ResolveEntryStudent(s_, StuName.Text());
  if (!student.cell) return ShowProblem(student.problem);
  StuName.SetText(*student.cell);
  const StaffCell staff = ResolveEntryStaff(s_, StaffCode.Text());
  if (!staff.cell) return ShowProblem(staff.problem);
  StaffCode.SetText(*staff.cell);
  InfractCode.SetText(Trim(InfractCode.Text()));
  const EntryCodes mode = ModeCodes(s_);
  const SlipCodes codes = CheckSlipCodes(mode, InfractCode.Text());
  if (!codes.ok()) return ShowProblem(codes.problem);
  if (!EntryDateValid(s_, TextDate.Text())) return ShowProblem({"Invalid Date - Please try again", EntryBox::Date, false});
  SlipParts slip{TextDate.Text(), *student.cell, *staff.cell, codes.codes, "", ""};
  if (WithTimesAndLocations()) {
    slip.time = TimeCode.Text();
    slip.location = Location.Text();
  }
  InsertRows(SlipRows(mode, slip));
  StuName.SetFocus();
  // Counts all grid rows, including blank ones and the extra lines of a slip. The slip just added
  // is already in the grid, so it is part of the batch that Done processes.
  if (InfractionGrid.Rows() > kEntryGridMaxRows) {
    Tell(s_, kEntryMaximumText, ui::MsgIcon::Exclamation, "Please Note:");
    return Done();
  }
  // Goes up by one per slip, however many rows the slip took.
  SetCounter(Counter() + 1);
  if (Counter() > kEntryHintAfter) {
    Frame1.SetVisible(true);
    host().Beep();
  }
}

// The date box.

void frmInfractions::StepDate(long days) {
  TextDate.SetText(ShiftedEntryDate(s_, TextDate.Text(), days));
  if (!s_.core.sharing.NetUserStatus.empty()) CheckMyMessages(s_);
}

void frmInfractions::DateChanged() {
  // The offer to change all dates makes sense only when the top row already holds an entry.
  if (!InfractionGrid.Cell(0, 0).empty()) {
    Check1.SetVisible(true);
    Label6.SetVisible(true);
  }
  // With a slip selected, the date typed goes into its first row as it changes. The grid keeps the
  // first five characters, such as "09-15"; a shorter text is taken whole.
  if (selectedFirst_ >= 0) InfractionGrid.SetCell(selectedFirst_, 0, TextDate.Text().substr(0, 5));
  if (EntryDateValid(s_, TextDate.Text())) {
    warning.SetVisible(false);
    TextDate.SetBackColor(ui::kSysWindowBackground);
  }
}

// Copies the date box into the entries already in the grid when the box is ticked, then puts the
// offer away. With an invalid date it warns and changes no row.
void frmInfractions::ChangeAll() {
  if (!Check1.Visible()) return;  // the untick below
  if (!EntryDateValid(s_, TextDate.Text())) {
    warning.SetCaption("This date does not make sense, please try again.");
    warning.SetVisible(true);
    TextDate.SetBackColor(kEntryHighlight);
    return;
  }
  if (EntryBoxTicked(Check1)) {
    EntryRows rows = Rows();
    ChangeAllDates(rows, TextDate.Text());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) InfractionGrid.SetCell(r, 0, rows[static_cast<std::size_t>(r)].date);
  }
  // Hidden before it is unticked, because the untick runs this handler again and the test at the
  // top then ends it. In the other order the second run would go through the whole method.
  Check1.SetVisible(false);
  Label6.SetVisible(false);
  Check1.SetValue(ui::kUnchecked);
}

// Clicks on the grid, by the column under the pointer.

void frmInfractions::GridReleased(int x, int y) {
  // The pointer's x decides what a click does: the date column sets a date, the columns up to the
  // note select the slip, and the note column opens its note.
  const int noteStart = InfractionGrid.CellOrigin(0, NoteColumn()).first;
  if (x < InfractionGrid.ColWidth(0)) {
    // A click on the date column, in whatever row, dates the selected slip and not the one under
    // the pointer; without a selection it does nothing.
    if (selectedFirst_ >= 0) InfractionGrid.SetCell(selectedFirst_, 0, TextDate.Text().substr(0, 5));
    return;
  }
  const int row = InfractionGrid.CellAt(x, y).first;
  // A click below the last row has no slip to act on.
  if (row < 0) return;
  if (x < noteStart) return SelectSlip(row);
  NoteForLine(row);
}

void frmInfractions::NoteForLine(int row) {
  InfractionGrid.SetEnabled(false);
  // The destructor enables the grid again on each way out, early returns and exceptions included.
  // Until then clicks cannot start a second note while a message or the note window is open.
  struct GridBack {
    ui::Grid& grid;
    ~GridBack() { grid.SetEnabled(true); }
  } back{InfractionGrid};
  if (InfractionGrid.Cell(row, 3) == "0") {
    Tell(s_, "This program does not allow for comments on abs/exc entries.");
    return;
  }
  const std::string student = InfractionGrid.Cell(row, 1);
  if (student.empty()) return;
  const std::optional<std::string> id = LineStudentId(s_, student);
  // No value ends this quietly, while an empty one means the student was found without a number,
  // which is explained to the user.
  if (!id) return;
  if (id->empty()) {
    Tell(s_, "KVT uses the student's ID number to store notes and comments. " + RTrim(student) +
                 "'s record does not have a student number. Before you can add a comment you need to edit the "
                 "biographical data for this student and include a unique student number.");
    return;
  }
  // The note cell holds the name of a draft file, not the text. An existing draft is read so that
  // the user goes on from it.
  const std::string draft = Trim(InfractionGrid.Cell(row, NoteColumn()));
  RecordScreenPort::LineNote note{"Comments for: " + student,
                                  InfractionGrid.Cell(row, 2) + " - " + InfractionGrid.Cell(row, 4), *id, ""};
  if (!draft.empty() && s_.fs.FileExists(draft)) note.noteText = ReadAll(s_.fs, draft);
  const std::string answer = OpenWindowOr(s_, s_.ports.recordScreen.showLineNote, std::string("cancel"), note);
  EntryRows rows = Rows();
  std::set<std::string>& held = s_.recordScreen.HeldNoteDrafts;
  // Cancelling gives the note up altogether: the draft file is deleted, its name released and the
  // cell emptied. Any other answer is the new draft's name, which is held until the window
  // unloads.
  if (answer == "cancel") {
    if (!draft.empty() && s_.fs.FileExists(draft)) s_.fs.Kill(draft);
    held.erase(draft);
    SetSlipNote(rows, row, "");
  } else {
    held.insert(answer);
    SetSlipNote(rows, row, answer);
  }
  // Writes the note cells of this slip alone. If row 3 is a full line, rows 4 and 5 are not and
  // row 6 is again, rows 3 to 5 are written and the loop stops at 6.
  for (int r = row; r < static_cast<int>(rows.size()) && (r == row || !rows[static_cast<std::size_t>(r)].IsFullLine()); ++r)
    InfractionGrid.SetCell(r, NoteColumn(), rows[static_cast<std::size_t>(r)].note);
  InfractionGrid.SetRow(row);
  InfractionGrid.SetCol(NoteColumn());
  InfractionGrid.SetCellPicture(answer == "cancel" ? imgGraphic2.GetPicture() : imgGraphic.GetPicture());
}

void frmInfractions::SelectSlip(int clicked) {
  // A slip can span several rows, so a click on one of them selects the whole range. The bounds
  // are kept for DeleteSlip and for changing the date.
  const auto [first, last] = SlipRowRange(Rows(), clicked);
  selectedFirst_ = first;
  selectedLast_ = last;
  InfractionGrid.SetSelStartRow(first);
  InfractionGrid.SetSelEndRow(last);
  InfractionGrid.SetSelStartCol(0);
  InfractionGrid.SetSelEndCol(4);
  InfractionGrid.SetHighLight(true);
  Delete.SetEnabled(true);
  Cancel.SetEnabled(true);
}

void frmInfractions::ClearSelection() {
  InfractionGrid.SetHighLight(false);
  // -1 stands for no selection; DeleteSlip, DateChanged and GridReleased all test for a negative
  // value.
  selectedFirst_ = selectedLast_ = -1;
  Delete.SetEnabled(false);
  Cancel.SetEnabled(false);
}

// Takes the slip out of the grid and puts its student, staff and codes back into the boxes, so it
// can be corrected and entered again. The parts are read before the rows are removed.
void frmInfractions::DeleteSlip() {
  if (selectedFirst_ < 0) return;
  const TakenBackSlip slip = TakeBackSlip(Rows(), selectedFirst_, selectedLast_);
  StuName.SetText(slip.student);
  StaffCode.SetText(slip.staff);
  InfractCode.SetText(slip.codes);
  // From the bottom up, so the rows still to go keep their numbers: for 2 to 4 it removes 4, 3, 2.
  // One row is always left in the grid.
  for (int r = selectedLast_; r >= selectedFirst_; --r) {
    if (InfractionGrid.Rows() > 1) InfractionGrid.RemoveItem(r);
  }
  ClearSelection();
  // Never falls below zero, whatever the count was before.
  SetCounter(std::max(Counter() - 1, 0));
  KeepMinimumRows();
}

// "Include Times and Locations".

void frmInfractions::SwitchTimesAndLocations() {
  const bool on = EntryBoxTicked(chkUseTimeLocation);
  // "Next" has to make room before the time and location boxes appear, and returns to its old
  // place when they go.
  Command1.SetLeft(on ? kEntryNextLeftWithTimes : kEntryNextLeft);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label7, &TimeCode, &Label8, &Location})
    c->SetVisible(on);
  SwitchTimesFile(s_, on);
  if (on) {
    FillTimeBox();
    FillLocationList();
  }
  // The layout is fixed at opening: switching it opens the window afresh.
  const bool rebuild = Loaded() && InfractionGrid.Cols() > 0 && ((InfractionGrid.Cols() == 6 && on) ||
                                                                (InfractionGrid.Cols() == 8 && !on));
  // Loading ticks the box while the window is not yet visible; that run fills the lists but must
  // not rebuild the window that is just opening.
  if (!rebuild || !Visible()) return;
  Unload();
  // The reopened window comes up in the normal mode, since Loading and ShowInfractions both read
  // this value.
  s_.entry.MinorEntryMode = 0;
  ShowInfractions(s_);
}

// "Done" and "Cancel".

void frmInfractions::Done() {
  if (!s_.core.sharing.NetUserStatus.empty()) CheckMyMessages(s_);
  DoneResult result;
  try {
    // Reads the rows as they stand, and is told which claimed batches are among them.
    result = CompleteBatch(s_, Rows(), TextDate.Text(), WithTimesAndLocations(), loadedBatches_);
  } catch (const FileError& e) {
    // Before any slip posted and before the lines reached a shared file:
    // the grid stays for another "Done" once the problem is mended.
    Tell(s_, "The entries were not posted. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Entries Not Posted");
    return;
  }
  // The lines are in the shared batch already: the window goes on as
  // exported, so a second "Done" cannot offer them twice.
  if (result.exportNotOffered)
    Tell(s_, ExportNotOfferedText(s_, *result.exportNotOffered), ui::MsgIcon::Exclamation, "Entries Not Yet Handed Over");
  switch (result.end) {
    case DoneEnd::DateBoxInvalid:
      warning.SetCaption("Please enter a valid date.");
      warning.SetVisible(true);
      host().Beep();
      return;
    case DoneEnd::RowDateInvalid:
      InfractionGrid.SetSelStartRow(result.badRow);
      InfractionGrid.SetSelEndRow(result.badRow);
      InfractionGrid.SetSelStartCol(0);
      InfractionGrid.SetSelEndCol(5);
      // A bad row beyond 12 is scrolled to the top of the view; for a lower one the grid goes back
      // to its start. Row 15 becomes the top row, row 8 leaves the top at 0.
      InfractionGrid.SetTopRow(result.badRow > 12 ? result.badRow : 0);
      InfractionGrid.SetHighLight(true);
      Tell(s_, result.badDate + " is not a valid date!\rPlease correct your dates and try again.",
           ui::MsgIcon::Critical, "Stop And Check Your Work!");
      return;
    case DoneEnd::ExportRefused:
      return;
    case DoneEnd::WriteFailed:
      // Posting the grid again would post its first slips twice: the
      // window closes, and shared batches go back without what posted.
      Tell(s_, PostingStoppedText(s_, result), ui::MsgIcon::Critical, "Entries Not All Posted");
      Unload();
      return;
    case DoneEnd::Posted:
      break;
  }
  // Cleared before Unload, or Unloading would offer the posted batches to everyone again.
  loadedBatches_.clear();  // posted, and gone from the shared folder
  Unload();
}

void frmInfractions::CancelBatch() {
  if (!s_.core.sharing.NetUserStatus.empty()) CheckMyMessages(s_);
  // New slips go in at the top, so an empty first cell means there is nothing to lose and the
  // question is skipped.
  if (!InfractionGrid.Cell(0, 0).empty() && !viewingEarlier_) {
    const ui::MsgResult answer =
        Ask(s_,
            "The entries you have made will not be added to student records if you cancel now. Is this what you "
            "want to do?",
            ui::MsgButtons::YesNo, ui::MsgIcon::Critical, "Are you sure?");
    if (answer != ui::MsgResult::Yes) return;
  }
  Unload();
}

void ShowInfractions(ProgramState& s) {
  auto* w = WindowToOpen<frmInfractions>(s);
  if (!w) return;
  // The pictures are set before the window shows, because InsertRows and NoteForLine copy them
  // from these hidden controls into the note cells.
  w->imgGraphic.SetPicture(EntryNotePicture(s, true));
  w->imgGraphic2.SetPicture(EntryNotePicture(s, false));
  w->Show();
  // The window may not be loaded after Show, and then the settings for a new batch are left out.
  if (!w->Loaded()) return;
  w->counter.SetCaption("1");
  // Undoing cleared slips is not offered in minor mode.
  if (s.entry.MinorEntryMode == 1) w->cmdUndoClear.SetEnabled(false);
}

}  // namespace kvt
