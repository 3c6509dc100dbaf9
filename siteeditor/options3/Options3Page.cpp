/*
 * Builds the Options #3 tab, fills it from the settings and marker files, and turns clicks into
 * changes. The boxes are of two kinds: some mark the editor dirty and wait for Save, which
 * collects them through Fields, while those wired through Act change their option at the click and
 * then show the outcome. Both kinds, and Load, share editor_.skipClick, which has to be up
 * whenever code sets a box so that the change is not taken for the user's. The total-demerits box
 * does a little of both.
 */
#include "siteeditor/options3/Options3Page.h"

#include "core/services/PortCalls.h"
#include "core/settings/RollingWindow.h"
#include "siteeditor/options3/NumberedOptions.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The numbered options stand in one column, a step apart: the first at 240, the second at 585, the
// twelfth at 240 + 11 * 345 = 4035.
constexpr int kOptionLeft = 4320, kOptionTop = 240, kOptionStep = 345, kOptionWidth = 6960, kBoxHeight3 = 285;

constexpr const char* kLegendHelp = "If checked, the consequence codes will be explained at the bottom of each report.";
constexpr const char* kGradeSpanHelp = "Make sure that all of the grades needed are checked.";
constexpr const char* kSigRequestHelp =
    "If ALL is selected a parent signature request line will be added to all reports.  If 30 DAY is selected the"
    " signature request will only appear at the bottom of the automatic 30 day reports, and if NONE is selected it"
    " will appear on no report.\r\n\r\nRecommended setting: ALL";
constexpr const char* kPrintDemeritsHelp =
    "When checked the number of demerits for each current infraction (those that are still within the 14 day"
    " window) will appear on printed reports.";
constexpr const char* kIncludeMinorsHelp =
    "When checked minor infractions or time outs will be printed along with the regular infractions on the slips"
    " directing students to report to detention";
constexpr const char* kAutoFreshHelp =
    "When checked students who reach your highest stage of consequence will automatically be cycled back to the"
    " lowest stage the next time they get an infraction slip. Where administrators are slow to reach the students"
    " at the highest stage, this may let some students slip by.\r\n\r\nRecommended setting: OFF";
constexpr const char* kMoveHelp3 = "Move mouse pointer over objects in this frame to view help.";

int BoxValue3(bool on) { return on ? ui::kChecked : ui::kUnchecked; }
// Any value other than checked counts as not ticked.
bool IsTicked3(const ui::CheckBox& box) { return box.Value() == ui::kChecked; }

}  // namespace

// The members are references to controls made on the spot, so a parent must exist before its
// children. C++ initialises members in the order the class declares them, not the order of this
// list, so a new control has to be declared after the frame that holds it.
Options3Page::Options3Page(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(6)),
      Frame10(page.Add<ui::Frame>("Frame10")),
      chkGradeSpan(Frame10.AddArray<ui::CheckBox>("chkGradeSpan")),
      Frame11(page.Add<ui::Frame>("Frame11")),
      optSigAll(Frame11.Add<ui::OptionButton>("optSigAll")),
      optSigYes(Frame11.Add<ui::OptionButton>("optSigYes")),
      optSigNo(Frame11.Add<ui::OptionButton>("optSigNo")),
      chkFreshStart(page.Add<ui::CheckBox>("chkFreshStart")),
      cmdEditParent(page.Add<ui::CommandButton>("cmdEditParent")),
      chkLegend(page.Add<ui::CheckBox>("chkLegend")),
      chkTotalDemerits(page.Add<ui::CheckBox>("chkTotalDemerits")),
      chkPrintDemerits(page.Add<ui::CheckBox>("chkPrintDemerits")),
      chkIncludeMinors(page.Add<ui::CheckBox>("chkIncludeMinors")),
      chkIncludeStuNum(page.Add<ui::CheckBox>("chkIncludeStuNum")),
      chkAlwaysPrintComments(page.Add<ui::CheckBox>("chkAlwaysPrintComments")),
      chkExtendedRollOverWindow(page.Add<ui::CheckBox>("chkExtendedRollOverWindow")),
      chkUseTimeLocation(page.Add<ui::CheckBox>("chkUseTimeLocation")),
      chkThresholds(page.Add<ui::CheckBox>("chkThresholds")),
      chkDisableSMTP(page.Add<ui::CheckBox>("chkDisableSMTP")),
      chkOverRideDPX(page.Add<ui::CheckBox>("chkOverRideDPX")),
      chkUseDOB(page.Add<ui::CheckBox>("chkUseDOB")),
      chkHelpOption3(page.Add<ui::CheckBox>("chkHelpOption3")),
      helpOption3(page.Add<ui::Label>("helpOption3")),
      editor_(editor),
      s_(s) {
  // Layout comes first because it adds the grade boxes to their array; Wire and WireHelp then
  // reach them by index.
  Layout();
  Wire();
  WireHelp();
}

