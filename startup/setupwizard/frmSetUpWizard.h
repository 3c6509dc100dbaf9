/*
 * Declares the wizard's window, with its controls as public references that are made by Add or
 * AddArray on their parent while the object is built. C++ initialises members in the order of
 * their declaration, so a parent must stand above its children: Picture1 before Label1, a page's
 * frame before its fields. The private methods work on these controls and on the few values at the
 * end of the class, which carry the wizard's progress from one page to the next.
 */
#pragma once
// "Set Up Wizard": a school's first set-up, page by page (school year,
// school and name, staff codes, grades, infractions, consequences, the
// verification code). Each Next writes what its page completes as a rescue
// copy; Finish writes the data files and ends the program. The pages'
// values and files live in WizardAnswers.h, WizardStaffCodes.h and
// SetUpWizardSteps.h; the page moves in WizardPages.h.

#include <string>
#include <vector>

#include "platform/ui/Ui.h"
#include "startup/setupwizard/SetUpWizardSteps.h"
#include "startup/setupwizard/WizardAnswers.h"
#include "startup/setupwizard/WizardPages.h"

namespace kvt {

struct ProgramState;

class frmSetUpWizard : public ui::Form {
 public:
  static constexpr const char* kName = "frmSetUpWizard";

  frmSetUpWizard(ui::Host& host, ProgramState& s);

  ui::PictureBox& Picture1 = Add<ui::PictureBox>("Picture1");
  ui::Label& Label1 = Picture1.Add<ui::Label>("Label1");  // the page's heading or a refusal
  // A frame's number is also its page's WizardPage value, because ShowPage casts the page to an
  // index. The numbers below and the enumeration must stay in step.
  ui::ControlArray<ui::Frame>& Frame = AddArray<ui::Frame>("Frame");

  ui::Frame& IntroPage = Frame.Add(0);
  ui::CommandButton& Next0 = IntroPage.Add<ui::CommandButton>("Next0");

  // Number 7, though it is shown second: Next0 leads here from the introduction, and Next7 leads
  // on to page 1.
  ui::Frame& SchoolYearPage = Frame.Add(7);
  ui::Label& lblMonths = SchoolYearPage.Add<ui::Label>("lblMonths");
  ui::OptionButton& Option1 = SchoolYearPage.Add<ui::OptionButton>("Option1");  // "AUG -> JUL"
  ui::OptionButton& Option2 = SchoolYearPage.Add<ui::OptionButton>("Option2");  // "JAN  -> DEC"
  ui::OptionButton& Option3 = SchoolYearPage.Add<ui::OptionButton>("Option3");  // "DEC -> NOV"
  ui::CommandButton& More7 = SchoolYearPage.Add<ui::CommandButton>("More7");
  ui::CommandButton& Back7 = SchoolYearPage.Add<ui::CommandButton>("Back7");
  ui::CommandButton& Next7 = SchoolYearPage.Add<ui::CommandButton>("Next7");

  ui::Frame& SchoolPage = Frame.Add(1);
  ui::Label& lblSlips = SchoolPage.Add<ui::Label>("lblSlips");
  ui::Label& lblSchool = SchoolPage.Add<ui::Label>("lblSchool");
  ui::TextBox& HisSchool = SchoolPage.Add<ui::TextBox>("HisSchool");
  ui::Label& lblName = SchoolPage.Add<ui::Label>("lblName");
  ui::TextBox& HisName = SchoolPage.Add<ui::TextBox>("HisName");
  ui::CommandButton& Next1 = SchoolPage.Add<ui::CommandButton>("Next1");

  ui::Frame& StaffPage = Frame.Add(2);
  ui::Label& lblStaff = StaffPage.Add<ui::Label>("lblStaff");
  // Declared empty, like the other control arrays. DesignPages adds the elements, and an index
  // must not be used before that.
  ui::ControlArray<ui::TextBox>& staff = StaffPage.AddArray<ui::TextBox>("staff");
  // Shows the codes StaffNext has accepted. The staff file is written from staffLines_, not from
  // this list.
  ui::ListBox& StaffList = StaffPage.Add<ui::ListBox>("StaffList");
  ui::CommandButton& More2 = StaffPage.Add<ui::CommandButton>("More2");
  ui::CommandButton& Back2 = StaffPage.Add<ui::CommandButton>("Back2");
  ui::CommandButton& Next2 = StaffPage.Add<ui::CommandButton>("Next2");

