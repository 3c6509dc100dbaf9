/*
 * Decides which utilities buttons a station sees and traces the result. LookAround gathers the
 * facts into a UtilitiesSituation, ButtonsFor turns them into a UtilitiesButtons without touching
 * files or program state, and TraceUtilitiesLoad writes both out. TraceUtilitiesOpening belongs
 * before LookAround, so that looks that fail are traced beneath its heading. TraceUtilitiesLoad
 * comes last because it ends the tracing.
 */
#include "maintenance/UtilitiesButtons.h"

#include "core/services/StartUpTrace.h"
#include "core/settings/StationRole.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kNarrowScreenTwips = 12000;

std::string Shown(bool visible) { return visible ? "True" : "False"; }

// One look of the load; a failure is traced and reads as "not there".
template <class Look>
bool Looked(ProgramState& s, Look look) {
  // Only FileError is turned into false; other exceptions pass through to the caller.
  try {
    return look();
  } catch (const FileError& e) {
    Trace(s, "ERROR TRAP - NetWorkingTrouble called with: " + std::string(e.what()) + "\tSharingPath = " +
                 s.core.sharing.SharedFolder() + "\tWe will Resume Next");
    return false;
  }
}

}  // namespace

UtilitiesButtons ButtonsFor(const UtilitiesSituation& at) {
  UtilitiesButtons b;
  b.refreshWorkingDirectory = at.sharingFile;
  b.pseudoIds = at.pseudoIdMarker;
  // The button that turns ddrs on is offered only while the ddrs.off marker says it is off.
  b.ddrsOn = at.ddrsOff;
  b.bumpPublisher = at.mainCaptionEditor && at.publisherSeatTaken;
  b.forceDownload = at.dataRefused;
  b.screenNote = at.narrowScreen;
  b.developerTools = at.developerMarker;
  b.clearLog = at.logFile;
  // IsPublisherStation takes a SharingValues, so a fresh one is filled with just the status word;
  // this keeps the decision independent of the program state.
  SharingValues role;
  role.NetUserStatus = at.netUserStatus;
  // Only the Publisher and a station that works alone keep the data tools.
  const bool ownsTheData = at.netUserStatus.empty() || IsPublisherStation(role);
  b.dataToolsEnabled = ownsTheData;
  // The site editor stays greyed while the publisher seat can be bumped, even for a station that
  // owns the data. With an empty status, an Editor caption and a seat taken, dataToolsEnabled is
  // true but siteEditorEnabled is false.
  b.siteEditorEnabled = ownsTheData && !b.bumpPublisher;
  return b;
}

UtilitiesSituation LookAround(ProgramState& s, const std::string& mainCaption, int screenWidthTwips) {
  UtilitiesSituation at;
  const SharingValues& sh = s.core.sharing;
  const std::string shared = sh.SharedFolder();
  at.netUserStatus = sh.NetUserStatus;
  at.mainCaptionEditor = mainCaption.find("Editor") != std::string::npos;
  at.sharingFile = s.fs.FileExists("sharing.txt");
  at.pseudoIdMarker = Looked(s, [&] { return s.fs.FileExists("PseudoID"); });
  // The folder and name are joined as they stand, so SharedFolder must end with its separator.
  // When it is empty, the look falls on the current folder.
  at.ddrsOff = Looked(s, [&] { return s.fs.FileExists(shared + "ddrs.off"); });
  at.publisherSeatTaken =
      at.mainCaptionEditor && Looked(s, [&] { return !shared.empty() && !s.fs.List(shared + "*.pub").empty(); });
  at.dataRefused = Looked(s, [&] { return s.fs.FileExists("DataRefused"); });
  // A width of 11999 twips counts as narrow, 12000 does not.
  at.narrowScreen = screenWidthTwips < kNarrowScreenTwips;
  at.developerMarker = Looked(s, [&] { return s.fs.FileExists(s.BasePath() + "myComputer.kvt"); });
  at.logFile = Looked(s, [&] { return s.fs.FileExists("Log.dat"); });
  return at;
}

void TraceUtilitiesOpening(ProgramState& s) {
  if (!TracingOn(s)) return;
  Trace(s, "");
  Trace(s, Rule(60));
  Trace(s, "Log Re-Opened when User Clicked Utilities with Shift and Alt");
  Trace(s, Rule(60));
  Trace(s, " ");
  Trace(s, "Testing for ddrs.off");
}

void TraceUtilitiesLoad(ProgramState& s, const UtilitiesSituation& at, const UtilitiesButtons& b) {
  if (!TracingOn(s)) return;
  Trace(s, "cmdDDRSon.Visible = " + Shown(b.ddrsOn));
  Trace(s, "cmdBumpPub.Visible = " + Shown(b.bumpPublisher));
  Trace(s, "cmdForceDownLoad.Visible = " + Shown(b.forceDownload));
  Trace(s, "ScreenNote.Visible = " + Shown(b.screenNote));
  if (at.developerMarker) Trace(s, "This computer is configured as myComputer");
  Trace(s, "ClearLog.Visible = " + Shown(b.clearLog));
  Trace(s, "NetUserStatus = " + at.netUserStatus);
  if (s.fs.FileExists("bumper.txt")) Trace(s, "bumper.txt exists");
  Trace(s, "cmdBumpPub.Visible = " + Shown(b.bumpPublisher));
  Trace(s, "frmUtilities as been loaded");
  EndTracing(s);
}

}  // namespace kvt