void Options3Page::Layout() {
  Frame10.SetCaption("Include Grades:");
  Frame10.Move(240, 240, 3840, 1920);
  for (int box = 0; box < kGradeBoxes; ++box) {
    ui::CheckBox& grade = chkGradeSpan.Add(box);
    grade.SetCaption(GradeBoxCaption(box));
    // Five boxes to a column, filled downwards. Box 7 is in column 1, row 2, so it stands at left
    // 120 + 1200 = 1320 and top 300 + 2 * 315 = 930.
    grade.Move(120 + (box / 5) * 1200, 300 + (box % 5) * 315, 1140, kBoxHeight3);
  }
  Frame11.SetCaption("Signature Request Line:");
  Frame11.Move(240, 2280, 3840, 720);
  optSigAll.SetCaption("All");
  optSigAll.Move(120, 300, 1080, kBoxHeight3);
  optSigYes.SetCaption("Auto");
  optSigYes.Move(1320, 300, 1080, kBoxHeight3);
  optSigNo.SetCaption("None");
  optSigNo.Move(2520, 300, 1080, kBoxHeight3);
  chkFreshStart.SetCaption("Fresh Starts On");
  chkFreshStart.Move(360, 3180, 3000, kBoxHeight3);
  cmdEditParent.SetCaption("Edit Parent Contacts");
  cmdEditParent.Move(360, 3660, 2640, 375);
  // The order here is the order on the page, and the numbers in the captions have to agree with
  // it. Captions taken from the markers and option constants are the same texts a failure message
  // uses, so the user can find the box it names.
  const std::pair<ui::CheckBox*, const char*> options[] = {
      {&chkLegend, "01 - Include Consequence Legend on Student Reports"},
      {&chkTotalDemerits, "02 - Include Total Demerits Received on Student Reports"},
      {&chkPrintDemerits, "03 - Print Number of Demerits Next to Infractions"},
      {&chkIncludeMinors, "04 - Include Minor Infractions/Time Outs on Report to Detention Slip"},
      {&chkIncludeStuNum, kIncludeIdMarker.option},
      {&chkAlwaysPrintComments, kAlwaysCommentsMarker.option},
      {&chkExtendedRollOverWindow, kExtendedWindowOption},
      {&chkUseTimeLocation, kTimeLocationOption},
      {&chkThresholds, kThresholdsMarker.option},
      {&chkDisableSMTP, kSmtpOffMarker.option},
      {&chkOverRideDPX, kOverRideDpxMarker.option},
      {&chkUseDOB, "12 - Use Date of Birth in Phone Number Field"},
  };
  int top = kOptionTop;
  for (const auto& [box, caption] : options) {
    box->SetCaption(caption);
    box->Move(kOptionLeft, top, kOptionWidth, kBoxHeight3);
    top += kOptionStep;
  }
  chkHelpOption3.SetCaption("help");
  chkHelpOption3.Move(240, 4680, 960, kBoxHeight3);
  helpOption3.SetCaption(kMoveHelp3);
  helpOption3.SetWordWrap(true);
  helpOption3.Move(1320, 4680, 9840, 900);
  helpOption3.SetVisible(false);
}

