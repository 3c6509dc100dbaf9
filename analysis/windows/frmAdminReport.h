#pragma once
// "Direct Assignments": the administrative assignments of the date window
// counted by item and consequence, with the number of students who got
// them, and its three printouts. Every opening counts the file anew; the
// analysis window is hidden while it is open and shown again when it
// closes, however it closes.

#include <functional>
#include <string>

#include "analysis/admin/AdminPrint.h"
#include "analysis/admin/AdminTally.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

// What the analysis window hands over for one opening.
struct AdminReportRequest {
  AdminScanOptions options;
  std::string fromText, toText;  // as the date boxes show them
  std::function<void(const std::string& fromDate)> moveFrom;  // a whole-year scan met an older entry
  std::function<void()> closed;
};

class frmAdminReport : public ui::Form {
 public:
  static constexpr const char* kName = "frmAdminReport";
  static constexpr const char* kCaption = "Direct Assignments";

  frmAdminReport(ui::Host& host, ProgramState& s);

  ui::Grid& Grid1 = Add<ui::Grid>("Grid1");
  ui::Grid& Codes = Add<ui::Grid>("Codes");
  ui::Label& counter = Add<ui::Label>("counter");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& AdminCounter = Add<ui::Label>("AdminCounter");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::ControlArray<ui::Label>& ConsqTotal = AddArray<ui::Label>("ConsqTotal");
  ui::ControlArray<ui::Label>& Consq = AddArray<ui::Label>("Consq");
  ui::ListBox& kidList = Add<ui::ListBox>("kidList");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::CommandButton& Command3 = Frame1.Add<ui::CommandButton>("Command3");
  ui::CommandButton& Command1 = Frame1.Add<ui::CommandButton>("Command1");
  ui::CommandButton& Command4 = Frame1.Add<ui::CommandButton>("Command4");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");

  // Set before the window is shown: its load counts from it.
  void Request(AdminReportRequest request) { request_ = std::move(request); }
  const AdminTally& Tally() const { return tally_; }
  AdminPrintTexts PrintTexts() const;

 private:
  void Lay();
  void Opened();
  void Fill();

  ProgramState& s_;
  AdminReportRequest request_;
  AdminTally tally_;
};

// False when the window could not be opened.
bool OpenAdminReport(ProgramState& s, AdminReportRequest request);

}  // namespace kvt
