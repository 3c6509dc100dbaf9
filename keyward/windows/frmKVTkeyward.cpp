/*
 * Lets the administrator edit the shared user table through a working copy. Loading the window
 * finds the data folder, asks for the access key, opens the signing key and reads the table into
 * k_.rows, with one tab for each row. The controls' events change edit_, which StoreTab or AddUser
 * carries into k_.rows, and Done hands the rows to SaveSharedTable. The tab strip, selectedTab_
 * and k_.rows must stay in step, because a tab's number is how its row is found. showing_ is
 * raised while code sets the controls, so that their handlers do not take it for the user's edits.
 */
#include "keyward/windows/frmKVTkeyward.h"

#include <string>

#include "core/services/NativeFolder.h"
#include "keyward/KeywardProgram.h"
#include "keyward/KeywardSession.h"
#include "keyward/KeywardStart.h"
#include "keyward/SharedTable.h"
#include "keyward/SigningKey.h"
#include "keyward/TableSigning.h"
#include "keyward/windows/frmKeywardAccessKey.h"
#include "platform/fs/FileError.h"
#include "platform/shell/EndProgram.h"
#include "state/CompanionState.h"

namespace kvt {
namespace {

constexpr const char* kDoneTitle = "KVT Networking Administrator";
constexpr const char* kWindowTitle = "KVT Networking Administration";
constexpr const char* kNewUserTab = "New User";
constexpr const char* kNewUserHint = "Add a new user here or click on a user's tab to edit his or her settings.";

std::string OneTimePasswordText(const std::string& userId, const std::string& password) {
  return "The one-time password of " + userId + " is:\r\n\r\n" + password + "\r\n\r\n" +
         "Give it to " + userId + " in person; it is shown only now. It takes effect when you click Done and " +
         "save, and at the first log-on " + userId + " chooses a password of his or her own.";
}

}  // namespace

frmKVTkeyward::frmKVTkeyward(ui::Host& host, KeywardSession& session) : Form(host, kName), k_(session) {
  SetCaption(kWindowTitle);
  SetBackColor(ui::FromBgr(0x00C0C0C0));
  Move(0, 0, 7290, 5280);
  TabStrip.Move(120, 120, 6975, 4095);
  Label2.Move(360, 600, 6495, 435);
  Label2.SetWordWrap(true);
  for (ui::Label* label : {&Label1, &Label2, &Label3}) label->SetBackStyle(0);
  Label1.Move(360, 1260, 900, 300);
  Label1.SetCaption("User ID:");
  UserID.Move(1320, 1170, 2655, 420);
  UserID.SetFontSize(12);
  Frame2.Move(360, 1860, 2895, 1815);
  Frame2.SetCaption("User Status");
  const struct {
    ui::OptionButton& option;
    const char* caption;
    UserStatus status;
  } statuses[] = {{Option1, "Publisher", UserStatus::Publisher},
                  {Option2, "Editor", UserStatus::Editor},
                  {Option3, "Contributor", UserStatus::Contributor},
                  {Option4, "Subscriber", UserStatus::Subscriber}};
  int top = 300;
  for (const auto& st : statuses) {
    st.option.Move(240, top, 2415, 315);
    st.option.SetCaption(st.caption);
    // A copy, because st refers into an array that is gone when the constructor returns, while the
    // handler runs long after.
    const UserStatus status = st.status;
    st.option.OnClick = [this, status] {
      if (showing_) return;
      ChooseStatus(edit_, status);
      ShowPasswordState();
    };
    top += 360;
  }
  // Agrees with the default status of an empty TabEdit; whatever this leaves in edit_ is replaced
  // when Start reaches ShowTab(1).
  Option4.SetValue(true);
  Frame3.Move(3480, 1860, 2655, 1095);
  Frame3.SetCaption("Password");
  Option5.Move(240, 300, 2175, 315);
  Option5.SetCaption("is set");
  Option5.SetEnabled(false);
  Option6.Move(240, 660, 2175, 315);
  Option6.SetCaption("is not set");
  Option6.SetValue(true);
  CmdOK.Move(4200, 1170, 1215, 420);
  CmdOK.SetCaption("OK");
  // Same place as CmdOK: ShowTab makes one of the two visible, depending on the tab.
  CmdAddUser.Move(4200, 1170, 1215, 420);
  CmdAddUser.SetCaption("Add User");
  Command1.Move(3480, 3180, 1575, 420);
  Command1.SetCaption("Remove User");
  Command1.SetEnabled(false);
  CmdCancel.Move(4440, 4380, 1215, 420);
  CmdCancel.SetCaption("Cancel");
  CmdCancel.SetCancel(true);
  CmdDone.Move(5880, 4380, 1215, 420);
  CmdDone.SetCaption("Done");
  Label3.Move(120, 4440, 4200, 300);
  Label3.SetCaption("Sharing Path = ");

  OnLoad = [this] { Start(); };
  TabStrip.OnClick = [this] { TabClicked(); };
  // The tab's caption follows the typing at once, but the row keeps its old ID until the tab is
  // stored. Tab 1 keeps its fixed caption.
  UserID.OnChange = [this] {
    if (showing_) return;
    TypeUserId(edit_, UserID.Text());
    ShowPasswordState();
    if (selectedTab_ != 1) TabStrip.SetTabCaption(selectedTab_, UserID.Text());
  };
  Option6.OnClick = [this] {
    // This option is a state while it reads "is not set" and a command while it reads "clear
    // password", so the caption decides whether a click counts. ShowPasswordState sets that
    // caption from edit_.passwordSet.
    if (showing_ || Option6.Caption() != "clear password") return;
    ClearPassword(edit_);
    ShowPasswordState();
  };
  CmdOK.OnClick = [this] { StoreSelectedTab(); };
  CmdAddUser.OnClick = [this] { PressAddUser(); };
  Command1.OnClick = [this] { RemoveSelected(); };
  CmdCancel.OnClick = [] { EndProgram("Cancel", 0); };
  CmdDone.OnClick = [this] { Done(); };
}

void frmKVTkeyward::Start() {
  Move((ScreenWidth() - Width()) / 2, (ScreenHeight() - Height()) / 2);
  selectedTab_ = 1;
  CompanionState& s = k_.s;
  try {
    k_.dataFolder = PointedDataFolder(s.fs, s.BasePath());
    // Must come before the key window, which looks up MultiDir.txt by its bare name in the current
    // folder and may move the current folder again.
    s.fs.ChDir(k_.dataFolder);
  } catch (const FileError&) {
    EndNotInstalled(host());
  }
  auto& key = s.forms->Get<frmKeywardAccessKey>();
  key.ShowModal();
  if (!key.Granted()) EndProgram("Cancel", 0);
  try {
    if (!s.fs.FileExists("sharing.txt")) {
      const std::string where = FolderOnThisComputer(s.fs, k_.dataFolder + "\\sharing.txt");
      ui::MsgBox(host(), SharingMissingText(k_.dataFolder, where), ui::MsgButtons::OK, ui::MsgIcon::Exclamation,
                 SharingMissingTitle(k_.dataFolder));
      EndProgram("no sharing.txt", 0);
    }
    // OpenTableSigningKey builds its places from this folder and uses the access key the key
    // window left in k_, so both must be set before it is called.
    k_.sharedFolder = ReadKeyWindowFacts(s.fs, s.install.fullNetworkingMark).sharedFolder.value_or("");
    Label3.SetCaption("Sharing Path = " + k_.sharedFolder);
    OpenTableSigningKey();
    const SharedTableRead read = ReadSharedTable(k_.Table());
    k_.rows = RowsAsRead(read.users);
    if (const std::string notice = SealNotice(read.users, read.seal); !notice.empty()) {
      ui::MsgBox(host(), notice, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, kWindowTitle);
    }
  } catch (const FileError&) {
    EndNotInstalled(host());
  }
  // Tabs are added in the order of the rows, after the New User tab: three rows give tabs 1 to 4,
  // with rows[0] on tab 2.
  showing_ = true;
  TabStrip.ClearTabs();
  TabStrip.AddTab(kNewUserTab);
  for (const TableRow& row : k_.rows.rows) TabStrip.AddTab(row.line.userId);
  showing_ = false;
  ShowTab(1);
}

void frmKVTkeyward::OpenTableSigningKey() {
  CompanionState& s = k_.s;
  const SigningKeyPlaces places{s.fs, k_.sharedFolder, s.BasePath() + kTableKeyFile, k_.keySealCost};
  SigningKey key;
  // Two ways out without a key: a failed write ends the program with code 1, a declined key pair
  // with code 0. The dereference at the end relies on EndProgram not returning.
  try {
    key = OpenSigningKey(places, k_.accessKey, [this](const std::string& question) {
      return ui::MsgBox(host(), question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, kWindowTitle) ==
             ui::MsgResult::Yes;
    });
  } catch (const FileError& e) {
    ui::MsgBox(host(),
               "The key that signs the user table could not be written (" + std::string(e.what()) +
                   "). Nothing was changed in the user table; start the program again to try once more.",
               ui::MsgButtons::OK, ui::MsgIcon::Critical, kWindowTitle);
    EndProgram("signing key not written", 1);
  }
  if (!key.notice.empty()) ui::MsgBox(host(), key.notice, ui::MsgButtons::OK, ui::MsgIcon::Information, kWindowTitle);
  if (!key.secretKey) EndProgram("no signing key", 0);
  k_.signingKey = *key.secretKey;
}

// When this runs the strip already shows the new tab while selectedTab_ still names the one being
// left. Leaving the New User tab adds nobody: its entries are dropped when ShowTab replaces edit_,
// and it takes Add User or Done to add them.
void frmKVTkeyward::TabClicked() {
  if (showing_) return;
  const int chosen = TabStrip.SelectedIndex();
  if (chosen == selectedTab_) return;
  // Leaving a user's tab stores it; a refused ID keeps that tab open.
  if (selectedTab_ != 1 && !StoreSelectedTab()) {
    // The strip has already moved, so it is put back; the flag keeps that from coming in here
    // again as a click.
    showing_ = true;
    TabStrip.SelectTab(selectedTab_);
    showing_ = false;
    return;
  }
  ShowTab(chosen);
}

// Replaces edit_ with the tab's stored state and fills the controls from it, so an edit not yet
// stored is lost. It does not move the strip's selection; callers see to that.
void frmKVTkeyward::ShowTab(int tab) {
  showing_ = true;
  selectedTab_ = tab;
  edit_ = OpenTab(k_.rows, tab);
  UserID.SetText(edit_.userId);
  const bool newUser = tab == 1;
  CmdAddUser.SetVisible(newUser);
  CmdOK.SetVisible(!newUser);
  Command1.SetEnabled(!newUser);
  Label2.SetCaption(newUser ? std::string(kNewUserHint)
                            : "Edit " + edit_.userId + "'s settings here or click on another user's tab.");
  ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
  // The array must keep the order of UserStatus, whose value is the index: Contributor is 2 and
  // selects Option3.
  options[static_cast<int>(edit_.status)]->SetValue(true);
  showing_ = false;
  ShowPasswordState();
}

void frmKVTkeyward::ShowPasswordState() {
  // The flag is put back as it was found, not simply lowered, so a caller that has raised it keeps
  // it raised.
  const bool before = showing_;
  showing_ = true;
  Option5.SetEnabled(edit_.passwordSet);
  Option6.SetCaption(edit_.passwordSet ? "clear password" : "is not set");
  if (edit_.passwordSet) {
    Option5.SetValue(true);
  } else {
    Option6.SetValue(true);
  }
  showing_ = before;
}

// False means refused and nothing else. A result of Nothing, as for a blank ID, counts as true, so
// it holds up neither a change of tab nor Done.
bool frmKVTkeyward::Told(const TabResult& result) {
  if (result.kind == TabResult::Kind::Refused) {
    ui::MsgBox(host(), result.refusal, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, kWindowTitle);
    return false;
  }
  if (result.oneTimePassword) {
    ui::MsgBox(host(), OneTimePasswordText(result.userId, *result.oneTimePassword), ui::MsgButtons::OK,
               ui::MsgIcon::Information, kWindowTitle);
  }
  return true;
}

// On a refusal edit_ and the caption stay as typed, for the user to correct. After a store edit_
// is opened afresh, so that leaving the tab after OK does not store the same change a second time.
bool frmKVTkeyward::StoreSelectedTab() {
  const TabResult result = StoreTab(k_.rows, selectedTab_, edit_, k_.passwords);
  if (!Told(result)) return false;
  if (result.kind == TabResult::Kind::Stored) {
    TabStrip.SetTabCaption(selectedTab_, result.userId);
    // What is stored now is the tab as opened.
    edit_ = OpenTab(k_.rows, selectedTab_);
  }
  return true;
}

bool frmKVTkeyward::PressAddUser() {
  const TabResult result = AddUser(k_.rows, edit_, k_.passwords);
  if (!Told(result)) return false;
  if (result.kind == TabResult::Kind::Stored) {
    showing_ = true;
    // The new tab goes to the end of the strip, which relies on AddUser putting the new row at the
    // end of the rows.
    TabStrip.AddTab(result.userId);
    TabStrip.SelectTab(1);
    showing_ = false;
    ShowTab(1);
  }
  return true;
}

// Row and tab go together, and the later ones move down by one: removing tab 3 drops rows[1], and
// the old tab 4 becomes tab 3. Edits pending on the removed tab are dropped, not stored.
void frmKVTkeyward::RemoveSelected() {
  if (selectedTab_ == 1) return;
  const int gone = selectedTab_;
  RemoveUser(k_.rows, gone);
  // Without the flag the change of selection could reach TabClicked while selectedTab_ still holds
  // the removed number, and edit_ would be stored onto the row that moved into its place.
  showing_ = true;
  TabStrip.RemoveTab(gone);
  TabStrip.SelectTab(1);
  showing_ = false;
  ShowTab(1);
}

void frmKVTkeyward::Done() {
  // Any answer but Yes ends the program and drops the working copy; it does not lead back to the
  // window.
  if (ui::MsgBox(host(), "Save this data now?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, kDoneTitle) !=
      ui::MsgResult::Yes) {
    EndProgram("Done without saving", 0);
  }
  // The open tab may hold an edit not yet stored, so it is taken first; on the New User tab that
  // adds the user typed there. A refusal leads back to the window before anything is written.
  const bool taken = selectedTab_ == 1 ? PressAddUser() : StoreSelectedTab();
  if (!taken) return;
  MergedTable merged;
  try {
    merged = SaveSharedTable(k_.Table(), k_.rows);
  } catch (const FileError& e) {
    ui::MsgBox(host(),
               "The user table could not be written (" + std::string(e.what()) +
                   "). Nothing was saved; the table stays as it was. Click Done to try again.",
               ui::MsgButtons::OK, ui::MsgIcon::Critical, kDoneTitle);
    // The rows are kept for another try. A user added just above is already among them and the New
    // User tab is empty again, so a second Done does not add that user twice.
    return;
  }
  if (!merged.notes.empty()) {
    std::string text = "The user table was saved. Other computers changed it meanwhile:";
    for (const std::string& note : merged.notes) text += "\r\n\r\n" + note;
    ui::MsgBox(host(), text, ui::MsgButtons::OK, ui::MsgIcon::Information, kDoneTitle);
  }
  // The end of the program ends no action that could tell it.
  TellUnconfirmedSaves(k_.s, kKeywardBoxTitle);
  EndProgram("Done", 0);
}

}  // namespace kvt
