/*
 * Runs the web engine tab: it builds the controls, wires their events to handlers, and passes
 * folder and file work to the functions of WebSettings. Control starts in Load, which shows little
 * more than the activate box; SwitchOn then settles the folder and reveals the rest, and
 * SetPathClicked and Refresh choose the folder and fill it. The handlers share the sharing values
 * in ProgramState, chiefly WebPath and WebEngineOn, with the file functions and the publishing
 * port. Which controls are visible also serves as state, so the order in which handlers show, hide
 * and fill them matters. File errors caught here become messages to the user, and the handler
 * usually stops there.
 */
#include "siteeditor/web/WebEnginePage.h"

#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/ShellCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/PlainFileName.h"
#include "siteeditor/web/WebSettings.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"
#include "state/ports/WebListPage.h"

namespace kvt {
namespace {

constexpr Color kWizardYellow = ui::Rgb(255, 255, 192);
constexpr Color kPromptRed = ui::Rgb(192, 0, 0);
// Already in the stored form: with six double quotes StoredNewsKey returns it unchanged.
constexpr const char* kDefaultNewsKey = "\"classroom\",\"teacher\",\"education\"";
constexpr const char* kNoBrowser = "KVT was not able to launch your web browser.";
// Limit handed to WrappedWebPath: a line of the path label longer than this gets a blank before an
// earlier backslash.
constexpr std::size_t kPathLabelCharacters = 40;

}  // namespace

// The members are references to controls the frames hold, bound in declaration order, so page must
// come before what is added to it and Frame21 before its own children. Controls added to Frame21
// are placed relative to it and appear or vanish with it.
WebEnginePage::WebEnginePage(frmSiteEditor& editor, ProgramState& s)
    : page(editor.FrameWeb),
      chkActivate(page.Add<ui::CheckBox>("chkActivate")),
      chkWebOff(page.Add<ui::CheckBox>("chkWebOff")),
      WebWiz(page.Add<ui::Label>("WebWiz")),
      Frame21(page.Add<ui::Frame>("Frame21")),
      WebDrive(Frame21.Add<ui::DriveListBox>("WebDrive")),
      WebDir(Frame21.Add<ui::DirListBox>("WebDir")),
      WebPathText(Frame21.Add<ui::Label>("WebPathText")),
      cmdSetWebPath(Frame21.Add<ui::CommandButton>("cmdSetWebPath")),
      cmdWebFolder(Frame21.Add<ui::CommandButton>("cmdWebFolder")),
      cmdTutorial(Frame21.Add<ui::CommandButton>("cmdTutorial")),
      cmdRefresh(page.Add<ui::CommandButton>("cmdRefresh")),
      cmdViewWeb(page.Add<ui::CommandButton>("cmdViewWeb")),
      HomePageText(page.Add<ui::TextBox>("HomePageText")),
      cmdHomePageText(page.Add<ui::CommandButton>("cmdHomePageText")),
      cmdDeleteWebText(page.Add<ui::CommandButton>("cmdDeleteWebText")),
      cmdTimeStamp(page.Add<ui::CommandButton>("cmdTimeStamp")),
      cmdDate(page.Add<ui::CommandButton>("cmdDate")),
      TextPrompt(page.Add<ui::Label>("TextPrompt")),
      PubPrompt(page.Add<ui::Label>("PubPrompt")),
      cmdNews(page.Add<ui::CommandButton>("cmdNews")),
      NewsKey(page.Add<ui::TextBox>("NewsKey")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
}

void WebEnginePage::Layout() {
  chkActivate.SetCaption("Activate Web Page Engine now");
  chkActivate.Move(240, 360, 3360, 315);
  chkWebOff.SetCaption("Web Engine off");
  // Same rectangle as chkActivate: the two boxes act as one switch, and the handlers show one
  // while hiding the other.
  chkWebOff.Move(240, 360, 3360, 315);
  WebWiz.SetCaption(
      "Select the Drive and Folder where you want the Web Engine to post the HTML files. Then click \"Set Path Now\"");
  WebWiz.SetWordWrap(true);
  WebWiz.SetBackColor(kWizardYellow);
  WebWiz.Move(240, 780, 4560, 660);
  Frame21.SetCaption("Web Page Directory:");
  Frame21.Move(240, 1500, 4560, 4080);
  WebDrive.SetFileSystem(s_.fs);
  WebDir.SetFileSystem(s_.fs);
  WebDrive.Move(120, 300, 4320, 315);
  WebDir.Move(120, 660, 4320, 1860);
  WebPathText.SetWordWrap(true);
  WebPathText.Move(120, 2580, 4320, 600);
  cmdSetWebPath.SetCaption("Set Path Now");
  cmdSetWebPath.Move(120, 3300, 1380, 375);
  cmdWebFolder.SetCaption("New Folder");
  cmdWebFolder.Move(1560, 3300, 1380, 375);
  cmdTutorial.SetCaption("Tutorial");
  cmdTutorial.Move(3000, 3300, 1380, 375);
  cmdRefresh.SetCaption("Refresh Web");
  cmdRefresh.Move(5040, 360, 1560, 375);
  cmdViewWeb.SetCaption("View Web");
  cmdViewWeb.Move(6720, 360, 1560, 375);
  cmdNews.SetCaption("News Bar");
  cmdNews.Move(8400, 360, 1560, 375);
  HomePageText.SetMultiLine(true);
  HomePageText.SetScrollBars(2);
  HomePageText.Move(5040, 900, 6120, 2400);
  NewsKey.SetText(kDefaultNewsKey);
  // Lies over the top of HomePageText, at the same corner and width; NewsClicked shows and hides
  // it there.
  NewsKey.Move(5040, 900, 6120, 315);
  TextPrompt.SetCaption("The text above is posted on your KVT Home Page");
  TextPrompt.SetWordWrap(true);
  TextPrompt.Move(5040, 3360, 6120, 480);
  PubPrompt.SetCaption("Click: \"Publish Message\" to post this text on your KVT Home Page.");
  PubPrompt.SetWordWrap(true);
  PubPrompt.SetForeColor(kPromptRed);
  // Shares its place with TextPrompt. PubPrompt stands for text not yet posted, TextPrompt for
  // text that is posted.
  PubPrompt.Move(5040, 3360, 6120, 480);
  cmdHomePageText.SetCaption("Publish Message");
  cmdHomePageText.Move(5040, 3960, 1800, 375);
  cmdDeleteWebText.SetCaption("Delete Message");
  cmdDeleteWebText.Move(6960, 3960, 1800, 375);
  cmdTimeStamp.SetCaption("Time Stamp");
  cmdTimeStamp.Move(5040, 4440, 1800, 375);
  cmdDate.SetCaption("Date Stamp");
  cmdDate.Move(6960, 4440, 1800, 375);
  // Everything directly on the page starts hidden; the children of Frame21 need no entry because
  // hiding the frame hides them. A control added to the page later belongs in this list too, or it
  // shows before the engine is switched on.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &chkActivate, &chkWebOff, &WebWiz, &Frame21, &cmdRefresh, &cmdViewWeb, &HomePageText, &cmdHomePageText,
           &cmdDeleteWebText, &cmdTimeStamp, &cmdDate, &TextPrompt, &PubPrompt, &cmdNews, &NewsKey})
    c->SetVisible(false);
  cmdHomePageText.SetEnabled(false);
  cmdDeleteWebText.SetEnabled(false);
}

