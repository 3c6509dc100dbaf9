/*
 * Runs an editable grid of seven rows whose controls are themselves the working copy: Load fills
 * them from the settings in memory and DoOnce.dat, Rows reads them back as a StageTable, and Save
 * hands that table to SaveStages. Insert and Delete take Rows, change the table and give it to
 * Moved, which shows it again. The editor's skipClick flag is raised while code fills the
 * controls, so that the handlers do not take this for the user's typing. Insert and Delete work on
 * selected_, which TitleLeft sets as a title loses the focus.
 */
#include "siteeditor/stages/StagesPage.h"

#include <algorithm>

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "siteeditor/stages/StagesSave.h"
#include "siteeditor/PageColors.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kSameGrey = ui::Rgb(192, 192, 192);
constexpr Color kInactiveGrey = ui::Rgb(128, 128, 128);
// Row i starts at 720 + i * 420, so the seventh starts at 3240 and ends at 3555, clear of the help
// text that Layout puts at 3840.
constexpr int kFirstRowTop = 720, kRowStep = 420, kRowHeight = 315;
constexpr int kNumberX = 120, kCreditX = 420, kActiveX = 1080, kTitleX = 1800, kSameX = 4560, kSlipX = 5160,
              kAutoX = 8040, kOnceX = 8640, kTextWidth = 2640, kBoxWidth = 300, kButtonsX = 9300;

constexpr const char* kDeleteHelp =
    "Click here to delete the highlighted consequence.  All those bellow it will move up one box.";
constexpr const char* kDeleteLabelHelp =
    "First click an item above then click here to delete the highlighted consequence.  All those bellow it will "
    "move up one box.";
constexpr const char* kInsertHelp =
    "You may have up to 7 stages of consequence.  Click box in the Consequence Title column and then click this "
    "button to insert a new consequence at that point.  If all 7 boxes are filled, this button is disabled.";
constexpr const char* kTitleHelp =
    "This is the title that will appear on the detetion attendance list and the student's status."
    " Click a box to edit it. Items in dark grey are disabled; make them active with the box at the left.";
constexpr const char* kSlipHelp =
    "The title that appears on the report to detention slip does not have to be the same as the title at the left."
    " With SAME checked the item is grey and cannot be edited in this column.";
constexpr const char* kActiveHelp =
    "Checked items will be used in the normal progression. Disabled consequences appear dark grey; they can be"
    " turned on for single students through Edit Biographical on the student's screen.";
constexpr const char* kCreditHelp =
    "Checking a box here PREVENTS the computer from crediting students for attending this consequence when"
    " \"Clear Slips\" is clicked. Such a consequence has to be cleared with Mark Consequence Served.";
constexpr const char* kSameHelp =
    "If checked the box on the right will be light gray. It duplicates the left one, and changes to the first"
    " column appear in the second by themselves.";
constexpr const char* kAutoHelp =
    "The computer will automatically print reports when students are assigned to checked consequences. They are"
    " called Auto 30 Day Reports because they show only the events of the last 30 days.";

struct Head {
  const char* caption;
  int left, width;
};
constexpr Head kHeads[] = {{"Credit Mask? ->", kCreditX - 180, 660},
                           {"Active?->", kActiveX - 180, 660},
                           {"Text for Consequence Title", kTitleX, kTextWidth},
                           {"--> same -->", kSameX - 240, 780},
                           {"Text for Student's Slip", kSlipX, kTextWidth},
                           {"Auto Reports? <-", kAutoX - 240, 720},
                           {"<- Once Only", kOnceX - 120, 660}};

bool Ticked(const ui::CheckBox& box) { return box.Value() == ui::kChecked; }
int Tick(bool on) { return on ? ui::kChecked : ui::kUnchecked; }

}  // namespace

// page has to stay the first member declared, since members are initialised in that order and each
// control is made through it. Layout comes before Wire and WireHelp because it adds the array
// elements to which they attach handlers.
StagesPage::StagesPage(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(1)),
      stageNumber(page.AddArray<ui::Label>("stageNumber")),
      textConsTitle(page.AddArray<ui::TextBox>("textConsTitle")),
      textConsSlip(page.AddArray<ui::TextBox>("textConsSlip")),
      chkActive(page.AddArray<ui::CheckBox>("chkActive")),
      chkCredit(page.AddArray<ui::CheckBox>("chkCredit")),
      chkSame(page.AddArray<ui::CheckBox>("chkSame")),
      chkAuto(page.AddArray<ui::CheckBox>("chkAuto")),
      DoOnce(page.AddArray<ui::CheckBox>("DoOnce")),
      Label17(page.Add<ui::Label>("Label17")),
      cmdInsertCons(page.Add<ui::CommandButton>("cmdInsertCons")),
      Label18(page.Add<ui::Label>("Label18")),
      cmdDeleteCons(page.Add<ui::CommandButton>("cmdDeleteCons")),
      chkConsHelp(page.Add<ui::CheckBox>("chkConsHelp")),
      helpCons(page.Add<ui::Label>("helpCons")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
  WireHelp();
}

