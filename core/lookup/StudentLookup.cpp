/*
 * Finds a student by ID or name and brings the result to the caller as a value or through the
 * registers. LookUpStudent is the core: an ID goes through the ID index, a name through a probe by
 * name order, then a scan of the file, then rescue and the spelling window. SettleFound ends a
 * successful search by settling same-named students. AskStudent puts the question to the user and
 * feeds the answer into that search, while SearchStudent and AskForStudent copy the outcome to the
 * screen and registers. The probe needs the file in name order, so a pending order check runs
 * first.
 */
#include "core/lookup/StudentLookup.h"

#include <string_view>
#include <utility>

#include "core/lookup/LookupWindows.h"
#include "core/lookup/NameIndex.h"
#include "core/records/LostRecords.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/NameOrder.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "core/records/StudentIds.h"
#include "core/lookup/StudentNames.h"
#include "data/StudentRecord.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "platform/fs/FieldInput.h"
#include "platform/ui/Dialogs.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

StudentRecord ReadRecord(ProgramState& s, std::uint32_t n) { return StudentRecord(s.core.studentFile.Read(n)); }

// End markers and deleted records are nobody's: a search never lands on
// them, so nothing is ever written over the file's end marker.
bool IsNamedField(std::string_view field, const std::string& name) {
  std::string_view trimmed = field;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  return trimmed != kEndMarkerName && SameStudentName(field, name);
}
bool IsNamed(const StudentRecord& r, const std::string& name) {
  return IsNamedField(FieldView(r.Bytes(), StudentField::Name), name);
}
// The returned view may lie in scratch, so the caller's buffer has to live as long as the
// comparison, and a loop can use it again.
bool IsNamedAt(ProgramState& s, std::uint32_t n, const std::string& name, std::string& scratch) {
  return IsNamedField(FieldView(s.core.studentFile.View(n, scratch), StudentField::Name), name);
}

// The first record whose name key is not below the name's (see
// NamePosition), and the record there as the file holds it when it is a
// student: its check of where it landed is the read.
std::uint32_t LandOnName(ProgramState& s, const std::string& storedName, std::string& landed);

std::optional<StudentOnFile> ProbeForName(ProgramState& s, const std::string& name) {
  CoreState& core = s.core;
  std::string landed;
  const std::uint32_t at = LandOnName(s, name, landed);
  // Kept on a miss too: the spelling window proposes the student at this place.
  core.ProbeRecordNo = at;
  // When every name is below the wanted one the place is StudentCount + 1, where no student was
  // read, so landed must not be made into a record.
  if (at < 1 || at > core.StudentCount) return std::nullopt;
  StudentOnFile r{at, StudentRecord(std::move(landed))};
  if (!IsNamed(r.record, name)) return std::nullopt;
  return r;
}

// The file may be out of order (records restored after the last student
// wait for the next order pass).
std::optional<StudentOnFile> ScanForName(ProgramState& s, const std::string& name) {
  // Reads record after record, so it is run only once the probe has missed; the first match in
  // file order is returned.
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    StudentOnFile r = ReadStudent(s, k);
    if (IsNamed(r.record, name)) return r;
  }
  return std::nullopt;
}

// A "Zyyy" name is made on demand after the last student and moved into
// its place.
StudentOnFile MakePlaceholder(ProgramState& s, const std::string& name) {
  CoreState& core = s.core;
  RecordFile& file = core.studentFile;
  // With 500 students the end marker is expected at 501. It is written again at 502, the count
  // becomes 501 and the placeholder takes 501.
  StudentRecord marker = ReadRecord(s, core.StudentCount + 1);
  if (!marker.IsEndMarker() && !IsBlankRecordName(marker.Name())) {
    // A stale count must not let the placeholder land on a student.
    core.StudentCount = LastStudentInFile(file);
    marker = ReadRecord(s, core.StudentCount + 1);
  }
  // When the place after the last student holds no marker, one is built, so that the file still
  // ends with a marker.
  if (!marker.IsEndMarker()) {
    marker = StudentRecord();
    marker.SetName(kEndMarkerName);
  }
  // Written before the placeholder takes the old marker's place, so an end marker stands behind
  // the last student at each step.
  file.Write(core.StudentCount + 2, marker.Bytes());
  ++core.StudentCount;
  // Starts as a copy of the marker, so fields not set below keep what the marker holds.
  StudentRecord placeholder = marker;
  placeholder.SetName(name);
  placeholder.SetGradeCode('^');
  placeholder.SetFlagRegister("W     ");
  placeholder.SetEthnicCode("  ");
  placeholder.SetHistory(std::string(StudentField::History.width, '/'));
  file.Write(core.StudentCount, placeholder.Bytes());
  return ReadStudent(s, MoveIntoNameOrderKeepingShown(s, core.StudentCount));
}