// Each handler captures this, so the object must stay at its address for as long as the controls
// can raise events.
void WebEnginePage::Wire() {
  chkActivate.OnClick = [this] { ActivateClicked(); };
  chkWebOff.OnClick = [this] { WebOffClicked(); };
  WebDrive.OnChange = [this] { DriveChanged(); };
  WebDir.OnChange = [this] { FolderChanged(); };
  cmdWebFolder.OnClick = [this] { NewFolderClicked(); };
  cmdSetWebPath.OnClick = [this] { SetPathClicked(); };
  cmdRefresh.OnClick = [this] { Refresh(); };
  HomePageText.OnChange = [this] { MessageChanged(); };
  cmdTimeStamp.OnClick = [this] {
    // The clock is read once, so hour, minute and second belong to the same moment even when a
    // minute turns over.
    const DateTime now = s_.clock->Now();
    Stamp(s_.dates.LongTime(now.hour, now.minute, now.second));
  };
  cmdDate.OnClick = [this] { Stamp(s_.dates.ShortDate(s_.clock->Today())); };
  cmdHomePageText.OnClick = [this] { PublishMessage(); };
  cmdDeleteWebText.OnClick = [this] { DeleteMessage(); };
  cmdNews.OnClick = [this] { NewsClicked(); };
  cmdViewWeb.OnClick = [this] { ViewWeb(); };
  cmdTutorial.OnClick = [this] { Tutorial(); };
}

