/*
 * Builds the wizard's window and leads the user through its pages. The constructor lays out the
 * controls and gives the buttons their handlers; loading the window runs Opened, which fills the
 * boxes and shows the introduction. A Next handler may check its page and write files, then calls
 * ShowPage, the one place that changes page_. Answers reads the boxes afresh when a handler needs
 * them. Two results live in members between pages: StaffNext leaves staffLines_ for GradesNext to
 * write, and GradesNext leaves grades_, without which FinishPressed will not go on.
 */
#include "startup/setupwizard/frmSetUpWizard.h"

#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "startup/setupwizard/WizardStaffCodes.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kWizardStripBlue = ui::FromBgr(0x00800000);
constexpr Color kWizardCyan = ui::FromBgr(0x00FFFF00);
constexpr int kWizardPageLeft = 4440;
constexpr const char* kWizardParagraph = "\r\r";

// Two layouts, relative to the page's frame. A tall page has its buttons in a row along the
// bottom. A low page stacks them at the right at 1200, 1620 and 2040, so a button 375 high leaves
// a gap of 45. A page without More Info or Back passes null for it.
void PlaceWizardButtons(ui::CommandButton* more, ui::CommandButton* back, ui::CommandButton& next, bool tall) {
  const int top = tall ? 4320 : 2040;
  if (tall) {
    if (more) more->Move(120, top, 1095, 375);
    if (back) back->Move(2280, top, 1095, 375);
    next.Move(3480, top, 1095, 375);
    return;
  }
  if (more) more->Move(3480, 1200, 1095, 375);
  if (back) back->Move(3480, 1620, 1095, 375);
  next.Move(3480, top, 1095, 375);
}

void WizardLabel(ui::Label& label, const std::string& text, int left, int top, int width, int height) {
  label.SetCaption(text);
  label.SetWordWrap(true);
  label.Move(left, top, width, height);
}

}  // namespace

// The member initialisers have bound the control references before this body runs, but the
// elements of the control arrays are added only in DesignPages. Opened and the Next handlers index
// them, so the window must not load before that.
frmSetUpWizard::frmSetUpWizard(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Design();
  DesignPages();
  EndDesign();
  Wire();
}

void frmSetUpWizard::Design() {
  SetCaption("Set Up Wizard");
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 9465, 6135);
  Picture1.Move(240, 120, 8895, 2295);
  Picture1.SetBackColor(kWizardStripBlue);
  Label1.SetWordWrap(true);
  Label1.SetBackColor(kWizardStripBlue);
  Label1.SetForeColor(ui::FromBgr(0x00FFFFFF));
  MoreFrame.SetCaption("More Information:");
  MoreFrame.Move(240, 2520, 4095, 2535);
  MoreFrame.SetVisible(false);
  WizardLabel(help, "Help Window", 120, 240, 3855, 2175);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(240, 5160, 1215, 375);
  cmdCancel.SetCancel(true);
  cmdTutorial.SetCaption("View Tutorial");
  cmdTutorial.Move(1560, 5160, 1455, 375);
  // The index is both the frame's number and its WizardPage value. A low page starts at 2520,
  // under the strip, which ends at 120 + 2295 = 2415. A tall page starts at 240, level with the
  // strip, and so needs the strip narrow.
  for (int i = 0; i <= 7; ++i) {
    const bool tall = IsTallWizardPage(static_cast<WizardPage>(i));
    Frame(i).Move(kWizardPageLeft, tall ? 240 : 2520, 4695, tall ? 4815 : 2535);
    Frame(i).SetVisible(false);
  }
  // The first page holds only Next under the introduction in the strip: no
  // empty box round it.
  IntroPage.SetBorderStyle(0);
  for (ui::CommandButton* b : {&More7, &More2, &More3, &More4, &More5, &More6}) b->SetCaption("More Info");
  for (ui::CommandButton* b : {&Back7, &Back2, &Back3, &Back4, &Back5, &Back6}) b->SetCaption("< Back");
  for (ui::CommandButton* b : {&Next0, &Next7, &Next1, &Next2, &Next3, &Next4, &Next5}) b->SetCaption("Next >");
  Finish.SetCaption("Finish");
}

