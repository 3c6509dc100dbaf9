#include "siteeditor/options2/Options2Page.h"

#include <algorithm>

#include "core/services/UserTalk.h"
#include "siteeditor/options2/DateToBeServed.h"
#include "siteeditor/options2/Options2Print.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kGreyed = ui::Rgb(192, 192, 192);
constexpr Color kNormal = ui::Rgb(0, 0, 0);
constexpr int kStageBoxWidth = 2880;
constexpr int kCheckMarkWidth = 300;

constexpr const char* kTriggerHelp =
    "Triggered Detentions are assigned after the specified number of minor infractions"
    " or time-outs within the roll-over window. Check the box to turn the feature on and enter the number of minor"
    " events in the box. The automatic infraction uses the code \":\" (a colon), which your school must have"
    " assigned in the infraction list.";
constexpr const char* kPhonePrefixHelp =
    "If you would like to change the text for Minor Infraction type, enter it here. The same text is added in front"
    " of phone numbers that are entered with four digits only.";
constexpr const char* kFadingHelp =
    "It is possible to mark infractions as fading. Fading entries disappear from the student's record after the"
    " number of days given here, without a trace. This lets students with one or two very minor infractions regain"
    " their All Star status after a time.";
constexpr const char* kCounselorHelp =
    "When this box is checked the computer will notify a counselor when 3,6,9, etc minor events such as"
    " tardies are entered for a student. The notice comes with the contact home requests, so that feature must be"
    " on (Options #1 tab).";
constexpr const char* kStagesHelp =
    "Check the stages that should have the message at the right printed on the report to detention slips."
    " When no box is checked and none is unchecked, no slip carries the message. See the help over the text box.";
constexpr const char* kNoneHelp =
    "Check this box to disable the special message feature. View help over text box at right for more information.";
constexpr const char* kMessageHelp =
    "It is possible to add a special message that will appear on some of the report to detention slips."
    " Check the stages first, then enter the text here. Only one message is possible, and it can serve any number"
    " of stages.";
constexpr const char* kMoveHelp = "Move mouse pointer over objects in this frame to view help.";

void Colour(ui::Control& c, bool normal) { c.SetForeColor(normal ? kNormal : kGreyed); }

}  // namespace

Options2Page::Options2Page(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(5)),
      Frame7(page.Add<ui::Frame>("Frame7")),
      chkDoubletm(Frame7.Add<ui::CheckBox>("chkDoubletm")),
      textNumberToTrigger(Frame7.Add<ui::TextBox>("textNumberToTrigger")),
      LabelTrigger(Frame7.Add<ui::Label>("LabelTrigger")),
      Label49(Frame7.Add<ui::Label>("Label49")),
      optTriggeredProg(Frame7.Add<ui::OptionButton>("optTriggeredProg")),
      optTriggeredNon(Frame7.Add<ui::OptionButton>("optTriggeredNon")),
      Frame8(page.Add<ui::Frame>("Frame8")),
      Label29(Frame8.Add<ui::Label>("Label29")),
      textPhonePrefix(Frame8.Add<ui::TextBox>("textPhonePrefix")),
      label32(Frame8.Add<ui::Label>("label32")),
      textFading(Frame8.Add<ui::TextBox>("textFading")),
      chkCounselorAlert(Frame8.Add<ui::CheckBox>("chkCounselorAlert")),
      IncludeDTBS(Frame8.Add<ui::CheckBox>("IncludeDTBS")),
      Frame9(page.Add<ui::Frame>("Frame9")),
      chkNone(Frame9.Add<ui::CheckBox>("chkNone")),
      chkNoteStage(Frame9.AddArray<ui::CheckBox>("chkNoteStage")),
      textMessage(Frame9.Add<ui::TextBox>("textMessage")),
      chkHelpOption2(page.Add<ui::CheckBox>("chkHelpOption2")),
      helpOption2(page.Add<ui::Label>("helpOption2")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
  WireHelp();
}

