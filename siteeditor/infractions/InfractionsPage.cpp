/*
 * Edits one list of coded items, infractions or minors, through a sorted list box, fields for the
 * highlighted item and a second set of fields for adding. Load copies the list into list_, the
 * handlers change that copy and redraw the rows, and Save writes it out. A row number from the
 * list box also serves as an index into list_, so both must stay in the same order. Setting
 * controls from code can set off their click handlers, and the editor's skipClick flag tells
 * ListClicked and FlagChosen to ignore those.
 */
#include "siteeditor/infractions/InfractionsPage.h"

#include <cctype>

#include "core/services/UserTalk.h"
#include "core/windows/SharedWindows.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "siteeditor/PageColors.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kEnter = 13;

// The mask keeps the value in the range std::toupper accepts.
char Upper(int key) { return static_cast<char>(std::toupper(key & 0xFF)); }
bool Digit(int key) { return key >= '0' && key <= '9'; }

}  // namespace

// The members refer to controls that Add makes on the page. They are initialised in the order the
// class declares them, so page has to stay declared before the controls.
InfractionsPage::InfractionsPage(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(0)),
      listInfraction(page.Add<ui::ListBox>("listInfraction")),
      labelCode(page.Add<ui::Label>("labelCode")),
      labelDemerits(page.Add<ui::Label>("labelDemerits")),
      labelInfraction(page.Add<ui::Label>("labelInfraction")),
      textCode(page.Add<ui::TextBox>("textCode")),
      textDemerits(page.Add<ui::TextBox>("textDemerits")),
      textInfraction(page.Add<ui::TextBox>("textInfraction")),
      optNone(page.Add<ui::OptionButton>("optNone")),
      optCallHome(page.Add<ui::OptionButton>("optCallHome")),
      optFading(page.Add<ui::OptionButton>("optFading")),
      textAddCode(page.Add<ui::TextBox>("textAddCode")),
      textAddDemerits(page.Add<ui::TextBox>("textAddDemerits")),
      textAddInfraction(page.Add<ui::TextBox>("textAddInfraction")),
      cmdAdd(page.Add<ui::CommandButton>("cmdAdd")),
      cmdRemove(page.Add<ui::CommandButton>("cmdRemove")),
      cmdDone(page.Add<ui::CommandButton>("cmdDone")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
}

void InfractionsPage::Layout() {
  // The box does its own sorting while Fill adds items in list_ order, so row numbers match list_
  // only as long as both orders agree.
  listInfraction.SetSorted(true);
  listInfraction.SetFontName("Courier New");
  listInfraction.Move(240, 360, 6600, 4800);
  labelCode.SetCaption("code");
  labelDemerits.SetCaption("demerits");
  labelInfraction.SetCaption("text");
  labelCode.Move(7080, 360, 840, 255);
  labelDemerits.Move(8040, 360, 960, 255);
  labelInfraction.Move(7080, 1080, 960, 255);
  textCode.SetEnabled(false);
  textCode.Move(7080, 600, 840, 315);
  textDemerits.Move(8040, 600, 840, 315);
  textInfraction.Move(7080, 1320, 4080, 315);
  // The add boxes take the same positions and sizes as the three edit boxes, so add mode works in
  // the same spot under the same labels.
  textAddCode.Move(7080, 600, 840, 315);
  textAddDemerits.Move(8040, 600, 840, 315);
  textAddInfraction.Move(7080, 1320, 4080, 315);
  for (ui::TextBox* add : {&textAddCode, &textAddDemerits, &textAddInfraction}) {
    add->SetBackColor(kEditingGreen);
    add->SetVisible(false);
  }
  optNone.SetCaption("no flag");
  optCallHome.SetCaption("auto call home [^]");
  optFading.SetCaption("fading [+]");
  int top = 1920;
  for (ui::OptionButton* option : {&optNone, &optCallHome, &optFading}) {
    option->Move(7080, top, 2880, 285);
    top += 360;
  }
  cmdAdd.SetCaption("Add Item");
  cmdRemove.SetCaption("Remove Item");
  cmdDone.SetCaption("Done");
  cmdAdd.Move(7080, 3240, 1560, 375);
  cmdRemove.Move(8760, 3240, 1560, 375);
  cmdDone.Move(7080, 3720, 1560, 375);
  cmdDone.SetVisible(false);
}

