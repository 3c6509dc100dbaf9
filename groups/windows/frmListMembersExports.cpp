// The member list's printing, exports and hand-overs: the List button, the
// export icons and the buttons beside them. The work is in groups/export.

#include <vector>

#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "groups/export/ListPrint.h"
#include "groups/export/SlipMakerExport.h"
#include "groups/windows/ExportIcons.h"
#include "groups/windows/frmExport2Detention.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmPhoneDialer.h"
#include "groups/windows/frmListMembers.h"
#include "groups/windows/frmPhotos.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/Keys.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The position in this array is the icon's index: PlaceExportControls labels icon n with entry n,
// and ExportIconClicked switches on the same n. The order here and the cases there have to change
// together, and kExportIcons must not exceed the entries listed.
constexpr const char* kExportLabels[] = {"Slip Maker", "Phone Dialer", "Web Page Engine", "CSV - [Excel]",
                                         "Detention List"};
// Shown in place of printing when the List button is released with Shift or Alt held.
constexpr const char* kMovedOptions =
    "We have made some changes.\r\n\r\nYour export options are now located in the frame\r\n"
    "near the bottom of your list window.\r\n\r\nPlease click the approprite icon there.";

// "All Roll Groups" or "All Advisor Groups" with more than four teachers asks first.
bool ManyPagesAgreed(ProgramState& s, const std::string& caption) {
  const bool rolls = caption == "All Roll Groups";
  if (!rolls && caption != "All Advisor Groups") return true;
  // The count is taken as signed before five is subtracted, so a short or empty file gives a
  // negative number and passes the next test instead of wrapping round. Nine lines give 4 and
  // print at once; twelve give 7 and ask.
  const long teachers = static_cast<long>(ReadLines(s.fs, "teacher.dat").size()) - 5;
  if (teachers <= 4) return true;
  const std::string prompt = std::string("You are requesting that your program print a list for ") +
                             (rolls ? "every roll room group." : "every advisor group.") +
                             "\r\n\r\nAre you sure that is what you want to do?\r\n\r\nThis could be " +
                             std::to_string(teachers) + " pages or more!";
  return Ask(s, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Warning...") == ui::MsgResult::Yes;
}

}  // namespace

// The file name is left empty on purpose: frmPhotos::SlotPath then finds each picture through the
// student's ID.
std::vector<GalleryPhoto> frmListMembers::ListedPhotos() const {
  std::vector<GalleryPhoto> photos;
  for (const ListedStudent& row : ListedRows()) photos.push_back({row.name, "", row.id});
  return photos;
}

// Places the controls and also attaches their handlers. It adds the Image1 elements that
// ShowExportIcons later fills by index, so it has to run first.
void frmListMembers::PlaceExportControls() {
  Move(0, 0, Width(), 9540);
  const struct {
    ui::CommandButton& button;
    const char* caption;
  } buttons[] = {{Command3, "List"},
                 {cmdExport, "Slip Maker"},
                 {cmdExportWeb, "Web Engine"},
                 {cmdPhoneDialer, "Phone Dialer"},
                 {Command2, "Reports"},
                 {cmdSummeries, "Summaries"},
                 {cmdPhotos, "View"}};
  int left = 120;
  for (const auto& b : buttons) {
    b.button.SetCaption(b.caption);
    // Below the change buttons and their warning line.
    b.button.Move(left, 6900, 1300, 420);
    left += 1380;
  }
  exportFrame.SetCaption("Click an icon to export to:");
  exportFrame.Move(120, 7440, 10980, 900);
  // Icon and label share a step of 2160, which keeps each label clear of the next icon: label 3
  // ends at 7260 + 1500 = 8760 and icon 4 starts at 8880.
  for (int n = 0; n < kExportIcons; ++n) {
    ui::Image& icon = Image1.Add(n);
    icon.SetBorderStyle(1);
    icon.SetStretch(true);
    icon.Move(240 + n * 2160, 270, 480, 480);
    ui::Label& label = exportLabel.Add(n);
    label.SetCaption(kExportLabels[n]);
    // Each icon keeps its name beside it, not only under the pointer.
    label.Move(780 + n * 2160, 390, 1500, 255);
    // n is captured by value because the handler runs long after the loop has ended.
    icon.OnClick = [this, n] { ExportIconClicked(n); };
  }
  help.Move(120, 8460, 10980, 855);

  // The mouse event is used because it carries the shift state that ListButtonReleased tests.
  Command3.OnMouseUp = [this](int, int shift, int, int) { ListButtonReleased(shift); };
  cmdExport.OnClick = [this] { SlipMakerClicked(); };
  cmdExportWeb.OnClick = [this] { ExportToFile(CsvDialogUse::MemberListWeb); };
  cmdPhoneDialer.OnClick = [this] { OpenPhoneDialer(s_); };
  cmdSummeries.OnClick = [this] { PrintSummaries(); };
  cmdPhotos.OnClick = [this] { ShowMemberPhotos(s_, Caption(), ListedPhotos()); };
  Command2.OnClick = [this] {
    std::vector<std::string> names;
    for (const MemberRow& row : ListShown().rows) names.push_back(row[1]);
    OpenWindow(s_, s_.ports.printing.showGroupReports, Caption(), Left(), Top(), names);
  };
}