// Prepares the tab each time it is opened. With the engine off only the activate box is offered.
// With it on and htmlpath present, the lists move to the stored folder and the box is checked; a
// folder that cannot be listed only brings a message, so the user can still pick another.
void WebEnginePage::Load() {
  chkActivate.SetVisible(true);
  page.SetVisible(true);
  editor_.SetCaption("KVT Site Data Editor - Web Engine");
  s_.siteEditor.SiteEditorDirty = false;
  if (!s_.core.sharing.WebEngineOn) return;
  try {
    if (HtmlPathThere(s_)) {
      const std::string folder = HtmlPathFolder(s_);
      if (!MoveListsTo(folder))
        Tell(s_, "Unable to locate " + folder + " - Please set a new web directory.");
      cmdRefresh.SetVisible(true);
      chkActivate.SetValue(ui::kChecked);
    }
  } catch (const FileError&) {
    // htmlpath could not be read, so the actions that depend on the web folder are withdrawn.
    // SetPathClicked gives Refresh, View, Publish and Delete back once a path has been stored.
    cmdRefresh.SetEnabled(false);
    cmdViewWeb.SetEnabled(false);
    cmdHomePageText.SetVisible(false);
    cmdDeleteWebText.SetVisible(false);
    cmdNews.SetVisible(false);
  }
}

// Points both lists at folder and returns false, without a message, when it is empty, missing or
// refused by a list. Trailing backslashes go, but never below three characters: "C:\site\" becomes
// "C:\site" while "C:\" keeps the backslash that makes it a root.
bool WebEnginePage::MoveListsTo(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (path.empty() || !s_.fs.FolderExists(path)) return false;
  try {
    // The drive goes first because DriveChanged, its change handler, points the folder list at
    // that drive's current folder; setting path last lets it stand.
    WebDrive.SetDrive(path.substr(0, 2));
    WebDir.SetPath(path);
  } catch (const FileError&) {
    return false;
  }
  return true;
}

void WebEnginePage::ActivateClicked() {
  if (chkActivate.Value() == ui::kChecked) {
    SwitchOn();
  } else {
    HideSettings();
  }
}

// Switches the engine on for this station. The outcome of SwitchWebOn is not needed: with a shared
// folder set, htmlpath names the folder to use whether it was found, restored or newly made, so it
// is read back through HtmlPathFolder. WebEngineOn is set only after both calls succeed.
void WebEnginePage::SwitchOn() {
  SharingValues& sh = s_.core.sharing;
  // Cleared before it is shown, so the box is ready for a fresh click; WebOffClicked ignores an
  // unchecked box.
  chkWebOff.SetValue(ui::kUnchecked);
  chkWebOff.SetVisible(true);
  chkActivate.SetVisible(false);
  WebWiz.SetVisible(true);
  cmdNews.SetVisible(true);
  // Without a shared folder there is nowhere to keep htmlpath, so this ends before any file is
  // touched and WebEngineOn stays as it was.
  if (sh.SharedFolder().empty()) {
    Tell(s_, "Please set your sharing path first. Call " + s_.install.supportPhone + " for assistance.");
    return;
  }
  std::string folder;
  try {
    SwitchWebOn(s_, [this](const std::string& old) {
      return Ask(s_, "An old Web Engine path has been found.\r\nWould you like to try using " + old + " again?",
                 ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Web Engine Wizard") == ui::MsgResult::Yes;
    });
    folder = HtmlPathFolder(s_);
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e));
    return;
  }
  if (!sh.WebPath.empty()) WebPathText.SetCaption(sh.WebPath);
  const bool listed = MoveListsTo(folder);
  sh.WebEngineOn = true;
  if (listed) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRefresh, &cmdDate, &cmdTimeStamp, &cmdHomePageText,
                                                              &cmdDeleteWebText, &cmdViewWeb, &HomePageText})
      c->SetVisible(true);
    if (!sh.WebPath.empty() && s_.fs.FileExists(WebFolder(s_) + kHomePageTextFile)) {
      try {
        HomePageText.SetText(StoredHomePageText(s_));
        // Set after SetText on purpose: MessageChanged, the box's change handler, marks the text
        // as unposted, and text just loaded from the file is already posted.
        PubPrompt.SetVisible(false);
        TextPrompt.SetVisible(true);
        cmdHomePageText.SetEnabled(false);
      } catch (const FileError& e) {
        TellFailure(FileErrorMessage(s_, e));
      }
    }
  }
  // Shown even when the folder could not be listed, since this frame is where another one is
  // chosen.
  Frame21.SetVisible(true);
}