void InfractionsPage::Wire() {
  listInfraction.OnClick = [this] { ListClicked(); };
  listInfraction.OnKeyPress = [this](int& key) { ListKey(key); };
  cmdAdd.OnClick = [this] { AddClicked(); };
  cmdRemove.OnClick = [this] { RemoveClicked(); };
  cmdDone.OnClick = [this] { DoneClicked(); };
  textAddCode.OnKeyPress = [this](int& key) { AddCodeKey(key); };
  textAddDemerits.OnKeyPress = [this](int& key) { AddDemeritsKey(key); };
  textAddInfraction.OnKeyPress = [this](int& key) {
    // AddStep does not mark the data as changed, so it is done here. Done is shown before the
    // step, so when Enter adds an item AddStep finds it visible and opens the fields for the next
    // one.
    s_.siteEditor.SiteEditorDirty = true;
    cmdDone.SetVisible(true);
    AddStep(key);
  };
  textDemerits.OnKeyPress = [this](int& key) { DemeritsKey(key); };
  // Key up rather than key press, because by then the box already holds the typed character.
  textInfraction.OnKeyUp = [this](int&, int) { TextReleased(); };
  optNone.OnClick = [this] { FlagChosen(' '); };
  optCallHome.OnClick = [this] { FlagChosen('^'); };
  optFading.OnClick = [this] { FlagChosen('+'); };
}

void InfractionsPage::Load(CodeListKind kind) {
  // Save picks the section to write from this, so it must match the list loaded below.
  kind_ = kind;
  page.SetVisible(true);
  const bool minors = kind == CodeListKind::Minors;
  editor_.SetCaption(minors ? "KVT Site Data Editor - Minor Infractions/TimeOuts "
                            : "KVT Site Data Editor - Infractions");
  list_ = LoadCodeList(s_.core.site, kind);
  Fill();
  s_.siteEditor.SiteEditorDirty = false;
  cmdDone.SetVisible(false);
  AbortAdd();
  if (list_.items.empty()) {
    noInfractions();
    return;
  }
  WeGotInfractions();
  // Both lists open with their first item highlighted and in the fields:
  // a field that showed nothing would still edit the highlighted item.
  Select(0, true);
  ShowItem(0);
  cmdAdd.SetDefault(true);
}

void InfractionsPage::Save() {
  // Edits are already in list_, so no box is read here; text still waiting in the add fields is
  // not part of the save.
  SaveSitePart(s_, kind_ == CodeListKind::Minors ? SitePart::Minors : SitePart::Infractions,
               CodeSectionLines(list_));
  s_.siteEditor.SiteEditorDirty = false;
}

void InfractionsPage::Fill() {
  listInfraction.Clear();
  for (const std::string& item : list_.items) listInfraction.AddItem(item);
}

// Selecting from code with the guard raised fills nothing; the guard is
// lowered at once either way, so the user's next click always counts.
void InfractionsPage::Select(int index, bool swallowClick) {
  editor_.skipClick = swallowClick;
  listInfraction.SetListIndex(index);
  editor_.skipClick = false;
}

// The edit fields, their labels and the flag options, shown while there is an item.
void InfractionsPage::ShowItemFields(bool on) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&textCode, &textDemerits, &textInfraction, &labelCode,
                                                             &labelDemerits, &labelInfraction, &optNone,
                                                             &optCallHome, &optFading})
    c->SetVisible(on);
  cmdRemove.SetEnabled(on);
}

void InfractionsPage::WeGotInfractions() { ShowItemFields(true); }

void InfractionsPage::noInfractions() {
  for (ui::TextBox* t : {&textCode, &textDemerits, &textInfraction}) t->SetText("");
  ShowItemFields(false);
}

// "Add <text>" for add text typed and not yet added; false on Cancel.
bool InfractionsPage::AskToAddPending() {
  if (textAddInfraction.Text().empty()) return true;
  const ui::MsgResult answer = Ask(s_, "Add " + textAddInfraction.Text(), ui::MsgButtons::YesNoCancel);
  if (answer == ui::MsgResult::Cancel) return false;
  if (answer == ui::MsgResult::Yes) {
    // AddStep opens the fields for another item while Done is visible. Hiding it makes the step
    // add just this one, and the button then gets back its former state.
    const bool done = cmdDone.Visible();
    cmdDone.SetVisible(false);
    AddStep(kEnter);
    cmdDone.SetVisible(done);
  }
  return true;
}

