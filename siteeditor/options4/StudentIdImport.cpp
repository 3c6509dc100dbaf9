/*
 * Gives students new ID numbers from the lines of a file and carries everything tied to the old ID
 * along. ReadStudentIdLines checks the form of each line; IdImport then matches lines to students
 * and gathers the changes in memory, where later lines see the effect of earlier ones. Commit
 * writes them as one set, and only after that are ID-named files renamed, the changes posted and
 * the student order checked. Refused lines are collected along the way and listed by
 * StudentIdClosingText.
 */
#include "siteeditor/options4/StudentIdImport.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/calendar/DayCode.h"
#include "core/lookup/StudentIdPath.h"
#include "core/lookup/StudentLookup.h"
#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentSet.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFolders.h"
#include "core/records/StudentPass.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvRead.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kIdFields = 3;
// Limits the closing text alone; the result still carries every refusal.
constexpr std::size_t kListedRefusals = 20;

// One student's change over the whole import: `before` and `oldId` keep the state from ahead of
// the first line, `after` and `newId` follow the latest one.
struct IdChange {
  StudentRecord before, after;
  std::string oldId, newId;
};

// Serves a single Run: the listings, pending changes and result are members that are filled as it
// goes and not reset for another.
class IdImport {
 public:
  explicit IdImport(ProgramState& s) : s_(s), places_(StudentFolderPlacesOf(s)) {
    // One listing of each place, so a student whose ID names no file costs no look-up.
    for (const std::string& name : s_.fs.List(places_.confirmations + "*.txt"))
      named_.insert(AsciiLower(name.substr(0, name.size() - 4)));
    for (const std::string& name : s_.fs.List(places_.notes, ListKind::Folders)) named_.insert(AsciiLower(name));
  }

  StuIdImport Run(const StuIdFile& file) {
    // Lines refused by the reader come first in the result, ahead of those refused while matching.
    out_.refused = file.refused;
    try {
      FinishStudentSet(s_);  // what an earlier import of this run left is done before this one reads
    } catch (const FileError& e) {
      out_.failure = FileErrorMessage(s_, e);
      return out_;
    }
    {
      StudentPass pass(s_);
      // Commit puts dj into each exception line, so it must be filled before then.
      if (s_.core.dj.empty()) TODAY(s_);
      for (std::uint32_t k = 1; k <= s_.core.StudentCount; ++k) {
        const StudentRecord r(s_.core.studentFile.Read(k));
        // emplace keeps the first entry, so when two records share an ID the one with the lower
        // record number is its holder.
        if (!r.IsEndMarker()) holders_.emplace(Trim(r.StudentID()), k);
      }
      for (const StuIdLine& line : file.lines) Take(line);
      // After a failed write the files must keep their old names and nothing may be posted, so the
      // run ends here.
      if (!Commit()) return out_;
    }
    RenameFiles();
    Post();
    CheckOrder(s_);
    return out_;
  }

 private:
  void Refuse(const StuIdLine& line, std::string why) { out_.refused.push_back({line.number, std::move(why)}); }

  // A pending change takes precedence over the student file, which still holds the old record
  // until Commit. Two lines for one student therefore build on each other.
  StudentRecord Current(std::uint32_t k) {
    auto at = changes_.find(k);
    return at != changes_.end() ? at->second.after : StudentRecord(s_.core.studentFile.Read(k));
  }

