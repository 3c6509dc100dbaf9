/*
 * Shows the Options #1 settings in boxes, corrects some of them as the user leaves a field and
 * hands them to the save. Load turns the site tables into Options1Fields and passes them to Show;
 * Save reads the boxes back through Fields, calls SaveOptions1 and shows the result when that
 * succeeds. The editor's skipClick flag is raised while code fills the controls, so their handlers
 * neither mark SiteEditorDirty nor repeat work that Show does itself. CallHomeShown and
 * NonProgShown keep the dependent boxes in step with their check boxes. Mouse handlers feed the
 * help label.
 */
#include "siteeditor/options1/Options1Page.h"

#include <initializer_list>
#include <tuple>
#include <utility>

#include "core/services/PortCalls.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/WindowNames.h"
#include "siteeditor/options1/Options1Save.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kLockedGrey = ui::Rgb(192, 192, 192);
// One caption for each alias box, in the order of Options1Fields::aliases; Layout, Show and Fields
// loop over the same five indexes.
constexpr const char* kAliasCaptions[] = {"A.S.", "QX1", "QX2", "QX3", "QX4"};

constexpr const char* kPrincipalHelp =
    "This name will appear in the heading of the SECOND copy of your attendance lists.";
constexpr const char* kLevelsFrameHelp =
    "QX4 does not need to be set here because it will begin with 1 more than maximum QX3.\r\n\r\nRecommended "
    "values are: 0, 10 and 20.";
constexpr const char* kLevelsHelp =
    "QX1 is hard coded as 0 demerits and cannot be changed.  If you want students to stay on QX1 for a few "
    "demerits, set the 1-demerit items to zero demerits. QX4 needs no setting: it begins one above the QX3 "
    "maximum.\r\n\r\nRecommended values are: 10 and 20.";
constexpr const char* kCodeHelp =
    "If you attempt to delete a student's record from the KVT data base, you will be asked to enter this code "
    "first. A wrong code ignores the request. The same code is required for other significant changes to student "
    "data that cannot easily be undone.";
constexpr const char* kCallHomeHelp =
    "The Call Home Option directs the computer to watch for recurring events between the same student and staff "
    "member. The top box takes the number of events that trigger a call home request, the bottom box the days to "
    "scan. Too many requests: raise the top number or lower the bottom one.\r\n\r\nSuggested values are: 3 and 21";
constexpr const char* kListsHelp =
    "You can direct the computer to print more than one set of attendance lists each day.  You probably need one "
    "set for the detention supervisor and one for the person in charge; the copier is faster for many copies. The "
    "program allows at most 12 copies.\r\n\r\n Recommended value: 2";
constexpr const char* kGroupHelp =
    "This group rating number is handy if you are comparing the overall behavior of groups, such as roll rooms. "
    "It compares a class of 14 fairly with a class of 32. A rating of 10.00 means all members of the group are on "
    "QX1.";
constexpr const char* kAliasHelp =
    "You may put your own terms in here for the names of your Quorin Levels. Test print reports and lists to make "
    "sure that your terms will fit within the space allowed on the page.\r\n\r\nYour terms will appear on printed "
    "documents but may not appear on some of the KVT software screen windows.";

// Locks the box instead of disabling it, and greys the text so that the lock can be seen.
void Grey(ui::TextBox& box, bool locked) {
  box.SetLocked(locked);
  box.SetForeColor(locked ? kLockedGrey : ui::kSysWindowText);
}

}  // namespace

