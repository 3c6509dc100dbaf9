/*
 * Builds the member list's window and fills its grid for one GroupChoice. ShowListMembersFor loads
 * the window if need be and calls SetGrid, which keeps the choice, has BuildMemberList make the
 * rows, passes them to ShowRows and then sets the change buttons from the result. A click stores
 * the row's ID in clickedId_, which the double click uses to find and open the record. choice_ and
 * count_ are shared with the routines that add and remove members, and these refresh the grid by
 * running SetGrid again on the stored choice.
 */
#include "groups/windows/frmListMembers.h"

#include <memory>

#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

struct ColumnPlace {
  int width;
  bool hasBox;
  const char* caption;
};

// One entry per grid column, in the order of a MemberRow's cells and of the boxes array in
// PlaceColumns; a new or moved column must change in all three. The widths add up to 10620, which
// fits the grid's 10980.
const ColumnPlace kColumns[kMemberColumns] = {
    {450, false, ""},
    {1850, false, ""},
    {1150, true, "Phone"},
    {950, true, "StuNum"},
    {600, true, "QX"},
    {590, true, "Roll"},
    {590, true, "Adv"},
    {500, true, "Gr"},
    {1010, true, "DayBk"},
    {680, true, "T-dm"},
    {2250, true, "Status"},
};

constexpr int kStartRows = 20;
constexpr const char* kGridHelp = "Click once to select a member.  Double click to view and edit a student's record.";

}  // namespace

frmListMembers::frmListMembers(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 11280, 7900);
  Label5.SetCaption("Check here to include any fields:");
  Label5.Move(120, 0, 2280, 420);
  gridMembers.Move(120, 420, 10980, 4500);
  gridMembers.SetCols(static_cast<int>(kMemberColumns));
  gridMembers.SetRows(kStartRows);
  gridMembers.SetFixedCols(0);
  PlaceColumns();
  Frame4.SetCaption("Statistics:");
  Frame4.Move(120, 5040, 3600, 1035);
  Label2.SetCaption("Group total:");
  Label2.Move(120, 300, 1080, 255);
  Label1.SetCaption(" 0");
  Label1.Move(1260, 300, 900, 255);
  Label4.Move(120, 660, 3360, 255);
  Label3.SetCaption("Double Click a Student Name to View a Record");
  Label3.Move(3840, 5100, 4000, 255);
  Label6.SetCaption("Click a name to remove any or all from this list.");
  Label6.Move(3840, 5400, 4000, 255);
  chkWithdrawn.SetCaption("Include Withdrawn Students");
  chkWithdrawn.Move(3840, 5760, 2800, 255);
  Frame7.Move(7920, 5040, 3180, 615);
  chkAll.Move(120, 270, 2940, 255);
  Frame7.SetVisible(false);
  chkHelp.SetCaption("Help");
  chkHelp.Move(7920, 5760, 855, 255);
  help.SetCaption("Move pointer over any object to view help.");
  help.Move(120, 6840, 10980, 555);
  help.SetBackColor(ui::Rgb(255, 255, 192));
  help.SetBorderStyle(1);
  help.SetWordWrap(true);
  help.SetVisible(false);
  PlaceExportControls();

  PlaceChangeButtons();
  WireChanges();
  OnLoad = [this] {
    CentreOnScreen();
    ShowExportIcons();
  };
  gridMembers.OnClick = [this] { GridClicked(); };
  gridMembers.OnDblClick = [this] { OpenClickedStudent(); };
  gridMembers.OnMouseUp = [this](int, int, int, int) { gridMembers.SetHighLight(false); };
  gridMembers.OnMouseMove = [this](int, int, int, int) {
    StampLastActivity(s_);
    help.SetCaption(kGridHelp);
  };
  chkHelp.OnClick = [this] { help.SetVisible(chkHelp.Value() == ui::kChecked); };
  // SetGrid reads this box again itself, so the box decides whether withdrawn students are listed,
  // whatever the choice passed in says, and its state outlasts every Rebuild.
  chkWithdrawn.OnClick = [this] {
    gridMembers.SetRows(2);
    gridMembers.SetRows(kStartRows);
    choice_.withdrawn = chkWithdrawn.Value() == ui::kChecked;
    SetGrid(choice_);
  };
}

void frmListMembers::PlaceColumns() {
  // Indexed by column, not by the number in the control's name: Check8 stands over column 3. The
  // first two entries are null, and hasBox must stay false there because the loop dereferences the
  // pointer.
  ui::CheckBox* const boxes[kMemberColumns] = {nullptr, nullptr, &Check1, &Check8, &Check2, &Check3,
                                               &Check4, &Check5, &Check6, &Check10, &Check7};
  // Starts at the grid's own left edge, so the boxes line up with the columns: the Phone box
  // stands at 120 + 450 + 1850 = 2420.
  int left = gridMembers.Left();
  for (std::size_t col = 0; col < kMemberColumns; ++col) {
    const ColumnPlace& place = kColumns[col];
    const int columnLeft = left;
    left += place.width;
    gridMembers.SetColWidth(static_cast<int>(col), place.width);
    gridMembers.SetCell(0, static_cast<int>(col), "");
    if (!place.hasBox) continue;
    ui::CheckBox& box = *boxes[col];
    box.SetCaption(place.caption);
    // Each box stands above its column, as wide as the column.
    box.Move(columnLeft, 120, place.width, 255);
  }
  const CoreState& c = s_.core;
  const bool modSet = c.sharing.ModSetActive;
  // Only the first and last letter fit the narrow column: "Grade" gives "Ge". An empty word has
  // neither, hence the test.
  if (modSet && !c.GradeWord.empty()) Check5.SetCaption(std::string{c.GradeWord.front(), c.GradeWord.back()});
  if (modSet || c.BirthDateInPhone) Check1.SetCaption(c.PhoneWord);
}