void Options2Page::Layout() {
  Frame7.SetCaption("Triggered Detentions:");
  Frame7.Move(240, 240, 5160, 1800);
  chkDoubletm.SetCaption("More than one minor infraction triggers a detention?");
  chkDoubletm.Move(120, 300, 4920, 285);
  textNumberToTrigger.SetText("2");
  textNumberToTrigger.Move(120, 720, 600, 315);
  LabelTrigger.SetCaption("Number of minors to trigger:");
  LabelTrigger.Move(840, 750, 3600, 285);
  Label49.SetCaption("Triggered Detention is Progressive:");
  Label49.Move(120, 1260, 3000, 285);
  optTriggeredProg.SetCaption("Yes");
  optTriggeredProg.Move(3240, 1230, 780, 315);
  optTriggeredNon.SetCaption("No");
  optTriggeredNon.Move(4080, 1230, 780, 315);
  Frame8.SetCaption("Miscellaneous:");
  Frame8.Move(240, 2160, 5160, 2400);
  Label29.SetCaption("Text for Minor Infraction type:");
  Label29.Move(120, 330, 2880, 285);
  textPhonePrefix.Move(3120, 300, 1800, 315);
  label32.SetCaption("Number of days in fading window: (0 means no fading) ");
  label32.SetWordWrap(true);
  label32.Move(120, 750, 2880, 480);
  textFading.Move(3120, 780, 600, 315);
  chkCounselorAlert.SetCaption("Counselor alert on every third minor?");
  chkCounselorAlert.Move(120, 1380, 4920, 285);
  IncludeDTBS.SetCaption("Include Date-To-Be-Served Option");
  IncludeDTBS.Move(120, 1800, 4920, 285);
  Frame9.SetCaption("Special message on Report to Detention Slips:");
  Frame9.Move(5520, 240, 5640, 4320);
  chkNone.SetCaption("none");
  chkNone.Move(120, 300, 2880, 285);
  for (int n = 1; n <= kMessageStages; ++n) {
    ui::CheckBox& box = chkNoteStage.Add(n);
    box.Move(120, 300 + n * 420, kStageBoxWidth, 285);
  }
  textMessage.SetText("Message Text");
  textMessage.SetMultiLine(true);
  textMessage.Move(3120, 300, 2400, 3300);
  chkHelpOption2.SetCaption("help");
  chkHelpOption2.Move(240, 4680, 960, 285);
  helpOption2.SetCaption(kMoveHelp);
  helpOption2.SetWordWrap(true);
  helpOption2.Move(1320, 4680, 9840, 900);
  helpOption2.SetVisible(false);
}

void Options2Page::Wire() {
  chkDoubletm.OnClick = [this] { DoubleClicked(); };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optTriggeredProg, &optTriggeredNon, &chkCounselorAlert})
    c->OnClick = [this] { Changed(); };
  for (ui::TextBox* box : {&textNumberToTrigger, &textFading, &textMessage}) box->OnChange = [this] { Changed(); };
  textPhonePrefix.OnChange = [this] { MinorWordChanged(); };
  chkNone.OnClick = [this] { NoneClicked(); };
  for (int n = 1; n <= kMessageStages; ++n) chkNoteStage(n).OnClick = [this] { StageClicked(); };
  IncludeDTBS.OnClick = [this] { DateToBeServedClicked(); };
  chkHelpOption2.OnClick = [this] { helpOption2.SetVisible(chkHelpOption2.Value() == ui::kChecked); };
}