// A frame has to exist before controls are added to it. Initialisation follows the order of
// declaration in the class, so a frame must be declared ahead of its contents there too.
Options1Page::Options1Page(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(4)),
      Frame3(page.Add<ui::Frame>("Frame3")),
      Label1Max(Frame3.Add<ui::Label>("Label1Max")),
      Label21(Frame3.Add<ui::Label>("Label21")),
      Label22(Frame3.Add<ui::Label>("Label22")),
      TextMax1(Frame3.Add<ui::TextBox>("TextMax1")),
      textMax2(Frame3.Add<ui::TextBox>("textMax2")),
      textMax3(Frame3.Add<ui::TextBox>("textMax3")),
      Frame20(page.Add<ui::Frame>("Frame20")),
      optSavePaper(Frame20.Add<ui::OptionButton>("optSavePaper")),
      optSaveTime(Frame20.Add<ui::OptionButton>("optSaveTime")),
      optOnePerPage(Frame20.Add<ui::OptionButton>("optOnePerPage")),
      Frame22(page.Add<ui::Frame>("Frame22")),
      AliasLabel(Frame22.AddArray<ui::Label>("AliasLabel")),
      Alias(Frame22.AddArray<ui::TextBox>("Alias")),
      Frame4(page.Add<ui::Frame>("Frame4")),
      chkIncludeCallHome(Frame4.Add<ui::CheckBox>("chkIncludeCallHome")),
      textCallHomeEvents(Frame4.Add<ui::TextBox>("textCallHomeEvents")),
      Label23(Frame4.Add<ui::Label>("Label23")),
      textCallHomeDays(Frame4.Add<ui::TextBox>("textCallHomeDays")),
      Label24(Frame4.Add<ui::Label>("Label24")),
      Frame5(page.Add<ui::Frame>("Frame5")),
      chkIncludeNonProg(Frame5.Add<ui::CheckBox>("chkIncludeNonProg")),
      textNonProgDays(Frame5.Add<ui::TextBox>("textNonProgDays")),
      Label25(Frame5.Add<ui::Label>("Label25")),
      Frame23(page.Add<ui::Frame>("Frame23")),
      textShortWindow(Frame23.Add<ui::TextBox>("textShortWindow")),
      LabelShort(Frame23.Add<ui::Label>("LabelShort")),
      Label28(page.Add<ui::Label>("Label28")),
      textPrincipal(page.Add<ui::TextBox>("textPrincipal")),
      Label27(page.Add<ui::Label>("Label27")),
      textVerificationCode(page.Add<ui::TextBox>("textVerificationCode")),
      Label20(page.Add<ui::Label>("Label20")),
      textNumberOfLists(page.Add<ui::TextBox>("textNumberOfLists")),
      chkIncludeGroupRating(page.Add<ui::CheckBox>("chkIncludeGroupRating")),
      chkIncludeBetter(page.Add<ui::CheckBox>("chkIncludeBetter")),
      LabelExtra(page.Add<ui::Label>("LabelExtra")),
      ExtraText(page.Add<ui::TextBox>("ExtraText")),
      chkHelpOptionGroup1(page.Add<ui::CheckBox>("chkHelpOptionGroup1")),
      helpOption1(page.Add<ui::Label>("helpOption1")),
      editor_(editor),
      s_(s) {
  // Layout goes first: it creates the Alias elements that Wire attaches handlers to, and it
  // selects Save Paper while no handler is there to mark the data as changed.
  Layout();
  Wire();
  WireChecks();
  WireHelp();
}