void StagesPage::Layout() {
  ui::ControlArray<ui::Label>& heads = page.AddArray<ui::Label>("columnHead");
  int k = 0;
  for (const Head& head : kHeads) {
    ui::Label& label = heads.Add(k++);
    label.SetCaption(head.caption);
    label.SetWordWrap(true);
    // Three lines' room above the first row: a heading wraps at its blanks.
    label.Move(head.left, 90, head.width, 600);
  }
  for (int i = 0; i < kStageRowCount; ++i) {
    const int top = kFirstRowTop + i * kRowStep;
    stageNumber.Add(i).SetCaption(std::to_string(i + 1));
    stageNumber(i).Move(kNumberX, top + 30, 240, 285);
    chkCredit.Add(i).Move(kCreditX, top, kBoxWidth, kRowHeight);
    chkActive.Add(i).Move(kActiveX, top, kBoxWidth, kRowHeight);
    textConsTitle.Add(i).Move(kTitleX, top, kTextWidth, kRowHeight);
    // The same limit at which StageSectionLines cuts, so nothing the user types here is lost when
    // the stage is written.
    textConsTitle(i).SetMaxLength(kStageTextCut);
    chkSame.Add(i).Move(kSameX, top, kBoxWidth, kRowHeight);
    textConsSlip.Add(i).Move(kSlipX, top, kTextWidth, kRowHeight);
    textConsSlip(i).SetMaxLength(kStageTextCut);
    // Set before Wire has attached OnChange, so it does not count as an edit. Show replaces it at
    // the first Load.
    textConsSlip(i).SetText("same");
    chkAuto.Add(i).Move(kAutoX, top, kBoxWidth, kRowHeight);
    DoOnce.Add(i).Move(kOnceX, top, kBoxWidth, kRowHeight);
  }
  cmdInsertCons.SetCaption("Insert Consequence");
  // The label takes exactly the place and size of the Insert button, as Label18 does for Delete.
  // WireHelp gives both of a pair a text on the same action, so help appears whichever of them
  // gets the pointer.
  Label17.Move(kButtonsX, 720, 1980, 435);
  cmdInsertCons.Move(kButtonsX, 720, 1980, 435);
  Label18.Move(kButtonsX, 1320, 1980, 435);
  cmdDeleteCons.SetCaption("Delete Consequence");
  cmdDeleteCons.Move(kButtonsX, 1320, 1980, 435);
  Buttons(false);
  chkConsHelp.SetCaption("help");
  chkConsHelp.Move(kButtonsX, 2040, 960, 285);
  helpCons.SetCaption("Move pointer over object to view help.");
  helpCons.SetWordWrap(true);
  helpCons.Move(240, 3840, 10680, 1500);
  helpCons.SetVisible(false);
}

void StagesPage::Wire() {
  for (int i = 0; i < kStageRowCount; ++i) WireRow(i);
  cmdInsertCons.OnClick = [this] { InsertClicked(); };
  cmdDeleteCons.OnClick = [this] { DeleteClicked(); };
  chkConsHelp.OnClick = [this] { helpCons.SetVisible(Ticked(chkConsHelp)); };
}

// Each handler keeps its own copy of i, since the loop in Wire is long over when it runs.
void StagesPage::WireRow(int i) {
  ui::TextBox& title = textConsTitle(i);
  title.OnGotFocus = [this, i] { TitleFocused(i); };
  title.OnLostFocus = [this, i] { TitleLeft(i); };
  title.OnChange = [this, i] { TitleChanged(i); };
  ui::TextBox& slip = textConsSlip(i);
  slip.OnGotFocus = [this] { Buttons(false); };
  // Buttons go off even while skipClick is raised; just the dirty mark depends on the flag, inside
  // Edited.
  slip.OnChange = [this] {
    Buttons(false);
    Edited();
  };
  chkSame(i).OnClick = [this, i] { SameClicked(i); };
  chkActive(i).OnClick = [this] {
    if (editor_.skipClick) return;
    Colours();
    Edited();
    Buttons(false);
  };
  for (ui::CheckBox* box : {&chkCredit(i), &chkAuto(i)})
    box->OnClick = [this] {
      if (editor_.skipClick) return;
      Edited();
      Buttons(false);
    };
  DoOnce(i).OnClick = [this] { OnceClicked(); };
}

