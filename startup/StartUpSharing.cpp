/*
 * Works out how this station shares data, keeps the version date in the shared folder and takes up
 * the web engine's settings. The steps work on s.core.sharing and the window caption: the role
 * word that FullNetworking appends to the caption is searched for by the other two, and
 * NetUserStatus is cleared when sharing is shut off or the shared folder refuses access. When
 * sharing.txt first has to be set up or fetched from last year, the run ends and the role is read
 * at the next start.
 */
#include "startup/StartUpSharing.h"

#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StationName.h"
#include "core/settings/FullNetworking.h"
#include "core/services/UserTalk.h"
#include "core//services/Text.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "core/windows/SharedWindows.h"
#include "core/services/TimerControl.h"
#include "core/services/PortCalls.h"
#include "startup/StartUpMessages.h"
#include "startup/StartUpSequence.h"
#include "core/services/StartUpTrace.h"
#include "platform/text/ByteText.h"
#include "core/settings/SharingFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// The empty first print zone moves the text into the second one, which sets details off from the
// step headings in the trace.
std::string Indented(const std::string& text) { return ZoneLine().Zone("").Zone(text).Text(); }


}  // namespace

// Sharing counts as shut off when only OldSharing.txt is there, and as not yet set up when neither
// file is. The first case returns and lets the start go on without networking; the second does not
// come back, since EndProgram closes the run even when no path was set. With sharing.txt present,
// its role word picks the caption suffix.
void FullNetworking(ProgramState& s, StartUpScreen& screen) {
  SharingValues& sh = s.core.sharing;
  const std::string phone = s.install.supportPhone;
  if (!s.fs.FileExists("sharing.txt") && s.fs.FileExists("OldSharing.txt")) {
    const std::string text = "KVT Sharing has been shut off." + kBreak + "Turn it back on using site editor option #4." +
                             kBreak + "Call " + phone + " for assistance.";
    screen.SetNoticeText(text);
    screen.ShowNotice();
    Trace(s, Indented(text));
    sh.NetUserStatus.clear();
    return;
  }
  if (!s.fs.FileExists("sharing.txt")) {
    StopTimers(s);
    Trace(s, "OldSharing.txt does not exist");
    // Last year's data folder is looked for beside the current one. The rename further down moves
    // the file, so last year's folder no longer has it afterwards.
    const std::string lastYears = "..\\" + LastYearFolderName(s) + "\\sharing.txt";
    if (!s.fs.FileExists(lastYears)) {
      Trace(s, Indented("Calling sub SetSharingPath"));
      RunStep(s, s.ports.sharing.setSharingPath);
      Trace(s, Indented("Calling frmWorkingDirectoryFixed.show 1"));
      OpenWindow(s, s.ports.startup.showWorkingDirectoryFixed);
      if (s.fs.FileExists("sharing.txt")) {
        Tell(s, "Your sharing path has been set. Please relaunch the program.",
            ui::MsgIcon::Exclamation, "KVT Networking");
      }
      Trace(s, Indented("User must re-launch KVT"));
    } else {
      Trace(s, "We found last year's sharing.txt");
      s.fs.Rename(lastYears, "sharing.txt");
      Tell(s, "Your sharing path has been set. Please relaunch the program.",
          ui::MsgIcon::Exclamation, "KVT Networking");
    }
    EndProgram("relaunch for sharing", 0);
  }
  // Upper and lower case do not matter in the role word. A file that gives no value falls back to
  // a default SharingFile, and a word other than the three tested below ends in the Subscriber
  // branch.
  const std::string role = AsciiLower(ReadSharingFile(s).value_or(SharingFile{}).roleWord);
  if (role == "publish") {
    // The role in the file is not enough to publish: NetUserStatus must say so too. Waiting
    // requests are looked through before networking starts.
    if (AsciiLower(sh.NetUserStatus) == "publish") {
      screen.SetWindowCaption(screen.WindowCaption() + " - Publisher");
      Trace(s, "Calling Sub CheckForRequests");
      RunStep(s, s.ports.sharing.checkForRequests);
      Trace(s, "Returning from sub CheckForRequests");
      StartNetworking(s);
    } else {
      screen.SetNoticeText("Networking is not active." + kBreak + "Changes to data may or may not be published later.");
    }
  } else if (role == "edit") {
    screen.SetWindowCaption(screen.WindowCaption() + " - " + "Editor");
  } else if (role == "contribute") {
    screen.SetWindowCaption(screen.WindowCaption() + " - " + "Contributor");
  } else {
    screen.SetWindowCaption(screen.WindowCaption() + " - " + "Subscriber");
    screen.ShowNotice();
  }
}

