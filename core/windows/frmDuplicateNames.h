#pragma once
// "Duplicate Names": several students bear the searched name; the user
// picks one of up to twelve (grade, ID and roll teacher shown).

#include <cstdint>
#include <optional>
#include <string>

#include "core/lookup/LookupWindows.h"
#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDuplicateNames : public ui::Form {
 public:
  static constexpr const char* kName = "frmDuplicateNames";

  frmDuplicateNames(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ControlArray<ui::OptionButton>& DupeOption = Frame1.AddArray<ui::OptionButton>("DupeOption");
  ui::CommandButton& cmdOK = Add<ui::CommandButton>("cmdOK");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

  // The first record of the run of same-named students; option i stands
  // for record FirstDuplicateNo + i.
  std::uint32_t FirstDuplicateNo = 0;

  // Asks about the students of this one's name (searched as name) when
  // the window loads.
  void AskAbout(const StudentOnFile& found, const std::string& name);
  // The student chosen (none when the user chose nobody) and the name the
  // search goes on with.
  SameNameChoice Choice() const { return {chosen_, name_}; }

 private:
  void Loaded();
  void Choose(int index);
  void NoneChosen();
  ProgramState& s_;
  StudentOnFile found_;
  std::optional<StudentOnFile> chosen_;
  std::string name_;
};

}  // namespace kvt
