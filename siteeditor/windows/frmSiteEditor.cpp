/*
 * Builds the site data editor window and moves the user between its pages. The constructor lays
 * out the controls, wires the events and fills a table of load, save and print functions indexed
 * by tab, so the tab and button handlers need not know which page they serve. A tab click settles
 * unsaved changes, hides the frames and runs the new page's loader. SiteEditorDirty and CurrentTab
 * in the shared program state tie the steps together: CurrentTab must still name the page being
 * left when checkOut runs. A guard object holds the main window's timers from load to unload.
 */
#include "siteeditor/windows/frmSiteEditor.h"

#include <memory>

#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/PrintJob.h"
#include "core/services/ShellCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/StaffFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/UiError.h"
#include "siteeditor/SiteEditorWeb.h"
#include "siteeditor/additionals/AdditionalsPage.h"
#include "siteeditor/directs/DirectPrint.h"
#include "siteeditor/directs/DirectsPage.h"
#include "siteeditor/infractions/InfractionPrint.h"
#include "siteeditor/infractions/InfractionsPage.h"
#include "siteeditor/options1/Options1Page.h"
#include "siteeditor/options1/Options1Print.h"
#include "siteeditor/options2/Options2Page.h"
#include "siteeditor/options2/Options2Print.h"
#include "siteeditor/options3/Options3Page.h"
#include "siteeditor/options4/Options4Page.h"
#include "siteeditor/options4/Options4Print.h"
#include "siteeditor/stages/StagesPage.h"
#include "siteeditor/stages/StagesPrint.h"
#include "siteeditor/staff/StaffCodesPage.h"
#include "siteeditor/staff/StaffCodes.h"
#include "siteeditor/staff/StaffPrint.h"
#include "siteeditor/web/WebEnginePage.h"
#include "siteeditor/web/WebPrint.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kPageFrames = 9;
// As wide as an 800-pixel screen: the tabs that do not fit scroll.
constexpr int kPageLeft = 240, kPageTop = 600, kPageWidth = 11400, kPageHeight = 5700;

struct TopicList {
  const char* caption;
  const char* topics;
};

constexpr TopicList kTopicLists[] = {
    {"Options #1:",
     "*Demerits for QX        *Call Home Settings *Short Rollover Window *Non-Progressives *Attendance Lists  "
     "*Improved QX Option  *Person in Charge *Verification Code  *Print Task Economy"},
    {"Options #2", "*Date to Be Served Opt *Minor Infraction Trigger *Fading             *Message on Slips"},
    {"Options #3",
     "*Grade Span     *Signature Requests *Show Total Demerits *Show Demerits   *Include Minors on Slips *Auto Fresh "
     "Start *Always Include Comments"},
    {"Options #4", "*School Name     *Networking         *Photo Linking Tools *Grades on Short Window"},
};

}  // namespace

// Layout goes first because it adds the elements of the frame array; the page objects are then
// built over a window whose frames exist.
frmSiteEditor::frmSiteEditor(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  Wire();
  ConnectPages();
}

// The program ending takes its windows down without unloading them: the
// main window's timers are gone by then.
frmSiteEditor::~frmSiteEditor() {
  if (timersStopped_) timersStopped_->Dismiss();
}

