#pragma once
// The analysis window on the small school with a screen, the main window
// behind it, and the record screen's opening noted by record number.

#include <memory>
#include <string>
#include <vector>

#include "analysis/ConnectAnalysis.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "core/services/PortCalls.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {

class AnalysisWindowTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    ConnectAnalysis(s());
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(t.host()); });
    s().forms->Get<TestMainWindow>("frmMain").Show();
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      opened.push_back(std::to_string(student.recordNo) + " " + student.record.NameTrimmed());
    };
  }
  void TearDown() override { s().forms.reset(); }
  frmDataAnalysis& Open() {
    OpenWindow(s(), s().ports.analysis.showDataAnalysis);
    return s().forms->Get<frmDataAnalysis>();
  }
  static std::vector<std::string> Items(const ui::ListBox& l) {
    std::vector<std::string> out;
    for (int k = 0; k < l.ListCount(); ++k) out.push_back(l.List(k));
    return out;
  }
  std::vector<std::string> opened;  // "<record number> <name>"
};

}  // namespace kvt::test