void VersionAndSharedSequence(ProgramState& s, StartUpScreen& screen) {
  RunStep(s, s.ports.startup.versionStamp, screen.WindowCaption());
  RunStep(s, s.ports.startup.keepProgramCopy);
  if (!s.fs.FileExists("sharing.txt")) return;
  const std::string pubseq = s.core.sharing.SharedFolder() + "pubseq.dat";
  try {
    // Another station may make it at the same moment: its file stays.
    if (CreateWholeUnlessThere(s.fs, pubseq, std::string("1\r\n") + kVersionDate + "\r\n",
                               "." + s.core.sharing.HostName + ".new")) {
      return;
    }
    Trace(s, "Attempting to open pubseq.dat");
    const std::vector<std::string> lines = ReadBoundedLines(s.fs, pubseq, kSmallMarkerLimit);
    if (!lines.empty()) Trace(s, Indented("Ignoring: " + lines[0]));
    if (lines.size() == 1) {
      Trace(s, "Re-creating pubseq.dat");
      ReplaceLines(s.fs, pubseq, {lines[0], kVersionDate}, "." + s.core.sharing.HostName + ".tmp");
      Trace(s, Indented(lines[0]));
      Trace(s, Indented(kVersionDate));
      Trace(s, Indented(Rule(13)));
    } else if (lines.size() > 1) {
      Trace(s, Indented("Temp = " + lines[1]));
      if (!s.dates.IsDate(lines[1], s.install.schoolYear)) {
        Trace(s, Indented("This is not a valid date we are using a dummy"));
      }
    }
  } catch (const FileError& e) {
    Trace(s, "");
    Trace(s, std::string("ERROR TRAP - frmMain/Load/PathFileAccessError = ") + e.what());
    Trace(s, "SharingPath=" + s.core.sharing.SharedFolder());
    Trace(s, "");
    Tell(s,
        "Your current network privileges do not allow you access to parts of the shared folder at: " +
            s.core.sharing.SharedFolder() + kBreak2 +
            "Try restarting your computer. If this message reappears, please contact your network support person "
            "to have this corrected. You will not be able to publish data until then.", ui::MsgIcon::Exclamation, e.what());
    s.core.sharing.NetUserStatus.clear();
    std::string caption = screen.WindowCaption();
    const auto at = caption.find("Publisher");
    // A caption ending in " - Publisher" now ends in " - Publishing Disabled - " and the school's
    // name; a caption without that word stays as it is.
    if (at != std::string::npos) caption = caption.substr(0, at) + "Publishing Disabled - " + SchoolNameShown(s);
    screen.SetWindowCaption(caption);
  }
}

void WebEngineStep(ProgramState& s, StartUpScreen& screen) {
  SharingValues& sh = s.core.sharing;
  Trace(s, Rule(30));
  Trace(s, "Testing for Web Engine Config");
  const std::string htmlpath = sh.SharedFolder() + "htmlpath";
  for (int round = 0; round < 2; ++round) {
    if (!s.fs.FileExists(htmlpath)) {
      Trace(s, "Web Engine is Not Configured");
      Trace(s, "Testing for Web Engine Deactivated");
      if (!s.fs.FileExists(htmlpath + ".txt")) {
        Trace(s, "There is no deactivation file");
      } else {
        Trace(s, "htmlpath.txt found, web was deactivated. It contains:");
        for (const std::string& line : ReadLines(s.fs, htmlpath + ".txt")) Trace(s, Indented(line));
      }
      Trace(s, Rule(28));
      return;
    }
    Trace(s, "We have web engine configured");
    std::vector<std::string> lines = ReadLines(s.fs, htmlpath);
    Trace(s, "htmlpath contains:  " + sh.SharedFolder());
    if (!lines.empty()) Trace(s, Indented(lines[0]));
    sh.WebPath = lines.size() > 1 ? lines[1] : "";
    if (lines.empty() || lines[0] != YearFolderName(s)) {
      Trace(s, "Access is not for this year.");
      Trace(s, "Calling TestHtmlOK");
      RunStep(s, s.ports.sharing.testHtmlOK);
      Trace(s, "Returning from TestHtmlOK");
      if (!sh.WebEngineOn) return;
      if (lines.empty()) lines.push_back("");
      lines[0] = YearFolderName(s);
      // Every station starting the new year rewrites it: each through a
      // work file of its own, so none renames another's half-written one.
      const std::string station = IsValidStationName(sh.HostName) ? sh.HostName : std::string("station");
      ReplaceLines(s.fs, htmlpath, lines, "." + station + ".tmp");
      Trace(s, "New file created Test Web Config Again");
      continue;
    }
    for (std::size_t k = 1; k < lines.size(); ++k) Trace(s, Indented(lines[k]));
    Trace(s, Rule(35));
    // The closing backslash is added before testHtmlOK runs, so "c:\web" is already "c:\web\" by
    // then; an empty path stays empty.
    if (!sh.WebPath.empty() && sh.WebPath.back() != '\\') sh.WebPath += '\\';
    RunStep(s, s.ports.sharing.testHtmlOK);
    const std::string refresh = s.BasePath() + "refreshweb.txt";
    if (s.fs.FileExists(refresh) && screen.WindowCaption().find("Publish") != std::string::npos) {
      if (sh.WebEngineOn) RunStep(s, s.ports.siteEditor.refreshWeb);
      s.fs.Kill(refresh);
    }
    if (s.fs.FileExists("pod")) RunStep(s, s.ports.sharing.publishWeb);
    return;
  }
}

}  // namespace kvt
