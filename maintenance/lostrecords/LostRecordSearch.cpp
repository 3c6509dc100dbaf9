/*
 * Finds a student's record in the backup sets by student ID, and brings lost records back from a
 * backup disk. SearchSets gathers one find per set, which can be viewed without a record number or
 * appended to the student file. RecoverFromMedia is a separate path: it asks the user, copies the
 * disk's student file to a rescue copy and then runs RecoverLostRecords.
 */
#include "maintenance/lostrecords/LostRecordSearch.h"

#include "core/records/DataLog.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "maintenance/rollback/RollBackSets.h"
#include "core/records/WeekdaySets.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {


// Expects id already trimmed, as SearchSets passes it. The first match in file order wins; later
// records with the same ID in this set are not looked at.
std::optional<SetFind> FirstInSet(ProgramState& s, const std::string& set, const std::string& id) {
  const std::string path = set + kSetStudentFile;
  if (!s.fs.FileExists(path)) return std::nullopt;
  try {
    RecordFile file(s.fs, path, StudentRecord::kLength);
    const std::string all = file.ReadAllRecords();
    // The bound admits whole records only, so a cut-off tail at the end of the file is not read as
    // a student.
    for (std::size_t at = 0; at + StudentRecord::kLength <= all.size(); at += StudentRecord::kLength) {
      StudentRecord r(std::string_view(all).substr(at, StudentRecord::kLength));
      if (Trim(r.StudentID()) == id) {
        // Record numbers start at 1: with 256-byte records, offset 512 is record 3. The item index
        // 0 is filled in by SearchSets, which knows which set this was.
        return SetFind{0, static_cast<std::uint32_t>(at / StudentRecord::kLength + 1), std::move(r)};
      }
    }
  } catch (const FileError&) {
    // A set that cannot be read is passed over; the other sets are searched.
  }
  return std::nullopt;
}

void TellError(ProgramState& s, const FileError& e) {
  Tell(s, e.what(), ui::MsgIcon::None, std::to_string(e.Number()));
  if (e.Number() == ErrDiskNotReady) {
    Tell(s, "Make sure your back up disk is inserted correctly in your a:drive.", ui::MsgIcon::Critical, e.what());
  } else {
    Tell(s, e.what(), ui::MsgIcon::None, std::to_string(e.Number()));
  }
}

bool AskedThrough(ProgramState& s) {
  if (Ask(s,
          "If a student's record is missing, make sure you have closed KVT normally and then checked again after "
          "relaunching it before you proceed with this process.",
          ui::MsgButtons::OKCancel, ui::MsgIcon::Critical, "Lost RecordRecovery") != ui::MsgResult::OK)
    return false;
  Tell(s,
       "If a student's record is missing, follow these steps to see if you can recover it from one of your back up "
       "disks. Repeat this process starting with your most recent back up and then if necessary with each subsequent "
       "earlier back up until the missing record is recovered.\r\n\r\nPlease note: Records that you have recently "
       "removed intentionally may also be recovered.",
       ui::MsgIcon::None, "Lost Record Recovery - Instructions");
  return Ask(s,
             "Make sure you have placed a back up disk in your floppy drive.\r\n\r\nPlease note: You may repeatedly "
             "see the \"Building Student List\" progress bar.",
             ui::MsgButtons::OKCancel, ui::MsgIcon::None, "Lost Record Recovery - Insert back up disk.") ==
         ui::MsgResult::OK;
}

}  // namespace

std::vector<SetFind> SearchSets(ProgramState& s, const std::vector<std::string>& items, const std::string& id) {
  const std::string wanted = Trim(id);
  std::vector<SetFind> finds;
  // A blank ID would match any record whose ID field is blank, so it finds nothing.
  if (wanted.empty()) return finds;
  // Runs from the last item to the first, so the finds come in falling item order: three items are
  // visited as 2, 1, 0. Testing before the decrement keeps the unsigned index from wrapping, and
  // an empty list skips the loop.
  for (std::size_t k = items.size(); k-- > 0;) {
    std::optional<SetFind> find = FirstInSet(s, SetNameOfItem(items[k]), wanted);
    if (!find) continue;
    find->item = k;
    finds.push_back(std::move(*find));
  }
  return finds;
}

std::string FindCaption(const std::string& optionCaption, std::uint32_t recordNo) {
  return optionCaption + " [ " + std::to_string(recordNo) + " ]";
}

std::string FindMessage(const std::string& name, bool first) {
  return first ? "A record for " + name + " has been found in a backup created: "
               : "Records for " + name + " have been found in backups created: ";
}

StudentOnFile RestoreFoundRecord(ProgramState& s, const StudentRecord& record) {
  AppendAfterLastStudent(s, record, 'C');
  // Relies on the append having raised StudentCount, so the last number is the new record's.
  // Reading it back gives the caller the student with a real record number.
  return ReadStudent(s, s.core.StudentCount);
}

// Record number 0 marks a student on no file; PutMarkerOnStudent, for one, refuses to write a new
// marker to it.
StudentOnFile ViewedFoundRecord(const StudentRecord& record) { return {0, record}; }

bool RecoverFromMedia(ProgramState& s) {
  // Checked before any question, so a station that may not restore, or one showing another year's
  // data, does not get as far as the disk.
  if (!IsRestoringStation(s) || !s.core.dataYear.IsCurrent()) {
    Tell(s,
         "Lost records are recovered only on the Publisher or on a station that works alone, in this year's data. "
         "Nothing has been changed.",
         ui::MsgIcon::Exclamation, "Lost Record Recovery");
    return false;
  }
  if (!AskedThrough(s)) return false;
  try {
    {
      WaitWindow wait(s, "  Creating copy of file from disk. This may take a little time.", 1);
      // Thrown inside the try, so a missing folder reaches TellError with the number that brings
      // up the hint about inserting the disk.
      if (!s.fs.FolderExists(kMediaFolder)) throw FileError(ErrDiskNotReady, kMediaFolder);
      if (!s.fs.FileExists(kMediaStudentFile)) {
        Ask(s, "This disk does not contain the file: maindata.dat. Please try another back up disk.",
            ui::MsgButtons::OKCancel, ui::MsgIcon::Critical, "File Not Found");
        return false;
      }
      WriteDataLog(s, " ==== User has called Lost Data Recovery Routine ====");
      // The copy has to be complete before RecoverLostRecords starts, as that call is given no
      // path of its own. The block ends here so that this wait window is closed first.
      CopyWhole(s.fs, kMediaStudentFile, kRescueCopyFile);
    }
    RecoverLostRecords(s);
    // Written only when the recovery returns normally; a start line in the log without this one
    // means the run was cut short.
    WriteDataLog(s, " ====  Lost Data Recovery Routine was completed  ====");
  } catch (const FileError& e) {
    TellError(s, e);
    return false;
  }
  Tell(s, "Now check to see if your missing record has been recovered.", ui::MsgIcon::None, "Process Complete");
  return true;
}

}  // namespace kvt
