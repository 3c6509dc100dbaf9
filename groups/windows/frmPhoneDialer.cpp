/*
 * Gathers phone lines in a list box, lets the user edit them and writes them to a dialer file.
 * Lines come from the open member list, the list saved last time or a single student asked for,
 * and all three routes append through AddLines. PhoneList is the only store of the lines, so
 * sorting and exporting read them back with Lines, and changes to it end in ListChanged to keep
 * the count right. Header and file name are settled in stages, each overriding the one before:
 * defaults in Layout, the saved list on load, the preset on activation. A successful export closes
 * the window, while a failed one leaves it open with its lines.
 */
#include "groups/windows/frmPhoneDialer.h"

#include <algorithm>

#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/NativeFolder.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "groups/export/DialerPrint.h"
#include "groups/windows/frmListMembers.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kDefaultHeader = "Referencecode";
constexpr const char* kDefaultFileName = "studentexport.txt";
constexpr const char* kRemove = "Remove ";

// The export's closing notice: the names to correct, those passed over,
// then where the file went.
std::string ExportNotice(const DialerResult& done, const std::string& shown, const std::string& where) {
  std::string text;
  for (const std::string& message : done.noBlank) text += message + "\r\n";
  if (!done.notFound.empty()) {
    text += "No student holds the ID of these lines; they were not exported:\r\n";
    for (const std::string& line : done.notFound) text += "  " + RTrim(line) + "\r\n";
  }
  // The empty line is added only if something stands above it, so a plain success shows just the
  // final sentence.
  if (!text.empty()) text += "\r\n";
  // The last two parts are joined without a separator, so any space between them has to come with
  // the text in where.
  return text + "Your export file has been written to ... " + shown + where;
}

}  // namespace

