#pragma once
// "KVT Networking Administration": one tab a user of the shared user
// table and the New User tab. The tab's edits go into the working copy
// when it is left, on "OK" or "Add User"; "Done" applies them onto the
// table as it stands then (keyward/SharedTable.h). Its load is the start:
// the pointer file, the access key, sharing.txt, the signing key and the
// table.

#include "keyward/UserRows.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct KeywardSession;

class frmKVTkeyward : public ui::Form {
 public:
  static constexpr const char* kName = "frmKVTkeyward";

  frmKVTkeyward(ui::Host& host, KeywardSession& session);

  ui::TabStrip& TabStrip = Add<ui::TabStrip>("TabStrip");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::TextBox& UserID = Add<ui::TextBox>("UserID");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::OptionButton& Option1 = Frame2.Add<ui::OptionButton>("Option1");
  ui::OptionButton& Option2 = Frame2.Add<ui::OptionButton>("Option2");
  ui::OptionButton& Option3 = Frame2.Add<ui::OptionButton>("Option3");
  ui::OptionButton& Option4 = Frame2.Add<ui::OptionButton>("Option4");
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");
  ui::OptionButton& Option5 = Frame3.Add<ui::OptionButton>("Option5");
  ui::OptionButton& Option6 = Frame3.Add<ui::OptionButton>("Option6");
  ui::CommandButton& CmdOK = Add<ui::CommandButton>("CmdOK");
  ui::CommandButton& CmdAddUser = Add<ui::CommandButton>("CmdAddUser");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");
  ui::CommandButton& CmdCancel = Add<ui::CommandButton>("CmdCancel");
  ui::CommandButton& CmdDone = Add<ui::CommandButton>("CmdDone");
  ui::Label& Label3 = Add<ui::Label>("Label3");

  int SelectedTab() const { return selectedTab_; }

 private:
  void Start();
  // Ends the program when the administrator declines a new key pair.
  void OpenTableSigningKey();
  void TabClicked();
  void ShowTab(int tab);
  void ShowPasswordState();
  void Edited();
  bool StoreSelectedTab();
  bool PressAddUser();
  void RemoveSelected();
  void Done();
  bool Told(const TabResult& result);
  KeywardSession& k_;
  TabEdit edit_;
  int selectedTab_ = 1;
  bool showing_ = false;  // the window sets its controls: no edit
};

}  // namespace kvt
