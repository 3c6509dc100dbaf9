/*
 * Lets the user mark items of one family, set a minimum count, and then view, print or export the
 * students who reach it. View and Print each gather the marks, minimum, grades and dates through
 * Checked and do their own work from them, so a print needs no view first. A view leaves its
 * result in rows_, which the student list mirrors line for line and which Opposite, Export and
 * OpenListed work on. Check1 is an invisible busy flag: whoever checks it must uncheck it on each
 * way out, or clicks in the item list stay dead.
 */
#include "analysis/windows/FrequentPanel.h"

#include "analysis/RankList.h"
#include "analysis/events/DamagedChain.h"
#include "analysis/windows/PlacedControl.h"
#include "core/lookup/StudentNames.h"
#include "core/records/EntryDescription.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/ui/Keys.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Widths in twips. From its left edge at 120 the wide list ends at 5175, across the student list
// that starts at 2640; the narrow one ends at 2535 and leaves 105 between them.
constexpr int kFrequentWideList = 5055;
constexpr int kFrequentNarrowList = 2415;
constexpr const char* kFrequentNote = "Please Note:";

constexpr const char* kFrequentFrameHelp =
    "The Frequent Infractions Report will allow you to print names of students who have received"
    " multiple entries of particular infractions. This is handy if you want to put groups"
    " together to work at currecting certain behaviors.";
constexpr const char* kFrequentFamilyHelp =
    "Use these radio buttons to switch between Standard and Minor Infractions and Administrative Assignments.";
constexpr const char* kFrequentItemsHelp =
    "Click any item in this list to toggle the mark on and off. The computer will search for only marked entries"
    " You may also use the MARK ALL and CLEAR ALL buttons to quickly set your choices.";
constexpr const char* kFrequentMarkAllHelp =
    "Click here to quickly mark all of the items above. Then click individual items to unmark them if you wish.";
constexpr const char* kFrequentClearHelp =
    "Click here to quickly unmark all of the items above. Then click individual items to remark them if you wish.";
constexpr const char* kFrequentMinimumHelp =
    "Only students with this number or more of the infractions marked below will be included in your printed list.";
constexpr const char* kFrequentViewHelp =
    "Click here to view the students and number of infractions without printing. You may then double click"
    " a student's name to view his/her record.";
constexpr const char* kFrequentListHelp =
    "The number to the left of each name is the number of entries matching your settings assigned each student."
    " You may double click any name here to view that student's record.";

}  // namespace

// Builds the controls in the frame and sets the starting state. The item list is still empty
// afterwards, because the first option is chosen before Wire attaches SetUp; the list is filled
// when SetUp is called.
FrequentPanel::FrequentPanel(ProgramState& s, ui::Frame& frame, ReportLinks links)
    : optStandard(PlacedIn<ui::OptionButton>(frame, "optStandard", "Infractions", 120, 240, 1215, 255)),
      Option2(PlacedIn<ui::OptionButton>(frame, "Option2", "Minor Infractions", 1440, 240, 1695, 255)),
      optAdminAssign(PlacedIn<ui::OptionButton>(frame, "optAdminAssign", "Admin. Assignments", 3240, 240, 1935, 255)),
      InfractionsList(PlacedIn<ui::ListBox>(frame, "InfractionsList", "", 120, 600, kFrequentWideList, 2535)),
      Label2(PlacedIn<ui::Label>(frame, "Label2", "Minimum number of infractions:", 120, 3255, 2415, 255)),
      MinBox(PlacedIn<ui::TextBox>(frame, "MinBox", "", 2640, 3210, 495, 285)),
      stuList(PlacedIn<ui::ListBox>(frame, "stuList", "", 2640, 600, 3735, 2535)),
      Label4(PlacedIn<ui::Label>(frame, "Label4", "", 3360, 3255, 1335, 255)),
      Check1(PlacedIn<ui::CheckBox>(frame, "Check1", "", 0, 0, 255, 255)),
      Command4(PlacedIn<ui::CommandButton>(frame, "Command4", "View", 120, 3660, 915, 375)),
      cmdPrintFrequents(PlacedIn<ui::CommandButton>(frame, "cmdPrintFrequents", "Print", 1080, 3660, 915, 375)),
      cmdMarkAll(PlacedIn<ui::CommandButton>(frame, "cmdMarkAll", "Mark All", 2040, 3660, 915, 375)),
      cmdClearMarks(PlacedIn<ui::CommandButton>(frame, "cmdClearMarks", "Clear All", 3000, 3660, 915, 375)),
      cmdXport(PlacedIn<ui::CommandButton>(frame, "cmdXport", "Export", 3960, 3660, 915, 375)),
      cmdOppositeList(PlacedIn<ui::CommandButton>(frame, "cmdOppositeList", "Show Opposite List", 4920, 3660, 1455, 375)),
      Command3(PlacedIn<ui::CommandButton>(frame, "Command3", "Close", 5280, 180, 1095, 375)),
      s_(s),
      frame_(frame),
      links_(std::move(links)) {
  // Courier New gives each character the same width, so swapping a leading blank for the mark does
  // not shift the rest of the line.
  for (ui::ListBox* l : {&InfractionsList, &stuList}) {
    l->SetFontName("Courier New");
    l->SetFontSize(8.25);
  }
  stuList.SetVisible(false);
  // Serves as a flag only; the user never sees or clicks it.
  Check1.SetVisible(false);
  cmdXport.SetVisible(false);
  cmdOppositeList.SetVisible(false);
  MinBox.SetText("3");
  optStandard.SetValue(true);
  Wire();
}

