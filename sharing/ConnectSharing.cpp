#include "sharing/ConnectSharing.h"

#include <memory>

#include "sharing/publish/PublishNow.h"
#include "sharing/requests/CheckForRequests.h"
#include "sharing/web/WebEngine.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {

// One assignment a member, so that each part of sharing adds its own line.
void ConnectSharing(ProgramState& s) {
  if (s.forms) {
    ui::Host& host = s.forms->host();
    s.forms->Register<frmCopyDataFiles>([&host, &s] { return std::make_unique<frmCopyDataFiles>(host, s); });
  }
  SharingPort& port = s.ports.sharing;
  port.publishNow = [](ProgramState& st) { PublishNow(st); };
  port.webTimerTick = [](ProgramState& st) { WebTimerTick(st); };
  port.copyDataFiles = [](ProgramState& st, const std::string& from, const std::string& to) {
    CopyDataFiles(st, from, to);
  };
  port.renderListPage = RenderListPage;
  port.renderFlagPage = RenderFlagPage;
  port.publishWeb = PublishWeb;
  port.testHtmlOK = TestHtmlOK;
  port.checkForRequests = CheckForRequests;
  port.netWorkTimerTick = NetWorkTimerTick;
}

}  // namespace kvt