void StagesPage::WireHelp() {
  const auto help = [this](ui::Control& c, const char* text) {
    // Keeping the bare pointer is enough because the help texts are string literals, which last as
    // long as the program.
    c.OnMouseMove = [this, text](int, int, int, int) { helpCons.SetCaption(text); };
  };
  help(cmdDeleteCons, kDeleteHelp);
  help(Label18, kDeleteLabelHelp);
  help(cmdInsertCons, kInsertHelp);
  help(Label17, kInsertHelp);
  for (int i = 0; i < kStageRowCount; ++i) {
    help(textConsTitle(i), kTitleHelp);
    help(textConsSlip(i), kSlipHelp);
    help(chkActive(i), kActiveHelp);
    help(chkCredit(i), kCreditHelp);
    help(chkSame(i), kSameHelp);
    help(chkAuto(i), kAutoHelp);
  }
}

// Raises the guard, fills the rows, lowers the guard and colours them. The dirty mark is cleared
// last, so nothing done while loading is taken for an edit.
void StagesPage::Load() {
  page.SetVisible(true);
  editor_.skipClick = true;
  editor_.SetCaption("KVT Site Data Editor - Consequences");
  std::string once;
  try {
    once = ReadOnceDigits(s_);
  } catch (const FileError& e) {
    // A failed read does not stop the load: once is still empty, so the stages are shown with no
    // Once Only box ticked.
    Tell(s_, FileErrorMessage(s_, e) + " The Once Only boxes are shown empty.", ui::MsgIcon::Exclamation,
         "Site Editor");
  }
  Show(StagesFromSettings(s_.core.site, s_.core.kvt, once));
  rowsMoved_ = false;
  selected_ = 0;
  Buttons(false);
  // Lowered before Colours, which returns at once while the flag is up.
  editor_.skipClick = false;
  Colours();
  s_.siteEditor.SiteEditorDirty = false;
}

// Every row from the table, the guard raised by the caller.
void StagesPage::Show(const StageTable& t) {
  for (int i = 0; i < kStageRowCount; ++i) {
    const StageRow& r = t[static_cast<std::size_t>(i)];
    textConsTitle(i).SetText(r.title);
    // Kept in step with the box, because TitleChanged goes back to this text when it refuses what
    // was typed.
    titleShown_[static_cast<std::size_t>(i)] = r.title;
    textConsSlip(i).SetText(r.slip);
    textConsSlip(i).SetLocked(r.same);
    chkActive(i).SetValue(Tick(r.active));
    chkCredit(i).SetValue(Tick(r.credit));
    chkSame(i).SetValue(Tick(r.same));
    chkAuto(i).SetValue(Tick(r.autoReport));
    DoOnce(i).SetValue(Tick(r.once));
  }
}

// Rows come back exactly as they stand on the screen, untitled ones included. SaveStages closes
// the gaps, so the positions here can still differ from the saved stage numbers.
StageTable StagesPage::Rows() const {
  StageTable t;
  for (int i = 0; i < kStageRowCount; ++i) {
    StageRow& r = t[static_cast<std::size_t>(i)];
    r.title = textConsTitle(i).Text();
    r.slip = textConsSlip(i).Text();
    r.active = Ticked(chkActive(i));
    r.credit = Ticked(chkCredit(i));
    r.same = Ticked(chkSame(i));
    r.autoReport = Ticked(chkAuto(i));
    r.once = Ticked(DoOnce(i));
  }
  return t;
}

void StagesPage::Colours() {
  if (editor_.skipClick) return;
  for (int i = 0; i < kStageRowCount; ++i) {
    const bool active = Ticked(chkActive(i));
    textConsTitle(i).SetBackColor(active ? ui::kSysWindowBackground : kInactiveGrey);
    // Inactive wins over Same: a row that is both is dark grey in both columns, while an active
    // row with Same checked has a normal title and a light grey slip text.
    textConsSlip(i).SetBackColor(!active ? kInactiveGrey : Ticked(chkSame(i)) ? kSameGrey : ui::kSysWindowBackground);
  }
}

void StagesPage::Edited() {
  if (!editor_.skipClick) s_.siteEditor.SiteEditorDirty = true;
}

void StagesPage::Buttons(bool enabled) {
  cmdInsertCons.SetEnabled(enabled);
  cmdDeleteCons.SetEnabled(enabled);
}

void StagesPage::TitleFocused(int i) {
  textConsTitle(i).SetBackColor(kEditingGreen);
  cmdDeleteCons.SetEnabled(true);
  // Insert needs an empty seventh row to push the others into, and a row above the seventh that
  // holds a title. With titles in rows 1 to 4 it is enabled on those four and disabled on rows 5
  // to 7.
  const bool room = i < kStageRowCount - 1 && textConsTitle(kStageRowCount - 1).Text().empty();
  cmdInsertCons.SetEnabled(room && !textConsTitle(i).Text().empty());
}

