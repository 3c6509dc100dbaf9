#pragma once
// "Staff Code Not Found": a typed staff code is not in the staff table.
// The user picks a listed code, types the code again, adds it to the table
// (a new StaffKey by the key rule, teacher.dat rewritten, the Publisher
// asked to add it too). It offers no way to cancel: an entry must name a
// staff member the table knows. Codes are letters and digits only:
// other characters are refused where they are typed and where a code is
// added, since a staff code becomes a file name.

#include <optional>
#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmWrongTeach : public ui::Form {
 public:
  static constexpr const char* kName = "frmWrongTeach";

  frmWrongTeach(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::ComboBox& Combo1 = Add<ui::ComboBox>("Combo1");
  ui::TextBox& again = Add<ui::TextBox>("again");  // the code typed again, over Combo1
  ui::CommandButton& ok = Add<ui::CommandButton>("ok");
  ui::CommandButton& redo = Add<ui::CommandButton>("redo");
  ui::CommandButton& ADD = Add<ui::CommandButton>("ADD");

  // Opens (loaded, not yet shown) on this unknown code.
  void AskAbout(const std::string& code);
  // The StaffKey chosen or added; nothing while none is.
  const std::optional<std::string>& Key() const { return key_; }

 private:
  void Choose();
  void Retype();
  void TakeRetyped();
  void AddCode();
  void Finish(const std::string& key);
  ProgramState& s_;
  std::string code_;
  std::optional<std::string> key_;
  bool takingRetyped_ = false;
};

// frmWrongTeach modal on the unknown code: the StaffKey chosen, typed
// again or added; nothing only when there is no screen.
std::optional<std::string> ShowWrongTeach(ProgramState& s, const std::string& code);

}  // namespace kvt
