/*
 * Runs at a Publisher's log-on and decides which way data must flow. Notes are first brought into
 * step if another station published last, then the local stamp is compared with the newest
 * published one. A download happens here at once, while publishing is only flagged in
 * BeSureToPublish for later code.
 */
#include "sharing/logon/PublisherDataCheck.h"

#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/records/PublishedNames.h"
#include "core/records/StudentFile.h"
#include "core/services/StartUpTrace.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/notes/NotesMirror.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A missing file reads as "", which counts as older than any publication.
std::string FirstField(ProgramState& s, const std::string& path) {
  return s.fs.FileExists(path) ? FieldReader(ReadBoundedLines(s.fs, path, kSmallMarkerLimit)).NextText() : "";
}

void SynchronisedAfterAnotherPublisher(ProgramState& s) {
  const std::string was = FirstMarker(s, MarkerKind::LastPublisher);
  if (was.empty()) return;
  const std::string path = s.core.sharing.SharedFolder() + was;
  std::string last = MarkerHost(s, was);
  // The host name is the part before the first comma; without a comma find gives npos and substr
  // keeps the whole text.
  last = last.substr(0, last.find(','));
  Trace(s, "The LastPublisher = " + last);
  if (last != GetHostName(s)) {
    Trace(s, "cmdLogOn is calling sub SynchComments");
    SynchComments(s);
    Trace(s, "Returned to cmdLogOn from sub SynchComments");
  }
  // The marker goes only after the notes were synchronised, so an exception on the way leaves it
  // for the next log-on. It is removed as well when it names this very station.
  try {
    s.fs.Kill(path);
  } catch (const FileError& e) {
    // Another station's log-on took it at the same moment.
    if (e.Number() != ErrFileNotFound) throw;
  }
}

}  // namespace

DataCheckStep DataCheckStepFor(const std::string& localStamp, const std::string& publishedStamp) {
  const PublicationStamp local = PublicationStampOf(localStamp);
  const PublicationStamp published = PublicationStampOf(publishedStamp);
  if (published > local) return DataCheckStep::Download;
  if (published < local) return DataCheckStep::Publish;
  return DataCheckStep::Nothing;
}

void PublisherDataCheck(ProgramState& s, bool skipDownload) {
  SynchronisedAfterAnotherPublisher(s);
  // A first run gets the stamp "0", so any publication found below leads to a download. With
  // nothing published both sides are "0" and nothing is done.
  if (!s.fs.FileExists("pubseq.dat")) {
    ReplaceLines(s.fs, "pubseq.dat", {"0", "07-01-01"});
    Trace(s, "New pubseq.dat file has been created");
  }
  const std::string local = FirstField(s, "pubseq.dat");
  const std::string shared = s.core.sharing.SharedFolder();
  const std::string dir = YearFolderName(s);
  const std::string newest =
      NewestPublishedStudentFile(s.fs.List(shared + "maindata.*." + dir), FirstField(s, shared + "pubseq.dat"), dir);
  const std::string published = newest.empty() ? "0" : PublishedMiddle(newest, dir);
  Trace(s, "The LocalSequence = " + local);
  const std::string version = RunningVersionDate(s);
  Trace(s, "The LocalVersion = " + version);
  if (!newest.empty()) Trace(s, newest);
  switch (DataCheckStepFor(local, published)) {
    case DataCheckStep::Download:
      // Only the download is skipped: pubseq.dat keeps its old stamp, so the next log-on finds the
      // same difference again. Newer local data are still flagged for publishing.
      if (skipDownload) break;
      Trace(s, "We are going for a fresh copy of the files");
      // The fresh set replaces the shown student (a copy never runs under an open record).
      ForgetShownStudent(s);
      Trace(s, "cmdLogOn is calling frmCopyDataFiles");
      // The stamp moves forward only after a complete copy. Written earlier, it would make a copy
      // that was stopped or failed look up to date at the next log-on.
      if (CopyDataFiles(s, shared, s.fs.CurDir()).end == CopyEnd::Copied) {
        ReplaceLines(s.fs, "pubseq.dat", {published, version});
      }
      Trace(s, "Returning to cmdLogOn from frmCopyDataFiles");
      break;
    case DataCheckStep::Publish: s.core.sharing.BeSureToPublish = true; break;
    case DataCheckStep::Nothing: break;
  }
  if (s.fs.FileExists("safenet.bkp")) s.fs.Kill("safenet.bkp");
}

}  // namespace kvt
