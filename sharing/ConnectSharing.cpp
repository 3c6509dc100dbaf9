/*
 * Fills the sharing port in the program state with this subsystem's functions and registers its
 * windows, so that callers can reach sharing through s.ports.sharing without including its
 * headers. Windows are registered as factories that build a form on request, while port members
 * are plain assignments, so a second call simply overwrites them.
 */
#include "sharing/ConnectSharing.h"

#include <memory>

#include "sharing/notes/NotesMirror.h"
#include "sharing/options/BirthDateOption.h"
#include "sharing/posting/ChangePosting.h"
#include "sharing/publish/PublishNow.h"
#include "sharing/housework/SharingHouseWork.h"
#include "sharing/options/WordSet.h"
#include "sharing/requests/CheckForRequests.h"
#include "sharing/restart/RelaunchMe.h"
#include "sharing/signoff/CloseDown.h"
#include "sharing/web/WebEngine.h"
#include "sharing/windows/frmBumpPub.h"
#include "sharing/windows/frmLogOn.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "sharing/windows/frmNetworkDown.h"
#include "sharing/windows/kvtMessage.h"
#include "state/ProgramState.h"

namespace kvt {

// One assignment a member, so that each part of sharing adds its own line.
void ConnectSharing(ProgramState& s) {
  // The state may have no form registry; the windows are then left out, but the port is still
  // filled.
  if (s.forms) {
    ui::Host& host = s.forms->host();
    // The factories keep references to host and s, so both must outlive every later call of them.
    s.forms->Register<frmCopyDataFiles>([&host, &s] { return std::make_unique<frmCopyDataFiles>(host, s); });
    s.forms->Register<frmBumpPub>([&host, &s] { return std::make_unique<frmBumpPub>(host, s); });
    s.forms->Register<frmLogOn>([&host, &s] { return std::make_unique<frmLogOn>(host, s); });
    s.forms->Register<frmNetworkDown>([&host, &s] { return std::make_unique<frmNetworkDown>(host, s); });
    s.forms->Register<kvtMessage>([&host, &s] { return std::make_unique<kvtMessage>(host, s); });
  }
  SharingPort& port = s.ports.sharing;
  // The lambdas capture nothing and work on the state passed at the call; returning void, they
  // hand no result back to the caller.
  port.publishNow = [](ProgramState& st) { PublishNow(st); };
  port.webTimerTick = [](ProgramState& st) { WebTimerTick(st); };
  port.copyDataFiles = [](ProgramState& st, const std::string& from, const std::string& to) {
    CopyDataFiles(st, from, to);
  };
  // Directly assigned functions must fit the member's signature, and their results reach the
  // caller where the member returns one.
  port.renderListPage = RenderListPage;
  port.renderFlagPage = RenderFlagPage;
  port.startUsingDOB = StartUsingDOB;
  port.stopUsingDOB = StopUsingDOB;
  port.publishWeb = PublishWeb;
  port.testHtmlOK = TestHtmlOK;
  port.checkForRequests = CheckForRequests;
  port.netWorkTimerTick = NetWorkTimerTick;
  port.valdruneMods = ValdruneMods;
  port.showInstantMessage = ShowInstantMessage;
  port.sharingHouseWork = SharingHouseWork;
  port.relaunchMe = [](ProgramState& st) { RelaunchMe(st); };
  port.synchComments = SynchComments;
  port.warnPrivileges = WarnPrivileges;
  port.postBioChange = PostBioChange;
  port.closeDown = [](ProgramState& st) { CloseDown(st); };
  port.giveUpSeat = GiveUpPublisherSeat;
}

}  // namespace kvt
