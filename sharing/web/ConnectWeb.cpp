/*
 * Puts the web engine's functions into the sharing port, so its callers need not include
 * WebEngine.h.
 */
#include "sharing/web/ConnectWeb.h"

#include "sharing/web/WebEngine.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectWebPages(ProgramState& s) {
  SharingPort& port = s.ports.sharing;
  port.renderListPage = RenderListPage;
  port.publishWeb = PublishWeb;
  port.testHtmlOK = TestHtmlOK;
}

}  // namespace kvt