// Layout comes before the handlers are attached, so setting the starting values cannot call into
// this form's own methods.
frmPhoneDialer::frmPhoneDialer(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  OnLoad = [this] { LoadLastList(); };
  OnActivate = [this] { Activated(); };
  cmdViewPhoneList.OnClick = [this] { ViewPhoneList(); };
  cmdAppendLastList.OnClick = [this] { AppendLastList(); };
  cmdAddStudent.OnClick = [this] { AddStudent(); };
  PhoneList.OnClick = [this] { LineClicked(); };
  PhoneList.OnDblClick = [this] { RemoveSelected(); };
  cmdRemoveName.OnClick = [this] { RemoveSelected(); };
  cmdSortList.OnClick = [this] { SortList(); };
  cmdViewRecord.OnClick = [this] { ViewRecord(); };
  chkNoHeader.OnClick = [this] { HeaderChoiceChanged(); };
  cmdBuildPhoneList.OnClick = [this] { Export(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmPhoneDialer::Layout() {
  SetCaption("Export to Phone Dialer");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 9480, 6960);
  // The controls stand in two columns; offsets are taken from kLeft and kRight, so a column can be
  // shifted by changing one number.
  constexpr int kLeft = 120, kLeftWidth = 4200, kRight = 4560, kRightWidth = 4680;
  Label1.SetCaption("Step 1 - Filter the list :");
  Label1.Move(kLeft, 120, kLeftWidth, 255);
  chkOnlyOwes.SetCaption("Use only students marked as \"owes\" detention");
  chkOnlyOwes.Move(kLeft + 120, 420, kLeftWidth - 120, 300);
  Label2.SetCaption("Step 2 - Build the list :");
  Label2.Move(kLeft, 900, kLeftWidth, 255);
  cmdViewPhoneList.SetCaption("View Phone List");
  cmdViewPhoneList.Move(kLeft + 120, 1200, 1980, 420);
  cmdAppendLastList.SetCaption("Append Previous List");
  cmdAppendLastList.Move(kLeft + 2220, 1200, 1980, 420);
  // Stays disabled until LoadLastList has read a saved list.
  cmdAppendLastList.SetEnabled(false);
  Label4.SetCaption("Step 4 - File Header :");
  Label4.Move(kLeft, 1860, kLeftWidth, 255);
  chkNoHeader.SetCaption("no header");
  chkNoHeader.Move(kLeft + 120, 2160, 1200, 300);
  FileHeader.SetText(kDefaultHeader);
  FileHeader.Move(kLeft + 1380, 2160, 2820, 315);
  Label5.SetCaption("Step 5 - File Name :");
  Label5.Move(kLeft, 2700, kLeftWidth, 255);
  exportFileName.SetText(kDefaultFileName);
  exportFileName.Move(kLeft + 120, 3000, 4080, 315);
  Label6.SetCaption("Step 6 :");
  Label6.Move(kLeft, 3540, kLeftWidth, 255);
  chkHardCopy.SetCaption("also print hard copy of list");
  chkHardCopy.SetValue(ui::kChecked);
  chkHardCopy.Move(kLeft + 120, 3840, kLeftWidth - 120, 300);
  cmdBuildPhoneList.SetCaption("Export Phone List");
  cmdBuildPhoneList.Move(kLeft + 120, 4260, 1980, 420);
  // Enabled once lines are added and not disabled again when they are removed, which is why Export
  // checks for an empty list itself.
  cmdBuildPhoneList.SetEnabled(false);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(kLeft + 2220, 4260, 1980, 420);
  cmdCancel.SetCancel(true);

  Label3.SetCaption("Step 3 - Edit the list :");
  Label3.Move(kRight, 120, 3000, 255);
  phoneCount.SetCaption("0");
  phoneCount.SetAlignment(ui::kAlignRight);
  // Right-aligned with the list below: 4560 + 4680 - 900 = 8340, and 900 more reaches 9240, the
  // list's right edge.
  phoneCount.Move(kRight + kRightWidth - 900, 120, 900, 255);
  PhoneList.SetFont({"Courier New", 9});
  PhoneList.Move(kRight, 420, kRightWidth, 4260);
  cmdRemoveName.SetCaption(kRemove);
  cmdRemoveName.SetEnabled(false);
  cmdRemoveName.Move(kRight, 4800, 2280, 420);
  Label7.SetCaption("(or double click name)");
  Label7.Move(kRight + 2400, 4890, 2280, 255);
  cmdAddStudent.SetCaption("Add Student to This List");
  cmdAddStudent.Move(kRight, 5340, kRightWidth, 420);
  cmdSortList.SetCaption("Sort List");
  cmdSortList.Move(kRight, 5880, 2280, 420);
  cmdViewRecord.SetCaption("View Record");
  cmdViewRecord.Move(kRight + 2400, 5880, 2280, 420);
}

std::vector<std::string> frmPhoneDialer::Lines() const {
  std::vector<std::string> lines;
  for (int k = 0; k < PhoneList.ListCount(); ++k) lines.push_back(PhoneList.List(k));
  return lines;
}

// Restores the header, file name and header choice, but not the lines; those wait for the Append
// button.
void frmPhoneDialer::LoadLastList() {
  const std::optional<SavedDialerList> saved = ReadLastList(s_);
  // Recorded before the early return, because Activated passes it on when choosing the preset.
  lastListFound_ = saved.has_value();
  if (!saved) return;
  chkNoHeader.SetValue(saved->noHeader ? ui::kChecked : ui::kUnchecked);
  FileHeader.SetText(saved->header);
  exportFileName.SetText(saved->fileName);
  cmdAppendLastList.SetEnabled(true);
  // Called directly, so the header box follows the check box whether or not setting a value raises
  // a click.
  HeaderChoiceChanged();
}

// Centres the window over the member list if that is open, then applies the preset. With the list
// at left 1000 and 12000 wide, this window's 9480 gives 1000 + 2520 / 2 = 2260.
void frmPhoneDialer::Activated() {
  if (auto* list = ExistingWindow<frmListMembers>(s_)) {
    Move(list->Left() + (list->Width() - Width()) / 2, list->Top() + (list->Height() - Height()) / 2, Width(),
         Height());
  }
  // The settings are read at each activation. A field that the preset supplies replaces what is in
  // the control at that time, and a field it leaves unset is kept.
  const DialerPresetChoice preset = PresetFor(ReadDialerSettings(s_), lastListFound_);
  if (preset.header) FileHeader.SetText(*preset.header);
  if (preset.fileName) exportFileName.SetText(*preset.fileName);
  if (preset.noHeader) {
    chkNoHeader.SetValue(*preset.noHeader ? ui::kChecked : ui::kUnchecked);
    HeaderChoiceChanged();
  }
}

// Only disables the box: the header text is kept and comes back into use when the check is
// removed.
void frmPhoneDialer::HeaderChoiceChanged() { FileHeader.SetEnabled(chkNoHeader.Value() != ui::kChecked); }

// Appends to what is already listed and does not look for duplicates, so using the same source
// twice lists its lines twice.
void frmPhoneDialer::AddLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PhoneList.AddItem(line);
  // An empty batch leaves the button as it was, since earlier lines may already have enabled it.
  if (!lines.empty()) cmdBuildPhoneList.SetEnabled(true);
  ListChanged();
}

void frmPhoneDialer::ListChanged() { phoneCount.SetCaption(std::to_string(PhoneList.ListCount())); }

// Hands over grid columns 1, 3 and 10, with 1 the name and 3 the ID, and leaves the "owes" filter
// to PhoneListLines. Without an open member list it does nothing.
void frmPhoneDialer::ViewPhoneList() {
  const auto* list = ExistingWindow<frmListMembers>(s_);
  if (!list) return;
  std::vector<DialerGridRow> rows;
  for (const MemberRow& row : list->ListShown().rows) rows.push_back({row[1], row[3], row[10]});
  AddLines(PhoneListLines(rows, chkOnlyOwes.Value() == ui::kChecked));
}

void frmPhoneDialer::AppendLastList() {
  // The saved list is read again rather than kept from loading, so the lines are those on file
  // when the button is pressed.
  const std::optional<SavedDialerList> saved = ReadLastList(s_);
  if (!saved) return;
  AddLines(saved->lines);
  cmdBuildPhoneList.SetEnabled(true);
}

void frmPhoneDialer::AddStudent() {
  std::string title = "View Student Record";
  const StudentAsk ask = AskStudent(s_, title);
  if (!ask.student) return;
  const StudentOnFile& found = *ask.student;
  // A single student also goes through AddLines, which keeps the count and the export button in
  // step.
  AddLines({PhoneListLine(CommaForm(found.record.Name()), found.record.StudentID())});
  cmdBuildPhoneList.SetEnabled(true);
}

void frmPhoneDialer::LineClicked() {
  const int k = PhoneList.ListIndex();
  // SortList and Export disable the list while they work on it, so a click raised in that time is
  // ignored, as is one with no line selected.
  if (!PhoneList.Enabled() || k < 0) return;
  cmdRemoveName.SetEnabled(true);
  cmdRemoveName.SetCaption(RemoveCaptionFor(PhoneList.List(k)));
}

void frmPhoneDialer::RemoveSelected() {
  const int k = PhoneList.ListIndex();
  if (k < 0) return;
  PhoneList.RemoveItem(k);
  cmdRemoveName.SetCaption("Remove");
  // The button waits for the next click on a line, because the one it named is gone.
  cmdRemoveName.SetEnabled(false);
  ListChanged();
}

// Sorts a copy of the lines and refills the box with it. The box is disabled meanwhile so that
// LineClicked does not react to the refill.
void frmPhoneDialer::SortList() {
  PhoneList.SetEnabled(false);
  std::vector<std::string> lines = Lines();
  SortPhoneList(lines);
  PhoneList.Clear();
  for (const std::string& line : lines) PhoneList.AddItem(line);
  PhoneList.SetEnabled(true);
  ListChanged();
}

void frmPhoneDialer::ViewRecord() {
  const int k = PhoneList.ListIndex();
  // The record is found from the ID part of the line's text, so that part must survive any change
  // to the line format. Zero stands both for no selection and for no record found, and both get
  // the same message.
  const std::uint32_t n = k < 0 ? 0 : RecordForView(s_, IdPartOf(PhoneList.List(k)));
  if (n == 0) {
    Tell(s_, "Please select a name first");
    return;
  }
  OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
}

// Checks the list and the file name before touching any file, then writes, optionally prints,
// reports and closes.
void frmPhoneDialer::Export() {
  StopTimers(s_);
  if (PhoneList.ListCount() == 0) {
    Tell(s_, "There are no names on the list");
    return;
  }
  const std::optional<std::string> fileName = DialerFileName(exportFileName.Text());
  if (!fileName) {
    Tell(s_, "Please choose a file name.");
    return;
  }
  // The name as DialerFileName returned it goes back into the box, so the user sees the one
  // actually used.
  exportFileName.SetText(*fileName);
  PhoneList.SetEnabled(false);
  DialerRequest request;
  request.profile = ReadDialerSettings(s_).profile;
  request.lines = Lines();
  request.noHeader = chkNoHeader.Value() == ui::kChecked;
  request.header = FileHeader.Text();
  request.fileName = *fileName;
  DialerResult done;
  try {
    done = WriteDialerExport(s_, request);
  } catch (const FileError& e) {
    Tell(s_, std::string("Unable to write this file: ") + e.what(), ui::MsgIcon::Exclamation);
    // The list is given back to the user here; the success path needs no such step, as it ends in
    // Unload.
    PhoneList.SetEnabled(true);
    return;
  }
  const std::string shown = DialerFileShown(s_.fs.CurDir(), *fileName);
  if (chkHardCopy.Value() == ui::kChecked) {
    std::string caption;
    if (auto* list = ExistingWindow<frmListMembers>(s_)) {
      // The member list's own caption is changed too, and the printout then takes that new
      // caption. With no member list open the printed caption is empty.
      list->SetCaption(DialerListCaption(list->Caption()));
      caption = list->Caption();
    }
    // The printout uses done.printed from the export's result, not the box's lines.
    PrintDialerList(s_, {caption, shown,
                         request.noHeader ? std::nullopt : std::optional<std::string>(request.header), done.printed});
  }
  PhoneList.SetListIndex(-1);
  Tell(s_, ExportNotice(done, shown, FolderOnThisComputer(s_.fs, shown)));
  Unload();
}

void OpenPhoneDialer(ProgramState& s) {
  auto* window = WindowToOpen<frmPhoneDialer>(s);
  if (!window) return;
  // Loading comes before showing, so the saved list is restored first. A window already loaded is
  // only shown again and keeps its lines.
  if (!window->Loaded()) window->Load();
  window->Show();
}

}  // namespace kvt
