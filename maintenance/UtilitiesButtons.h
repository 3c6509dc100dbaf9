#pragma once
// Which of the utilities' buttons a station sees: shown, hidden or greyed
// by its role and the marker files around it. The decision is one plain
// function of what the load found; the load itself reads the folders and
// writes its trace lines.

#include <string>

namespace kvt {

struct ProgramState;

struct UtilitiesSituation {
  std::string netUserStatus;     // the station's role word; "" alone or on Simple Networking
  bool mainCaptionEditor = false;  // the main window's caption names an Editor
  bool publisherSeatTaken = false;  // a "*.pub" seat file in the shared folder
  bool sharingFile = false;      // sharing.txt in the data folder
  bool pseudoIdMarker = false;   // PseudoID
  bool ddrsOff = false;          // ddrs.off (shared folder, or the data folder alone)
  bool dataRefused = false;      // DataRefused: the last download was refused
  bool narrowScreen = false;     // narrower than 12000 twips
  bool developerMarker = false;  // myComputer.kvt in the program folder
  bool logFile = false;          // Log.dat
};

struct UtilitiesButtons {
  bool refreshWorkingDirectory = false;
  bool pseudoIds = false;
  bool ddrsOn = false;
  bool bumpPublisher = false;
  bool forceDownload = false;
  bool screenNote = false;
  bool developerTools = false;
  bool clearLog = false;
  // Back Up, Restore, Dr. KVT and End of Semester.
  bool dataToolsEnabled = true;
  bool siteEditorEnabled = true;
  bool operator==(const UtilitiesButtons&) const = default;
};

UtilitiesButtons ButtonsFor(const UtilitiesSituation& at);

// What the load finds: the folders, the role, the main window's caption
// and the screen's width in twips. Each look that fails is traced and
// passed over, as if it had found nothing.
UtilitiesSituation LookAround(ProgramState& s, const std::string& mainCaption, int screenWidthTwips);

// The load's trace lines (written only while tracing is on): the opening
// ones before the looks, then what was found, ending with tracing off.
void TraceUtilitiesOpening(ProgramState& s);
void TraceUtilitiesLoad(ProgramState& s, const UtilitiesSituation& at, const UtilitiesButtons& buttons);

}  // namespace kvt