void InfractionsPage::ListClicked() {
  if (editor_.skipClick) {
    editor_.skipClick = false;
    return;
  }
  // After a Yes that adds the item, the new row is highlighted, so that is the row read below;
  // after No it is the row clicked. Cancel leaves add mode open.
  if (!textAddInfraction.Text().empty()) {
    if (!AskToAddPending()) return;
    AbortAdd();
  }
  if (AddMode()) AbortAdd();
  const int index = listInfraction.ListIndex();
  if (index < 0) return;
  ShowItem(index);
}

// The fields and the flag option show the item typing will change.
void InfractionsPage::ShowItem(int index) {
  const ItemFields fields = FieldsOfItem(list_, index);
  textCode.SetText(fields.code);
  textDemerits.SetText(fields.demerits);
  textInfraction.SetText(fields.text);
  if (index >= 0 && cmdRemove.Visible()) cmdRemove.SetEnabled(true);
  // Showing the item's flag is not an edit.
  const bool guard = editor_.skipClick;
  editor_.skipClick = true;
  (fields.flag == '+' ? optFading : fields.flag == '^' ? optCallHome : optNone).SetValue(true);
  // The former value is put back rather than false, so a caller that had raised the guard still
  // has it.
  editor_.skipClick = guard;
}

void InfractionsPage::ListKey(int& key) {
  const char code = Upper(key);
  key = 0;
  const int index = ItemOfCode(list_, code);
  if (index < 0) {
    editor_.host().Beep();
    return;
  }
  textCode.SetText(std::string(1, code));
  // No guard here: the selection is meant to reach ListClicked, which fills the remaining fields.
  listInfraction.SetListIndex(index);
}

void InfractionsPage::AddClicked() {
  cmdAdd.SetDefault(false);
  // With text already typed, Add does the same as Enter in the add text box.
  if (!textAddInfraction.Text().empty()) {
    AddStep(kEnter);
    return;
  }
  cmdDone.SetVisible(true);
  AddCode();
}

void InfractionsPage::AddCode() {
  const std::optional<char> code = ProposedCode(list_.codes);
  if (!code) {
    ShowNotice(s_, "List is full!");
    cmdDone.SetVisible(false);
    AbortAdd();
    return;
  }
  for (ui::TextBox* add : {&textAddCode, &textAddDemerits, &textAddInfraction}) add->SetVisible(true);
  // An item is added without a choice of flag, so the options stay hidden until WeGotInfractions
  // shows them again.
  for (ui::OptionButton* option : {&optNone, &optCallHome, &optFading}) option->SetVisible(false);
  textAddCode.SetText(std::string(1, *code));
  // The highlighted item's demerits are the first suggestion, and focus goes straight to the text.
  // With an empty box, as after noInfractions, it stops at the demerits.
  textAddDemerits.SetText(textDemerits.Text());
  (textAddDemerits.Text().empty() ? textAddDemerits : textAddInfraction).SetFocus();
}

void InfractionsPage::AddCodeKey(int& key) {
  const char code = Upper(key);
  key = 0;
  // A code the reader takes for a comment line or the built-in code would
  // be written and then lost.
  if (!CodeAccepted(code)) {
    editor_.host().Beep();
    return;
  }
  textAddCode.SetText(std::string(1, code));
  const int existing = ItemOfCode(list_, code);
  if (existing < 0) {
    textAddDemerits.SetFocus();
    return;
  }
  listInfraction.SetListIndex(existing);
  // OK leaves add mode so that the existing item can be edited in its own fields. Cancel starts
  // over with a newly proposed code.
  if (Ask(s_, "Code exists. Change it?", ui::MsgButtons::OKCancel) == ui::MsgResult::OK) {
    AbortAdd();
    return;
  }
  cmdDone.SetVisible(true);
  AddCode();
}

void InfractionsPage::AddDemeritsKey(int& key) {
  if (Digit(key)) {
    textAddDemerits.SetText(std::string(1, static_cast<char>(key)));
  } else {
    editor_.host().Beep();
  }
  // The digit was set above as the whole content, so the key is swallowed and the box holds one
  // character at most.
  key = 0;
  textAddInfraction.SetFocus();
}