void frmListMembers::ShowExportIcons() {
  for (int n = 0; n < kExportIcons; ++n) Image1(n).SetPicture(ExportIcon(s_, n));
}

// Takes a fresh snapshot of the grid and the column boxes at each call, so an export follows what
// the window holds at that moment.
ListToExport frmListMembers::ListShown() const {
  ListToExport list;
  list.caption = Caption();
  list.kind = choice_.kind;
  list.separateLists = chkAll.Value() == ui::kChecked;
  // The index is the grid column, not the number in the box's name: Check8 governs column 3 and
  // Check7 column 10. Columns 0 and 1 have no box, so the loop starts at 2. A further column needs
  // its box here, since a missing entry would be a null pointer that the loop dereferences.
  const ui::CheckBox* const boxes[kMemberColumns] = {nullptr, nullptr, &Check1, &Check8, &Check2, &Check3,
                                                     &Check4, &Check5, &Check6, &Check10, &Check7};
  for (std::size_t col = 2; col < kMemberColumns; ++col) list.chosen[col] = boxes[col]->Value() == ui::kChecked;
  // Grid row 0 is passed over, and both count_ and the grid's own size limit the reading.
  for (int row = 1; row <= static_cast<int>(count_) && row < gridMembers.Rows(); ++row) {
    MemberRow cells;
    for (std::size_t col = 0; col < kMemberColumns; ++col) cells[col] = gridMembers.Cell(row, static_cast<int>(col));
    // The first row without a name ends the list; rows below it are not taken.
    if (cells[1].empty()) break;
    list.rows.push_back(cells);
  }
  return list;
}

void frmListMembers::ExportIconClicked(int index) {
  switch (index) {
    case 0: SlipMakerClicked(); break;
    case 2:
      // With WebEngineOn off, a click on this icon does nothing.
      if (s_.core.sharing.WebEngineOn) ExportToFile(CsvDialogUse::MemberListWeb);
      break;
    case 3: ExportToFile(CsvDialogUse::MemberListCsv); break;
    case 1: OpenPhoneDialer(s_); break;
    case 4: OpenExport2Detention(s_, Caption(), ListShown().rows); break;
    default: break;
  }
}

void frmListMembers::ExportToFile(CsvDialogUse use) {
  // An empty name means there is no file to write, and the export is dropped without a message.
  const std::string file = ShowCsv(s_, Caption(), use);
  if (!file.empty()) ExportMemberList(s_, ListShown(), file);
}

// Shift or Alt, alone or together, brings the notice and no printing; other modifier keys do not
// count.
void frmListMembers::ListButtonReleased(int shift) {
  if ((shift & (ui::kShiftMask | ui::kAltMask)) != 0) {
    Tell(s_, kMovedOptions);
    return;
  }
  if (!ManyPagesAgreed(s_, Caption())) return;
  PrintMemberList(s_, ListShown(), Label4.Caption());
}

// Each listed student with a history, one document each, until one does
// not print; the lookup borrows the record buffer, given back afterwards.
void frmListMembers::PrintSummaries() {
  // A named local, so that it lives through the whole loop and its scope also ends properly at the
  // early return inside.
  const KeptRecordBuffer kept(s_);
  for (const MemberRow& row : ListShown().rows) {
    // The ID in column 3 is preferred; only a blank one falls back to the name in column 1.
    const std::string wanted = Trim(row[3]).empty() ? WithoutFirstComma(row[1]) : RTrim(row[3]);
    const StudentSearch found = SearchStudent(s_, wanted, false);
    if (found.end != SearchEnd::Found) continue;
    const StudentOnFile student = *found.student;
    if (student.record.HistorySlot(1).IsFree()) continue;
    // A failure ends the whole run, unlike the two tests above, which merely move on to the next
    // student.
    if (!OpenWindowOr(s_, s_.ports.analysis.printStudentSummary, false, student)) return;
  }
}

// Any end other than Exported leaves the window as it was. After an export the grid is switched to
// the export list, and it stays on that list if the user declines to go on.
void frmListMembers::SlipMakerClicked() {
  if (ExportToSlipMaker(s_, Caption(), ListShown().rows).end != SlipMakerEnd::Exported) return;
  GroupChoice exported;
  exported.kind = GroupKind::ExportList;
  SetGrid(exported);
  if (Ask(s_, "Do you want to go to the Slip Maker now?", ui::MsgButtons::YesNo, ui::MsgIcon::None, "KVT Wizard") !=
      ui::MsgResult::Yes)
    return;
  if (auto* groups = ExistingWindow<frmFlags>(s_)) groups->Unload();
  // s_ is still read after this call, so Unload has to leave the form object itself alive.
  Unload();
  OpenWindow(s_, s_.ports.printing.showAwardSlipImport);
}

}  // namespace kvt