// The row is remembered as the focus leaves, so that the buttons still know which title was meant.
// An emptied title takes its whole row away: clear row 3, and rows 4 to 7 become 3 to 6 with their
// boxes. A title of blanks is not empty here; it is dropped when the stages are saved.
void StagesPage::TitleLeft(int i) {
  selected_ = i;
  if (!editor_.skipClick && textConsTitle(i).Text().empty()) {
    StageTable t = Rows();
    DeleteStage(t, i);
    Moved(t);
  }
  Colours();
}

// Checks the text at every change, so pasted text is tested as well as single keys. A refused text
// is replaced by the last accepted one and the user is told why; an accepted one becomes the new
// text to fall back on.
void StagesPage::TitleChanged(int i) {
  if (editor_.skipClick) return;
  ui::TextBox& title = textConsTitle(i);
  std::string& shown = titleShown_[static_cast<std::size_t>(i)];
  if (const std::optional<std::string> refused = StageTitleRefusal(title.Text())) {
    const int added = static_cast<int>(title.Text().size()) - static_cast<int>(shown.size());
    // Puts the caret back where it was before the insertion: "Det" turned into "De:t" has the
    // caret at 3 and one character added, so it returns to 2. When text was removed, added is
    // negative and the caret stays where it is.
    const int caret = std::max(0, title.SelStart() - std::max(0, added));
    // Without the guard, putting the old text back would run this handler again as though the user
    // had typed it.
    editor_.skipClick = true;
    title.SetText(shown);
    title.SetSelStart(std::min(caret, static_cast<int>(shown.size())));
    editor_.skipClick = false;
    Tell(s_, *refused, ui::MsgIcon::Exclamation, "Site Editor");
    return;
  }
  shown = title.Text();
  Edited();
  // The slip box is locked while Same is checked, so its text has to follow from here.
  if (Ticked(chkSame(i))) textConsSlip(i).SetText(title.Text());
}

// Checking Same overwrites the slip text with the title. Unchecking leaves that copy in place and
// unlocks it as a starting point for a different text.
void StagesPage::SameClicked(int i) {
  if (editor_.skipClick) return;
  Colours();
  const bool same = Ticked(chkSame(i));
  if (same) textConsSlip(i).SetText(textConsTitle(i).Text());
  textConsSlip(i).SetLocked(same);
  Edited();
  Buttons(false);
}

// A move is an edit: the rows, their boxes and the Once Only marks go together.
void StagesPage::Moved(const StageTable& t) {
  editor_.skipClick = true;
  Show(t);
  editor_.skipClick = false;
  // Row numbers may now differ from the saved ones, so OnceClicked stops writing until a save
  // succeeds or the page is loaded again.
  rowsMoved_ = true;
  s_.siteEditor.SiteEditorDirty = true;
  Colours();
}

void StagesPage::OnceClicked() {
  if (editor_.skipClick) return;
  if (rowsMoved_) {
    s_.siteEditor.SiteEditorDirty = true;
    return;
  }
  try {
    // Written at once, so this path leaves the dirty mark alone. A ticked row without a title adds
    // no digit.
    WriteOnceDigits(s_, StageDigits(Rows(), &StageRow::once));
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e) + " The once-only stages were not changed.", ui::MsgIcon::Exclamation,
         "Site Editor");
    // The boxes as the file stands.
    std::string once;
    try {
      once = ReadOnceDigits(s_);
    } catch (const FileError&) {
      // Unreadable too: no box ticked.
    }
    // Guarded, so that resetting the boxes does not start another write from this same handler.
    editor_.skipClick = true;
    for (int i = 0; i < kStageRowCount; ++i) DoOnce(i).SetValue(Tick(once.find(static_cast<char>('1' + i)) != std::string::npos));
    editor_.skipClick = false;
  }
}

void StagesPage::InsertClicked() {
  Buttons(false);
  StageTable t = Rows();
  // False means the seventh row holds a stage; the screen is then left as it was, with both
  // buttons off.
  if (!InsertStage(t, selected_)) return;
  Moved(t);
  textConsTitle(selected_).SetFocus();
}

void StagesPage::DeleteClicked() {
  StageTable t = Rows();
  DeleteStage(t, selected_);
  Moved(t);
  // Giving the focus back runs TitleFocused, which sets both buttons afresh for the row that has
  // moved into this place.
  textConsTitle(selected_).SetFocus();
}

void StagesPage::Save() {
  // After a cancelled or failed save the flag keeps its value, so Once Only clicks on moved rows
  // go on waiting for a save.
  if (SaveStages(s_, Rows()) == StagesSaveEnd::Saved) rowsMoved_ = false;
  s_.siteEditor.SiteEditorDirty = false;
}

}  // namespace kvt