void Options1Page::Layout() {
  Frame3.SetCaption("Maximum Demerits for:");
  Frame3.Move(240, 120, 3000, 1500);
  // top carries the row position, 330, 690 and 1050 for the three levels; each label sits 30 lower
  // than its box.
  int top = 330;
  for (auto [label, box, caption] : {std::tuple{&Label1Max, &TextMax1, "Quorin Level 1"},
                                     std::tuple{&Label21, &textMax2, "Quorin Level 2"},
                                     std::tuple{&Label22, &textMax3, "Quorin Level 3"}}) {
    label->SetCaption(caption);
    label->Move(120, top + 30, 1800, 285);
    box->Move(2040, top, 780, 315);
    top += 360;
  }
  Frame20.SetCaption("Print Task Economy - Detention Slips");
  Frame20.Move(240, 1740, 3000, 1320);
  top = 300;
  for (auto [option, caption] : {std::pair{&optSavePaper, "Save Paper"}, std::pair{&optSaveTime, "Save Time"},
                                 std::pair{&optOnePerPage, "One Per Page"}}) {
    option->SetCaption(caption);
    option->Move(120, top, 2760, 285);
    top += 330;
  }
  // A starting choice, replaced by the loaded one when Show runs.
  optSavePaper.SetValue(true);
  Frame22.SetCaption("Quorin Level Aliases");
  Frame22.Move(240, 3180, 3000, 2280);
  // Rows are 390 apart, so the fifth box starts at 300 + 4 * 390 = 1860 and ends at 2175, inside
  // the frame's height of 2280. A sixth row would not fit.
  for (int k = 0; k < 5; ++k) {
    AliasLabel.Add(k).SetCaption(kAliasCaptions[k]);
    AliasLabel(k).Move(120, 330 + k * 390, 540, 285);
    Alias.Add(k).Move(720, 300 + k * 390, 2160, 315);
  }
  Frame4.SetCaption("Call Home Option:");
  Frame4.Move(3420, 120, 3600, 1140);
  chkIncludeCallHome.Move(120, 330, 300, 285);
  textCallHomeEvents.Move(480, 300, 600, 315);
  Label23.SetCaption("events to trigger");
  Label23.Move(1200, 330, 2280, 285);
  textCallHomeDays.Move(480, 690, 600, 315);
  Label24.SetCaption("days in window");
  Label24.Move(1200, 720, 2280, 285);
  Frame5.SetCaption("Non-Progressive Detentions");
  Frame5.Move(3420, 1380, 3600, 780);
  chkIncludeNonProg.Move(120, 330, 300, 285);
  textNonProgDays.Move(480, 300, 600, 315);
  Label25.SetCaption("days in window (max. 14)");
  Label25.Move(1200, 330, 2280, 285);
  Frame23.SetCaption("Short Window");
  Frame23.Move(3420, 2280, 3600, 780);
  textShortWindow.Move(480, 300, 600, 315);
  LabelShort.SetCaption("days in window [max. 14]");
  LabelShort.Move(1200, 330, 2280, 285);
  Label28.SetCaption("Person in charge of discipline...");
  Label28.Move(3420, 3240, 3600, 285);
  textPrincipal.Move(3420, 3540, 3600, 315);
  Label27.SetCaption("Verification code to allow deletion of records....");
  Label27.Move(3420, 3960, 3600, 285);
  textVerificationCode.SetPasswordChar('*');
  textVerificationCode.Move(3420, 4260, 1500, 315);
  Label20.SetCaption("Number of copies of attendance lists....");
  Label20.Move(7200, 240, 3000, 285);
  textNumberOfLists.Move(10320, 210, 600, 315);
  chkIncludeGroupRating.SetCaption("Include group rating at bottom of lists.....");
  chkIncludeGroupRating.Move(7200, 720, 3960, 285);
  chkIncludeBetter.SetCaption("Print lists of students who better their Quorin Level......");
  chkIncludeBetter.Move(7200, 1140, 3960, 285);
  LabelExtra.SetCaption("Extra Line of Text on Welcome Back Slip:");
  LabelExtra.Move(7200, 1560, 3960, 285);
  ExtraText.Move(7200, 1860, 3960, 315);
  chkHelpOptionGroup1.SetCaption("help");
  chkHelpOptionGroup1.Move(7200, 2400, 960, 285);
  helpOption1.SetCaption("Move mouse pointer over objects in this frame to view help.");
  helpOption1.SetWordWrap(true);
  helpOption1.Move(7200, 2760, 3960, 2700);
  helpOption1.SetVisible(false);
}

// Filling a box from code can raise the same events as typing, and the guard keeps those from
// counting as the user's edits.
void Options1Page::Dirty() {
  if (!editor_.skipClick) s_.siteEditor.SiteEditorDirty = true;
}

void Options1Page::Wire() {
  for (ui::TextBox* box : {&TextMax1, &textMax2, &textMax3, &textCallHomeEvents, &textCallHomeDays, &textNonProgDays,
                           &textShortWindow, &textPrincipal, &textVerificationCode, &textNumberOfLists, &ExtraText})
    box->OnChange = [this] { Dirty(); };
  for (int k = 0; k < 5; ++k) Alias(k).OnChange = [this] { Dirty(); };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optSavePaper, &optSaveTime, &optOnePerPage,
                                                            &chkIncludeGroupRating})
    c->OnClick = [this] { Dirty(); };
  // The extra line is printed on the Welcome Back Slip, which goes with this list, so its box
  // takes input only while the list is on.
  chkIncludeBetter.OnClick = [this] {
    if (editor_.skipClick) return;
    Dirty();
    ExtraText.SetEnabled(chkIncludeBetter.Value() == ui::kChecked);
  };
  chkIncludeCallHome.OnClick = [this] {
    if (editor_.skipClick) return;
    Dirty();
    CallHomeShown(chkIncludeCallHome.Value() == ui::kChecked);
  };
  // NonProgShown also rewrites the days box in some cases, so a click here can change the number
  // as well as the lock.
  chkIncludeNonProg.OnClick = [this] {
    if (editor_.skipClick) return;
    Dirty();
    NonProgShown(chkIncludeNonProg.Value() == ui::kChecked);
  };
  // Showing the help is not a setting, so this handler leaves the data unmarked.
  chkHelpOptionGroup1.OnClick = [this] { helpOption1.SetVisible(chkHelpOptionGroup1.Value() == ui::kChecked); };
}

