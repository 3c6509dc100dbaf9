/*
 * Counts the live, blank and deleted records of a student file in one pass and judges from those
 * counts whether a rewrite is due. The judgements read a StudentFileCensus and touch no file, so
 * one census can answer them all. The rewrite copies the live records to a work file, adds a
 * single end marker, renames the result to fixdata.dat and ends the program; maindata.dat is not
 * replaced here.
 */
#include "core/records/StudentFileRebuild.h"

#include "core/lookup/NameOrder.h"

#include <string>

#include "data/StudentRecord.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/RecordFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "core/services/PortCalls.h"
#include "core/settings/StationRole.h"
#include "core/windows/WaitWindow.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr const char* kRebuildWork = "fixdata.tmp";
constexpr const char* kRebuilt = "fixdata.dat";

unsigned char FirstCode(std::string_view name) {
  return name.empty() ? 0 : static_cast<unsigned char>(name.front());
}

RecordFile& OpenSource(ProgramState& s) {
  RecordFile& file = s.core.studentFile;
  if (!file.IsOpen()) file = RecordFile(s.fs, "maindata.dat", StudentRecord::kLength);
  return file;
}

void CloseDataFiles(ProgramState& s) {
  s.core.studentFile.Close();
  s.core.extendFile.Close();
}

// Returns when the user declines, and the rebuild then goes on; accepting closes both record files
// before the roll-back window opens.
void OfferRollBack(ProgramState& s) {
  Trace(s, "We will give them the chance to grab a backup");
  if (!AskYes(s, "There is no data here, would you like to try another copy?", "Dr. KVT")) return;
  CloseDataFiles(s);
  OpenWindow(s, s.ports.maintenance.showRollBack);
  Tell(s, "Please Relaunch your program.");
  Trace(s, "Data Rolled back program ends");
  EndProgram("Data Rolled back program ends");
}

}  // namespace

StudentFileCensus TakeCensus(RecordFile& file) {
  StudentFileCensus c;
  c.records = file.RecordCount();
  bool unwrittenSeen = false;
  // A sweep's copy read in place; a partial tail, or no sweep, through View.
  const std::string* swept = file.SweptBytes();
  std::string read;
  for (std::uint32_t k = 1; k <= c.records; ++k) {
    const std::size_t at = std::size_t{k - 1} * StudentRecord::kLength;
    const std::string_view record = swept && at + StudentRecord::kLength <= swept->size()
                                        ? std::string_view(swept->data() + at, StudentRecord::kLength)
                                        : file.View(k, read);
    const std::string_view name = FieldView(record, StudentField::Name);
    if (IsBlankRecordName(name)) {
      ++c.blank;
      // A name that begins with a space counts as blank but is no hole: the first code must be 0,
      // which an empty name yields too.
      if (FirstCode(name) == 0) unwrittenSeen = true;
    } else if (name.front() == 'z' && IsEndMarkerName(name)) {  // only a "z" begins the marker's name
      ++c.deleted;
      if (c.students > 0) c.markerAfterLastStudent = true;
    } else {
      ++c.students;
      // A later student cancels a marker seen before it: student, marker, student ends with false,
      // and one more marker makes it true.
      c.markerAfterLastStudent = false;
      if (unwrittenSeen) c.holeBeforeStudent = true;
    }
  }
  return c;
}

bool RebuildWouldRemove(const StudentFileCensus& c) { return c.blank > 0 || c.deleted > 1; }

bool HasUnwrittenRecordsToDelete(const StudentFileCensus& c) {
  return c.holeBeforeStudent && c.markerAfterLastStudent;
}

bool OpeningNeedsRebuild(const StudentFileCensus& c) {
  if (c.holeBeforeStudent && !c.markerAfterLastStudent) return true;
  // The first deleted record is not waste, as the file keeps one end marker. With 60 blank and 41
  // deleted the waste is 100, enough in a file of 400 records (400 >= 400) but not of 401. The
  // 64-bit type keeps the sum and the product from wrapping.
  const std::uint64_t waste = std::uint64_t{c.blank} + c.deleted - (c.deleted > 0 ? 1 : 0);
  return waste >= 100 && waste * 4 >= c.records;
}

bool RepairLostEndOfFileMarker(ProgramState& s) {
  RecordFile& source = OpenSource(s);
  const StudentFileCensus census = TakeCensus(source);
  if (!RebuildWouldRemove(census)) return false;

  if (!KnowsEveryStudent(s)) {
    Trace(s, "We're not the publisher so we are telling them to have the publisher freshly launch - "
                 "program ends here");
    const std::string text =
        "The maindata file needs minor repair. Please ask your publisher to freshly launch her program and "
        "reclose it.";
    Tell(s, text, ui::MsgIcon::Exclamation, "Unable to launch KVT");
    EndProgram(text);
  }

  Trace(s, "We are opening up a new file: fixdata.tmp");
  Trace(s, "J=" + Str(s.core.StudentCount));
  // Counts blank and deleted records too, because the copy loop reads up to this number.
  s.core.StudentCount = census.records;
  if (s.core.StudentCount < 2) OfferRollBack(s);
  RecordFile& from = OpenSource(s);  // the roll-back offer may have closed it

  if (s.fs.FileExists(kRebuildWork)) s.fs.Kill(kRebuildWork);
  RecordFile target(s.fs, kRebuildWork, StudentRecord::kLength);
  {
    // Closed also when a read throws, so no wait window outlives the repair.
    WaitWindow wait(s, "Searching for records with blank names.", std::size_t{s.core.StudentCount} + 1);
    std::uint32_t copied = 0;
    StudentRecord last;
    for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
      wait.Progress(k);
      last = StudentRecord(from.Read(k));
      wait.Caption(last.Name());
      if (IsBlankRecordName(last.Name()) || last.IsEndMarker()) continue;
      target.Write(++copied, last.Bytes());
    }
    // The marker takes the bytes of the last record read, even a dropped one, with the name
    // replaced. Student, blank, student, marker gives two copies and the new marker as record 3.
    last.SetName(kEndMarkerName);
    target.Write(copied + 1, last.Bytes());
    target.Flush();
    // Closed before the renaming, and an older fixdata.dat is removed because a rename onto an
    // existing file is refused. The final name is given after the full copy, so a half-written
    // file does not bear it.
    target.Close();
    CloseDataFiles(s);
    if (s.fs.FileExists(kRebuilt)) s.fs.Kill(kRebuilt);
    s.fs.Rename(kRebuildWork, kRebuilt);
  }
  const std::string text =
      "Minor File Repair: Maindata contained blank entries. File rebuilt. Please relaunch your program.";
  Tell(s, text, ui::MsgIcon::None, "KVT");
  EndProgram(text);
}

}  // namespace kvt
