#pragma once
// "KVT Sharing Log On": user ID or code, password, the role asked for.
// Log On and the password button run the plain functions of
// sharing/logon/; the window only moves between its two states (log-on,
// and setting a password) and shows the help texts. The maintenance
// buttons appear only after the site's verification code.

#include <string>

#include "platform/ui/Ui.h"
#include "sharing/logon/LogOn.h"
#include "sharing/stations/StationRoles.h"

namespace kvt {

struct ProgramState;

class frmLogOn : public ui::Form {
 public:
  static constexpr const char* kName = "frmLogOn";

  frmLogOn(ui::Host& h, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // "Sharing Path:"
  ui::Label& Label4 = Add<ui::Label>("Label4");
  ui::Label& CurrentVersion = Add<ui::Label>("CurrentVersion");
  ui::Image& Image1 = Add<ui::Image>("Image1");
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "User ID:"
  ui::TextBox& UserID = Add<ui::TextBox>("UserID");
  ui::Label& Label5 = Add<ui::Label>("Label5");  // "Password:"
  ui::TextBox& Password1 = Add<ui::TextBox>("Password1");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "Repeat the Password:"
  ui::TextBox& Password2 = Add<ui::TextBox>("Password2");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::OptionButton& Option1 = Frame1.Add<ui::OptionButton>("Option1");
  ui::OptionButton& Option2 = Frame1.Add<ui::OptionButton>("Option2");
  ui::OptionButton& Option3 = Frame1.Add<ui::OptionButton>("Option3");
  ui::OptionButton& Option4 = Frame1.Add<ui::OptionButton>("Option4");
  ui::OptionButton& Option5 = Frame1.Add<ui::OptionButton>("Option5");
  ui::CheckBox& chkRefreshWorkingDirectory = Add<ui::CheckBox>("chkRefreshWorkingDirectory");
  ui::CheckBox& chkSkipNetData = Add<ui::CheckBox>("chkSkipNetData");
  ui::CheckBox& chkResetProfile = Add<ui::CheckBox>("chkResetProfile");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::Label& help = Add<ui::Label>("help");
  ui::CommandButton& cmdLogOn = Add<ui::CommandButton>("cmdLogOn");
  ui::CommandButton& cmdPassword = Add<ui::CommandButton>("cmdPassword");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdKeyward = Add<ui::CommandButton>("cmdKeyward");
  ui::CommandButton& cmdStopNetworking = Add<ui::CommandButton>("cmdStopNetworking");
  ui::CommandButton& cmdInstallKeyward = Add<ui::CommandButton>("cmdInstallKeyward");
  ui::CommandButton& cmdUpdateSoftware = Add<ui::CommandButton>("cmdUpdateSoftware");

  StationRole SelectedRole() const;
  void SelectRole(StationRole role);
  // What the window holds for Log On.
  LogOnEntry Entry() const;
  // Log On pressed in code by the automatic log-on; true when it completed.
  bool LogOnWith(const LogOnEntry& entry);

 private:
  void Design();
  void Fill();
  void LogOnClicked();
  void PasswordClicked();
  void EnterPasswordState(bool lockRoles);
  void LeavePasswordState();
  void MaintenanceAsked(int shift);
  void NetworkAdmin();
  void InstallNetworkAdmin();
  void StopNetworking();
  void UpdateSoftware();
  void Hover(const std::string& text);

  ProgramState& s_;
};

// The log-on as the Full Networking start runs it: modal, or at once from
// PreLog.txt. Returns when the user is logged on; every other way ends the
// program. False when no screen can show it.
bool ShowLogOn(ProgramState& s);

}  // namespace kvt