// Equal names lie next to each other in name order, so looking one record either way is enough to
// tell whether there is a choice to make.
bool HasSameNamedNeighbour(ProgramState& s, const StudentOnFile& found) {
  const std::string name = found.record.Name();
  const std::uint32_t at = found.recordNo;
  std::string scratch;
  if (at < s.core.StudentCount && IsNamedAt(s, at + 1, name, scratch)) return true;
  return at > 1 && IsNamedAt(s, at - 1, name, scratch);
}

// The found student: the same-name choice, then the name in both forms.
StudentSearch SettleFound(ProgramState& s, StudentOnFile found, std::string name, bool byId, bool shutDown) {
  CoreState& core = s.core;
  std::optional<StudentOnFile> student = std::move(found);
  if (!shutDown) {
    // A set flag lets one find pass without the same-name choice and is used up by it.
    // LookUpStudent clears it at the start, so it counts only when set during the search itself.
    if (core.DuplicateCheckOn) {
      core.DuplicateCheckOn = false;
    } else if (!byId && HasSameNamedNeighbour(s, *student)) {
      SameNameChoice chosen = ChooseAmongSameNames(s, *student, name);
      student = std::move(chosen.student);
      name = std::move(chosen.name);
    }
  }
  // A name of one word has no parts to swap and is shown as it is.
  const std::string display = name.find(' ') != std::string::npos ? SwappedNameOrder(name) : name;
  core.LastSearchedName = display;
  // The same-name choice can end without a student; the name is still remembered as the last one
  // searched.
  if (!student) return {SearchEnd::NothingFound, display, "", std::nullopt};
  return {SearchEnd::Found, display, name, std::move(student)};
}

// The name is not in the file: the rescue copy and the deleted students
// may bring it back, else the user chooses in the spelling window.
StudentSearch SearchFurther(ProgramState& s, const std::string& wanted, SearchQuiet quiet, bool shutDown) {
  std::optional<RescuedStudent> rescued = RescueStudent(s, wanted, quiet.quietRescue);
  // A rescued record counts only when it bears the wanted name; otherwise the search goes on as
  // missed.
  if (rescued && IsNamed(rescued->student.record, wanted)) {
    return SettleFound(s, std::move(rescued->student), std::move(rescued->name), false, shutDown);
  }
  // Placed after the rescue and before the spelling window, so a silent search can still bring a
  // student back but never opens that window.
  if (quiet.silent) return {SearchEnd::MissedSilently, wanted, "", std::nullopt};
  SpellingChoice chosen = ChooseSpelling(s, wanted);
  if (chosen.result == SpellCheckResult::StudentCurrent && chosen.student) {
    return SettleFound(s, std::move(*chosen.student), std::move(chosen.name), false, shutDown);
  }
  if (chosen.result == SpellCheckResult::ImportStopped) return {SearchEnd::ImportStopped, "cancel", "", std::nullopt};
  return {SearchEnd::NothingFound, std::string(kNoStudent), "", std::nullopt};
}

}  // namespace

// Anything whose Val is not 0, such as "1234", is taken as an ID. The "kvt" test minds case, so it
// has to see the answer before any upper-casing.
bool IsStudentIdAnswer(const std::string& answer) { return answer.starts_with("kvt") || Val(answer) != 0; }

std::uint32_t FindStudentId(ProgramState& s, const std::string& id) { return StudentWithId(s, Trim(id)); }

std::optional<StudentOnFile> FindStudentRecordById(ProgramState& s, const std::string& id) {
  return StudentRecordWithId(s, Trim(id));
}