void FrequentPanel::Wire() {
  optStandard.OnClick = [this] { SetUp(); };
  Option2.OnClick = [this] { SetUp(); };
  optAdminAssign.OnClick = [this] { SetUp(); };
  InfractionsList.OnClick = [this] { ItemClicked(); };
  cmdMarkAll.OnClick = [this] { MarkEvery(true); };
  cmdClearMarks.OnClick = [this] { MarkEvery(false); };
  // Taken from the mouse release rather than the click, because View needs the state of the Shift
  // and Alt keys.
  Command4.OnMouseUp = [this](int, int shift, int, int) { View(shift); };
  cmdPrintFrequents.OnClick = [this] { Print(); };
  cmdOppositeList.OnClick = [this] { Opposite(); };
  cmdXport.OnClick = [this] { Export(); };
  stuList.OnDblClick = [this] { OpenListed(); };
  Command3.OnClick = [this] { links_.close(); };
  // Attaches a help text to a control's mouse movement. The handler keeps just the pointer, so the
  // text must last as long as the control; the literals passed here do. With stamp set, moving
  // over the control also counts as user activity.
  const auto help = [this](ui::Control& c, const char* text, bool stamp) {
    c.OnMouseMove = [this, text, stamp](int, int, int, int) {
      if (stamp) StampLastActivity(s_);
      links_.help(text);
    };
  };
  help(frame_, kFrequentFrameHelp, true);
  help(InfractionsList, kFrequentItemsHelp, true);
  help(stuList, kFrequentListHelp, true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optStandard, &Option2, &optAdminAssign})
    help(*c, kFrequentFamilyHelp, false);
  help(cmdMarkAll, kFrequentMarkAllHelp, false);
  help(cmdClearMarks, kFrequentClearHelp, false);
  help(Label2, kFrequentMinimumHelp, false);
  help(MinBox, kFrequentMinimumHelp, false);
  help(Command4, kFrequentViewHelp, false);
  help(cmdPrintFrequents, "Click here to print the report.", false);
  help(Command3, "Click here when you are done.", false);
  // Built at the time of the move, since the count changes with each list; an empty caption means
  // no list is shown and gives no help.
  Label4.OnMouseMove = [this](int, int, int, int) {
    if (!Label4.Caption().empty())
      links_.help("There are " + Label4.Caption() + " students displayed in the view list.");
  };
}

// optStandard is not tested: it is what remains when neither of the others is chosen.
FrequentFamily FrequentPanel::Family() const {
  if (Option2.Value()) return FrequentFamily::Minors;
  if (optAdminAssign.Value()) return FrequentFamily::Directs;
  return FrequentFamily::Infractions;
}

// Reloads the items from the chosen family, so marks made in another family are lost on a switch.
void FrequentPanel::SetUp() {
  InfractionsList.Clear();
  for (const std::string& line : FrequentItemLines(s_, Family())) InfractionsList.AddItem(line);
  cmdMarkAll.SetEnabled(InfractionsList.ListCount() > 0);
}

