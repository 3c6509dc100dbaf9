#pragma once
// "Choose Your Working Directory" / "File Sharing Set Up": where this
// station keeps its data, or its shared folder and role. A new working
// directory takes effect at the next start. The steps live in
// WorkingDirectory.h.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmWorkingDirectoryFixed : public ui::Form {
 public:
  static constexpr const char* kName = "frmWorkingDirectoryFixed";

  frmWorkingDirectoryFixed(ui::Host& host, ProgramState& s);

  ui::DriveListBox& Drive1 = Add<ui::DriveListBox>("Drive1");
  ui::DirListBox& Dir1 = Add<ui::DirListBox>("Dir1");
  ui::CommandButton& cmdSetDefault = Add<ui::CommandButton>("cmdSetDefault");
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "New Folder"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Change Directory"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Copy current data base to this directory"
  ui::CommandButton& cmdOstrel = Add<ui::CommandButton>("cmdOstrel");  // "Set Sharing Path"
  ui::CommandButton& cmdSharingOff = Add<ui::CommandButton>("cmdSharingOff");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::OptionButton& optPub = Frame1.Add<ui::OptionButton>("optPub");  // "Publisher"
  ui::OptionButton& optSub = Frame1.Add<ui::OptionButton>("optSub");  // "Other User"
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::Label& help = Add<ui::Label>("help");

  // Sharing-path mode, as the sharing-path set-up prepares it: the shared
  // folder ("" for none yet) and whether this station publishes.
  void UseSharingMode(const std::string& sharedFolder, bool publisher);
  bool SharingMode() const { return !Command1.Visible(); }

 private:
  void Activated();
  void DriveChosen();
  void HelpTicked();
  void HelpOver(ui::Control& control, const std::string& text);
  ProgramState& s_;
};

// The window shown modal with "Other User" chosen (and "Publisher" still
// choosable) when the sharing-path set-up prepared it; unloaded afterwards.
void ShowWorkingDirectoryFixed(ProgramState& s);
// The next showing refuses "Publisher": the installation choices' "Update
// from Network" fetches a year another station publishes.
void RefusePublisherInSharingSetUp(ProgramState& s);

}  // namespace kvt
