/*
 * Applies the parsed lines of an import to the student file. One pass over the records fills an
 * index of IDs and, if asked, stages records with their staff keys cleared; each line is then
 * matched to a record number, and its values go onto a staged copy kept under that number. No
 * value from a line reaches the student file before Commit, which writes the changed records,
 * exception lines and rename marker as one set. Student folders are moved only after that write
 * has succeeded. The free functions below hold the rules for names, grades and flags, and word the
 * report.
 */
#include "roster/import/ImportData.h"

#include <map>
#include <optional>
#include <unordered_map>

#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentIdPath.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentSet.h"
#include "core/records/StudentFolders.h"
#include "core/records/StudentPass.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/SchoolMode.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "roster/StudentBoxes.h"
#include "state/ProgramState.h"

namespace kvt::roster {
namespace {

constexpr std::size_t kReportedProblems = 20;
constexpr char kFreeFlag = '?';

bool AllDigits(std::string_view text) {
  // Without this an empty text would pass the loop and count as a number.
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits of a numeric ID without its leading zeros; empty for an ID
// that is not all digits or is 0, which matches only as it stands.
std::string NumericKey(std::string_view id) {
  if (!AllDigits(id)) return "";
  // "00420" gives "420"; "000" has no digit other than 0 and gives the empty key.
  const std::size_t first = id.find_first_not_of('0');
  return first == std::string_view::npos ? "" : std::string(id.substr(first));
}

// Students by ID, made in one pass: a line is found without a scan of the file.
class IdIndex {
 public:
  // emplace keeps the first holder, so of two records with one ID the lower record number is
  // found. "42" and "0042" each get an exact entry but share the numeric entry "42", which stays
  // with the record added first.
  void Add(const std::string& id, std::uint32_t k) {
    if (id.empty()) return;
    exact_.emplace(id, k);
    if (const std::string n = NumericKey(id); !n.empty()) numeric_.emplace(n, k);
  }
  // An entry goes only if it points to k: when another record holds the same ID or number, its
  // entry must survive.
  void Remove(const std::string& id, std::uint32_t k) {
    if (auto at = exact_.find(id); at != exact_.end() && at->second == k) exact_.erase(at);
    if (auto at = numeric_.find(NumericKey(id)); at != numeric_.end() && at->second == k) numeric_.erase(at);
  }
  // Exact text, else the same number (leading zeros aside); 0 when none.
  std::uint32_t Find(const std::string& key) const {
    // Exact text comes first so that "0042" finds the record with that very ID even if another has
    // "42". Record numbers start at 1, which leaves 0 free to mean nobody.
    if (auto at = exact_.find(key); at != exact_.end()) return at->second;
    const std::string n = NumericKey(key);
    if (n.empty()) return 0;
    auto at = numeric_.find(n);
    return at == numeric_.end() ? 0 : at->second;
  }
  // Exact text only, unlike Find: NewId asks whether this very ID is taken, and an ID with the
  // same number but other zeros does not count.
  std::uint32_t Holder(const std::string& id) const {
    auto at = exact_.find(id);
    return at == exact_.end() ? 0 : at->second;
  }

 private:
  std::unordered_map<std::string, std::uint32_t> exact_, numeric_;
};

struct Rename {
  std::string oldId, newId;
};

// The value cut to its field's width, as the record keeps it.
std::string Cut(const std::string& value, std::size_t width) { return value.substr(0, width); }

// Good for one Run: the staged records, renames and outcome build up and are not reset. The state
// and the run are held by reference, so both must outlive the object, and run.lines must be set
// because its default is null.
class Import {
 public:
  Import(ProgramState& s, const ImportRun& run) : s_(s), run_(run), places_(StudentFolderPlacesOf(s)) {}

  ImportOutcome Run() {
    try {
      FinishStudentSet(s_);  // what an earlier import of this run left is done before this one reads
    } catch (const FileError& e) {
      out_.end = ImportEnd::WriteFailed;
      out_.failure = FileErrorMessage(s_, e);
      return out_;
    }
    StudentPass pass(s_);
    // dj goes into each exception line made below, so it has to be filled before the first line is
    // applied.
    if (s_.core.dj.empty()) TODAY(s_);
    const std::uint32_t j = s_.core.StudentCount;
    for (std::uint32_t k = 1; k <= j; ++k) {
      StudentRecord r(s_.core.studentFile.Read(k));
      if (r.IsEndMarker()) continue;
      ids_.Add(Trim(r.StudentID()), k);
      // Clearing is only staged here. It covers every student that is no placeholder, named in the
      // file or not, and is written by Commit together with the lines.
      if (run_.clearClassLists && !r.IsPlaceholder()) Clear(k, r);
    }
    // A stop leaves the loop but not the function: Commit still writes the clearing and the lines
    // applied so far. If that write fails, WriteFailed replaces Stopped.
    for (const ImportLine& line : *run_.lines) {
      if (!ImportLineOf(line)) {
        out_.end = ImportEnd::Stopped;
        break;
      }
    }
    Commit();
    s_.core.registers.WorkValue.clear();
    return out_;
  }

 private:
  // A column for the teacher in the plan is enough; its box need not be ticked. Lines applied
  // later start from this cleared copy.
  void Clear(std::uint32_t k, StudentRecord r) {
    if (run_.plan.Has('a')) r.SetAdvisorKey("n1");
    if (run_.plan.Has('r')) r.SetRollKey("n1");
    records_[k] = r;
  }

  StudentRecord Current(std::uint32_t k) {
    auto at = records_.find(k);
    return at != records_.end() ? at->second : StudentRecord(s_.core.studentFile.Read(k));
  }

  // A line refused: it is listed after the closing message.
  void Problem(const ImportLine& line, std::string text) {
    out_.problems.push_back({line.number, std::move(text), line.lines});
  }

  // nullopt means no such column, or a line too short for it; an empty string means the column is
  // there but blank. ImportLineOf depends on the difference: a blank ID ends the line, a missing
  // ID column leads to the search by name.
  std::optional<std::string> Value(const ImportLine& line, char letter) const {
    const std::optional<std::size_t> at = run_.plan.ColumnOf(letter);
    if (!at || *at >= line.values.size()) return std::nullopt;
    return line.values[*at];
  }

  // False when the user stopped the import.
  bool ImportLineOf(const ImportLine& line) {
    // Tested before LineRefusal, which would list an empty line for its wrong number of fields.
    if (line.Blank()) return true;
    if (const std::optional<std::string> refused = LineRefusal(run_.plan, line)) {
      Problem(line, *refused);
      return true;
    }
    std::uint32_t k = 0;
    const std::optional<std::string> id = Value(line, 'n');
    // When the ID may change, the column holds the new ID, which cannot lead to the record; the
    // student is then found by name alone.
    if (!run_.plan.IdMayChange() && id) {
      if (id->empty()) return true;  // no key: passed over
      k = ids_.Find(*id);
    }
    // Reached without an ID to search by, and also when the ID was not found: a file with names
    // gets a second chance through the name.
    if (k == 0) {
      // A student of another school (a district file lists thousands) is passed over.
      if (!run_.plan.Has('l')) return true;
      const std::optional<std::uint32_t> found = FindByName(line);
      if (!found) return false;
      k = *found;
    }
    if (k != 0) Apply(line, k);
    return true;
  }

  // The student of the line's name; 0 when nobody, nullopt when stopped.
  std::optional<std::uint32_t> FindByName(const ImportLine& line) {
    const std::string last = Value(line, 'l').value_or(""), first = Value(line, 'f').value_or("");
    if (last.empty() || first.empty()) return 0;
    const std::string name = CapitalizedName(AsciiLower(Trim(last + " " + first)));
    // The look-up makes a placeholder record for such a name; the import adds nobody.
    if (name.starts_with("Zyyy")) return 0;
    // A named object, so it lasts until the function returns and covers the look-up below.
    const LentImportMode importing(s_);
    const StudentSearch found = LookUpStudent(s_, name, {});
    if (found.end == SearchEnd::ImportStopped) return std::nullopt;
    // A record number beyond StudentCount counts as nobody, so Apply gets only numbers within the
    // student file.
    if (found.end != SearchEnd::Found || !found.student || found.student->recordNo > s_.core.StudentCount) return 0;
    return found.student->recordNo;
  }

  // All results are gathered in locals first. The index, renames_, exceptionLines_ and records_
  // are touched only after the last possible refusal, so an early return leaves no trace of the
  // line.
  void Apply(const ImportLine& line, std::uint32_t k) {
    const StudentRecord before = Current(k);
    StudentRecord r = before;
    std::vector<std::string> exceptions;
    std::optional<Rename> rename;
    std::string last, first;
    for (std::size_t col = 0; col < run_.plan.columns.size(); ++col) {
      const ImportColumn& column = run_.plan.columns[col];
      if (!column.mayChange) continue;
      // The index is within range because LineRefusal has already required as many values as the
      // plan has columns.
      const std::string& value = line.values[col];
      if (value.empty()) continue;  // an empty value leaves the field as it is
      switch (column.letter) {
        case 'n': {
          const std::optional<std::string> refused = NewId(k, r, value, exceptions, rename);
          if (refused) {
            Problem(line, *refused);
            return;  // the student is not changed
          }
          break;
        }
        case 'r':
        case 'a': {
          // A name not in the look-up table leaves the teacher as it is.
          const std::optional<std::string> key = StaffKeyOfName(value);
          if (key && column.letter == 'r') r.SetRollKey(*key);
          if (key && column.letter == 'a') r.SetAdvisorKey(*key);
          break;
        }
        case 'e': r.SetEthnicCode(Cut(value, StudentField::EthnicCode.width)); break;
        case 'p': r.SetPhone(Cut(value, StudentField::Phone.width)); break;
        case 'g':
          if (const std::optional<char> grade = ImportedGradeCode(value)) r.SetGradeCode(*grade);
          break;
        // Only the first character of the value counts, in upper case; value[0] exists because
        // empty values were passed over above.
        case 's':
          // No free place: no flag is ever replaced.
          if (const std::optional<std::string> reg = WithSexFlag(r.FlagRegister(), AsciiUpper(value[0])))
            r.SetFlagRegister(*reg);
          break;
        case 'z': {
          // Either stores the letter in the case the file gives it. Case matters: WithGroupFlag
          // treats "b" and "B" as two flags.
          const char letter = run_.plan.flagCase == FlagCase::Upper   ? AsciiUpper(value[0])
                              : run_.plan.flagCase == FlagCase::Lower ? AsciiLower(value[0])
                                                                      : value[0];
          if (const std::optional<std::string> reg = WithGroupFlag(r.FlagRegister(), letter)) r.SetFlagRegister(*reg);
          break;
        }
        // The stored name is last name, blank, first name, so the blanks within a last name are
        // dropped to keep it one word.
        case 'l':
          for (const char c : CleanTypedName(value))
            if (c != ' ') last += c;
          break;
        case 'f':
          // Only the first word is kept: a cleaned "Mary Ann" gives "Mary". Without a blank, find
          // returns npos and substr takes the whole value.
          first = CleanTypedName(value).substr(0, CleanTypedName(value).find(' '));
          break;
        default: break;
      }
    }
    // Needs both parts: a line with only one of the two names filled leaves the stored name alone,
    // while its other fields still apply.
    if (run_.plan.namesFile && !last.empty() && !first.empty()) {
      if (const std::optional<std::string> refused = ImportedNameRefusal(last + " " + first)) {
        Problem(line, *refused);
        return;  // the student is not changed
      }
      // Cut before the comparison, or a name longer than the field would differ from its stored
      // form at each import and count as a change.
      const std::string name = Cut(last + " " + first, StudentField::Name.width);
      if (RTrim(r.Name()) != name) {
        // Uses the ID and name from before the line, even if NewId has already put a new ID into
        // r.
        exceptions.push_back(ExceptionLineText(s_.core.dj, before.StudentID(), before.Name()));
        r.SetName(name);
        s_.core.CheckOrderPending = true;  // the file is out of name order until the next pass
      }
    }
    // Done at once, not at Commit, so that later lines find the student under the new ID and see
    // the old one as no longer held by this record.
    if (rename) {
      ids_.Remove(rename->oldId, k);
      ids_.Add(rename->newId, k);
      renames_.push_back(*rename);
    }
    // A line that changes both ID and name builds the same text twice, once in NewId and once
    // above, from the old values; the second copy is dropped here.
    for (const std::string& e : exceptions)
      if (exceptionLines_.empty() || exceptionLines_.back() != e) exceptionLines_.push_back(e);
    // Staged even when nothing differs; Commit compares the bytes and leaves such a record out.
    records_[k] = r;
  }

  // The ID into r; the refusal when it cannot be taken.
  std::optional<std::string> NewId(std::uint32_t k, StudentRecord& r, const std::string& value,
                                   std::vector<std::string>& exceptions, std::optional<Rename>& rename) {
    const std::string oldId = Trim(r.StudentID());
    const std::optional<std::string> component = StudentIdPathComponent(value);
    // The value must serve as a path component unaltered, since the student's files are named by
    // it. An ID too long is refused, not cut like a phone number, because two long IDs could be
    // cut to the same text.
    if (!component || *component != value || value.size() > StudentField::StudentID.width)
      return "the ID " + value + " cannot be a student ID";
    if (value != oldId) {
      // A holder equal to k is the student itself. Current gives the holder's name as earlier
      // lines left it.
      if (const std::uint32_t holder = ids_.Holder(value); holder != 0 && holder != k)
        return "the ID " + value + " is used by " + RTrim(Current(holder).Name());
      if (!oldId.empty()) {
        // Only a check: nothing is moved until RenameFiles, after the records are written. A
        // student without an old ID has no files to move and gets no rename.
        if (CheckStudentFolderRename(s_, places_, oldId, value, FolderClash::Refuse) != FolderRenameEnd::Renamed)
          return "the ID " + value + " has a notes folder or confirmation file already";
        rename = Rename{oldId, value};
      }
    }
    // Built before SetStudentID, so the line carries the old ID.
    exceptions.push_back(ExceptionLineText(s_.core.dj, r.StudentID(), r.Name()));
    r.SetStudentID(value);
    return std::nullopt;
  }

  // Two steps: the teacher's name to a code through the run's look-up table, then the code to a
  // key through the staff table. Either may miss, and the caller then leaves the teacher alone.
  std::optional<std::string> StaffKeyOfName(const std::string& name) const {
    const std::optional<std::string> code = LookUpCode(run_.lookUp, name);
    if (!code) return std::nullopt;
    return StaffKeyOfCode(s_.core.StaffTable, *code);
  }

  // Every changed record, the new exceptions.tmp lines and the rename
  // marker as one set: the student file written once, whole.
  void Commit() {
    RecordImage students(s_.core.studentFile);
    std::uint32_t changed = 0;
    for (const auto& [k, r] : records_) {
      // Lines that repeat what is stored are not counted: 500 staged records of which 3 differ
      // give an updated count of 3.
      if (students.View(k) == std::string_view(r.Bytes())) continue;
      students.Write(k, r.Bytes());
      ++changed;
    }
    // Without a changed record nothing is written, and exception lines gathered on the way are
    // dropped too.
    if (changed == 0) return;
    StudentSetFiles files;
    if (!exceptionLines_.empty()) {
      std::string bytes;
      for (const std::string& line : exceptionLines_) bytes += line + "\r\n";
      files.appended.push_back({kExceptionsFile, bytes});
    }
    // The marker goes into the same set as the new IDs, before any folder moves. If the run breaks
    // off in between, the list of moves still to make is on disk.
    if (!renames_.empty()) {
      std::string marker;
      for (const Rename& r : renames_) marker += IdRenameMarkerText(places_, r.oldId, r.newId, FolderClash::Refuse);
      files.whole.push_back({kIdRenameMarker, marker});
    }
    try {
      CommitStudentSet(s_, students, files);
    } catch (const FileError& e) {
      // updated stays 0 and RenameFiles is not reached, so the folders keep the old IDs.
      out_.end = ImportEnd::WriteFailed;
      out_.failure = FileErrorMessage(s_, e);
      return;
    }
    out_.updated = changed;
    RenameFiles();
  }

  void RenameFiles() {
    if (renames_.empty()) return;
    const bool shares = !s_.core.sharing.NetUserStatus.empty();
    for (const Rename& r : renames_) {
      try {
        const FolderRename done = RenameStudentFoldersIn(s_, places_, r.oldId, r.newId, FolderClash::Refuse);
        if (done.end != FolderRenameEnd::Renamed)
          out_.problems.push_back({0, "the files of ID " + r.oldId + " stay: the new ID " + r.newId + " has its own"});
        // Posted only once the notes have really moved, and only where a net user status is set.
        if (done.notesMoved && shares) PostRequest(s_, "CID", s_.core.sharing.NetUserID, {r.oldId, r.newId});
      } catch (const FileError& e) {
        // The marker stays: the next start renames what is left.
        out_.problems.push_back({0, "the files of ID " + r.oldId + " are renamed at the next start: " +
                                        FileErrorMessage(s_, e)});
        // Returning here skips the Kill below, which would lose the list of moves still to make.
        return;
      }
    }
    try {
      s_.fs.Kill(kIdRenameMarker);
    } catch (const FileError&) {
      // Finished again at the next start, finding nothing left to move.
    }
  }

  ProgramState& s_;
  const ImportRun& run_;
  StudentFolderPlaces places_;
  IdIndex ids_;
  // Staged records by record number; the map's order makes Commit go through the file from front
  // to back.
  std::map<std::uint32_t, StudentRecord> records_;
  std::vector<std::string> exceptionLines_;
  std::vector<Rename> renames_;
  ImportOutcome out_;
};

}  // namespace

std::optional<std::string> ImportedNameRefusal(const std::string& name) {
  for (const char c : name) {
    if (c == '+') return "the name " + name + " holds a \"+\", which marks a deleted student";
    // Where char is signed, an accented letter such as byte 0xE9 is negative and would pass for a
    // control character without the cast.
    if (static_cast<unsigned char>(c) < ' ') return "the name " + name + " holds a control character";
  }
  // Compared in lower case, so no spelling in capitals slips by. The end marker's name is refused
  // anywhere in the name, "zyyy" only at its start.
  if (Contains(AsciiLower(name), kEndMarkerName) || AsciiLower(name).starts_with("zyyy"))
    return "the name " + name + " is one the student file keeps for itself";
  return std::nullopt;
}

std::optional<char> ImportedGradeCode(const std::string& value) {
  static constexpr std::string_view kGrades = "K123456789ABCDE";
  const std::string v = AsciiUpper(value);
  if (v == "K" || v == "KG") return 'K';
  if (!AllDigits(v) || v.size() > 2) return std::nullopt;
  // The number is the position in kGrades: "0" gives K, "03" gives 3, "10" gives A, "14" gives E,
  // and "15" is past the end. The limit of two digits keeps stoi from overflowing.
  const std::size_t n = static_cast<std::size_t>(std::stoi(v));
  if (n >= kGrades.size()) return std::nullopt;
  return kGrades[n];
}

std::optional<std::string> WithSexFlag(const std::string& reg, char letter) {
  if (reg.find(letter) != std::string::npos) return reg;
  const std::size_t at = reg.find_last_of(kFreeFlag);
  if (at == std::string::npos) return std::nullopt;
  std::string out = reg;
  out[at] = letter;
  return out;
}

std::optional<std::string> WithGroupFlag(const std::string& reg, char letter) {
  if (reg.find(letter) != std::string::npos) return reg;
  const std::size_t at = reg.find(kFreeFlag);
  if (at == std::string::npos) return std::nullopt;
  std::string out = reg;
  out[at] = letter;
  return out;
}

std::string ImportReportText(const ImportOutcome& outcome) {
  // Tested first, since a failed write also has an updated count of 0. A stopped import gets no
  // words of its own: it is told by its count, like a finished one.
  if (outcome.end == ImportEnd::WriteFailed)
    return "Nothing was imported: the student file could not be written. " + outcome.failure;
  if (outcome.updated > 0)
    return "Your data has been imported.\n" + std::to_string(outcome.updated) + " records have been updated.";
  return "No records were changed. If you were using Student ID numbers\nmake sure that the imported numbers match "
         "those in the student records.";
}

std::string ImportProblemsText(const ImportOutcome& outcome) {
  if (outcome.problems.empty()) return "";
  std::string text = "Not imported, or not in full:";
  for (std::size_t k = 0; k < outcome.problems.size() && k < kReportedProblems; ++k) {
    const ImportProblem& p = outcome.problems[k];
    const std::string where = p.lines > 1 ? "lines " + std::to_string(p.line) + " to " + std::to_string(p.line + p.lines - 1)
                                          : "line " + std::to_string(p.line);
    text += "\n" + (p.line > 0 ? where + ": " : std::string()) + p.text;
  }
  // With 25 problems, 20 are listed and the text ends with "... and 5 more."
  if (outcome.problems.size() > kReportedProblems)
    text += "\n... and " + std::to_string(outcome.problems.size() - kReportedProblems) + " more.";
  return text;
}

ImportOutcome ImportData(ProgramState& s, const ImportRun& run) { return Import(s, run).Run(); }

}  // namespace kvt::roster