void frmSetUpWizard::DesignPages() {
  PlaceWizardButtons(nullptr, nullptr, Next0, false);

  WizardLabel(lblMonths, "Select a range of months that best include your entire school year.", 120, 240, 3255, 615);
  const char* spans[] = {"AUG -> JUL", "JAN  -> DEC", "DEC -> NOV"};
  ui::OptionButton* options[] = {&Option1, &Option2, &Option3};
  for (int i = 0; i < 3; ++i) {
    options[i]->SetCaption(spans[i]);
    options[i]->Move(240, 960 + i * 360, 2535, 255);
  }
  PlaceWizardButtons(&More7, &Back7, Next7, false);

  WizardLabel(lblSlips,
              "The text that you enter here will appear on slips and reports that you prepare for students and "
              "parents.",
              120, 240, 4455, 615);
  WizardLabel(lblSchool, "Enter the name of your school here:", 120, 900, 3255, 255);
  HisSchool.Move(120, 1140, 3255, 315);
  WizardLabel(lblName, "Enter your own name here:", 120, 1560, 3255, 255);
  HisName.Move(120, 1800, 3255, 315);
  PlaceWizardButtons(nullptr, nullptr, Next1, false);

  WizardLabel(lblStaff,
              "Up to eight unique staff codes can be entered now, or later as you use them. A code is usually the "
              "first four letters of the last name: at most four lower-case letters.",
              120, 240, 4455, 615);
  // Four boxes to a column: box 5 is in column 5 / 4 = 1 and row 5 % 4 = 1, so its left is 120 +
  // 1020 = 1140 and its top 900 + 360 = 1260.
  for (int i = 0; i < kWizardStaffBoxes; ++i) {
    ui::TextBox& box = staff.Add(i);
    box.Move(120 + (i / 4) * 1020, 900 + (i % 4) * 360, 900, 315);
    box.SetBackColor(ui::kSysWindowBackground);
  }
  StaffList.SetSorted(true);
  StaffList.Move(2160, 900, 1215, 1455);
  PlaceWizardButtons(&More2, &Back2, Next2, false);

  WizardLabel(lblGrades, "Check the grade levels of the students to be included.", 120, 240, 3255, 615);
  // Five boxes to a column: box 7 gets left 120 + 1080 = 1200 and top 900 + 600 = 1500.
  for (int i = 0; i < kWizardGradeBoxes; ++i) {
    ui::CheckBox& box = grade.Add(i);
    box.SetCaption(i == 0 ? std::string("Kndrgtn") : std::to_string(i));
    box.Move(120 + (i / 5) * 1080, 900 + (i % 5) * 300, 975, 255);
  }
  PlaceWizardButtons(&More3, &Back3, Next3, false);

  WizardLabel(lblInfractions,
              "Here is a suggested list of possible infractions.  Items 0 and 9 are internal codes used by the "
              "software. You may change items 1 through 8 to meet your own needs.",
              120, 240, 4455, 555);
  // Item 9 starts at 840 + 2835 = 3675 and ends at 3960, just above the demerits line at 3990, so
  // higher rows would run into it.
  for (int i = 0; i < kWizardInfractions; ++i) {
    const int top = 840 + i * 315;
    WizardLabel(InItem.Add(i), std::to_string(i), 120, top, 255, 285);
    infraction.Add(i).Move(420, top, 3375, 285);
    ui::TextBox& d = demerits.Add(i);
    d.Move(3900, top, 375, 285);
    // One character can still be a letter, or the box can be empty, so InfractionsNext and
    // FinishPressed check the demerits as well.
    d.SetMaxLength(1);
  }
  WizardLabel(lblDemerits, "demerits (0-9 possible 1,3 or 5 recommended)", 120, 3990, 4455, 255);
  PlaceWizardButtons(&More4, &Back4, Next4, true);

  WizardLabel(lblConsequences,
              "Here is a possible list of progressive consequences. You can edit them here now to meet your needs "
              "or use the \"site editor\" on the Utilities screen to edit them later. You may include UP TO seven "
              "consequences.",
              120, 240, 4455, 855);
  for (int i = 0; i < kWizardConsequences; ++i) {
    const int top = 1200 + i * 420;
    WizardLabel(StageNo.Add(i), std::to_string(i + 1), 120, top, 255, 285);
    consequence.Add(i).Move(420, top, 4155, 315);
  }
  PlaceWizardButtons(&More5, &Back5, Next5, true);

  WizardLabel(lblReady,
              "Use the Back button to review your entries if you wish. Then click Finish to write you site data "
              "files. You can later use the Site Editor screen to make changes to these items.",
              120, 240, 4455, 915);
  WizardLabel(lblCode, "Remember this verification code:", 120, 1260, 2415, 255);
  DeleteCode.Move(120, 1560, 1215, 315);
  PlaceWizardButtons(&More6, &Back6, Finish, false);
  Finish.SetVisible(false);
}