void Options1Page::WireChecks() {
  // Puts in a fixed text rather than the limit itself: 0 events become 3, not 1. Text without a
  // leading number counts as 0 and is replaced too.
  const auto floor = [](ui::TextBox& box, long below, const char* value) {
    if (BoxNumber(box.Text()) < below) box.SetText(value);
  };
  textMax2.OnLostFocus = [this] { LevelLeft(false); };
  textMax3.OnLostFocus = [this] { LevelLeft(true); };
  // floor is captured by value because the handler runs long after this method has returned.
  textCallHomeEvents.OnLostFocus = [this, floor] { floor(textCallHomeEvents, 1, "3"); };
  textCallHomeDays.OnLostFocus = [this] {
    // Zero days may stand here; a negative number becomes 0 and switches the call-home option off.
    if (BoxNumber(textCallHomeDays.Text()) >= 0) return;
    textCallHomeDays.SetText("0");
    chkIncludeCallHome.SetValue(ui::kUnchecked);
  };
  textNonProgDays.OnLostFocus = [this] {
    // The number is read once, before either change, so at most one of the two lines acts: 20
    // becomes 14, and an empty box becomes 0.
    const long days = BoxNumber(textNonProgDays.Text());
    if (days > 14) textNonProgDays.SetText("14");
    if (days < 1) textNonProgDays.SetText("0");
  };
  textNumberOfLists.OnLostFocus = [this] {
    // Held to 1 through 12 as the user leaves the box: 15 becomes 12, and an empty box becomes 1.
    // ResetOutOfRange differs and puts 2 in both cases.
    const long copies = BoxNumber(textNumberOfLists.Text());
    if (copies > 12) textNumberOfLists.SetText("12");
    if (copies < 1) textNumberOfLists.SetText("1");
  };
  textVerificationCode.OnLostFocus = [this] {
    // Only a completely empty box is filled here. A box of blanks is left alone, though
    // ResetOutOfRange counts that as empty too.
    if (textVerificationCode.Text().empty()) textVerificationCode.SetText(s_.install.verificationCode);
  };
}

void Options1Page::Notice(const std::string& text) {
  // The focus moving off the notice must not run the level checks again.
  const bool guard = editor_.skipClick;
  editor_.skipClick = true;
  ShowNotice(s_, text);
  // The earlier state is put back rather than false, so a notice shown under a raised guard does
  // not lower it.
  editor_.skipClick = guard;
}

// The argument tells which of the two boxes lost focus; it picks the wording of the notice and the
// box to repair.
void Options1Page::LevelLeft(bool three) {
  if (editor_.skipClick) return;
  // This comparison only warns and changes neither box. Equal maxima such as 10 and 10 bring up
  // the notice too. An emptied QX3 box counts as 0, so with QX2 at 10 the notice comes first and
  // the box then gets 20.
  if (BoxNumber(textMax3.Text()) <= BoxNumber(textMax2.Text()))
    Notice(three ? "QX 3 should be higher than QX 2" : "QX 2 should be lower than QX 3");
  ui::TextBox& box = three ? textMax3 : textMax2;
  if (BoxNumber(box.Text()) < 1) box.SetText(three ? "20" : "10");
}

