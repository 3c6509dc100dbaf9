#pragma once
// The site editor on the headless screen beside a stand-in main window
// whose timers run, on a sharing station that publishes (the publish
// counted), with the default settings files in the data folder.

#include <string>
#include <vector>

#include "core/services/PortCalls.h"
#include "core/settings/SettingsDefaults.h"
#include "siteeditor/ConnectSiteEditor.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {

class SiteEditorTest : public UiStateTest {
 protected:
  SiteEditorTest() {
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(host); });
    main().Show();
    s().core.WebTimerWasOn = true;
    s().core.sharing.NetUserStatus = "publish";
    main().NetWorkTimer.SetEnabled(true);
    main().WebTimer.SetEnabled(true);
    WriteDefaultSettingsFiles(s().fs, s().fs.CurDir(), "716", {});
    s().ports.sharing.publishNow = [this](ProgramState&) { ++published; };
    ConnectSiteEditor(s());
  }
  TestMainWindow& main() { return s().forms->Get<TestMainWindow>("frmMain"); }
  bool TimersRun() { return main().NetWorkTimer.Enabled() && main().WebTimer.Enabled(); }
  frmSiteEditor& Open() {
    OpenWindow(s(), s().ports.siteEditor.showSiteEditor);
    return s().forms->Get<frmSiteEditor>();
  }
  int Notices() { return Shown("frmQuicky"); }

  int published = 0;
};

}  // namespace kvt::test