// Changes only what is visible: WebEngineOn, WebPath and the files stay as they are. Really
// switching off is the work of WebOffClicked.
void WebEnginePage::HideSettings() {
  Frame21.SetVisible(false);
  WebWiz.SetVisible(false);
  chkWebOff.SetVisible(false);
  cmdNews.SetVisible(false);
  chkActivate.SetVisible(true);
}

void WebEnginePage::WebOffClicked() {
  if (chkWebOff.Value() != ui::kChecked) return;
  Frame21.SetVisible(false);
  chkActivate.SetValue(ui::kUnchecked);
  chkActivate.SetVisible(true);
  chkWebOff.SetVisible(false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRefresh, &cmdDate, &cmdTimeStamp, &cmdHomePageText,
                                                            &cmdDeleteWebText, &cmdViewWeb, &HomePageText,
                                                            &TextPrompt, &PubPrompt})
    c->SetVisible(false);
  try {
    // Clears this station's WebPath and WebEngineOn before it touches a file, so after a failure
    // this station is off while htmlpath may still stand for the others, as the message says.
    SwitchWebOff(s_);
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e) + "\r\n\r\nThe web engine stays on for the other stations.");
  }
}

void WebEnginePage::DriveChanged() {
  const std::string drive = WebDrive.Drive();
  try {
    // Opens the drive at its current folder; an empty drive name falls back to 'c' so that
    // drive[0] is not read from an empty string.
    WebDir.SetPath(s_.fs.CurDir(drive.empty() ? 'c' : drive[0]));
  } catch (const FileError&) {
    Tell(s_, "Error reading drive: " + drive);
    try {
      // The folder list still shows the last readable folder, so the drive list is put back to
      // match it: "C:\site" gives "C:".
      WebDrive.SetDrive(WebDir.Path().substr(0, 2));
    } catch (const FileError&) {
      // The folder list's own drive is always in the table.
    }
  }
}

// An Images or Bulletins folder can be looked into, but neither chosen as the web folder nor given
// new folders, so both buttons go grey there.
void WebEnginePage::FolderChanged() {
  const bool choosable = !IsWebSubfolder(WebDir.Path());
  cmdSetWebPath.SetEnabled(choosable);
  cmdWebFolder.SetEnabled(choosable);
  WebPathText.SetCaption(WrappedWebPath(WebDir.Path(), kPathLabelCharacters));
}

void WebEnginePage::NewFolderClicked() {
  const std::optional<std::string> name = AskText(s_, "Directory Name:");
  if (!name || name->empty()) return;
  // A typed name makes one folder inside the one shown, never a path.
  if (!IsPlainFileName(*name)) {
    Tell(s_, *name + " cannot be a folder name: leave out \\ / : * ? \" < > |.", ui::MsgIcon::Exclamation);
    return;
  }
  std::string folder = WebDir.Path();
  // A root such as "C:\" already ends in a backslash; "C:\site" needs one before the name.
  if (!folder.ends_with("\\")) folder += "\\";
  folder += *name;
  try {
    MakeFolderUnlessThere(s_.fs, folder);
    WebDir.SetPath(folder);
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e));
  }
}