void frmSiteEditor::Layout() {
  SetCaption("KVT Site Data Editor - Information");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 12000, 7320);
  tabSiteData.Move(120, 120, 11640, 6000);
  for (const SiteEditorTab& tab : SiteEditorTabs()) tabSiteData.AddTab(tab.caption);
  Frame15.Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
  InfoLine1.SetCaption("This editor allows you to tune KVT to meet the needs of your school. ");
  InfoLine2.SetCaption("Click above to edit infractions,consequences, administrative assignments or staff codes.");
  InfoLine3.SetCaption("Below are lists of topics found under the Option Tabs:");
  InfoLine4.SetCaption("If you have Microsoft Word, you may optain additional help by clicking 'Operator's Guide' below.");
  int top = 240;
  // The tops come out as 240, 600 and 960, so the third line ends at 1245, above the topic boxes
  // that start at 1440.
  for (ui::Label* line : {&InfoLine1, &InfoLine2, &InfoLine3}) {
    line->Move(240, top, 9360, 285);
    top += 360;
  }
  for (int k = 0; k < 4; ++k) {
    ui::Frame& list = Topics.Add(k);
    list.SetCaption(kTopicLists[k].caption);
    // Column by k % 2, row by k / 2: box 3 stands at left 5760, top 3240 and ends at 4920, clear
    // of InfoLine4 at 5160.
    list.Move(240 + (k % 2) * 5520, 1440 + (k / 2) * 1800, 5400, 1680);
    ui::Label& topics = list.Add<ui::Label>("TopicText" + std::to_string(k));
    topics.SetWordWrap(true);
    topics.SetCaption(kTopicLists[k].topics);
    topics.Move(120, 300, 5160, 1260);
  }
  InfoLine4.Move(240, 5160, 9360, 285);
  for (int k = 0; k < kPageFrames; ++k) {
    ui::Frame& page = frame.Add(k);
    // The page frames share one rectangle with Frame15 and FrameWeb, so they would cover one
    // another if two were visible; HideFrames runs before another is shown.
    page.Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    page.SetVisible(false);
  }
  FrameWeb.SetCaption("Web Engine Settings");
  FrameWeb.Move(kPageLeft, kPageTop, kPageWidth, kPageHeight);
  FrameWeb.SetVisible(false);
  GuideNote.SetCaption("Please wait. It may take a few minutes to load this guide");
  GuideNote.Move(120, 6240, 5400, 285);
  GuideNote.SetVisible(false);
  cmdGuide.SetCaption("Operator's Guide");
  cmdGuide.Move(120, 6480, 2400, 375);
  cmdPrintForm.SetCaption("&Print");
  cmdPrintForm.Move(7200, 6480, 1380, 375);
  cmdPrintForm.SetVisible(false);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(8760, 6480, 1380, 375);
  Command1.SetCaption("Close");
  Command1.Move(10320, 6480, 1380, 375);
}