void frmSetUpWizard::Wire() {
  OnLoad = [this] { Opened(); };
  Next0.OnClick = [this] { ShowPage(WizardPage::SchoolYear, WizardHeading(WizardPage::SchoolYear)); };
  Next7.OnClick = [this] { ShowPage(WizardPage::SchoolAndName, WizardHeading(WizardPage::SchoolAndName)); };
  Next1.OnClick = [this] { NameNext(); };
  Next2.OnClick = [this] { StaffNext(); };
  Next3.OnClick = [this] { GradesNext(); };
  Next4.OnClick = [this] { InfractionsNext(); };
  Next5.OnClick = [this] { ConsequencesNext(); };
  Finish.OnClick = [this] { FinishPressed(); };
  for (ui::CommandButton* b : {&Back7, &Back2, &Back3, &Back4, &Back5, &Back6}) b->OnClick = [this] { Back(); };
  // A click on any grade box drops the stored grade string, so a changed choice counts only once
  // GradesNext has read the boxes again. Until then GradeLine works from the ticks.
  grade.Handle(&ui::CheckBox::OnClick, std::function<void(int)>([this](int) { grades_.clear(); }));
  const std::string p = kWizardParagraph;
  More7.OnClick = [this, p] {
    ShowMore("Example:" + p +
             "If your school year begins in August or September and runs to June or July,  select AUG -> JUL." + p +
             "If your school year begins in January or February and runs to October or November, select JAN -> DEC.");
  };
  // The text is put together at the click, so it quotes the staff code and the name as the boxes
  // hold them then.
  More2.OnClick = [this, p] {
    ShowMore("These staff codes are abreviations that you will use in KVT. The codes may be four characters or less "
             "and must be lowercase letters of the alphabet. No other characters will be accepted" + p +
             "The first code, " + staff(0).Text() + ", was derived from the name: " + HisName.Text() +
             ", that you entered on the previous step. Use the Back button to re-enter that name if you need." + p +
             "More staff codes may be added later as you use them.");
  };
  More3.OnClick = [this, p] {
    ShowMore("Click on the boxes to the right to check the grades of the students you expect to include in the data "
             "base. Click again to uncheck a grade." + p +
             "These are the only choices. If you are including pre-kindergarten youngsters in your data base it is "
             "recommended that you choose kndrgrtn");
  };
  More4.OnClick = [this, p] {
    ShowMore("These are sample infractions that you might use with your KVT program. If you want to change them you "
             "can do it here or wait and do it later. You should not significantly change the wording of these "
             "infractions AFTER you have started to use them in student records. Changes that you make will be "
             "retroactive." + p +
             "The numbers in the white boxes are demerits used to weight the infractions and determine the "
             "student's " + s_.core.LevelWord +
             ". Use 1, 3 or 5 demerits. You may use more or less, but not more than 9.");
  };
  More5.OnClick = [this, p] {
    ShowMore("KVT allows for up to 7 progressive stages of consequence. These at the right are provided as an "
             "example. You may change these now or later." + p +
             "It is recommened that you start with a fairly minor consequence and then gradually work up to more "
             "severe ones. Leave room to choose from various consequences at the last 1 or 2 steps by labeling the "
             "stage something like: Administrative Action.");
  };
  More6.OnClick = [this, p] {
    ShowMore("When you click the Finish button, below, The Wizard will create the data files you need to start using "
             "KVT. You will then need to relaunch the program. More files will be created and you will relaunch one "
             "more time." + p +
             "A sample student record will be created. Delete this AFTER you have added one or more of your "
             "students. Use the Edit Biographic to delete the record. You will need to remember your verification "
             "code to do this task." + p + "You may change the code here, if you wish.");
  };
  // The tutorial is the current page's own explanation.
  cmdTutorial.OnClick = [this] {
    // Indexed by the page's value, so the order must follow WizardPage: 2 is the staff page with
    // More2, 7 the school year with More7. Pages 0 and 1 have no such button and get the general
    // text below.
    ui::CommandButton* more[] = {nullptr, nullptr, &More2, &More3, &More4, &More5, &More6, &More7};
    ui::CommandButton* b = more[static_cast<int>(page_)];
    if (b) {
      b->Press();
      return;
    }
    ShowMore("The wizard asks for your school year, your school and your name, your staff codes, your grades, your "
             "infractions and consequences, one page at a time. Click Next on each page; the More Info buttons "
             "explain each step.");
  };
  cmdCancel.OnClick = [this] {
    CancelSetUp(s_, opening_);
    Unload();
  };
}

