#pragma once
// The utilities window on the headless screen beside a stand-in main
// window captioned as an Editor's, whose timers run.

#include <string>

#include "core/services/PortCalls.h"
#include "maintenance/ConnectMaintenance.h"
#include "maintenance/windows/frmUtilities.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {

class UtilitiesTest : public UiStateTest {
 protected:
  UtilitiesTest() {
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(host); });
    main().SetCaption("KVT - Lincoln Middle - Editor");
    main().Show();
    s().core.WebTimerWasOn = true;
    ConnectMaintenance(s());
  }
  TestMainWindow& main() { return s().forms->Get<TestMainWindow>("frmMain"); }
  frmUtilities& Open() {
    OpenWindow(s(), s().ports.maintenance.showUtilities);
    return s().forms->Get<frmUtilities>();
  }
  void Put(const std::string& path, const std::string& bytes = "") { WriteAll(s().fs, path, bytes); }
  int Notices() { return Shown("frmQuicky"); }
};

}  // namespace kvt::test