// Called when a mark changes, since the students shown no longer answer to the marks. It hides the
// list and resets the button, but leaves rows_ as it is.
void FrequentPanel::ResetView() {
  stuList.SetVisible(false);
  Label4.SetCaption("");
  InfractionsList.SetWidth(kFrequentWideList);
  Command4.SetCaption("View");
}

void FrequentPanel::ItemClicked() {
  const int i = InfractionsList.ListIndex();
  // Moving the selection below can raise this handler again; the flag, or the index of -1, ends
  // that inner call.
  if (i < 0 || Check1.Value() == ui::kChecked) return;
  Check1.SetValue(ui::kChecked);
  ResetView();
  std::string line = InfractionsList.List(i);
  // The first character holds the mark and the second the item's code, so only the first is
  // swapped: a blank becomes the mark, anything else a blank.
  if (!line.empty()) line[0] = line[0] == ' ' ? kItemMark : ' ';
  InfractionsList.SetList(i, line);
  InfractionsList.SetListIndex(-1);
  Check1.SetValue(ui::kUnchecked);
}

// Sets each line to the wanted state instead of toggling it, so lines already marked stay marked
// under Mark All.
void FrequentPanel::MarkEvery(bool on) {
  Check1.SetValue(ui::kChecked);
  ResetView();
  for (int i = 0; i < InfractionsList.ListCount(); ++i) {
    std::string line = InfractionsList.List(i);
    if (!line.empty()) line[0] = on ? kItemMark : ' ';
    InfractionsList.SetList(i, line);
  }
  InfractionsList.SetListIndex(-1);
  Check1.SetValue(ui::kUnchecked);
}

// The three checks after the dates; each one that fails is told and ends the press.
std::optional<FrequentOptions> FrequentPanel::Checked() {
  // Collects the family, codes, minimum, grades and date window for View and Print. The checks run
  // in the order items, minimum, grades, and the first failure is the one reported.
  FrequentOptions o;
  o.family = Family();
  for (int i = 0; i < InfractionsList.ListCount(); ++i) {
    const std::string line = InfractionsList.List(i);
    // The code is the character right after the mark, so a line shorter than two characters has
    // none to give.
    if (line.size() > 1 && line[0] == kItemMark) o.codes += line[1];
  }
  // Both callers check the busy flag before calling Checked, so it is released here and they can
  // return at once on an empty result.
  const auto refuse = [this](const char* text) {
    Tell(s_, text, ui::MsgIcon::None, kFrequentNote);
    Check1.SetValue(ui::kUnchecked);
    return std::nullopt;
  };
  if (o.codes.empty())
    return refuse("No items marked. Click the item(s) you want to include in the report and then try again.");
  // "2.5" needs three entries; text that is no number counts as 0.
  const double minimum = Val(MinBox.Text());
  if (minimum < 1) return refuse("Please enter the minimum number of infractions to count in the box provided.");
  // The cast drops the fraction, 2.5 to 2, and the comparison then raises it to 3; a plain 3 stays
  // 3.
  o.minimum = static_cast<long>(minimum);
  if (static_cast<double>(o.minimum) < minimum) ++o.minimum;
  o.grades = links_.grades();
  if (o.grades.empty()) return refuse("Please check one or more grade level boxes before printing report.");
  o.window = links_.window();
  return o;
}

void FrequentPanel::View(int shift) {
  if (!links_.datesReady()) return;
  cmdXport.SetVisible(true);
  cmdOppositeList.SetVisible(true);
  // With Shift or Alt held, the press just uncovers the Export and opposite list buttons and
  // starts no scan.
  if ((shift & (ui::kShiftMask | ui::kAltMask)) != 0) return;
  Check1.SetValue(ui::kChecked);
  InfractionsList.SetWidth(kFrequentNarrowList);
  stuList.Clear();
  stuList.SetVisible(true);
  const auto o = Checked();
  if (!o) return;
  const FrequentScan scan = ScanFrequent(s_, *o);
  // A nonzero number names the record that stopped the scan. The partial result is dropped and the
  // flag released before the questions to the user begin.
  if (scan.damagedRecord != 0) {
    stuList.Clear();
    rows_.clear();
    Check1.SetValue(ui::kUnchecked);
    OfferWithdrawn(scan.damagedRecord);
    return;
  }
  ShowRows(scan.rows);
  // This line has no entry in rows_, so a double click on it fails the range test in OpenListed
  // and opens nothing.
  if (rows_.empty()) stuList.AddItem("None found.");
  Command4.SetCaption("Refresh");
  Check1.SetValue(ui::kUnchecked);
}