// The school-year option comes from the start date in opening_, not from a.span. The staff boxes
// are not filled here, because NameNext supplies the first code.
void frmSetUpWizard::Opened() {
  CentreOnScreen();
  WizardAnswers a = DefaultWizardAnswers(s_.install.verificationCode);
  opening_ = OpenSetUpFolder(s_, a);
  switch (SpanOfStartDate(opening_.startDate)) {
    case SchoolYearSpan::AugJul: Option1.SetValue(true); break;
    case SchoolYearSpan::JanDec: Option2.SetValue(true); break;
    case SchoolYearSpan::DecNov: Option3.SetValue(true); break;
  }
  if (s_.clock->Now().date.month == 12) Option2.SetVisible(false);
  HisSchool.SetText(a.school);
  HisName.SetText(a.name);
  for (char code : a.grades) {
    if (const auto box = BoxOfGradeCode(code)) grade(*box).SetValue(1);
  }
  // Whatever ticking the boxes did to grades_, it must start empty, so that the grades count as
  // settled only after GradesNext.
  grades_.clear();
  for (int i = 0; i < kWizardInfractions; ++i) {
    infraction(i).SetText(a.infraction[WizardSlot(i)]);
    demerits(i).SetText(a.demerits[WizardSlot(i)]);
  }
  for (int i = 0; i < kWizardConsequences; ++i) consequence(i).SetText(a.consequence[WizardSlot(i)]);
  DeleteCode.SetText(a.verificationCode);
  SetStrip(true);
  ShowPage(WizardPage::Intro, WizardHeading(WizardPage::Intro));
}

// The old frame is hidden before the new one is shown. At the first load both are Intro, and the
// other order would leave no page visible. The help frame closes because its text belongs to the
// page being left. The strip is not touched here, so a caller moving between tall and low pages
// calls SetStrip first.
void frmSetUpWizard::ShowPage(WizardPage page, const std::string& heading) {
  Frame(static_cast<int>(page_)).SetVisible(false);
  MoreFrame.SetVisible(false);
  page_ = page;
  Frame(static_cast<int>(page)).SetVisible(true);
  Label1.SetCaption(heading);
  FocusFirstField(Frame(static_cast<int>(page)));
}