void frmSiteEditor::ConnectPages() {
  // One InfractionsPage serves two tabs. The loader tells it which list to show; the saver passes
  // no kind and relies on the page knowing what it loaded.
  infractions_ = std::make_unique<InfractionsPage>(*this, s_);
  for (const int tab : {kInfractionsTab, kMinorsTab}) {
    const CodeListKind kind = tab == kMinorsTab ? CodeListKind::Minors : CodeListKind::Infractions;
    Page& page = pages[static_cast<std::size_t>(tab)];
    // kind is captured by value because the loop's variable is gone by the time the tab is
    // clicked.
    page.load = [this, kind] { infractions_->Load(kind); };
    page.save = [this] { infractions_->Save(); };
    // What is printed is what was saved.
    page.print = [kind](ProgramState& s, Printer& p) {
      PrintInfractions(s, p, LoadCodeList(s.core.site, kind).items);
    };
  }
  additionals_ = std::make_unique<AdditionalsPage>(*this, s_);
  Page& special = pages[kSpecialConsequencesTab];
  special.load = [this] { additionals_->Load(); };
  special.save = [this] { additionals_->Save(); };
  special.print = PrintSpecialConsequences;
  directs_ = std::make_unique<DirectsPage>(*this, s_);
  Page& directs = pages[kDirectsTab];
  directs.load = [this] { directs_->Load(); };
  directs.save = [this] { directs_->Save(); };
  // Reads the list again from the site data, so edits not yet saved do not reach the paper.
  directs.print = [](ProgramState& s, Printer& p) { PrintDirectAdminAssign(s, p, LoadDirectList(s.core.site).items); };
  stages_ = std::make_unique<StagesPage>(*this, s_);
  Page& stages = pages[kConsequencesTab];
  stages.load = [this] { stages_->Load(); };
  stages.save = [this] { stages_->Save(); };
  // The boxes as they stand on the page.
  stages.print = [this](ProgramState& s, Printer& p) { PrintConsequenceList(s, p, stages_->Rows()); };
  options1_ = std::make_unique<Options1Page>(*this, s_);
  Page& options1 = pages[kOptions1Tab];
  options1.load = [this] { options1_->Load(); };
  options1.save = [this] { options1_->Save(); };
  // Takes the fields from the page object, whereas Options #2 below prints what the program state
  // holds.
  options1.print = [this](ProgramState& s, Printer& p) { PrintOptions1(s, p, options1_->Fields()); };
  options2_ = std::make_unique<Options2Page>(*this, s_);
  Page& options2 = pages[kOptions2Tab];
  options2.load = [this] { options2_->Load(); };
  options2.save = [this] { options2_->Save(); };
  options2.print = [](ProgramState& s, Printer& p) { PrintOptions2(s, p, Options2InForce(s)); };
  options3_ = std::make_unique<Options3Page>(*this, s_);
  Page& options3 = pages[kOptions3Tab];
  options3.load = [this] { options3_->Load(); };
  options3.save = [this] { options3_->Save(); };
  options3.print = [this](ProgramState& s, Printer& p) { PrintOptions3(s, p, options3_->Printed()); };
  options4_ = std::make_unique<Options4Page>(*this, s_);
  Page& options4 = pages[kOptions4Tab];
  options4.load = [this] { options4_->Load(); };
  options4.save = [this] { options4_->Save(); };
  options4.print = [this](ProgramState& s, Printer& p) { PrintOptions4(s, p, options4_->Printed()); };
  staff_ = std::make_unique<StaffCodesPage>(*this, s_);
  Page& staff = pages[kStaffCodesTab];
  staff.load = [this] { staff_->Load(); };
  // Reads the staff file at the time of printing. This tab and the web tab set no saver, so
  // checkOut finds page.save empty there and only clears the flag.
  staff.print = [](ProgramState& s, Printer& p) { PrintStaffCodes(s, p, StaffListItems(ReadLines(s.fs, kStaffFile))); };
  web_ = std::make_unique<WebEnginePage>(*this, s_);
  Page& web = pages[kWebTab];
  web.load = [this] { web_->Load(); };
  web.print = [this](ProgramState& s, Printer& p) {
    PrintWebSettings(s, p, web_->chkActivate.Value() == ui::kChecked, web_->WebPathText.Caption());
  };
}

void frmSiteEditor::Wire() {
  OnLoad = [this] { WhenLoaded(); };
  OnUnload = [this](int&) {
    // Cancel calls Unload directly, so this is where its unsaved changes are asked about.
    // CloseEditor has already asked and cleared the flag, so the question does not come twice.
    if (s_.siteEditor.SiteEditorDirty) checkOut();
    // Destroying the guard lets the timers run again, unless LeaveTimersStopped dismissed it
    // first.
    timersStopped_.reset();
  };
  tabSiteData.OnClick = [this] { TabClicked(); };
  cmdPrintForm.OnClick = [this] { PrintPage(); };
  cmdCancel.OnClick = [this] { Unload(); };
  Command1.OnClick = [this] { CloseEditor(); };
  cmdGuide.OnClick = [this] { OpenGuide(); };
}

void frmSiteEditor::WhenLoaded() {
  // The guard is made at load and not in the constructor, so a window that is built but not loaded
  // leaves the timers alone.
  timersStopped_.emplace(s_);
  CentreOnScreen();
  skipClick = false;
  s_.siteEditor.CurrentTab = kInfoTab;
  HideFrames();
  Frame15.SetVisible(true);
  cmdPrintForm.SetVisible(false);
  OfferNewTemplates(s_, [this] { web_->Refresh(); });
}

void frmSiteEditor::HideFrames() {
  for (int k = 0; k < kPageFrames; ++k) frame(k).SetVisible(false);
  // FrameWeb stands outside the control array and has to be hidden by itself.
  FrameWeb.SetVisible(false);
}

// Picks the saver by CurrentTab and not by the tab strip's selection: on a tab click the strip
// already gives the new tab, while the changes belong to the old one.
void frmSiteEditor::checkOut() {
  const ui::MsgResult answer =
      Ask(s_, kSaveChangesPrompt, ui::MsgButtons::YesNo, ui::MsgIcon::Question, kSiteEditorTitle);
  const Page& page = pages[static_cast<std::size_t>(s_.siteEditor.CurrentTab)];
  if (answer == ui::MsgResult::Yes && page.save) page.save();
  // After No the changes are not saved, yet the flag still drops, so the next tab click or unload
  // does not ask again.
  s_.siteEditor.SiteEditorDirty = false;
}

