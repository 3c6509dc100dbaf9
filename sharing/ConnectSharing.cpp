#include "sharing/ConnectSharing.h"

#include "sharing/web/WebEngine.h"
#include "state/ProgramState.h"

namespace kvt {

// One assignment a member, so that each part of sharing adds its own line.
void ConnectSharing(ProgramState& s) {
  SharingPort& port = s.ports.sharing;
  port.renderListPage = RenderListPage;
  port.publishWeb = PublishWeb;
  port.testHtmlOK = TestHtmlOK;
}

}  // namespace kvt