// The keyboard starts on the page's first field in reading order (top
// down, then left to right), wherever it was before.
void frmSetUpWizard::FocusFirstField(const ui::Frame& page) {
  ui::Control* first = nullptr;
  for (ui::Control* c : page.Children()) {
    if (!c->CanHoldFocus() || !c->Visible() || !c->Enabled()) continue;
    // At equal height the control further left wins: staff(0) at left 120 comes before staff(4) at
    // left 1140, both with top 900.
    if (!first || c->Top() < first->Top() || (c->Top() == first->Top() && c->Left() < first->Left())) first = c;
  }
  if (first) first->SetFocus();
}

// Wide, the strip runs from 240 to 9135, above a low page. Narrow, it ends at 240 + 1815 = 2055,
// clear of a tall page's frame at 4440, and the heading takes a smaller font to fit a label 1575
// wide.
void frmSetUpWizard::SetStrip(bool wide) {
  if (wide) {
    Picture1.Move(240, 120, 8895, 2295);
    Label1.Move(240, 240, 8415, 1815);
    Label1.SetFont(FontSpec{"MS Sans Serif", 12, true});
  } else {
    Picture1.Move(240, 120, 1815, 2295);
    Label1.Move(120, 120, 1575, 2055);
    Label1.SetFont(FontSpec{"MS Sans Serif", 8.25, true});
  }
}

// The reason takes the place of the page's heading, which comes back with the next ShowPage.
void frmSetUpWizard::Refuse(const std::string& heading) {
  Label1.SetCaption(heading);
  s_.host->Beep();
}

void frmSetUpWizard::ShowMore(const std::string& text) {
  help.SetCaption(text);
  MoreFrame.SetVisible(true);
}

void frmSetUpWizard::Back() {
  const WizardPageMove move = WizardBackFrom(page_);
  if (move.strip != WizardStrip::Unchanged) SetStrip(move.strip == WizardStrip::Wide);
  ShowPage(move.to, move.heading);
}

// A snapshot of the boxes with two exceptions. The grades come from grades_, which is empty until
// GradesNext succeeds, so WriteSchoolFile is given GradeLine() as well. The staff codes are not
// included; they travel in staffLines_.
WizardAnswers frmSetUpWizard::Answers() const {
  WizardAnswers a;
  a.span = Option2.Value() ? SchoolYearSpan::JanDec : Option3.Value() ? SchoolYearSpan::DecNov : SchoolYearSpan::AugJul;
  a.school = HisSchool.Text();
  a.name = HisName.Text();
  a.grades = grades_;
  for (int i = 0; i < kWizardInfractions; ++i) {
    a.infraction[WizardSlot(i)] = infraction(i).Text();
    a.demerits[WizardSlot(i)] = demerits(i).Text();
  }
  for (int i = 0; i < kWizardConsequences; ++i) a.consequence[WizardSlot(i)] = consequence(i).Text();
  // A box that is empty or holds only spaces falls back on the installation's code. Any other text
  // is taken as typed, without trimming.
  a.verificationCode = Trim(DeleteCode.Text()).empty() ? s_.install.verificationCode : DeleteCode.Text();
  return a;
}

// Before the grades page is done the ticked boxes stand in for the grade
// string, so a rescue copy never holds an empty grade line.
std::string frmSetUpWizard::GradeLine() const {
  if (!grades_.empty()) return grades_;
  std::array<bool, kWizardGradeBoxes> ticked{};
  for (int i = 0; i < kWizardGradeBoxes; ++i) ticked[WizardSlot(i)] = grade(i).Value() == 1;
  return GradesOfTickedBoxes(ticked);
}

void frmSetUpWizard::NameNext() {
  if (Trim(HisSchool.Text()).empty()) return Refuse("Please enter the name of your school in the box at the right.");
  if (Trim(HisName.Text()).empty()) return Refuse("Please enter your name in the box at the right.");
  // Made anew on each pass: after Back and a changed name the first box follows the name, and a
  // code typed there before is replaced.
  staff(0).SetText(FirstStaffCode(HisName.Text()));
  WriteSchoolFile(s_, Answers(), GradeLine());
  ShowPage(WizardPage::StaffCodes, WizardHeading(WizardPage::StaffCodes));
}