void Options2Page::WireHelp() {
  const auto help = [this](ui::Control& c, const char* text) {
    c.OnMouseMove = [this, text](int, int, int, int) {
      if (chkHelpOption2.Value() == ui::kChecked) helpOption2.SetCaption(text);
    };
  };
  help(Frame7, kTriggerHelp);
  help(textPhonePrefix, kPhonePrefixHelp);
  help(Label29, kPhonePrefixHelp);
  help(textFading, kFadingHelp);
  help(label32, kFadingHelp);
  help(chkCounselorAlert, kCounselorHelp);
  for (int n = 1; n <= kMessageStages; ++n) help(chkNoteStage(n), kStagesHelp);
  help(chkNone, kNoneHelp);
  help(textMessage, kMessageHelp);
}

void Options2Page::Load() {
  page.SetVisible(true);
  editor_.skipClick = true;
  editor_.SetCaption("KVT Site Data Editor - Options Group 2");
  s_.siteEditor.SiteEditorDirty = false;
  for (int n = 1; n <= kMessageStages; ++n) {
    const std::string& title = s_.core.site.ConsequenceTable[static_cast<std::size_t>(n)][0];
    const auto measure = [this, n](const std::string& text) { return chkNoteStage(n).TextWidth(text); };
    chkNoteStage(n).SetCaption(FittedCaption(title, kStageBoxWidth - kCheckMarkWidth, measure));
    chkNoteStage(n).SetVisible(true);
  }
  Show(Options2FromSettings(s_.core.site));
  if (DateToBeServedOn(s_)) IncludeDTBS.SetValue(ui::kChecked);
  editor_.skipClick = false;
}

// Every box from the fields, the guard raised by the caller.
void Options2Page::Show(const Options2Fields& f) {
  textPhonePrefix.SetText(f.minorWord);
  minorWordShown_ = f.minorWord;
  chkDoubletm.SetValue(f.triggered ? ui::kChecked : ui::kUnchecked);
  (f.progressive ? optTriggeredProg : optTriggeredNon).SetValue(true);
  textNumberToTrigger.SetText(f.triggerCount);
  TriggerShown(f.triggered);
  chkCounselorAlert.SetValue(f.counselor ? ui::kChecked : ui::kUnchecked);
  chkNone.SetValue(f.none ? ui::kChecked : ui::kUnchecked);
  for (int n = 1; n <= kMessageStages; ++n)
    chkNoteStage(n).SetValue(!f.none && f.stages[static_cast<std::size_t>(n - 1)] ? ui::kChecked : ui::kUnchecked);
  textMessage.SetText(f.message);
  MessageShown(!f.none);
  textFading.SetText(f.fading);
}

Options2Fields Options2Page::Fields() const {
  Options2Fields f;
  f.triggered = chkDoubletm.Value() == ui::kChecked;
  f.triggerCount = textNumberToTrigger.Text();
  f.progressive = optTriggeredProg.Value();
  f.minorWord = textPhonePrefix.Text();
  f.fading = textFading.Text();
  f.counselor = chkCounselorAlert.Value() == ui::kChecked;
  f.none = chkNone.Value() == ui::kChecked;
  for (int n = 1; n <= kMessageStages; ++n)
    f.stages[static_cast<std::size_t>(n - 1)] = chkNoteStage(n).Value() == ui::kChecked;
  f.message = textMessage.Text();
  return f;
}

void Options2Page::TriggerShown(bool on) {
  textNumberToTrigger.SetLocked(!on);
  Colour(textNumberToTrigger, on);
  Colour(Label49, on);
  optTriggeredProg.SetEnabled(on);
  optTriggeredNon.SetEnabled(on);
}

// The message box is open exactly while a message is on; the words that
// stand in it while none is on are never saved as the message.
void Options2Page::MessageShown(bool on) {
  textMessage.SetLocked(!on);
  Colour(textMessage, on);
  if (on && textMessage.Text() == kNoMessage) {
    const bool guard = editor_.skipClick;
    editor_.skipClick = true;
    textMessage.SetText("");
    editor_.skipClick = guard;
  }
}

bool Options2Page::AnyStage() const {
  for (int n = 1; n <= kMessageStages; ++n)
    if (chkNoteStage(n).Value() == ui::kChecked) return true;
  return false;
}