// Asks before a first set-up replaces anything. The list comes from WebEngineFilesIn, so it names
// pages the engine writes and files that share a seed file's name. With none of these in the
// folder there is nothing to ask and the answer is yes.
bool WebEnginePage::FirstSetUpAgreed(const std::string& folder) {
  const std::vector<std::string> replaced = WebEngineFilesIn(s_, folder);
  if (replaced.empty()) return true;
  std::string list;
  for (const std::string& name : replaced) list += "\r\n    " + name;
  return Ask(s_,
             "The web engine will replace these files of " + folder + ":" + list +
                 "\r\n\r\nEvery other file of the folder stays. Use this folder?",
             ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Web Engine Wizard") == ui::MsgResult::Yes;
}

void WebEnginePage::SetPathClicked() {
  const std::string folder = WebDir.Path();
  // index.txt marks a folder that was filled before. This is looked up before Refresh can copy the
  // seed files in, because the answer decides both the question to the user and whether a first
  // fill is needed.
  const bool seeded = s_.fs.FileExists((folder.ends_with("\\") ? folder : folder + "\\") + "index.txt");
  if (!seeded && !FirstSetUpAgreed(folder)) return;
  try {
    SetWebPath(s_, folder);
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e));
    return;
  }
  cmdRefresh.SetEnabled(true);
  cmdViewWeb.SetEnabled(true);
  cmdDeleteWebText.SetVisible(true);
  cmdHomePageText.SetVisible(true);
  if (!seeded) Refresh();
  Tell(s_, "Web Engine path has been set to: " + folder);
}

// Refills the web folder and publishes again. Text in the message box is published first, then the
// folder is refreshed, then the publishing port writes the pages. After a software update it stops
// once the folder is refreshed.
void WebEnginePage::Refresh() {
  SharingValues& sh = s_.core.sharing;
  // Load sets a different caption, so this holds only when the editor's caption has been changed
  // to the update text since.
  const bool updated = editor_.Caption() == kSoftwareUpdatedCaption;
  if (!s_.fs.FolderExists(WebSeedFolder(s_))) {
    Tell(s_, "Please click 'Update Software', follow the directions and then try again.");
    editor_.Unload();
    return;
  }
  // Two characters or fewer, such as "C:", name no folder. The path is emptied so that later
  // checks for an empty WebPath see it as unset.
  if (sh.WebPath.size() <= 2) {
    sh.WebPath.clear();
    return;
  }
  if (!HomePageText.Text().empty()) PublishMessage();
  try {
    // After a software update the school's templates stay as they are
    // until the user takes the new ones when the editor next opens.
    RefreshWebFolder(s_, updated, !updated);
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e));
    return;
  }
  Tell(s_, "Your Web Page Engine is activated.");
  if (updated) return;
  Tell(s_, "Writing Web Pages to: " + sh.WebPath);
  RunStep(s_, s_.ports.sharing.publishWeb);
  // RefreshWebFolder sets WebPagesWritten to false, so a true value here comes from the publishing
  // step just run and not from an earlier one.
  Tell(s_, s_.core.WebPagesWritten ? "Web pages were successfully written"
                                   : "We were not able to publish your web pages.");
}

// Any change to the message makes it unposted: the prompts swap, and Publish and Delete become
// usable.
void WebEnginePage::MessageChanged() {
  TextPrompt.SetVisible(false);
  PubPrompt.SetVisible(true);
  cmdDeleteWebText.SetEnabled(true);
  cmdHomePageText.SetEnabled(true);
}

// Replaces the selection, or inserts at the caret when nothing is selected, leaving the rest of
// the message alone.
void WebEnginePage::Stamp(const std::string& text) { HomePageText.SetSelText(text + " - "); }

void WebEnginePage::RenderHomePage(const std::string& name) {
  RunStep(s_, s_.ports.sharing.renderListPage, name, WebListPage{});
}

// Stores the message, then has the home page rendered, in that order so the file is current when
// rendering starts. An empty box removes the stored file and ends without rendering. Refresh calls
// this too, for a box that holds text.
void WebEnginePage::PublishMessage() {
  const std::string text = HomePageText.Text();
  try {
    if (text.empty()) {
      StoreHomePageText(s_, "");
      return;
    }
    PubPrompt.SetVisible(false);
    StoreHomePageText(s_, text);
  } catch (const FileError& e) {
    WriteMasterLogDated(s_, HomePageTextLogLine(s_.core.sharing.WebPath, e.Number()));
    TellFailure(FileErrorMessage(s_, e) + "\r\n\r\nYour message was not posted on your KVT Home Page.");
    // Nothing was posted, so the prompt hidden before the attempt comes back and the text stays in
    // the box for another try.
    PubPrompt.SetVisible(true);
    return;
  }
  RenderHomePage("kvtindex");
  TextPrompt.SetVisible(true);
}

