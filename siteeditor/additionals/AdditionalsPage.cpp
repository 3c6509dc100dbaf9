/*
 * Shows the regular stages as labels beside edit boxes for the additional consequences. Load fills
 * both from the site table, typing runs through Changed, and Save hands the box texts to the
 * settings rewrite as section lines. The boxes themselves hold the unsaved edits. Two shared flags
 * steer this: the editor's skipClick mutes Changed while Load fills the boxes, and SiteEditorDirty
 * marks unsaved edits and keeps the warning to the first one.
 */
#include "siteeditor/additionals/AdditionalsPage.h"

#include "core/services/UserTalk.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "siteeditor/PageColors.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {


constexpr const char* kAdditionalsHelp =
    "Items in this list may only be used with Administrative Direct Assignments."
    " You may edit any item in this list. HOWEVER, changes"
    " will be retro-active i.e., if you change an item that"
    " has already been used in a student record, that event"
    " will be listed with the new text.";
constexpr const char* kRegularHelp =
    "The consequences in this list are the regular stages that are assigned"
    " when infractions slips are entered.  Click the tab labeled "
    "\"Consequences\""
    " to edit items in this list.  Any"
    " consequence from this list may be used with an Administrative"
    " direct assignment, however an administrator would be well"
    " advised to use a common infraction slip rather than directly"
    " assign one of the lower stages from this list.";

}  // namespace

AdditionalsPage::AdditionalsPage(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(2)),
      frameRegular(page.Add<ui::Frame>("frameRegular")),
      frameAdditional(page.Add<ui::Frame>("frameAdditional")),
      fixedCons(frameRegular.AddArray<ui::Label>("fixedCons")),
      textadditional(frameAdditional.AddArray<ui::TextBox>("textadditional")),
      chkHelpAdditionals(page.Add<ui::CheckBox>("chkHelpAdditionals")),
      helpAdditionals(page.Add<ui::Label>("helpAdditionals")),
      editor_(editor),
      s_(s) {
  // Layout creates the array elements that Wire then looks up by index, so it has to run first.
  Layout();
  Wire();
}

void AdditionalsPage::Layout() {
  frameRegular.SetCaption("Regular Consequences:");
  frameRegular.Move(240, 240, 4560, 3480);
  frameAdditional.SetCaption("Additional Direct Assignment Consequences:");
  frameAdditional.Move(5040, 240, 5880, 4200);
  for (int k = 0; k < kRegularStages; ++k) {
    ui::Label& label = fixedCons.Add(k);
    // Load replaces this caption only for a stage that has a title.
    label.SetCaption(" " + std::to_string(k + 1) + " <not used>");
    label.Move(120, 300 + k * 420, 4320, 300);
  }
  // Box 8 starts at 300 + 8 * 420 = 3660 and ends at 3975, inside the frame's height of 4200.
  for (int k = 0; k < kAdditionalRows; ++k) textadditional.Add(k).Move(120, 300 + k * 420, 5640, 315);
  chkHelpAdditionals.SetCaption("help");
  chkHelpAdditionals.Move(240, 3840, 960, 285);
  helpAdditionals.SetWordWrap(true);
  helpAdditionals.Move(240, 4560, 10680, 1020);
  helpAdditionals.SetVisible(false);
}

void AdditionalsPage::Wire() {
  for (int k = 0; k < kAdditionalRows; ++k) {
    // A reference to the control itself, not to a local copy, so the handlers that capture it
    // still work after the loop has ended.
    ui::TextBox& box = textadditional(k);
    box.OnChange = [this] { Changed(); };
    box.OnGotFocus = [&box] { box.SetBackColor(kEditingGreen); };
    box.OnLostFocus = [&box] { box.SetBackColor(ui::kSysWindowBackground); };
    box.OnMouseMove = [this](int, int, int, int) { helpAdditionals.SetCaption(kAdditionalsHelp); };
  }
  for (int k = 0; k < kRegularStages; ++k)
    fixedCons(k).OnMouseMove = [this](int, int, int, int) { helpAdditionals.SetCaption(kRegularHelp); };
  frameAdditional.OnMouseMove = [this](int, int, int, int) { helpAdditionals.SetCaption(kAdditionalsHelp); };
  frameRegular.OnMouseMove = [this](int, int, int, int) { helpAdditionals.SetCaption(kRegularHelp); };
  chkHelpAdditionals.OnClick = [this] { helpAdditionals.SetVisible(chkHelpAdditionals.Value() == ui::kChecked); };
}

void AdditionalsPage::Load() {
  // Raised before the first SetText, since a change event from a box would otherwise reach Changed
  // and show the warning for a mere load.
  editor_.skipClick = true;
  page.SetVisible(true);
  editor_.SetCaption("KVT Site Data Editor - Special Consequences");
  const auto& table = s_.core.site.ConsequenceTable;
  for (int n = 1; n <= kRegularStages; ++n) {
    const std::string& title = table[static_cast<std::size_t>(n)][0];
    // Table rows count from 1 here and labels from 0: the title of row 3 goes to label 2, with the
    // number 3 before it.
    if (!title.empty()) fixedCons(n - 1).SetCaption(" " + std::to_string(n) + " " + title);
  }
  for (int k = 0; k < kAdditionalRows; ++k) {
    const std::string& name = table[static_cast<std::size_t>(kFirstAdditionalRow + k)][0];
    if (!name.empty()) textadditional(k).SetText(AdditionalShown(name));
  }
  s_.siteEditor.SiteEditorDirty = false;
  editor_.skipClick = false;
}

void AdditionalsPage::Changed() {
  if (editor_.skipClick) return;
  // Tested before it is set: the first edit warns, later ones pass silently until Load or Save
  // clears the flag.
  if (!s_.siteEditor.SiteEditorDirty) Tell(s_, kRetroActiveWarning, ui::MsgIcon::None, "WARNING ...");
  s_.siteEditor.SiteEditorDirty = true;
}

void AdditionalsPage::Save() {
  std::array<std::string, kAdditionalRows> boxes;
  // Box k belongs to table row 8 + k. The order has to be kept, as the lines carry no row number.
  for (int k = 0; k < kAdditionalRows; ++k) boxes[static_cast<std::size_t>(k)] = textadditional(k).Text();
  SaveSitePart(s_, SitePart::Additionals, AdditionalsSectionLines(boxes));
  s_.siteEditor.SiteEditorDirty = false;
}

}  // namespace kvt