// Names the student, gives the reason and offers the withdrawn mark. A refusal or a failed marking
// ends it quietly; after a success the user has to press View again, as no new scan is started
// here.
void FrequentPanel::OfferWithdrawn(std::uint32_t recordNo) {
  const std::string name = StudentRecord(s_.core.studentFile.Read(recordNo)).NameTrimmed();
  Tell(s_, std::string(kBadDateReason) + "\r\n" + "Error found scanning data on: " + name, ui::MsgIcon::None,
       "Can not complete this task.");
  if (!AskYes(s_, "Shall we mark this student as WITHDRAWN to allow this task to continue?", name)) return;
  if (!MarkWithdrawnForRepair(s_, recordNo)) return;
  Tell(s_, name + " has been marked as WITHDRAWN until record is repaired. Please click VIEW again.", ui::MsgIcon::None,
       "Call " + s_.install.supportPhone + " when convenient.");
}

// Replaces rows_ and the list box together and puts the count in Label4, which keeps list index
// and row index the same.
void FrequentPanel::ShowRows(const std::vector<FrequentRow>& rows) {
  rows_ = rows;
  stuList.Clear();
  for (const FrequentRow& row : rows_) stuList.AddItem(FrequentLine(row));
  Label4.SetCaption(std::to_string(rows_.size()));
}

void FrequentPanel::Print() {
  if (!links_.datesReady()) return;
  Check1.SetValue(ui::kChecked);
  const auto o = Checked();
  if (!o) return;
  FrequentPrintTexts texts;
  texts.gradeLine = FrequentGradeLine(s_, o->grades);
  const DateBoxes boxes = links_.boxes();
  texts.minimumBox = MinBox.Text();
  texts.from = boxes.from;
  texts.to = boxes.to;
  // The letter and code form a made-up entry whose description is looked up for the heading. Code
  // B among the minors gives "Tx B", among the standard infractions "Dx B".
  const char kind = o->family == FrequentFamily::Infractions ? 'D' : (o->family == FrequentFamily::Minors ? 'T' : 'A');
  for (const char code : o->codes) {
    const HistoryEntry e(std::string(1, kind) + "x" + " " + code);
    texts.items.emplace_back(code, EntryDescription(s_, e, code));
  }
  // A value comes back only when the print met damaged data; it becomes the title of the message.
  if (const auto damaged = PrintFrequentList(s_, *o, texts))
    Tell(s_, "Invallid data. Please click the View button for more information.", ui::MsgIcon::None, *damaged);
  Check1.SetValue(ui::kUnchecked);
}

// The result becomes the new rows_, so an export after this takes the opposite list, and a second
// press starts from it.
void FrequentPanel::Opposite() {
  ShowRows(OppositeRows(s_, rows_));
}

void FrequentPanel::Export() {
  stuList.SetListIndex(-1);
  const MarkOutcome out = MarkForExport(s_, rows_);
  if (!out.written) return;
  // Told even when other students were marked, so the user knows who was left out before the
  // groups window opens.
  if (!out.noFreePlace.empty()) Tell(s_, NoFreePlaceNotice(out.noFreePlace), ui::MsgIcon::Exclamation, kFrequentNote);
  // With nothing marked the groups window stays closed; the message is given only when the list
  // itself was empty.
  if (out.marked == 0) {
    if (rows_.empty()) Tell(s_, "There are no students in this list to export.", ui::MsgIcon::None, kFrequentNote);
    return;
  }
  OpenWindow(s_, s_.ports.groups.showListMembers, std::string(kExportGroupItem));
}

void FrequentPanel::OpenListed() {
  const int i = stuList.ListIndex();
  if (i < 0 || i >= static_cast<int>(rows_.size())) return;
  const FrequentRow& row = rows_[static_cast<std::size_t>(i)];
  // RecordOfRow takes a RankRow, so the row's record number, id and stored name are carried over
  // into one. A result of 0 means no record to open.
  RankRow probe{row.count, "", row.recordNo, row.studentId, row.storedName};
  const std::uint32_t n = RecordOfRow(s_, probe);
  if (n == 0) return;
  OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
}

}  // namespace kvt