void frmSiteEditor::TabClicked() {
  StampLastActivity(s_);
  Frame15.SetVisible(false);
  cmdPrintForm.SetVisible(true);
  if (s_.siteEditor.SiteEditorDirty) {
    host().Beep();
    checkOut();
  }
  HideFrames();
  const int tab = tabSiteData.SelectedIndex();
  // Replaced only after checkOut. Going from a changed Options #1 to Options #2, an earlier
  // assignment would call the saver of Options #2 and leave the changes to Options #1 unsaved.
  s_.siteEditor.CurrentTab = tab;
  if (tab == kInfoTab) {
    Frame15.SetVisible(true);
    cmdPrintForm.SetVisible(false);
    // The other pages' loaders set the caption; the information page has no loader, so it is set
    // here.
    SetCaption(TabOf(kInfoTab).windowCaption);
    return;
  }
  ShowPage(tab);
}

// Expects the frames to be hidden already. A load that fails closes the whole editor: a FileError
// is reported first, a UiError closes it without a message from here.
void frmSiteEditor::ShowPage(int tab) {
  const Page& page = pages[static_cast<std::size_t>(tab)];
  if (!page.load) {
    const SiteEditorTab& shown = TabOf(tab);
    (shown.frame == kWebFrame ? FrameWeb : frame(shown.frame)).SetVisible(true);
    SetCaption(shown.windowCaption);
    FeatureNotAvailable(s_);
    return;
  }
  try {
    page.load();
  } catch (const FileError& e) {
    // A page that cannot be filled is not shown half filled; the user hears why.
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Site Editor");
    Unload();
  } catch (const ui::UiError&) {
    Unload();
  }
}

void frmSiteEditor::PrintPage() {
  // Changes are settled first because some printers read the saved data. After No, those print the
  // old values, while printers that read the page, such as the consequences one, print the boxes
  // as they stand.
  if (s_.siteEditor.SiteEditorDirty) checkOut();
  const int tab = tabSiteData.SelectedIndex();
  PrintJob(s_, PrintTitle{"Site Data"}, [&] { PrintSitePage(s_, host().printer(), tab, pages[static_cast<std::size_t>(tab)].print); });
}

// The steps depend on each other: an unload that does not go through leaves the editor open and
// nothing is published, and a web set-up that was undone also ends the close before publishNow.
void frmSiteEditor::CloseEditor() {
  if (s_.siteEditor.SiteEditorDirty) checkOut();
  if (!Unload()) return;
  if (UndoUnfinishedWebSetUp(s_)) return;
  RunStep(s_, s_.ports.sharing.publishNow);
}

void frmSiteEditor::OpenGuide() {
  GuideNote.SetVisible(true);
  // The pause stands between showing the note and opening the guide, so that the window can paint
  // the note before the wait begins.
  RunStep(s_, s_.ports.startup.repaintPause);
  OpenOnlineGuide(s_);
  GuideNote.SetVisible(false);
}

void ShowSiteEditor(ProgramState& s) {
  auto* editor = WindowToOpen<frmSiteEditor>(s);
  if (editor) editor->Show();
}

void RefreshWebAfterUpdate(ProgramState& s) {
  auto* editor = WindowToOpen<frmSiteEditor>(s);
  if (!editor) return;
  // Loads without showing the window. WhenLoaded runs here and creates the timer guard.
  editor->Load();
  if (!editor->Loaded()) return;
  // Must follow Load, which creates the guard, and precede Refresh, which can close the editor: an
  // unload with the guard still active would set the timers going.
  editor->LeaveTimersStopped();
  editor->SetCaption(kSoftwareUpdatedCaption);
  editor->webPage().Refresh();
  // No seed folder closes the editor already.
  if (editor->Loaded()) editor->Unload();
}

}  // namespace kvt
