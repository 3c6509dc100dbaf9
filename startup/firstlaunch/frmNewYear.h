#pragma once
// "Quorin Level System Installation - Choose One of the following:": the
// ways out when this year's data is not there. Every button ends the
// program, unloads the window (the caller goes on) or opens another
// window and comes back. The steps live in InstallChoices.h.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmNewYear : public ui::Form {
 public:
  static constexpr const char* kName = "frmNewYear";

  frmNewYear(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::Label& Label1 = Frame1.Add<ui::Label>("Label1");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::Label& Label2 = Frame2.Add<ui::Label>("Label2");
  ui::Frame& Frame7 = Add<ui::Frame>("Frame7");
  ui::Label& Label7 = Frame7.Add<ui::Label>("Label7");
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::Label& Label4 = Frame4.Add<ui::Label>("Label4");
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");
  ui::Label& Label3 = Frame3.Add<ui::Label>("Label3");
  ui::Frame& Frame6 = Add<ui::Frame>("Frame6");
  ui::Label& Label6 = Frame6.Add<ui::Label>("Label6");
  ui::Frame& Frame5 = Add<ui::Frame>("Frame5");
  ui::Label& Label5 = Frame5.Add<ui::Label>("Label5");
  ui::Frame& Frame8 = Add<ui::Frame>("Frame8");
  ui::Label& Label8 = Frame8.Add<ui::Label>("Label8");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");    // "Roll Back Data"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");    // "Restore Back Up"
  ui::CommandButton& Command9 = Add<ui::CommandButton>("Command9");    // "Update from Network"
  ui::CommandButton& Command6 = Add<ui::CommandButton>("Command6");    // "Bump and Enter by Hand"
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");    // "Set Path"
  ui::CommandButton& Command8 = Add<ui::CommandButton>("Command8");    // "Not Last Year's Computer"
  ui::CommandButton& Command10 = Add<ui::CommandButton>("Command10");  // "Check for Missing Files"
  ui::CommandButton& Command7 = Add<ui::CommandButton>("Command7");    // "SetUp Wizard"
  ui::TextBox& OurPath = Add<ui::TextBox>("OurPath");
  ui::CommandButton& Command5 = Add<ui::CommandButton>("Command5");  // "OK"
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Cancel"
  ui::Shape& Shape1 = Add<ui::Shape>("Shape1");
  ui::Label& VersionYear = Add<ui::Label>("VersionYear");

 private:
  void UpdateFromNetwork();
  void ShowSetPath();
  void SetPathOK();
  ProgramState& s_;
};

// frmNewYear shown modal, with the caller's caption when it gives one;
// unloaded when the modal show returns.
void ShowNewYear(ProgramState& s, const std::string& caption = "");

}  // namespace kvt