namespace {

// The open file's copy of every name finds the name through its index
// while the students lie in name order, else by halving over it, so no
// probe reads a record; the file stays the truth, and a landing name it no
// longer holds has the copy read afresh.
std::uint32_t LandOnName(ProgramState& s, const std::string& storedName, std::string& landed) {
  static constexpr char kUnwritten[StudentField::Name.width] = {};  // a record past the end
  RecordFile& file = s.core.studentFile;
  file.KeepColumn(StudentField::Name.offset, StudentField::Name.width);
  const NameKey key = MakeNameKey(storedName);
  const std::uint32_t j = s.core.StudentCount;
  std::uint32_t low = 1;
  // At most two readings: the second runs on a fresh copy after the first landed on a name the
  // file no longer holds.
  for (int reading = 0; reading < 2; ++reading) {
    const RecordColumn& names = file.Column();
    const auto name = [&](std::uint32_t k) -> std::string_view {
      return k <= names.Records() ? names.Field(k) : std::string_view(kUnwritten, sizeof kUnwritten);
    };
    // 0 means the index cannot answer, and the halving below takes over.
    low = names.KeptIndex<NameIndex>().FirstInOrder(names, j, key);
    if (low == 0) {
      // The high end is one past the last student, so "after everyone" is a possible answer. With
      // 4 students the range is 1 to 5: mid 3 is below the key, low becomes 4; mid 4 is not below,
      // high becomes 4, and the search lands on 4.
      std::uint32_t high = j + 1;  // the answer lies in low .. high
      low = 1;
      while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (CompareNameKey(name(mid), key) < 0) {
          low = mid + 1;
        } else {
          high = mid;
        }
      }
    }
    // Past the last student there is no record to check against the copy.
    if (low > j) break;
    const std::string_view record = file.View(low, landed);
    // View may answer with memory of its own instead of filling landed; the caller takes the
    // record from landed, so it is copied there.
    if (record.data() != landed.data()) landed.assign(record);
    if (FieldView(landed, StudentField::Name) == name(low)) break;
    // Dropping the copy makes the next reading take the names from the file again.
    file.ForgetColumn();
  }
  return low;
}

}  // namespace

// Gives StudentCount + 1 when every name is below this one, so callers must check the range before
// they read.
std::uint32_t NamePosition(ProgramState& s, const std::string& storedName) {
  std::string landed;
  return LandOnName(s, storedName, landed);
}

StudentSearch LookUpStudent(ProgramState& s, const std::string& nameOrId, SearchQuiet quiet) {
  CoreState& core = s.core;
  const bool shutDown = InMode(s, SchoolMode::ShutDown);
  // Comes before any probe, because halving over names out of order can miss a student who is
  // there.
  if (core.CheckOrderPending && !shutDown) CheckOrder(s);
  core.DuplicateCheckOn = false;
  StopTimers(s);
  if (nameOrId.empty()) {
    Tell(s, "No name was entered", ui::MsgIcon::None, "Please Note:");
    return {};
  }

  // Text without a blank is searched only as an ID here. One-word names typed by a user are
  // handled earlier, by AskShortName in AskStudent.
  if (nameOrId.find(' ') == std::string::npos) {
    std::optional<StudentOnFile> found = FindStudentRecordById(s, nameOrId);
    if (!found) {
      core.LastSearchedName = kNoStudent;
      return {SearchEnd::NothingFound, std::string(kNoStudent), "", std::nullopt};
    }
    // Copied in a statement of its own, because the next call moves the record away and the order
    // in which arguments are made is not fixed.
    std::string name = found->record.Name();
    return SettleFound(s, std::move(*found), std::move(name), true, shutDown);
  }

  const std::string name = WithoutFirstComma(CapitalizedName(nameOrId));
  std::optional<StudentOnFile> found = ProbeForName(s, name);
  if (!found) found = ScanForName(s, name);
  if (!found) {
    // Reached only after probe and scan have both missed, so a placeholder that already exists is
    // found and not made twice.
    if (name.starts_with("Zyyy")) return {SearchEnd::PlaceholderMade, name, "", MakePlaceholder(s, name)};
    return SearchFurther(s, name, quiet, shutDown);
  }
  return SettleFound(s, std::move(*found), name, false, shutDown);
}

StudentSearch SearchStudent(ProgramState& s, const std::string& nameOrId, bool silent) {
  Registers& r = s.core.registers;
  const bool dataCheck = Contains(r.WorkValue, "dataCheck");
  StudentSearch found = LookUpStudent(s, nameOrId, {silent, dataCheck});
  // Without a name nothing was searched, so screen and registers stay as they were.
  if (found.end == SearchEnd::NoName) return found;
  ShowOnScreen(s, found.student);
  switch (found.end) {
    case SearchEnd::Found:
      r.StudentName = found.name;
      r.AskAnswer = found.storedName;
      break;
    case SearchEnd::NothingFound:
    case SearchEnd::ImportStopped:
      r.StudentName = found.name;
      r.AskAnswer = std::string(kNoStudent);
      break;
    case SearchEnd::MissedSilently:
    // Both cases change StudentName only; AskAnswer keeps its earlier value.
    case SearchEnd::PlaceholderMade:
      r.StudentName = found.name;
      break;
    case SearchEnd::NoName:
      break;
  }
  return found;
}