void Options3Page::Wire() {
  // These boxes and the group below only note that something changed; their values are read when
  // the page is saved or printed.
  for (int box = 0; box < kGradeBoxes; ++box) chkGradeSpan(box).OnClick = [this] { Changed(); };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optSigAll, &optSigYes, &optSigNo, &chkFreshStart,
                                                            &chkLegend, &chkPrintDemerits, &chkIncludeMinors})
    c->OnClick = [this] { Changed(); };
  chkTotalDemerits.OnClick = [this] {
    if (editor_.skipClick) return;
    s_.siteEditor.SiteEditorDirty = true;
    // This setting takes effect at the click, without waiting for Save, though the page is still
    // marked dirty because Save writes the value too.
    s_.core.kvt.ShowTotalDemerits = IsTicked3(chkTotalDemerits);
  };
  // The tick is ignored here: the marker is turned to the opposite of what the file shows, and the
  // box then follows.
  Act(chkIncludeStuNum, [this](bool) { return ToggleNumberedMarker(s_, kIncludeIdMarker); });
  const std::pair<ui::CheckBox*, const NumberedMarker*> markers[] = {{&chkAlwaysPrintComments, &kAlwaysCommentsMarker},
                                                                     {&chkThresholds, &kThresholdsMarker},
                                                                     {&chkDisableSMTP, &kSmtpOffMarker},
                                                                     {&chkOverRideDPX, &kOverRideDpxMarker}};
  // The marker's address is copied into the handler, since the local array is gone when a click
  // comes. The markers themselves are constants that last as long as the program.
  for (const auto& [box, marker] : markers)
    Act(*box, [this, m = marker](bool ticked) { return SwitchNumberedMarker(s_, *m, ticked); });
  Act(chkExtendedRollOverWindow, [this](bool ticked) {
    const bool on = SwitchExtendedWindow(s_, ticked);
    // The caption is made after the switch, when DaysInWindow holds the length really in force. A
    // refused or cancelled number therefore never appears in it.
    chkExtendedRollOverWindow.SetCaption(ExtendedWindowCaption(on, s_.core.site.DaysInWindow));
    return on;
  });
  Act(chkUseTimeLocation, [this](bool ticked) { return SwitchTimeLocation(s_, ticked); });
  Act(chkUseDOB, [this](bool ticked) { return SwitchBirthDate(s_, ticked); });
  cmdEditParent.OnClick = [this] { OpenWindow(s_, s_.ports.entry.showParentContactKinds); };
  chkHelpOption3.OnClick = [this] { helpOption3.SetVisible(IsTicked3(chkHelpOption3)); };
}

// The handler keeps only the pointer, so the text must outlive the page, as the constants above
// do. The last help shown stays up until the mouse reaches another control with help.
void Options3Page::Option3Help(ui::Control& c, const char* text) {
  c.OnMouseMove = [this, text](int, int, int, int) {
    if (IsTicked3(chkHelpOption3)) helpOption3.SetCaption(text);
  };
}

void Options3Page::WireHelp() {
  Option3Help(chkLegend, kLegendHelp);
  Option3Help(Frame10, kGradeSpanHelp);
  // The boxes get the same text as their frame, so the help does not change as the mouse passes
  // between them.
  for (int box = 0; box < kGradeBoxes; ++box) Option3Help(chkGradeSpan(box), kGradeSpanHelp);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame11, &optSigAll, &optSigYes, &optSigNo})
    Option3Help(*c, kSigRequestHelp);
  Option3Help(chkPrintDemerits, kPrintDemeritsHelp);
  Option3Help(chkIncludeMinors, kIncludeMinorsHelp);
  Option3Help(chkFreshStart, kAutoFreshHelp);
}

// Wires a box whose option is carried out at the click. The step receives the tick the user just
// made and returns the real state, which is put back into the box: ticking option 07 and
// cancelling the question clears the box again if no window file stands. The step is copied into
// the handler, while the box is held by reference and must live as long as its own handler.
void Options3Page::Act(ui::CheckBox& box, const std::function<bool(bool ticked)>& step) {
  box.OnClick = [this, &box, step] {
    if (editor_.skipClick) return;
    const bool on = step(IsTicked3(box));
    // Raised only around the correction, so that setting the box cannot run the step a second
    // time. The step itself runs with the flag down, and if it throws, the flag is not left up.
    editor_.skipClick = true;
    box.SetValue(BoxValue3(on));
    editor_.skipClick = false;
  };
}

