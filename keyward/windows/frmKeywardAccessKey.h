#pragma once
// "KVT Network Administration Access Key": asked before the user table
// opens. Its load offers MultiDir.txt's folders first and shows the school
// and the shared folder of the folder chosen.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct KeywardSession;

class frmKeywardAccessKey : public ui::Form {
 public:
  static constexpr const char* kName = "frmKeywardAccessKey";

  frmKeywardAccessKey(ui::Host& host, KeywardSession& session);

  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label4 = Add<ui::Label>("Label4");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::TextBox& AccessKey = Add<ui::TextBox>("AccessKey");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::Label& currentDir = Add<ui::Label>("currentDir");

  // The right key was given (the window then unloads itself).
  bool Granted() const { return granted_; }

 private:
  void LoadFolder();
  void TryKey();
  void OfferDigest(const std::string& key);
  KeywardSession& k_;
  bool granted_ = false;
  int wrongTries_ = 0;
};

}  // namespace kvt
