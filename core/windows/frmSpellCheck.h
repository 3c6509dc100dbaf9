#pragma once
// "Check Spelling": the searched name is not in the file; the user picks
// the student meant (optionally correcting the stored spelling), types
// the name again, searches the back-ups, or gives up. In import mode
// (HeaderFontSize holds "frmImport") Skip passes the student over and
// Cancel stops the import.

#include <optional>
#include <string>

#include "core/lookup/LookupWindows.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmSpellCheck : public ui::Form {
 public:
  static constexpr const char* kName = "frmSpellCheck";

  frmSpellCheck(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::ComboBox& Combo1 = Add<ui::ComboBox>("Combo1");
  ui::CommandButton& cmdOK = Add<ui::CommandButton>("cmdOK");
  ui::CommandButton& cmdReEnter = Add<ui::CommandButton>("cmdReEnter");
  ui::CommandButton& cmdImprtCancel = Add<ui::CommandButton>("cmdImprtCancel");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdTryHard = Add<ui::CommandButton>("cmdTryHard");
  ui::CheckBox& update = Add<ui::CheckBox>("update");

  // Asks about this searched name (stored form) when the window loads;
  // nothing is chosen until a button says otherwise.
  void AskAbout(const std::string& searched);
  // The student chosen and the name the search goes on with.
  SpellingChoice Choice() const;

 private:
  void Loaded();
  void ChooseName();
  void ReEnter();
  void ChooseNobody(std::string_view name);
  ProgramState& s_;
  std::string searched_;
  std::string name_;
  std::optional<StudentOnFile> chosen_;
};

}  // namespace kvt
