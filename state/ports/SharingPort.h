#pragma once
// Workstation sharing and web publishing, as the start-up, the main
// window and the record layer call it. Filled by ConnectSharing (sharing/).

#include <optional>
#include <string>

#include "state/ports/PortTypes.h"
#include "state/ports/StartupPort.h"
#include "state/ports/WebListPage.h"

namespace kvt {

struct SharingPort {
  // SharingHouseWork; empty: go on.
  std::function<StartUpNext(ProgramState&)> sharingHouseWork;
  PortStep valdruneMods;  // mdc.txt: the site's own word set
  // RelaunchMe: the program started again from its program folder; this
  // run ends (never returns).
  PortStep relaunchMe;
  PortStep publishNow;
  PortStep checkForRequests;
  // SynchComments: the shared notes and the station's NetNotes in step.
  PortStep synchComments;
  PortStep setSharingPath;  // prepares frmWorkingDirectoryFixed; the caller shows it
  // "Set Sharing Path" of frmWorkingDirectoryFixed: the sharing set-up for
  // the folder chosen there, as Publisher or as another user.
  std::function<void(ProgramState&, const std::string& folder, bool publisher)> setUpSharing;
  // The set-up's question for this workstation's name (suggestion: ""
  // for none): a name that keeps the station-name rule, nothing when the
  // user gave none.
  std::function<std::optional<std::string>(ProgramState&, std::string suggestion)> askWorkstationName;
  PortStep testHtmlOK;
  PortStep publishWeb;
  // CloseDown: ends the program in every case; empty: the caller closes
  // the files and ends.
  PortStep closeDown;
  // The Publisher's seat given back as the sign-off does, the program going
  // on (the software update, which ends without the close-down).
  PortStep giveUpSeat;
  // The main window's timers.
  PortStep webTimerTick;
  PortStep netWorkTimerTick;
  // frmCopyDataFiles, modal: the data set from one folder to another.
  std::function<void(ProgramState&, const std::string& from, const std::string& to)> copyDataFiles;
  // WarnPrivileges: the station's role may not make the change it just
  // made; nothing of it is sent through the network.
  PortWindow warnPrivileges;
  // The renderer's page of lists: the template <page>.txt of the web folder
  // around the lists, written as <page>.htm; false when this station
  // writes no web pages.
  std::function<bool(ProgramState&, const std::string& page, const WebListPage& content)> renderListPage;
  // HTML "flag": the member list flag.<day code><name>.txt of the web
  // folder rendered as its page (every field escaped); false when no page
  // was written.
  std::function<bool(ProgramState&, const std::string& flagFile)> renderFlagPage;
  // kvtMessage, modeless: addressed to who (the sender of a message
  // received, or a user to write to), received appended to its text ("" to
  // start a message). True once the window holds it (a message's file may
  // go then).
  std::function<bool(ProgramState&, const std::string& who, const std::string& received)> showInstantMessage;
  // PostBioChange: one changed biographical field (letter, value) of the
  // student in the record buffer, sent to the Publisher on an Editor or
  // Contributor station; value comes back without leading blanks.
  std::function<void(ProgramState&, const std::string& letter, std::string& value)> postBioChange;
  // The birth-date option switched on or off on this station and for the
  // shared folder (the site editor's option 12).
  PortStep startUsingDOB;
  PortStep stopUsingDOB;

  PortMembers Members() const {
    return {{"sharingHouseWork", bool(sharingHouseWork)}, {"valdruneMods", bool(valdruneMods)},
            {"relaunchMe", bool(relaunchMe)},
            {"publishNow", bool(publishNow)},             {"checkForRequests", bool(checkForRequests)},
            {"setSharingPath", bool(setSharingPath)},
            {"synchComments", bool(synchComments)},
            {"setUpSharing", bool(setUpSharing)},     {"askWorkstationName", bool(askWorkstationName)},     {"testHtmlOK", bool(testHtmlOK)},
            {"publishWeb", bool(publishWeb)},             {"closeDown", bool(closeDown)},
            {"giveUpSeat", bool(giveUpSeat)},
            {"webTimerTick", bool(webTimerTick)},         {"netWorkTimerTick", bool(netWorkTimerTick)},
            {"copyDataFiles", bool(copyDataFiles)},       {"warnPrivileges", bool(warnPrivileges)},
            {"renderListPage", bool(renderListPage)},     {"renderFlagPage", bool(renderFlagPage)},
            {"showInstantMessage", bool(showInstantMessage)},
            {"postBioChange", bool(postBioChange)},
            {"startUsingDOB", bool(startUsingDOB)},       {"stopUsingDOB", bool(stopUsingDOB)}};
  }
};

}  // namespace kvt