  // Each refusal returns before holders_, changes_, renames_ or named_ is altered, so a refused
  // line leaves no trace for the lines after it.
  void Take(const StuIdLine& line) {
    const std::string name = line.last + " " + line.first;
    // The search makes a placeholder record for such a name; an import adds nobody.
    if (AsciiLower(name).starts_with("zyyy")) return Refuse(line, name + " is not a student's name");
    const StudentSearch found = LookUpStudent(s_, name, {});
    if (found.end != SearchEnd::Found || !found.student || found.student->recordNo > s_.core.StudentCount)
      return Refuse(line, name + " was not found");
    const std::uint32_t k = found.student->recordNo;
    StudentRecord r = Current(k);
    const std::string oldId = Trim(r.StudentID());
    // A student who already has this ID is neither refused nor counted as changed.
    if (oldId == line.id) return;
    // The order of lines matters. If A holds 1 and B holds 2, a line giving A the ID 2 is refused,
    // unless an earlier line has already moved B to another ID and so freed 2.
    if (auto at = holders_.find(line.id); at != holders_.end() && at->second != k)
      return Refuse(line, "the ID " + line.id + " is used by " + RTrim(Current(at->second).Name()));
    const bool hasFiles = !oldId.empty() && named_.contains(AsciiLower(oldId));
    try {
      // Possible clashes are looked for before the record is changed, since a refusal is still
      // simple here; after Commit the new ID would already be written.
      if (hasFiles &&
          CheckStudentFolderRename(s_, places_, oldId, line.id, FolderClash::Refuse) != FolderRenameEnd::Renamed)
        return Refuse(line, "the ID " + line.id + " has a notes folder or confirmation file already");
    } catch (const FileError& e) {
      return Refuse(line, "the files of ID " + oldId + " cannot be moved: " + FileErrorMessage(s_, e));
    }
    r.SetStudentID(line.id);
    r.SetChangeMark('C');
    // The old ID is freed only if this record is its registered holder. Where two students share
    // an ID, moving the second must not make it look unused while the first still has it.
    if (auto at = holders_.find(oldId); at != holders_.end() && at->second == k) holders_.erase(at);
    holders_[line.id] = k;
    // For a second line on the same student nothing is inserted, and only the end state is updated
    // below: 100 to 200 and then 200 to 300 is kept as one change from 100 to 300.
    auto [at, fresh] = changes_.try_emplace(k, IdChange{Current(k), r, oldId, line.id});
    if (!fresh) {
      at->second.after = r;
      at->second.newId = line.id;
    }
    if (hasFiles) {
      renames_.push_back({oldId, line.id});
      // From now on the new ID counts as naming files, so a further change to this student adds
      // its own rename after this one; renames_ keeps the order of the lines.
      named_.insert(AsciiLower(line.id));
    }
  }

  // False when nothing could be written. The records, their new
  // exceptions.tmp lines (appended: the file is never read or rewritten)
  // and the rename marker go as one set, the student file written once.
  bool Commit() {
    // With no changes the run still goes on, to empty rename and post steps and the order check.
    if (changes_.empty()) return true;
    RecordImage students(s_.core.studentFile);
    StudentSetFiles files;
    std::string exceptions;
    for (const auto& [k, change] : changes_) {
      students.Write(k, change.after.Bytes());
      exceptions += ExceptionLineText(s_.core.dj, change.after.StudentID(), change.after.Name()) + "\r\n";
    }
    files.appended.push_back({kExceptionsFile, exceptions});
    if (!renames_.empty()) {
      // The marker lists every rename and is committed together with the new IDs, so an
      // interruption after the commit leaves a record of which files still carry old names.
      std::string marker;
      for (const auto& [oldId, newId] : renames_)
        marker += IdRenameMarkerText(places_, oldId, newId, FolderClash::Refuse);
      files.whole.push_back({kIdRenameMarker, marker});
    }
    try {
      CommitStudentSet(s_, students, files);
    } catch (const FileError& e) {
      out_.failure = FileErrorMessage(s_, e);
      // Nothing was imported, so the pending work is dropped and `changed` keeps its 0.
      changes_.clear();
      renames_.clear();
      return false;
    }
    // Counts students, not lines: two lines for one student make one change.
    out_.changed = changes_.size();
    return true;
  }

  void RenameFiles() {
    if (renames_.empty()) return;
    for (const auto& [oldId, newId] : renames_) {
      try {
        const FolderRename done = RenameStudentFoldersIn(s_, places_, oldId, newId, FolderClash::Refuse);
        // A clash that appears only now is reported with number 0, as it belongs to no single
        // line, and the loop goes on to the next pair.
        if (done.end != FolderRenameEnd::Renamed)
          out_.refused.push_back({0, "the files of ID " + oldId + " stay: the new ID " + newId + " has its own"});
        if (done.notesMoved) movedNotes_.push_back({oldId, newId});
      } catch (const FileError& e) {
        // The marker stays: the next opening renames what is left.
        out_.refused.push_back(
            {0, "the files of ID " + oldId + " are renamed at the next start: " + FileErrorMessage(s_, e)});
        // Returning here skips the delete below, so the marker outlives the failure, and the
        // remaining pairs are not tried in this run.
        return;
      }
    }
    try {
      // Reached once every pair has been tried, including those that stayed because of a clash.
      s_.fs.Kill(kIdRenameMarker);
    } catch (const FileError&) {
      // Finished again at the next opening, which finds nothing left to move.
    }
  }

