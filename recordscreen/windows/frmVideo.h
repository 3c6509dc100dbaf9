#pragma once
// The record screen: one student's data, standing, history grid and photo.
// Video (recordscreen/Video.h) fills it; its commands come through the
// record screen's seams.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;
struct HistoryListing;

class frmVideo : public ui::Form {
 public:
  static constexpr const char* kName = "frmVideo";

  frmVideo(ui::Host& host, ProgramState& s);

  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");
  ui::ControlArray<ui::CommandButton>& cmdQuickReport = Frame3.AddArray<ui::CommandButton>("cmdQuickReport");
  ui::ControlArray<ui::CommandButton>& cmdReports = Frame3.AddArray<ui::CommandButton>("cmdReports");
  ui::CommandButton& cmdSummery = Frame3.Add<ui::CommandButton>("cmdSummery");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::CommandButton& Command5 = Frame2.Add<ui::CommandButton>("Command5");  // "&Edit Biographic"
  ui::CommandButton& Command2 = Frame2.Add<ui::CommandButton>("Command2");  // "Edit History"
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::CommandButton& Command1 = Frame4.Add<ui::CommandButton>("Command1");  // "Direct Assignment"
  ui::CommandButton& Command3 = Frame4.Add<ui::CommandButton>("Command3");  // "&Served Consequence"
  ui::CommandButton& Command4 = Frame4.Add<ui::CommandButton>("Command4");  // "Record Parent &Contacts"
  ui::CommandButton& cmdDemeritHistory = Add<ui::CommandButton>("cmdDemeritHistory");
  ui::CommandButton& Command7 = Add<ui::CommandButton>("Command7");  // "14 day rollover"
  ui::CommandButton& Command6 = Add<ui::CommandButton>("Command6");  // "Another &Record"
  ui::CommandButton& cmdViewArchive = Add<ui::CommandButton>("cmdViewArchive");
  ui::CommandButton& cmdDone = Add<ui::CommandButton>("cmdDone");
  ui::CheckBox& chkShowAll = Add<ui::CheckBox>("chkShowAll");
  ui::CheckBox& helpCheck = Add<ui::CheckBox>("helpCheck");
  ui::Frame& Frame5 = Add<ui::Frame>("Frame5");

  ui::Frame& PhotoFrame = Add<ui::Frame>("PhotoFrame");
  ui::Image& Photo = PhotoFrame.Add<ui::Image>("Photo");
  ui::Label& Label2 = PhotoFrame.Add<ui::Label>("Label2");
  ui::Label& photoFileName = Add<ui::Label>("photoFileName");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Image& NotesButton = Add<ui::Image>("NotesButton");

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::Label& kidName = Frame1.Add<ui::Label>("kidName");
  ui::Label& lblId = Frame1.Add<ui::Label>("lblId");
  ui::Label& StuNumber = Frame1.Add<ui::Label>("StuNumber");
  ui::Label& lblPhone = Frame1.Add<ui::Label>("lblPhone");
  ui::Label& Phone = Frame1.Add<ui::Label>("Phone");
  ui::Label& lblGrade = Frame1.Add<ui::Label>("lblGrade");
  ui::Label& grade = Frame1.Add<ui::Label>("grade");
  ui::Label& lblRoll = Frame1.Add<ui::Label>("lblRoll");
  ui::Label& roll = Frame1.Add<ui::Label>("roll");
  ui::Label& lblAdvisor = Frame1.Add<ui::Label>("lblAdvisor");
  ui::Label& Advisor = Frame1.Add<ui::Label>("Advisor");
  ui::Label& lblFlags = Frame1.Add<ui::Label>("lblFlags");
  ui::Label& flags = Frame1.Add<ui::Label>("flags");
  ui::Label& lblEthnic = Frame1.Add<ui::Label>("lblEthnic");
  ui::Label& ethnic = Frame1.Add<ui::Label>("ethnic");
  ui::Label& DataCollectedDate = Frame1.Add<ui::Label>("DataCollectedDate");
  ui::Label& recordNum = Frame1.Add<ui::Label>("recordNum");
  ui::Label& status = Frame1.Add<ui::Label>("status");
  ui::Label& QuorinLevel = Frame1.Add<ui::Label>("QuorinLevel");
  ui::Label& numDemerits = Frame1.Add<ui::Label>("numDemerits");
  ui::ComboBox& DaysBack = Frame1.Add<ui::ComboBox>("DaysBack");
  ui::Label& DayBack = Frame1.Add<ui::Label>("DayBack");
  ui::CheckBox& chkowes = Frame1.Add<ui::CheckBox>("chkowes");
  ui::CheckBox& chkowesNonProg = Frame1.Add<ui::CheckBox>("chkowesNonProg");
  ui::CheckBox& CommentOpen = Add<ui::CheckBox>("CommentOpen");

  ui::Grid& grdVideoExtra = Add<ui::Grid>("grdVideoExtra");
  ui::ListBox& NotesTable = Add<ui::ListBox>("NotesTable");
  ui::Image& imgGraphic = Add<ui::Image>("imgGraphic");
  ui::Image& imgGraphic2 = Add<ui::Image>("imgGraphic2");
  ui::TextBox& txtHelpWindow = Add<ui::TextBox>("txtHelpWindow");

  // ShowHistory's display mode: the grid, the owes boxes, the "Since"
  // label and the photo. False when the note folder needed repair or an
  // error was met: the screen has been closed.
  bool ShowHistory();
  // " - Viewing Date Shifted Data" on the caption while a date shift is in
  // force (once).
  void MarkDateShift();
  // Close (cmdDone).
  void Close();

 private:
  void Design();
  void DesignData();
  void DesignButtons();
  void WireCommands();
  void Activate();
  void SetGridHeading();
  void FillGrid(const HistoryListing& listing);
  void LoadPhoto();
  void AnotherRecord();

  ProgramState& s_;
};

}  // namespace kvt