void FindStudent(ProgramState& s) {
  Registers& r = s.core.registers;
  SearchStudent(s, r.StudentName, Contains(r.WorkValue, "dataCheck"));
}

StudentAsk AskStudent(ProgramState& s, std::string& title) {
  CoreState& core = s.core;
  StopTimers(s);
  std::string prompt = "Student's name or id number: ";
  if (core.sharing.ModSetActive) {
    title = "View " + core.StudentWord + " Record";
    prompt = core.StudentWord + "'s name or ID number: ";
  }
  const std::string proposed = core.LastSearchedName == kNoStudent ? "" : core.LastSearchedName;
  // A cancelled box and an empty one are treated alike. Neither counts as a search in vain, so
  // AskForStudent leaves the shown student alone.
  const std::string typed = AskText(s, prompt, title, proposed).value_or("");
  const std::string answer = Trim(typed);
  if (answer.empty()) return {std::nullopt, std::string(kNoStudent), std::nullopt, false};

  if (IsStudentIdAnswer(answer)) {
    // Upper-cased for the ID lookup only; the answer handed back is the text as typed.
    std::optional<StudentOnFile> found = FindStudentRecordById(s, AsciiUpper(answer));
    if (found) return {std::move(found), typed, std::nullopt, false};
    Tell(s, "Student " + answer + " not found", ui::MsgIcon::Exclamation, "Sorry ..." + std::string(21, ' '));
    return {std::nullopt, std::string(kNoStudent), std::nullopt, true};
  }

  std::string asked = answer;
  std::optional<std::string> name;
  if (answer.find(' ') == std::string::npos) {
    ShortNameChoice chosen = AskShortName(s, answer);
    switch (chosen.result) {
      case ShortNameResult::NothingChosen:
        return {std::nullopt, std::string(kNoStudent), std::move(chosen.name), chosen.searchedInVain};
      case ShortNameResult::StudentCurrent:
        return {std::move(chosen.student), std::move(chosen.answer), std::move(chosen.name), false};
      case ShortNameResult::NameToSearch:
        // The name picked in the short-name window replaces the typed word and goes through the
        // full search below.
        asked = chosen.name.value_or("");
        break;
    }
  }
  // A comma marks a name given surname first, which only loses the comma: "Gargarson, Blair".
  // Without one, "Blair Gargarson" is swapped. Both reach the search as "Gargarson Blair".
  const std::string wanted =
      CapitalizedName(asked.find(',') != std::string::npos ? WithoutFirstComma(asked) : SwappedNameOrder(asked));
  // The register protocol's "dataCheck" keeps the ask's search silent too.
  const bool dataCheck = Contains(core.registers.WorkValue, "dataCheck");
  StudentSearch found = LookUpStudent(s, wanted, {dataCheck, dataCheck});
  StudentAsk out{std::move(found.student), asked, found.end == SearchEnd::NoName ? std::nullopt : std::optional(found.name),
                 false};
  out.searchedInVain = found.end != SearchEnd::NoName && !out.student;
  // Starts as the asked text and is replaced by the stored name on a find or by kNoStudent on a
  // miss. After a silent miss or a new placeholder the asked text stays.
  if (found.end == SearchEnd::Found) out.answer = found.storedName;
  if (found.end == SearchEnd::NothingFound || found.end == SearchEnd::ImportStopped) out.answer = kNoStudent;
  if (out.answer.empty()) out.answer = kNoStudent;
  return out;
}

void AskForStudent(ProgramState& s, std::string& title) {
  CoreState& core = s.core;
  StudentAsk asked = AskStudent(s, title);
  core.registers.AskAnswer = asked.answer;
  if (asked.name) core.registers.StudentName = *asked.name;
  // Three endings: a found student is shown, a search in vain clears the shown one, and a question
  // given up leaves the screen as it was.
  if (asked.student) {
    ShowOnScreen(s, asked.student);
  } else if (asked.searchedInVain) {
    ForgetShownStudent(s);
  }
}

void ConnectStudentLookup(ProgramState& s) { RegisterLookupWindows(s); }

}  // namespace kvt