  // As an edit of one student's ID is posted: the moved note folder, then
  // the new ID of the student as the Publisher knows it.
  void Post() {
    if (!s_.core.sharing.NetUserStatus.empty()) {
      // Only pairs whose notes folder did move are sent, and one failed request does not hold back
      // the next.
      for (const auto& [oldId, newId] : movedNotes_) {
        try {
          PostRequest(s_, "CID", s_.core.sharing.NetUserID, {oldId, newId});
        } catch (const FileError& e) {
          Tell(s_, "The change could not be sent to the Publisher. " + FileErrorMessage(s_, e),
               ui::MsgIcon::Exclamation, "Network Sharing");
        }
      }
    }
    for (const auto& [k, change] : changes_) {
      // The step is passed only the new ID, so the record as it was before the import is made
      // current first.
      s_.core.CurrentRecord = change.before;
      std::string value = change.newId;
      RunStep(s_, s_.ports.sharing.postBioChange, std::string("i"), value);
    }
  }

  ProgramState& s_;
  StudentFolderPlaces places_;
  // Trimmed ID to record number, kept in step with the pending changes so that clashes within the
  // import file are found too.
  std::unordered_map<std::string, std::uint32_t> holders_;
  std::unordered_set<std::string> named_;  // IDs naming a confirmation file or a note folder, lower case
  std::map<std::uint32_t, IdChange> changes_;
  std::vector<std::pair<std::string, std::string>> renames_, movedNotes_;
  StuIdImport out_;
};

}  // namespace

StuIdFile ReadStudentIdLines(const std::vector<std::string>& lines) {
  StuIdFile out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // Blank lines are counted though skipped, so the number in a message matches the line in the
    // file.
    const std::size_t number = n + 1;
    if (Trim(lines[n]).empty()) continue;
    const CsvLine read = ReadCsvLine(lines[n], ',');
    if (read.end != CsvLineEnd::Read) {
      out.refused.push_back({number, std::string(CsvLineProblem(read.end))});
      continue;
    }
    if (read.fields.size() != kIdFields) {
      out.refused.push_back({number, "the line has " + std::to_string(read.fields.size()) +
                                         " fields, not last name, first name and ID"});
      continue;
    }
    // The ID is trimmed again after the cut because the cut can expose a blank: "123456789 01" is
    // first shortened to "123456789 " and then to "123456789".
    StuIdLine line{number, Trim(read.fields[0]), Trim(read.fields[1]),
                   RTrim(Trim(read.fields[2]).substr(0, StudentField::StudentID.width))};
    if (line.last.empty() || line.first.empty()) {
      out.refused.push_back({number, "the line has no name to find the student by"});
      continue;
    }
    const std::optional<std::string> component = StudentIdPathComponent(line.id);
    // An ID that would have to be altered to serve as a path is refused, so the record and its
    // file names cannot drift apart.
    if (!component || *component != line.id) {
      out.refused.push_back({number, "the ID " + line.id + " cannot be a student ID"});
      continue;
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

StuIdImport ImportStudentIds(ProgramState& s, const StuIdFile& file) { return IdImport(s).Run(file); }

std::string StudentIdClosingText(const StuIdImport& done) {
  std::string text = done.failure.empty()
                         ? "Your student ID numbers have been imported."
                         : "No student ID number was imported: the student file could not be written. " + done.failure;
  if (done.refused.empty()) return text;
  text += "\n\nNot imported:";
  for (std::size_t k = 0; k < done.refused.size() && k < kListedRefusals; ++k) {
    const StuIdRefused& r = done.refused[k];
    // Number 0 marks a refusal of no single line, which is shown without a "line" prefix.
    text += "\n" + (r.number > 0 ? "line " + std::to_string(r.number) + ": " : std::string()) + r.why;
  }
  // With 23 refusals, 20 are listed and the text ends in "... and 3 more."; with exactly 20 this
  // ending is left out.
  if (done.refused.size() > kListedRefusals)
    text += "\n... and " + std::to_string(done.refused.size() - kListedRefusals) + " more.";
  return text;
}

}  // namespace kvt