// Rebuild passes choice_ itself, so the parameter may be the very member assigned here; the copy
// then changes nothing. The window is shown only at the end, after a successful build.
void frmListMembers::SetGrid(const GroupChoice& choice) {
  choice_ = choice;
  choice_.withdrawn = chkWithdrawn.Value() == ui::kChecked;
  choice_.takeOutAnalysisMark = RunStepOr(s_, s_.ports.analysis.dataAnalysisLoaded, false);
  const bool allGroups = choice.kind == GroupKind::AllRolls || choice.kind == GroupKind::AllAdvisors;
  const bool flagW = choice.kind == GroupKind::Flag && choice.item.starts_with("W");
  // Flag W marks withdrawn students, so the box has nothing to choose in that list.
  chkWithdrawn.SetEnabled(!flagW);
  Label3.SetVisible(!(choice.kind == GroupKind::Flag || allGroups));
  Frame7.SetVisible(allGroups);
  if (allGroups) {
    chkAll.SetValue(ui::kChecked);
    chkAll.SetCaption(choice.kind == GroupKind::AllRolls ? "Separate lists for each roll."
                                                         : "Separate lists for each advisor.");
  }
  MemberList list;
  try {
    list = BuildMemberList(s_, choice_);
  } catch (const FileError& e) {
    Tell(s_, "The list was not built. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Building List");
    return;
  }
  SetCaption((choice.complement ? "NOT - " : "") + list.caption);
  ShowRows(list);
  // Must follow ShowRows: the Remove button takes its name from grid row 1 and count_.
  ShowChangeButtons();
  cmdPhotos.SetVisible(s_.core.kvt.Photos);
  Show();
}

void frmListMembers::ShowRows(const MemberList& list) {
  // Blanks the old rows before the resize, because readers of the grid take the first empty name
  // as the end of the list and a leftover name would count as a member.
  for (int row = 1; row < gridMembers.Rows(); ++row)
    for (int col = 0; col < static_cast<int>(kMemberColumns); ++col) gridMembers.SetCell(row, col, "");
  count_ = list.rows.size();
  gridMembers.SetRows(MemberGridRows(count_));
  for (std::size_t n = 0; n < count_; ++n)
    for (std::size_t col = 0; col < kMemberColumns; ++col)
      gridMembers.SetCell(static_cast<int>(n + 1), static_cast<int>(col), std::string(list.rows[n][col]));
  Label1.SetCaption(" " + std::to_string(count_));
  if (!list.rating.empty()) Label4.SetCaption(list.rating);
  gridMembers.SetRow(1);
  gridMembers.SetCol(1);
}

void frmListMembers::AppendStudent(StudentOnFile student) {
  long demerits = 0;
  const bool analysisOpen = RunStepOr(s_, s_.ports.analysis.dataAnalysisLoaded, false);
  // The row is made for position count_ + 1, and count_ rises only afterwards, so a failure here
  // leaves the count matching the grid.
  const MemberRow row = AppendedMemberRow(s_, student, count_ + 1, demerits, analysisOpen);
  ++count_;
  // Keeps at least one blank row under the last member as the end mark. With 20 rows, the 18th
  // member still fits (18 + 2 = 20); the 19th makes it 21 and the grid grows to 22.
  if (static_cast<int>(count_) + 2 > gridMembers.Rows()) gridMembers.SetRows(static_cast<int>(count_) + 3);
  for (std::size_t col = 0; col < kMemberColumns; ++col)
    gridMembers.SetCell(static_cast<int>(count_), static_cast<int>(col), row[col]);
  Label1.SetCaption(" " + std::to_string(count_));
}

void frmListMembers::GridClicked() {
  const int row = gridMembers.Row();
  // On the heading row this cell is blank, so a click there clears the ID and disables Remove
  // before the row test returns.
  clickedId_ = gridMembers.Cell(row, 3);
  ShowRemoveFor(gridMembers.Cell(row, 1));
  if (row == 0) return;
  gridMembers.SetSelStartCol(0);
  gridMembers.SetSelEndCol(static_cast<int>(kMemberColumns) - 1);
  gridMembers.SetHighLight(true);
}

void frmListMembers::OpenClickedStudent() {
  StopTimers(s_);
  const int row = gridMembers.Row();
  const std::string name = gridMembers.Cell(row, 1);
  if (row < 1 || (Trim(clickedId_).empty() && Trim(name).empty())) return;
  // The ID is preferred and the name serves only when the ID is blank. Only trailing spaces are
  // cut from the ID, so " 42 " is searched as " 42".
  const std::string wanted = Trim(clickedId_).empty() ? WithoutFirstComma(name) : RTrim(clickedId_);
  const StudentSearch found = SearchStudent(s_, wanted, false);
  if (found.end != SearchEnd::Found) return;
  OpenWindow(s_, s_.ports.recordScreen.video, *found.student);
}

void ShowListMembersFor(ProgramState& s, const GroupChoice& choice) {
  auto* window = WindowToOpen<frmListMembers>(s);
  if (!window) return;
  if (!window->Loaded()) window->Load();
  window->SetGrid(choice);
}

}  // namespace kvt
