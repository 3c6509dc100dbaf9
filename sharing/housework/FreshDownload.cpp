/*
 * Decides on a forced download and carries it out as two separate steps, joined only by a marker
 * file in the current folder. The marking step must run first for its finding to count in the same
 * start; the download step looks at nothing but the marker.
 */
#include "sharing/housework/FreshDownload.h"

#include <string>

#include "core/calendar/SchoolYear.h"
#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "platform/fs/TextFile.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A marker already there is left as it is, so both reasons below may plant it in one start.
void PlantMarker(ProgramState& s) { CreateWholeUnlessThere(s.fs, kDownLoadAnyWay, "", ".tmp"); }

}  // namespace

void MarkFreshDownloadWhenNeeded(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  const std::string was = FirstMarker(s, MarkerKind::LastPublisher);
  if (!was.empty()) {
    std::string last = MarkerHost(s, was);
    // Only the text before the first comma is compared with this host's name. An empty one becomes
    // "Unknown Publisher", which then counts as a change of publisher.
    last = last.substr(0, last.find(','));
    if (last.empty()) last = "Unknown Publisher";
    if (last != GetHostName(s)) {
      PlantMarker(s);
      AppendPublisherLog(s, YearFolderName(s),
                         sh.NetUserID + "Publisher has changed: was " + last + " is now " + GetHostName(s));
    }
  }
  if (!s.fs.List(sh.SharedFolder() + "*.req").empty()) {
    PlantMarker(s);
    AppendPublisherLog(s, YearFolderName(s), GetHostName(s) + " - REQ files found we are going to force a download");
  }
}

void FreshDownloadWhenMarked(ProgramState& s) {
  if (!s.fs.FileExists(kDownLoadAnyWay)) return;
  std::string& school = s.core.School;
  // A blank stands in for an empty School while the copy runs and is taken out again afterwards; a
  // mode word already set stays.
  if (school.empty()) school = " ";
  WriteMasterLog(s, "DownLoadAnyWay marker file detected. Downloading fresh data.");
  // The fresh set replaces the shown student (a copy never runs under an open record).
  ForgetShownStudent(s);
  CopyDataFiles(s, s.core.sharing.SharedFolder(), s.fs.CurDir());
  WriteMasterLog(s, "Returning from Fresh Data download.");
  if (school == " ") school.clear();
}

}  // namespace kvt