// BuildStaffList judges the boxes together. One refused box is marked and the page stays;
// otherwise the lines are kept in memory, and no file is written until GradesNext.
void frmSetUpWizard::StaffNext() {
  std::array<std::string, kWizardStaffBoxes> boxes;
  for (int i = 0; i < kWizardStaffBoxes; ++i) {
    // The plain colour comes back first, or the mark of an earlier try would stay on a box that
    // has since been corrected.
    staff(i).SetBackColor(ui::kSysWindowBackground);
    boxes[WizardSlot(i)] = staff(i).Text();
  }
  const StaffListResult list = BuildStaffList(boxes);
  if (list.refusal != StaffCodeRefusal::None) {
    Tell(s_, StaffRefusalText(list.refusal, boxes[WizardSlot(list.refusedBox)]), ui::MsgIcon::Critical,
         "Staff Code Conflict");
    staff(list.refusedBox).SetBackColor(kWizardCyan);
    return;
  }
  staffLines_ = list.lines;
  StaffList.Clear();
  for (const std::string& line : staffLines_) StaffList.AddItem(line);
  ShowPage(WizardPage::Grades, WizardHeading(WizardPage::Grades));
}

void frmSetUpWizard::GradesNext() {
  std::array<bool, kWizardGradeBoxes> ticked{};
  for (int i = 0; i < kWizardGradeBoxes; ++i) ticked[WizardSlot(i)] = grade(i).Value() == 1;
  grades_ = GradesOfTickedBoxes(ticked);
  // grades_ has already been overwritten here, so a refusal leaves it empty and Finish stays
  // barred.
  if (grades_.empty()) return Refuse("Please check the grade or grades you need at the right.");
  WriteSchoolFile(s_, Answers(), GradeLine());
  WriteStaffFile(s_, staffLines_);
  SetStrip(false);
  ShowPage(WizardPage::Infractions, WizardHeading(WizardPage::Infractions));
}

// The demerits are checked before the file is written. The answers passed on also carry the
// consequence boxes, which hold their starting texts until the user has reached that page.
void frmSetUpWizard::InfractionsNext() {
  const WizardAnswers a = Answers();
  if (const auto item = BadDemeritItem(a)) {
    return Refuse("Please enter one digit from 0 to 9 for the demerits of item " + std::to_string(*item) + ".");
  }
  WriteDefaultSiteFile(s_, a);
  ShowPage(WizardPage::Consequences, WizardHeading(WizardPage::Consequences));
}

void frmSetUpWizard::ConsequencesNext() {
  SetStrip(true);
  const WizardAnswers a = Answers();
  WriteDefaultSiteFile(s_, a);
  WriteSchoolFile(s_, a, GradeLine());
  ShowPage(WizardPage::Finish, WizardHeading(WizardPage::Finish));
  Finish.SetVisible(true);
}

// Makes its own checks rather than relying on the order of the pages. On a failure it shows the
// page concerned with the strip that page needs, and nothing is written.
void frmSetUpWizard::FinishPressed() {
  if (grades_.empty()) {
    Tell(s_, "The wizard needs to know what grades to include.", ui::MsgIcon::None, "What grade levels?");
    SetStrip(true);
    ShowPage(WizardPage::Grades, WizardHeading(WizardPage::Grades));
    return;
  }
  const WizardAnswers a = Answers();
  if (const auto item = BadDemeritItem(a)) {
    SetStrip(false);
    ShowPage(WizardPage::Infractions, WizardHeading(WizardPage::Infractions));
    // Refuse must follow ShowPage, which sets the heading and would otherwise wipe out this
    // message.
    return Refuse("Please enter one digit from 0 to 9 for the demerits of item " + std::to_string(*item) + ".");
  }
  FinishSetUp(s_, a);
}

// Unloading before the show lets the load handler fill the boxes again, instead of leaving the
// text of an earlier run. Nothing happens when no window could be had.
void ShowSetUpWizard(ProgramState& s) {
  auto* window = WindowMadeOnUse<frmSetUpWizard>(s);
  if (!window) return;
  window->Unload();
  window->ShowModal();
  window->Unload();
}

}  // namespace kvt
