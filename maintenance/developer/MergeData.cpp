/*
 * Carries a single record in or out through a folder the user names, where the files found choose
 * the direction. An import settles its questions and the permission check before it writes, and
 * removes the transfer file last, so a write that throws leaves that file to be tried again. An
 * export reads one record and writes it out without changing the student file. The helpers let
 * FileError pass up to MergeData, which tells the user.
 */
#include "maintenance/developer/MergeData.h"

#include "core/lookup/StudentNames.h"
#include "core/records/LostRecords.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentIds.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "maintenance/NumberAnswer.h"
#include "maintenance/StudentChangeGate.h"
#include "maintenance/developer/ForeignRecords.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kMergeDataTitle = "MergeData";

// Counts by file length rather than by StudentCount, so records past the last student are
// included; the division drops a partial record at the end.
std::uint32_t WholeStudentRecords(ProgramState& s) {
  return static_cast<std::uint32_t>(s.core.studentFile.LengthInBytes() / StudentRecord::kLength);
}

void ImportExtension(ProgramState& s, const std::string& folder) {
  const std::optional<std::string> answer = AskText(s, "Enter extension number", "Exporting extension for merge", "Extension");
  // Record 1 is the header; one past the last record in use grows the file.
  const std::uint32_t next = NextExtensionRecordNo(s);
  // With next at 41 the answers 2 to 41 are accepted: 2 to 40 write over an earlier record and 41
  // adds one. Once next is past kMaxExtensionRecord, that limit is the upper end.
  const std::optional<std::uint32_t> n =
      WholeNumberAnswer(answer.value_or(""), 2, std::min<std::uint32_t>(next, kMaxExtensionRecord));
  if (!n || !MayChangeEveryStudent(s, kMergeDataTitle)) return;
  const std::string path = folder + kExtensionTransferFile;
  s.core.ExtensionBuffer = ExtensionRecord(ExtensionFromTransfer(ReadAll(s.fs, path)));
  std::vector<RecordChange> changes{{true, *n, s.core.ExtensionBuffer.Bytes()}};
  // A record added at the end also needs the header in record 1 renewed, and both go into one
  // WriteRecordsTogether call so that they change together.
  if (*n == next) changes.push_back({true, 1, ExtensionHeaderBytes(next)});
  WriteRecordsTogether(s, changes);
  s.fs.Kill(path);
  s.host->Beep();
}

void ImportStudent(ProgramState& s, const std::string& folder) {
  const std::string path = folder + kStudentTransferFile;
  const std::string bytes = ReadAll(s.fs, path);
  if (bytes.size() < StudentRecord::kLength) {
    Tell(s, path + " holds no whole student record.", ui::MsgIcon::Exclamation, kMergeDataTitle);
    return;
  }
  StudentRecord r(std::string_view(bytes).substr(0, StudentRecord::kLength));
  if (!IsForeignStudent(r)) {
    Tell(s, path + " holds no student.", ui::MsgIcon::Exclamation, kMergeDataTitle);
    return;
  }
  if (Ask(s, "Inport this student's record?", ui::MsgButtons::OKCancel, ui::MsgIcon::Question, r.Name()) !=
      ui::MsgResult::OK) {
    return;
  }
  if (!MayChangeEveryStudent(s, kMergeDataTitle)) return;
  // A transfer taken in before, its file not yet removed, is not taken twice.
  const std::optional<StudentOnFile> standing = StudentRecordWithId(s, Trim(r.StudentID()));
  // Both ID and name must agree: a student with the same ID but another name is still appended.
  if (standing && standing->record.Name() == r.Name()) {
    Tell(s, r.NameTrimmed() + " is in the student file already.", ui::MsgIcon::Exclamation, kMergeDataTitle);
  } else {
    DropForeignLinks(r);
    AppendAfterLastStudent(s, r, 'C');
    std::uint32_t at = s.core.StudentCount;
    TestAlpha(s, at);
  }
  // The transfer file is removed in either case, whether the student was taken in now or found on
  // file already.
  s.fs.Kill(path);
}

void ExportStudent(ProgramState& s, const std::string& folder) {
  const std::optional<std::string> answer = AskText(s, "Enter Student Record Number", "Exporting record for merge", "Record");
  const std::optional<std::uint32_t> n = WholeNumberAnswer(answer.value_or(""), 1, WholeStudentRecords(s));
  if (!n) return;
  const StudentRecord r(s.core.studentFile.Read(*n));
  if (Ask(s, "Export this student's record?", ui::MsgButtons::OKCancel, ui::MsgIcon::Question, r.Name()) !=
      ui::MsgResult::OK) {
    return;
  }
  ReplaceFile(s.fs, folder + kStudentTransferFile, r.Bytes());
}

}  // namespace

std::string ExtensionFromTransfer(std::string_view tarvik) {
  // Text with no line end is taken whole, since substr accepts npos as a length. The line "abc"
  // becomes abc, 123 blanks, CR and LF; a line longer than 126 characters is cut there.
  std::string_view line = tarvik.substr(0, tarvik.find_first_of("\r\n"));
  line = line.substr(0, std::min(line.size(), ExtensionRecord::kLength - 2));
  std::string record(line);
  record.resize(ExtensionRecord::kLength - 2, ' ');
  return record + "\r\n";
}

std::string TransferFolder(const std::string& typed) {
  std::string folder = Trim(typed);
  // "a:" becomes "a:\", and "a:\" stays as it is.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

void MergeData(ProgramState& s) {
  const std::optional<std::string> typed = AskText(s, "Folder of the transfer disk:", kMergeDataTitle, "a:\\");
  if (!typed || Trim(*typed).empty()) return;
  const std::string folder = TransferFolder(*typed);
  try {
    if (!s.fs.FolderExists(folder)) {
      Tell(s, "The folder " + folder + " was not found.", ui::MsgIcon::Exclamation, kMergeDataTitle);
      return;
    }
    // With both files in the folder tarvik goes first, and merge.tmp waits for another run.
    if (s.fs.FileExists(folder + kExtensionTransferFile)) {
      ImportExtension(s, folder);
    } else if (s.fs.FileExists(folder + kStudentTransferFile)) {
      ImportStudent(s, folder);
    } else {
      ExportStudent(s, folder);
    }
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kMergeDataTitle);
  }
}

}  // namespace kvt