// Removes the stored message and renders the home page again, but only when there was a file to
// remove. A file error leaves the box untouched, so the text is not lost from view.
void WebEnginePage::DeleteMessage() {
  try {
    if (s_.fs.FileExists(WebFolder(s_) + kHomePageTextFile)) {
      StoreHomePageText(s_, "");
      RenderHomePage("Index");
    }
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e));
    return;
  }
  HomePageText.SetText("");
  // After SetText(""), whose change handler would show PubPrompt and enable Delete again.
  PubPrompt.SetVisible(false);
  TextPrompt.SetVisible(true);
  cmdDeleteWebText.SetEnabled(false);
}

// One button with two uses, told apart by whether NewsKey is visible. The first click hides the
// message buttons and opens the box with the stored words; the second checks the words, closes the
// box, stores them and publishes. Words with an unpaired quote keep the box open for correction.
void WebEnginePage::NewsClicked() {
  ui::Control* const messageButtons[] = {&cmdDate, &cmdTimeStamp, &cmdHomePageText, &cmdDeleteWebText};
  if (!NewsKey.Visible()) {
    for (ui::Control* c : messageButtons) c->SetVisible(false);
    const std::string file = WebFolder(s_) + kNewsKeyFile;
    try {
      if (!s_.core.sharing.WebPath.empty() && s_.fs.FileExists(file)) {
        const std::vector<std::string> lines = ReadLines(s_.fs, file);
        // Only the first line holds the words. Without a file the box keeps what it had, at first
        // the default words.
        NewsKey.SetText(lines.empty() ? "" : lines[0]);
      }
    } catch (const FileError& e) {
      TellFailure(FileErrorMessage(s_, e));
    }
    NewsKey.SetVisible(true);
    cmdNews.SetCaption("Set News Bar");
    TextPrompt.SetCaption("Items below are search words for you News Side Bar");
    TextPrompt.SetVisible(true);
    return;
  }
  const std::optional<std::string> stored = StoredNewsKey(NewsKey.Text());
  if (!stored) {
    Tell(s_, "Make sure your search key has quotes and commas");
    return;
  }
  NewsKey.SetText(*stored);
  TextPrompt.SetCaption("Text above is posted on your KVT Home Page");
  for (ui::Control* c : messageButtons) c->SetVisible(true);
  NewsKey.SetVisible(false);
  cmdNews.SetCaption("News Bar");
  try {
    StoreNewsKey(s_, *stored);
  } catch (const FileError& e) {
    TellFailure(FileErrorMessage(s_, e) + "\r\n\r\nThe news bar words were not saved.");
    // Leaves before publishing, so pages are not written again for words that were not stored.
    return;
  }
  // An empty entry has removed NewsKey.txt; the pages are not published again for that.
  if (!stored->empty()) RunStep(s_, s_.ports.sharing.publishWeb);
}

void WebEnginePage::ViewWeb() {
  SharingValues& sh = s_.core.sharing;
  if (sh.WebPath.empty()) {
    Tell(s_, kNoBrowser);
    return;
  }
  // Puts the trailing backslash on the shared value itself, so the file name can be appended
  // directly.
  sh.WebPath = WebFolder(s_);
  Tell(s_, "We will attempt to open your web browser");
  const std::string index = sh.WebPath + "index.htm";
  bool opened = false;
  try {
    // Only a page that is there, inside the web folder, goes to the opener.
    if (s_.fs.FileExists(index) && !s_.fs.IsLink(index))
      opened = OpenDocument(s_, FileUrl(s_.fs.Resolve(index).string()));
  } catch (const FileError&) {
    // A file error counts as not opened and ends in the same message.
    opened = false;
  }
  if (!opened) Tell(s_, kNoBrowser);
}

void WebEnginePage::Tutorial() {
  std::string site = s_.install.makerWebAddress;
  while (!site.empty() && site.back() == '/') site.pop_back();
  if (!OpenDocument(s_, site + "/data/wet/")) Tell(s_, kNoBrowser);
}

void WebEnginePage::TellFailure(const std::string& what) {
  Tell(s_, what, ui::MsgIcon::Exclamation, "Web Engine Settings");
}

}  // namespace kvt