void Options2Page::Changed() {
  if (!editor_.skipClick) s_.siteEditor.SiteEditorDirty = true;
}

void Options2Page::DoubleClicked() {
  if (editor_.skipClick) return;
  s_.siteEditor.SiteEditorDirty = true;
  TriggerShown(chkDoubletm.Value() == ui::kChecked);
}

void Options2Page::MinorWordChanged() {
  if (editor_.skipClick) return;
  if (const std::optional<std::string> refused = MinorWordRefusal(textPhonePrefix.Text())) {
    // The text as it was, the caret where the refused characters went in.
    const int added = static_cast<int>(textPhonePrefix.Text().size()) - static_cast<int>(minorWordShown_.size());
    const int caret = std::max(0, textPhonePrefix.SelStart() - std::max(0, added));
    editor_.skipClick = true;
    textPhonePrefix.SetText(minorWordShown_);
    textPhonePrefix.SetSelStart(std::min(caret, static_cast<int>(minorWordShown_.size())));
    editor_.skipClick = false;
    Tell(s_, *refused, ui::MsgIcon::Exclamation, "Site Editor");
    return;
  }
  minorWordShown_ = textPhonePrefix.Text();
  s_.siteEditor.SiteEditorDirty = true;
}

void Options2Page::NoneClicked() {
  if (editor_.skipClick) return;
  editor_.skipClick = true;
  if (chkNone.Value() == ui::kChecked)
    for (int n = 1; n <= kMessageStages; ++n) chkNoteStage(n).SetValue(ui::kUnchecked);
  // "none" stays checked while no stage is chosen.
  if (!AnyStage()) chkNone.SetValue(ui::kChecked);
  MessageShown(chkNone.Value() != ui::kChecked || AnyStage());
  editor_.skipClick = false;
  s_.siteEditor.SiteEditorDirty = true;
}

void Options2Page::StageClicked() {
  if (editor_.skipClick) return;
  if (chkNone.Value() == ui::kChecked) {
    chkNone.SetValue(ui::kUnchecked);
  } else if (!AnyStage()) {
    chkNone.SetValue(ui::kChecked);
  }
  MessageShown(chkNone.Value() != ui::kChecked);
  s_.siteEditor.SiteEditorDirty = true;
}

void Options2Page::DateToBeServedClicked() {
  if (editor_.skipClick) return;
  editor_.skipClick = true;
  bool on = false;
  if (IncludeDTBS.Value() == ui::kChecked) {
    on = SwitchDateToBeServedOn(s_);
    if (on && chkNone.Value() != ui::kChecked) {
      Tell(s_, kDtbsOverridesMessage);
      editor_.skipClick = false;
      chkNone.SetValue(ui::kChecked);
      editor_.skipClick = true;
    }
  } else {
    const bool yes = Ask(s_, kDtbsOffQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::None, kDtbsOffTitle) ==
                     ui::MsgResult::Yes;
    on = yes ? SwitchDateToBeServedOff(s_) : DateToBeServedOn(s_);
  }
  // The box says what the files say, whatever the click asked.
  IncludeDTBS.SetValue(on ? ui::kChecked : ui::kUnchecked);
  editor_.skipClick = false;
}

void Options2Page::Save() {
  Options2Fields f = Fields();
  if (const std::optional<std::string> refused = MinorWordRefusal(f.minorWord)) {
    Tell(s_, *refused + " Your changes were not saved.", ui::MsgIcon::Exclamation, "Site Editor");
    return;
  }
  editor_.skipClick = true;
  const bool reset = ResetBlankOptions(f);
  Show(f);
  editor_.skipClick = false;
  if (reset) Tell(s_, kOptionsResetWarning, ui::MsgIcon::None, "WARNING...");
  SaveSitePart(s_, SitePart::Tail, OptionsTailLines(f));
  s_.siteEditor.SiteEditorDirty = false;
}

}  // namespace kvt