void Options3Page::Load() {
  page.SetVisible(true);
  // Stays up until every box is set. Otherwise filling the page could switch markers, ask
  // questions or open windows as if the user had clicked.
  editor_.skipClick = true;
  // Every box both ways: one ticked in an earlier visit never outlives its file.
  chkOverRideDPX.SetValue(BoxValue3(MarkerOn(s_, kOverRideDpxMarker)));
  chkUseDOB.SetValue(BoxValue3(s_.core.BirthDateInPhone));
  chkUseTimeLocation.SetValue(BoxValue3(TimeLocationOn(s_)));
  chkThresholds.SetValue(BoxValue3(MarkerOn(s_, kThresholdsMarker)));
  chkDisableSMTP.SetValue(BoxValue3(MarkerOn(s_, kSmtpOffMarker)));
  chkIncludeStuNum.SetValue(BoxValue3(MarkerOn(s_, kIncludeIdMarker)));
  chkAlwaysPrintComments.SetValue(BoxValue3(MarkerOn(s_, kAlwaysCommentsMarker)));
  editor_.SetCaption("KVT Site Data Editor - Options Group 3");
  // A freshly filled page has nothing to save, and the settings shown below do not mark it dirty
  // while skipClick is up.
  s_.siteEditor.SiteEditorDirty = false;
  Show(Options3FromSettings(s_.core.kvt));
  // At loading the box goes by the length in force: anything other than the standard window counts
  // as extended and is named in the caption.
  const bool extended = s_.core.site.DaysInWindow != kStandardWindowDays;
  chkExtendedRollOverWindow.SetValue(BoxValue3(extended));
  chkExtendedRollOverWindow.SetCaption(LoadedExtendedWindowCaption(extended, s_.core.site.DaysInWindow));
  editor_.skipClick = false;
}

// Sets the boxes that Save writes and leaves the flag to its caller, so skipClick must already be
// up.
void Options3Page::Show(const Options3Fields& f) {
  for (int box = 0; box < kGradeBoxes; ++box) chkGradeSpan(box).SetValue(BoxValue3(f.grades[static_cast<std::size_t>(box)]));
  // Each button is compared with one value of the same choice, so at most one of the three comes
  // on.
  optSigAll.SetValue(f.signature == SignatureChoice::All);
  optSigYes.SetValue(f.signature == SignatureChoice::Auto);
  optSigNo.SetValue(f.signature == SignatureChoice::None);
  chkPrintDemerits.SetValue(BoxValue3(f.printDemerits));
  chkTotalDemerits.SetValue(BoxValue3(f.totalDemerits));
  chkFreshStart.SetValue(BoxValue3(f.freshStart));
  chkIncludeMinors.SetValue(BoxValue3(f.includeMinors));
  chkLegend.SetValue(BoxValue3(f.legend));
}

// Reads the controls, not the settings, so changes not yet saved are included. Options carried out
// at the click are absent, apart from total demerits. If no signature button is on, the choice
// keeps the default of Options3Fields.
Options3Fields Options3Page::Fields() const {
  Options3Fields f;
  for (int box = 0; box < kGradeBoxes; ++box) f.grades[static_cast<std::size_t>(box)] = IsTicked3(chkGradeSpan(box));
  if (optSigAll.Value()) f.signature = SignatureChoice::All;
  if (optSigYes.Value()) f.signature = SignatureChoice::Auto;
  if (optSigNo.Value()) f.signature = SignatureChoice::None;
  f.freshStart = IsTicked3(chkFreshStart);
  f.legend = IsTicked3(chkLegend);
  f.totalDemerits = IsTicked3(chkTotalDemerits);
  f.printDemerits = IsTicked3(chkPrintDemerits);
  f.includeMinors = IsTicked3(chkIncludeMinors);
  return f;
}

// Takes the captions as they stand on the page, so the rolling window prints with its number of
// days when the box shows one. Fresh Starts comes last in the list, and options 09 to 12 are not
// in it.
Options3Printed Options3Page::Printed() const {
  Options3Printed printed{Fields(), {}, {}};
  // The list must be as long as kPrintedOptions: if that count grew without a box added here, the
  // remaining entries would be null and the loop would follow them.
  const ui::CheckBox* boxes[kPrintedOptions] = {&chkLegend,        &chkTotalDemerits,       &chkPrintDemerits,
                                                &chkIncludeMinors, &chkIncludeStuNum,       &chkAlwaysPrintComments,
                                                &chkExtendedRollOverWindow, &chkUseTimeLocation, &chkFreshStart};
  for (std::size_t k = 0; k < kPrintedOptions; ++k) {
    printed.captions[k] = boxes[k]->Caption();
    printed.ticked[k] = IsTicked3(*boxes[k]);
  }
  return printed;
}

void Options3Page::Changed() {
  // Ignores changes made by code, so only the user's own clicks make the page dirty.
  if (!editor_.skipClick) s_.siteEditor.SiteEditorDirty = true;
}

// Hands over what the boxes show now. The options wired through Act were already carried out at
// their clicks and need nothing here.
void Options3Page::Save() { SaveOptions3(s_, Fields()); }

}  // namespace kvt
