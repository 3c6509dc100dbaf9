/*
 * Edits the direct-assignment items on a private copy, list_, that Load fills from the site tables
 * and Save turns into section lines. Changes go to the copy first and then to the sorted list box,
 * so an index means the same item in both. A new item runs from AddClicked through AddDirectCode,
 * which offers a free number, to AddDirect, which stores it on Enter. Control visibility is part
 * of the logic: a visible entry box means add mode, and a visible OK button makes AddDirect offer
 * the next number.
 */
#include "siteeditor/directs/DirectsPage.h"

#include "core/services/UserTalk.h"
#include "core/windows/SharedWindows.h"
#include "siteeditor/additionals/Additionals.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "siteeditor/PageColors.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kEnterKey = 13;

constexpr const char* kListHelp =
    "These items are major infractions that used with making Administrative Assignment entries.";
constexpr const char* kAddHelp = "Click here to add to list.  If list is full remove or edit unused item.";
constexpr const char* kRemoveHelp =
    "Click on an item in the window to the left and then click here to remove it."
    " Please note, to remain compatible with KVT running on other computers,"
    " you will never be allowed to remove item Z.  You can, however, edit its text.";

}  // namespace

DirectsPage::DirectsPage(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(3)),
      listDirects(page.Add<ui::ListBox>("listDirects")),
      NewCode(page.Add<ui::Label>("NewCode")),
      textDirect(page.Add<ui::TextBox>("textDirect")),
      textAddDirect(page.Add<ui::TextBox>("textAddDirect")),
      cmdAddDirect(page.Add<ui::CommandButton>("cmdAddDirect")),
      Label19(page.Add<ui::Label>("Label19")),
      cmdRemoveDirect(page.Add<ui::CommandButton>("cmdRemoveDirect")),
      cmdDoneDirect(page.Add<ui::CommandButton>("cmdDoneDirect")),
      chkHelpDirects(page.Add<ui::CheckBox>("chkHelpDirects")),
      helpDirects(page.Add<ui::Label>("helpDirects")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
}

void DirectsPage::Layout() {
  // List box indexes are used directly on list_.items, so the box has to sort as the copy does.
  listDirects.SetSorted(true);
  listDirects.SetFontName("Courier New");
  listDirects.Move(240, 360, 6600, 4200);
  NewCode.Move(7080, 360, 840, 315);
  textDirect.Move(7080, 840, 4080, 315);
  // Same rectangle as textDirect: the entry box takes the place of the edit field while an item is
  // being added.
  textAddDirect.Move(7080, 840, 4080, 315);
  textAddDirect.SetBackColor(kEditingGreen);
  textAddDirect.SetVisible(false);
  cmdAddDirect.SetCaption("Add Item");
  cmdAddDirect.Move(7080, 1440, 1560, 375);
  Label19.Move(8760, 1440, 1560, 375);
  cmdRemoveDirect.SetCaption("Remove Item");
  cmdRemoveDirect.Move(8760, 1440, 1560, 375);
  cmdRemoveDirect.SetEnabled(false);
  cmdDoneDirect.SetCaption("OK");
  cmdDoneDirect.Move(7080, 1920, 1560, 375);
  cmdDoneDirect.SetVisible(false);
  chkHelpDirects.SetCaption("help");
  chkHelpDirects.Move(7080, 2520, 960, 285);
  helpDirects.SetWordWrap(true);
  helpDirects.Move(240, 4680, 10680, 900);
  helpDirects.SetVisible(false);
}

