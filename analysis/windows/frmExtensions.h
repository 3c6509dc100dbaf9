#pragma once
// "Extension Viewer": a developer's window over the history extension
// chains of extend.dat. It only reads: neither file is written, and the
// program's current record is left as it was.

#include <cstdint>

#include "analysis/extensions/ExtensionView.h"
#include "data/StudentRecord.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmExtensions : public ui::Form {
 public:
  static constexpr const char* kName = "frmExtensions";

  frmExtensions(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::CommandButton& cmdScan = Add<ui::CommandButton>("cmdScan");
  ui::TextBox& ScanPointer = Add<ui::TextBox>("ScanPointer");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");
  ui::CommandButton& cmdMark = Add<ui::CommandButton>("cmdMark");
  ui::Label& Label4 = Add<ui::Label>("Label4");
  ui::Label& Label5 = Add<ui::Label>("Label5");
  ui::Label& Label6 = Add<ui::Label>("Label6");
  ui::Label& lblChainNote = Add<ui::Label>("lblChainNote");  // a loop met by Trace

 private:
  void Lay();
  void Wire();
  void Opened();
  void ShowStudent(const StudentRecord& r);
  void ShowRecord(std::uint32_t n);
  void Trace();
  void LookAhead();
  void Bookmark();
  void Scan();

  ProgramState& s_;
  std::uint32_t shown_ = 0;
  ChainTrace trace_;
};

// Opens the viewer; nothing of the program opens it yet.
void ShowExtensions(ProgramState& s);

}  // namespace kvt