  ui::Frame& GradePage = Frame.Add(3);
  ui::Label& lblGrades = GradePage.Add<ui::Label>("lblGrades");
  ui::ControlArray<ui::CheckBox>& grade = GradePage.AddArray<ui::CheckBox>("grade");
  ui::CommandButton& More3 = GradePage.Add<ui::CommandButton>("More3");
  ui::CommandButton& Back3 = GradePage.Add<ui::CommandButton>("Back3");
  ui::CommandButton& Next3 = GradePage.Add<ui::CommandButton>("Next3");

  ui::Frame& InfractionPage = Frame.Add(4);
  ui::Label& lblInfractions = InfractionPage.Add<ui::Label>("lblInfractions");
  ui::ControlArray<ui::Label>& InItem = InfractionPage.AddArray<ui::Label>("InItem");
  ui::ControlArray<ui::TextBox>& infraction = InfractionPage.AddArray<ui::TextBox>("infraction");
  // demerits(i) belongs to infraction(i); the two are filled, read and checked under the same
  // index.
  ui::ControlArray<ui::TextBox>& demerits = InfractionPage.AddArray<ui::TextBox>("demerits");
  ui::Label& lblDemerits = InfractionPage.Add<ui::Label>("lblDemerits");
  ui::CommandButton& More4 = InfractionPage.Add<ui::CommandButton>("More4");
  ui::CommandButton& Back4 = InfractionPage.Add<ui::CommandButton>("Back4");
  ui::CommandButton& Next4 = InfractionPage.Add<ui::CommandButton>("Next4");

  ui::Frame& ConsequencePage = Frame.Add(5);
  ui::Label& lblConsequences = ConsequencePage.Add<ui::Label>("lblConsequences");
  ui::ControlArray<ui::Label>& StageNo = ConsequencePage.AddArray<ui::Label>("StageNo");
  ui::ControlArray<ui::TextBox>& consequence = ConsequencePage.AddArray<ui::TextBox>("consequence");
  ui::CommandButton& More5 = ConsequencePage.Add<ui::CommandButton>("More5");
  ui::CommandButton& Back5 = ConsequencePage.Add<ui::CommandButton>("Back5");
  ui::CommandButton& Next5 = ConsequencePage.Add<ui::CommandButton>("Next5");

  ui::Frame& FinishPage = Frame.Add(6);
  ui::Label& lblReady = FinishPage.Add<ui::Label>("lblReady");
  ui::Label& lblCode = FinishPage.Add<ui::Label>("lblCode");
  ui::TextBox& DeleteCode = FinishPage.Add<ui::TextBox>("DeleteCode");
  ui::CommandButton& More6 = FinishPage.Add<ui::CommandButton>("More6");
  ui::CommandButton& Back6 = FinishPage.Add<ui::CommandButton>("Back6");
  // Takes the place of a Next button on the last page, and is hidden until ConsequencesNext has
  // run.
  ui::CommandButton& Finish = FinishPage.Add<ui::CommandButton>("Finish");

  // A child of the window and not of a page, so one help box serves all the pages. ShowPage hides
  // it at each change of page.
  ui::Frame& MoreFrame = Add<ui::Frame>("MoreFrame");
  ui::Label& help = MoreFrame.Add<ui::Label>("help");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdTutorial = Add<ui::CommandButton>("cmdTutorial");

  WizardPage Page() const { return page_; }

 private:
  void Design();
  void DesignPages();
  void Wire();
  void Opened();
  void FocusFirstField(const ui::Frame& page);
  void ShowPage(WizardPage page, const std::string& heading);
  // Wide for the low pages and narrow for the tall ones, which stand level with the strip.
  void SetStrip(bool wide);
  void Refuse(const std::string& heading);
  void ShowMore(const std::string& text);
  void Back();
  void NameNext();
  void StaffNext();
  void GradesNext();
  void InfractionsNext();
  void ConsequencesNext();
  void FinishPressed();
  // The answers as the pages hold them now.
  WizardAnswers Answers() const;
  // Returns grades_ when it is set. Otherwise it makes the string from the ticked boxes and does
  // not store it, so the grades still count as unsettled.
  std::string GradeLine() const;

  ProgramState& s_;
  // ShowPage needs the old value to hide the frame being left.
  WizardPage page_ = WizardPage::Intro;
  // Set by Opened at each load and handed to CancelSetUp.
  WizardOpening opening_;
  // Empty means not settled: before GradesNext has succeeded, and again after a click on a grade
  // box.
  std::string grades_;
  // Lines accepted by StaffNext, replaced as a whole on each successful pass and written by
  // GradesNext.
  std::vector<std::string> staffLines_;
};

// frmSetUpWizard shown modal: from the installation choices ("SetUp
// Wizard") and the utilities. Finish, and Cancel on a first set-up, end
// the program.
void ShowSetUpWizard(ProgramState& s);

}  // namespace kvt