void DirectsPage::Wire() {
  listDirects.OnClick = [this] { ListClicked(); };
  cmdAddDirect.OnClick = [this] { AddClicked(); };
  cmdRemoveDirect.OnClick = [this] { RemoveClicked(); };
  cmdDoneDirect.OnClick = [this] { DoneClicked(); };
  textAddDirect.OnKeyPress = [this](int& key) {
    s_.siteEditor.SiteEditorDirty = true;
    // Comes before AddDirect, which looks at this button after storing an item to decide whether
    // to offer another number.
    cmdDoneDirect.SetVisible(true);
    AddDirect(key);
  };
  // On key release the box already holds the typed character, so its whole text can be copied to
  // the item.
  textDirect.OnKeyUp = [this](int&, int) { TextReleased(); };
  listDirects.OnMouseMove = [this](int, int, int, int) { helpDirects.SetCaption(kListHelp); };
  cmdAddDirect.OnMouseMove = [this](int, int, int, int) { helpDirects.SetCaption(kAddHelp); };
  cmdRemoveDirect.OnMouseMove = [this](int, int, int, int) { helpDirects.SetCaption(kRemoveHelp); };
  Label19.OnMouseMove = [this](int, int, int, int) { helpDirects.SetCaption(kRemoveHelp); };
  chkHelpDirects.OnClick = [this] { helpDirects.SetVisible(chkHelpDirects.Value() == ui::kChecked); };
}

void DirectsPage::Load() {
  page.SetVisible(true);
  editor_.SetCaption("KVT Site Data Editor - Admin. Assign. Infractions");
  list_ = LoadDirectList(s_.core.site);
  Fill();
  s_.siteEditor.SiteEditorDirty = false;
  Tell(s_, kRetroActiveWarning, ui::MsgIcon::None, "WARNING ...");
}

void DirectsPage::Save() {
  SaveSitePart(s_, SitePart::Directs, DirectSectionLines(list_));
  s_.siteEditor.SiteEditorDirty = false;
}

// Rebuilding the list box drops its selection; AddDirect and RemoveClicked set it again
// afterwards.
void DirectsPage::Fill() {
  listDirects.Clear();
  for (const std::string& item : list_.items) listDirects.AddItem(item);
}

// True means the caller may go on: nothing was pending, the text was handed to AddDirect, or the
// user chose No. Cancel gives false.
bool DirectsPage::AskToAddPending() {
  if (textAddDirect.Text().empty()) return true;
  const ui::MsgResult answer = Ask(s_, "Add " + textAddDirect.Text(), ui::MsgButtons::YesNoCancel);
  if (answer == ui::MsgResult::Cancel) return false;
  if (answer == ui::MsgResult::Yes) {
    const bool shown = cmdDoneDirect.Visible();
    // Hidden during the call, since AddDirect would otherwise open an entry for the next number;
    // the earlier state is put back after it.
    cmdDoneDirect.SetVisible(false);
    AddDirect(kEnterKey);
    cmdDoneDirect.SetVisible(shown);
  }
  return true;
}

void DirectsPage::ListClicked() {
  if (editor_.skipClick) {
    editor_.skipClick = false;
    return;
  }
  if (!textAddDirect.Text().empty()) {
    if (!AskToAddPending()) return;
    AbortAddDirect();
  }
  if (cmdRemoveDirect.Visible()) cmdRemoveDirect.SetEnabled(true);
  cmdAddDirect.SetDefault(true);
  // Read after the pending entry is settled, because a Yes can refill the list and select the new
  // item.
  const int index = listDirects.ListIndex();
  if (index < 0) return;
  const std::string item = listDirects.List(index);
  // "03 Text" splits into the number "03" and the text from position 3; an item of three
  // characters or fewer has no text.
  textDirect.SetText(item.size() > 3 ? item.substr(3) : "");
  NewCode.SetCaption(item.substr(0, 2));
  NewCode.SetVisible(true);
  textAddDirect.SetVisible(false);
}

void DirectsPage::AddClicked() {
  // A default button would claim Enter, which AddDirect needs from the entry box to store the
  // item. AbortAddDirect makes the button the default again.
  cmdAddDirect.SetDefault(false);
  if (textAddDirect.Text().empty()) {
    cmdDoneDirect.SetVisible(true);
    AddDirectCode();
  }
  textAddDirect.SetText("");
}

void DirectsPage::AddDirectCode() {
  // The first free place in the alphabet, so gaps are filled first: with a, b and d in use the
  // offer is "03".
  const std::optional<char> code = ProposedDirectCode(list_.codes);
  if (!code) {
    ShowNotice(s_, "List is full!");
    cmdDoneDirect.SetVisible(false);
    AbortAddDirect();
    return;
  }
  NewCode.SetVisible(true);
  textAddDirect.SetVisible(true);
  NewCode.SetCaption(DirectNumber(*code));
  textAddDirect.SetFocus();
}

