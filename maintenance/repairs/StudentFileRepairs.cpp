/*
 * Repairs a student file made of fixed-length records: it leaves out blank names, sets an end
 * marker after the last whole record, or numbers students who have no ID. Small functions work out
 * the new bytes or the record number, and the handlers do the reading, writing and telling. A
 * rebuilt file is written to kRepairedFileName with the data files closed, while changes to single
 * records go through a RecordImage over the open student file. A FileError is told and leaves the
 * handler before it reports success.
 */
#include "maintenance/repairs/StudentFileRepairs.h"

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileRebuild.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "maintenance/DataFileNames.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kRepairTitle = "Dr. KVT";
constexpr const char* kPseudoIDMarker = "PseudoID";
constexpr std::uint32_t kPseudoIDBase = 40000;

// The write did not happen: the user hears why, the files are as before.
void TellRepairFailed(ProgramState& s, const FileError& e) {
  Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kRepairTitle);
}

}  // namespace

BlankNameRemoval WithoutBlankNames(std::string_view studentFile) {
  BlankNameRemoval out;
  // The last substr takes whatever is left, so a short piece at the end is judged as a record too.
  for (std::size_t at = 0; at < studentFile.size(); at += StudentRecord::kLength) {
    const StudentRecord r(studentFile.substr(at, StudentRecord::kLength));
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) {
      ++out.leftOut;
      continue;
    }
    out.records += r.Bytes();
  }
  // Old markers were skipped above, so exactly one stands at the end: 10 records with 2 blank
  // names and 1 marker give 7 students plus this marker, and leftOut is 3.
  out.records += EndMarkerRecord().Bytes();
  return out;
}

std::string WithoutLineEnds(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] != '\r') {
      out += bytes[k];
      continue;
    }
    // The line feed is skipped only as part of a pair; one standing alone is kept, so
    // "A\r\nB\rC\nD" becomes "ABC\nD".
    if (k + 1 < bytes.size() && bytes[k + 1] == '\n') ++k;
  }
  return out;
}

std::uint32_t NextMarkerRecord(std::uintmax_t fileBytes) {
  // Record numbers start at 1, which leaves 0 free to mean a broken length. An empty file gives 1,
  // a file of three records gives 4.
  if (fileBytes % StudentRecord::kLength != 0) return 0;
  return static_cast<std::uint32_t>(fileBytes / StudentRecord::kLength) + 1;
}

bool NeedsPseudoID(const std::string& studentID) { return Val(studentID) == 0; }

void RemoveBlankNames(ProgramState& s) {
  // Asked before the files are closed, so Cancel returns with them still open.
  if (Ask(s, "Remove blank names?", ui::MsgButtons::OKCancel, ui::MsgIcon::None, kRepairTitle) != ui::MsgResult::OK) return;
  CloseDataFiles(s);
  BlankNameRemoval removal;
  try {
    const std::string bytes = ReadAll(s.fs, kStudentFileName);
    // Rounded up, so that a short last piece counts as a record here as it does in
    // WithoutBlankNames.
    const std::size_t records = (bytes.size() + StudentRecord::kLength - 1) / StudentRecord::kLength;
    {
      WaitWindow wait(s, "Searching for records with blank names.", records + 1);
      removal = WithoutBlankNames(bytes);
      wait.Progress(records + 1);
    }
    // The next opening takes it over; maindata.dat stays whole till then.
    ReplaceFile(s.fs, kRepairedFileName, removal.records);
  } catch (const FileError& e) {
    TellRepairFailed(s, e);
    OpenFiles(s);
    return;
  }
  Tell(s, " " + std::to_string(removal.leftOut) + " blank names found. Relaunch your program.", ui::MsgIcon::None,
       kRepairTitle);
  EndProgram("blank names removed", 0);
}

void ResetEndMarker(ProgramState& s) {
  const std::uint32_t n = NextMarkerRecord(s.core.studentFile.LengthInBytes());
  if (n == 0) {
    CloseDataFiles(s);
    try {
      ReplaceFile(s.fs, kRepairedFileName, WithoutLineEnds(ReadAll(s.fs, kStudentFileName)));
    } catch (const FileError& e) {
      TellRepairFailed(s, e);
      OpenFiles(s);
      return;
    }
    Tell(s, "DR. KVT has tried to repair your maindata file ... please launch again.");
    // The code below relies on this call not coming back, because n is 0 here and no record has
    // that number.
    EndProgram("student file line ends removed", 0);
  }
  if (Ask(s, "Reset maindata marker at record # " + std::to_string(n), ui::MsgButtons::OKCancel, ui::MsgIcon::None,
          kRepairTitle) != ui::MsgResult::OK)
    return;
  try {
    // The marker is a fresh record, never the buffer's student.
    RecordImage image(s.core.studentFile);
    // n is one past the last record, so no existing record is written over.
    image.Write(n, EndMarkerRecord().Bytes());
    image.Commit(s.fs);
  } catch (const FileError& e) {
    TellRepairFailed(s, e);
    return;
  }
  Tell(s, "Marker set. Now relaunch the program.", ui::MsgIcon::None, kRepairTitle);
  EndProgram("end marker reset", 0);
}

void CreatePseudoIDs(ProgramState& s) {
  try {
    RecordImage image(s.core.studentFile);
    // The smaller of the two counts keeps the loop inside the image and within the counted
    // students.
    const std::uint32_t last = std::min(s.core.StudentCount, image.Count());
    for (std::uint32_t k = 1; k <= last; ++k) {
      StudentRecord r(image.View(k));
      if (!NeedsPseudoID(r.StudentID())) continue;
      // The record number keeps the IDs given here apart from each other: record 12 gets "40012".
      r.SetStudentID(std::to_string(kPseudoIDBase + k));
      image.Write(k, r.Bytes());
    }
    image.Commit(s.fs);
    // Removed only after the commit, so a failed write leaves the marker file in place.
    if (s.fs.FileExists(kPseudoIDMarker)) s.fs.Kill(kPseudoIDMarker);
  } catch (const FileError& e) {
    TellRepairFailed(s, e);
    return;
  }
  Tell(s, "Pseudo ID numbers have been added to your student records.");
}

}  // namespace kvt