void Options1Page::WireHelp() {
  // The handler keeps just the pointer, so the text must live as long as the page does, as the
  // literals above do. A text built at run time needs a handler of its own, like those below. The
  // caption is set even while the help label is hidden, so it is ready when the user ticks the
  // help box.
  const auto help = [this](ui::Control& c, const char* text) {
    c.OnMouseMove = [this, text](int, int, int, int) { helpOption1.SetCaption(text); };
  };
  help(textPrincipal, kPrincipalHelp);
  help(Label28, kPrincipalHelp);
  help(Frame3, kLevelsFrameHelp);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Label21, &Label22, &textMax2, &textMax3})
    help(*c, kLevelsHelp);
  help(textVerificationCode, kCodeHelp);
  help(Label27, kCodeHelp);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame4, &Label23, &Label24, &textCallHomeEvents,
                                                            &textCallHomeDays, &chkIncludeCallHome})
    help(*c, kCallHomeHelp);
  help(Label20, kListsHelp);
  help(textNumberOfLists, kListsHelp);
  help(chkIncludeGroupRating, kGroupHelp);
  help(Frame22, kAliasHelp);
  // Put together when the mouse moves, not when the page is wired, so it names the consequence
  // that the site tables hold at that moment.
  const auto nonProg = [this](int, int, int, int) {
    helpOption1.SetCaption(
        "If this box is checked, infractions of less than 3 demerits will only result in a consequence of: " +
        s_.core.site.ConsequenceTable[1][0] +
        ". Such entries fall off the rollover window after the days shown, and the same number serves as the short "
        "window of students whose flag register holds \"!\".\r\n\r\nSuggested value: 7");
  };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame5, &Label25, &chkIncludeNonProg, &textNonProgDays})
    c->OnMouseMove = nonProg;
  // Built at the time of the move as well, since LevelWord is program state that may not hold its
  // final value when the page is made.
  chkIncludeBetter.OnMouseMove = [this](int, int, int, int) {
    helpOption1.SetCaption("If this box is checked, you will receive a list of every student who has improved his or"
                           " her " + s_.core.LevelWord +
                           " each day.  It also means that students will receive a \"Welcome Back Slip\" when they "
                           "return to QX1.");
  };
  // The option is read on each move, so the text follows a choice the user has just made.
  Frame20.OnMouseMove = [this](int, int, int, int) {
    helpOption1.SetCaption(
        optSavePaper.Value()
            ? "'Save Paper' is selected. When printing the report to detention slips, four slips are printed on a "
              "sheet, and a new class may begin in the middle of a sheet.\r\n\r\nSwitch to Save Time to start each "
              "teacher's slips on a fresh sheet."
            : "'Save Time' is selected. When printing the report to detention slips, each teacher's slips begin on "
              "a new sheet.\r\n\r\nSwitch to Save Paper to use the full sheet for several classes.");
  };
}

// The locked boxes keep their numbers, and Fields still reads them, so switching the option off
// does not lose them. The main window's button is looked up by name, and nothing is done when the
// window or the button is not found. Show calls this too, so loading the page also sets the
// button, and a click sets it before anything has been saved.
void Options1Page::CallHomeShown(bool on) {
  Grey(textCallHomeEvents, !on);
  Grey(textCallHomeDays, !on);
  // The main window's Contact Home Requests follows the box at once.
  if (ui::Form* main = ExistingWindow(s_, kMainWindowName))
    if (ui::Control* button = main->Find("Command9")) button->SetEnabled(on);
}

void Options1Page::NonProgShown(bool on) {
  Grey(textNonProgDays, !on);
  // With the option off, the 14 in the locked box is for display, since Fields gives "0" while the
  // check box is clear. Ticking the box afterwards finds 14 and keeps it. The 7 goes in when the
  // option is on with a number below 1.
  if (!on) {
    textNonProgDays.SetText("14");
  } else if (BoxNumber(textNonProgDays.Text()) < 1) {
    textNonProgDays.SetText("7");
  }
}

void Options1Page::Load() {
  page.SetVisible(true);
  // Raised before the first box is filled and lowered after the last, so that loading does not
  // count as an edit.
  editor_.skipClick = true;
  editor_.SetCaption("KVT Site Data Editor - Options Group 1");
  const bool better = s_.core.site.BetterListOn == "yes";
  // The fields come from the site tables each time, so unsaved typing left in the boxes is
  // replaced.
  Show(Options1FromSettings(s_.core.site, ExtraLineShown(s_, better)));
  s_.siteEditor.SiteEditorDirty = false;
  editor_.skipClick = false;
}