// The new item's selection from code fills nothing, and the guard is
// lowered at once so that the user's next click always counts.
void DirectsPage::AddDirect(int key) {
  if (key != kEnterKey) return;
  if (textAddDirect.Text().empty()) {
    AbortAddDirect();
    return;
  }
  // The label is where the offered number is kept until Enter; "03" is read back as c.
  const std::optional<char> code = DirectCodeOf(NewCode.Caption());
  // A taken number or a blank label is refused with a beep, and the typed text stays in the box.
  if (!code || list_.codes.find(*code) != std::string::npos) {
    editor_.host().Beep();
    return;
  }
  // Copied because the box is emptied before the item is stored.
  const std::string text = textAddDirect.Text();
  textDirect.SetText(text);
  textAddDirect.SetText("");
  const int index = AddDirectItem(list_, *code, text);
  Fill();
  editor_.skipClick = true;
  listDirects.SetListIndex(index);
  editor_.skipClick = false;
  cmdRemoveDirect.SetVisible(true);
  // While OK is showing, several items can be typed in a row; Enter on an empty box closes the
  // entry.
  if (cmdDoneDirect.Visible()) AddDirectCode();
}

void DirectsPage::DoneClicked() {
  if (!AskToAddPending()) return;
  textAddDirect.SetText("");
  cmdDoneDirect.SetVisible(false);
  AbortAddDirect();
  // AbortAddDirect has hidden the number label; if the list has codes, it comes back together with
  // the edit field.
  if (!list_.codes.empty()) WeGotDirects();
}

void DirectsPage::AbortAddDirect() {
  textAddDirect.SetVisible(false);
  NewCode.SetVisible(false);
  cmdAddDirect.SetVisible(true);
  cmdAddDirect.SetDefault(true);
  // noDirects may have hidden this field, so it gets the focus only while visible.
  if (textDirect.Visible()) textDirect.SetFocus();
  textDirect.SetText("");
}

void DirectsPage::TextReleased() {
  s_.siteEditor.SiteEditorDirty = true;
  cmdDoneDirect.SetVisible(true);
  // The item is found by the number in the label, not by the selection; a blank label matches
  // nothing.
  for (std::size_t k = 0; k < list_.items.size(); ++k) {
    if (list_.items[k].compare(0, 2, NewCode.Caption()) != 0) continue;
    SetDirectText(list_, static_cast<int>(k), textDirect.Text());
    // Replaces the one row, without the rebuild that would lose the selection while the user
    // types.
    listDirects.SetList(static_cast<int>(k), list_.items[k]);
    return;
  }
}

void DirectsPage::RemoveClicked() {
  if (AddMode()) {
    AbortAddDirect();
    cmdDoneDirect.SetVisible(false);
    // AbortAddDirect leaves the entry text alone, so this test still sees it: with text typed the
    // click merely closes the entry, with none it goes on to remove the selected item.
    if (!textAddDirect.Text().empty()) return;
  }
  s_.siteEditor.SiteEditorDirty = true;
  const int index = listDirects.ListIndex();
  if (index < 0) return;
  if (!RemoveDirectItem(list_, index)) {
    editor_.host().Beep();
    return;
  }
  Fill();
  if (list_.items.empty()) {
    noDirects();
    return;
  }
  // The next item moves up into the freed index; after the last of five is removed, index 4, the
  // selection falls back to 3.
  listDirects.SetListIndex(std::min(index, static_cast<int>(list_.items.size()) - 1));
}

void DirectsPage::WeGotDirects() {
  NewCode.SetVisible(true);
  textDirect.SetVisible(true);
  cmdRemoveDirect.SetEnabled(true);
}

void DirectsPage::noDirects() {
  NewCode.SetCaption("");
  textDirect.SetText("");
  NewCode.SetVisible(false);
  textDirect.SetVisible(false);
  cmdRemoveDirect.SetEnabled(false);
}

}  // namespace kvt