void InfractionsPage::AddStep(int key) {
  if (key != kEnter) return;
  if (textAddInfraction.Text().empty()) {
    AbortAdd();
    if (!list_.codes.empty()) WeGotInfractions();
    return;
  }
  if (textAddDemerits.Text().empty()) {
    Tell(s_, "Please enter the number of demerits!");
    textAddDemerits.SetFocus();
    return;
  }
  const char code = textAddCode.Text().empty() ? '\0' : textAddCode.Text().front();
  // Tested again because AddCodeKey leaves an existing code in the box when the user chooses to
  // change that item. Without this a later Enter could add the code twice.
  if (!CodeAccepted(code) || ItemOfCode(list_, code) >= 0) {
    editor_.host().Beep();
    return;
  }
  // The text is copied before the box is emptied; an empty box is what tells the other handlers
  // that no add is pending.
  const std::string text = textAddInfraction.Text();
  textAddInfraction.SetText("");
  const int index = AddCodeItem(list_, code, textAddDemerits.Text().front(), text);
  Fill();
  // The new item is highlighted and shown, so the fields edit it after Done.
  Select(index, true);
  ShowItem(index);
  cmdRemove.SetVisible(true);
  cmdAdd.SetDefault(true);
  // Done still visible means a series is being added, so the next code is proposed at once.
  if (cmdDone.Visible()) AddCode();
}

void InfractionsPage::DoneClicked() {
  if (!AskToAddPending()) return;
  // After No the typed text is dropped here, or the next click in the list would ask about it
  // again.
  textAddInfraction.SetText("");
  cmdDone.SetVisible(false);
  AbortAdd();
  if (!list_.codes.empty()) WeGotInfractions();
}

// Hides the add fields but keeps their text; RemoveClicked tests that text after the call.
void InfractionsPage::AbortAdd() {
  for (ui::TextBox* add : {&textAddCode, &textAddDemerits, &textAddInfraction}) add->SetVisible(false);
  cmdAdd.SetVisible(true);
  cmdAdd.SetDefault(true);
  // The field is hidden while the list is empty, so focus goes there only when it is showing.
  if (textInfraction.Visible()) textInfraction.SetFocus();
}

void InfractionsPage::RemoveClicked() {
  if (AddMode()) {
    AbortAdd();
    cmdDone.SetVisible(false);
    if (!textAddInfraction.Text().empty()) return;
    if (!list_.codes.empty()) WeGotInfractions();
  }
  s_.siteEditor.SiteEditorDirty = true;
  const int index = listInfraction.ListIndex();
  if (index < 0) return;
  RemoveCodeItem(list_, index);
  Fill();
  if (list_.items.empty()) {
    noInfractions();
    return;
  }
  // Highlights the item that moved into the gap, or the last one if the end was removed: taking
  // row 4 out of five items leaves four, and min(4, 3) gives 3. No guard is raised, so ListClicked
  // fills the fields.
  listInfraction.SetListIndex(std::min(index, static_cast<int>(list_.items.size()) - 1));
}

void InfractionsPage::DemeritsKey(int& key) {
  s_.siteEditor.SiteEditorDirty = true;
  const int index = listInfraction.ListIndex();
  if (Digit(key) && index >= 0) {
    SetItemDemerits(list_, index, static_cast<char>(key));
    listInfraction.SetList(index, list_.items[static_cast<std::size_t>(index)]);
    textDemerits.SetText(std::string(1, static_cast<char>(key)));
  }
  // The box changes only through SetText above, which keeps it equal to the single digit stored in
  // the item.
  key = 0;
}

void InfractionsPage::TextReleased() {
  s_.siteEditor.SiteEditorDirty = true;
  const int index = listInfraction.ListIndex();
  if (index < 0) return;
  SetItemText(list_, index, textInfraction.Text());
  listInfraction.SetList(index, list_.items[static_cast<std::size_t>(index)]);
}

void InfractionsPage::FlagChosen(char flag) {
  if (editor_.skipClick) return;
  const int index = listInfraction.ListIndex();
  if (index < 0) {
    // With no item highlighted a fading choice falls back to no flag. The guard makes the nested
    // call, if one comes, return at once.
    if (flag == '+') {
      editor_.skipClick = true;
      optNone.SetValue(true);
      editor_.skipClick = false;
    }
    return;
  }
  SetItemFlag(list_, index, flag);
  listInfraction.SetList(index, list_.items[static_cast<std::size_t>(index)]);
  s_.siteEditor.SiteEditorDirty = true;
}

}  // namespace kvt