// Every box from the fields, the guard raised by the caller.
void Options1Page::Show(const Options1Fields& f) {
  textPrincipal.SetText(f.principal);
  TextMax1.SetText(f.max1);
  textMax2.SetText(f.max2);
  textMax3.SetText(f.max3);
  (f.economy == PrintEconomy::OnePerPage ? optOnePerPage
   : f.economy == PrintEconomy::SaveTime ? optSaveTime
                                         : optSavePaper)
      .SetValue(true);
  chkIncludeCallHome.SetValue(f.callHome ? ui::kChecked : ui::kUnchecked);
  textCallHomeEvents.SetText(f.callHomeEvents);
  textCallHomeDays.SetText(f.callHomeDays);
  // Called directly because the check box's click handler returns early while the guard is up;
  // without this the two boxes and the main window's button would keep their old state.
  CallHomeShown(f.callHome);
  chkIncludeNonProg.SetValue(f.nonProg ? ui::kChecked : ui::kUnchecked);
  textNonProgDays.SetText(f.nonProgDays);
  // Has to come after the days text. For an option that is off, Options1FromSettings gives "0",
  // and this call then replaces it with 14; in the other order the box would end up showing 0.
  NonProgShown(f.nonProg);
  textShortWindow.SetText(f.shortWindow);
  chkIncludeGroupRating.SetValue(f.groupRating ? ui::kChecked : ui::kUnchecked);
  chkIncludeBetter.SetValue(f.betterList ? ui::kChecked : ui::kUnchecked);
  // Set here for the same reason: the handler that normally does it is held off by the guard.
  ExtraText.SetEnabled(f.betterList);
  ExtraText.SetText(f.extraText);
  textVerificationCode.SetText(f.verificationCode);
  textNumberOfLists.SetText(f.copies);
  for (int k = 0; k < 5; ++k) Alias(k).SetText(f.aliases[static_cast<std::size_t>(k)]);
}

// The reverse of Show. Numbers are taken as typed, with no range check, so a box the user has not
// left yet can still hold a value that the lost-focus checks would have changed.
Options1Fields Options1Page::Fields() const {
  Options1Fields f;
  f.principal = textPrincipal.Text();
  f.max1 = TextMax1.Text();
  f.max2 = textMax2.Text();
  f.max3 = textMax3.Text();
  // Save Paper is the fallback when neither of the other two buttons is on.
  f.economy = optOnePerPage.Value() ? PrintEconomy::OnePerPage
              : optSaveTime.Value() ? PrintEconomy::SaveTime
                                    : PrintEconomy::SavePaper;
  f.callHome = chkIncludeCallHome.Value() == ui::kChecked;
  f.callHomeEvents = textCallHomeEvents.Text();
  f.callHomeDays = textCallHomeDays.Text();
  f.nonProg = chkIncludeNonProg.Value() == ui::kChecked;
  // The locked box reads 14 while the option is off, so its text must not be taken for the
  // setting.
  f.nonProgDays = f.nonProg ? textNonProgDays.Text() : "0";
  f.shortWindow = textShortWindow.Text();
  f.groupRating = chkIncludeGroupRating.Value() == ui::kChecked;
  f.betterList = chkIncludeBetter.Value() == ui::kChecked;
  f.extraText = ExtraText.Text();
  f.verificationCode = textVerificationCode.Text();
  f.copies = textNumberOfLists.Text();
  for (int k = 0; k < 5; ++k) f.aliases[static_cast<std::size_t>(k)] = Alias(k).Text();
  return f;
}

void Options1Page::Save() {
  Options1Fields f = Fields();
  // The fields are shown again only after a successful save, so the page then displays what f
  // holds after the call. After a refused save the boxes keep what the user typed and can be
  // corrected.
  const bool saved = SaveOptions1(s_, f);
  // Show relies on its caller to raise the guard; without it the refill would run the change and
  // click handlers as if the user had edited the boxes.
  editor_.skipClick = true;
  if (saved) Show(f);
  editor_.skipClick = false;
  s_.siteEditor.SiteEditorDirty = false;
}

}  // namespace kvt
