/*
 * Gathers what the name search windows offer and carries out a spelling correction, reading single
 * records from the open student file. Name order does much of the work: words in the wrong order
 * are looked up at the place their key would take, and same-named students are read as one
 * unbroken run around the found one. The spelling proposal also leans on ProbeRecordNo, which the
 * last name probe left behind, so it belongs after a search that missed. Lists over the whole file
 * pass over placeholders and end markers.
 */
#include "core/lookup/NameSearchChoices.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "core/records/ExceptionLine.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/NameOrder.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/services/PortCalls.h"
#include "core/services/Text.h"
#include "platform/fs/PrintZones.h"
#include "platform/ui/PropertyNames.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

StudentRecord ReadRecord(ProgramState& s, std::uint32_t n) { return StudentRecord(s.core.studentFile.Read(n)); }

bool IsOffered(const StudentRecord& r) { return !r.IsPlaceholder() && !r.IsEndMarker(); }

// Splits at any white space, so the blanks that pad a stored name and double blanks inside it give
// no empty words.
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Sorting makes the comparison blind to word order: "Gargarson Blair" and "blair gargarson" both
// become {blair, gargarson}.
std::vector<std::string> SortedLowerWords(const std::string& text) {
  std::vector<std::string> words = WordsOf(ui::LowerAscii(text));
  std::sort(words.begin(), words.end());
  return words;
}

// Beyond this many words a name's orders are too many to look up one by one,
// and no proposal is made from them.
constexpr std::size_t kMostWordsReordered = 5;

// The one student whose name holds the searched words in another order, or
// whose ID is one of them; none when no student or more than one is. Each
// order of the words is looked up where the file's name order puts it and
// each ID through the student-ID index, so no pass reads the whole file.
std::optional<std::uint32_t> OnlyStudentNamedByWords(ProgramState& s, const std::string& searched) {
  // Besides serving the comparison below, the sorted list is the first of all orders, which
  // next_permutation needs as its start to reach every one. A word that occurs twice gives no
  // order twice.
  std::vector<std::string> wanted = SortedLowerWords(WithoutFirstComma(searched));
  if (wanted.size() < 2) return std::nullopt;
  std::vector<std::uint32_t> named;
  for (const std::string& word : WordsOf(searched)) {
    const std::uint32_t k = FindStudentId(s, word);
    if (k != 0 && IsOffered(ReadRecord(s, k))) named.push_back(k);
  }
  // Five words make at most 120 orders, each with its own lookup; six would make 720. IDs found
  // above still count when this step is passed over.
  if (wanted.size() <= kMostWordsReordered) {
    std::vector<std::string> order = wanted;
    do {
      std::string name;
      for (const std::string& word : order) name += (name.empty() ? "" : " ") + word;
      const std::string key = NameSortKey(name);
      // NamePosition gives the first record whose key is not below the name's, so students with an
      // equal key follow from there and the first other key ends the walk.
      for (std::uint32_t k = NamePosition(s, name); k <= s.core.StudentCount; ++k) {
        const StudentRecord r = ReadRecord(s, k);
        if (NameSortKey(r.Name()) != key) break;
        // A key covers only the first 28 characters, so a longer searched name can share a key
        // with a stored one; comparing all the words refuses it.
        if (IsOffered(r) && SortedLowerWords(r.Name()) == wanted) named.push_back(k);
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
  // One student may be found both by ID and by name. Sorted and made unique, {7, 7} becomes {7}
  // and still counts as the only one.
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  if (named.size() != 1) return std::nullopt;
  return named.front();
}

}  // namespace

std::vector<std::string> SpellingChoices(ProgramState& s) {
  std::vector<std::string> names;
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    const StudentRecord r = ReadRecord(s, k);
    if (IsOffered(r)) names.push_back(CommaForm(r.Name()));
  }
  return names;
}

std::string ProposedSpelling(ProgramState& s, const std::string& searched) {
  const std::uint32_t j = s.core.StudentCount;
  if (j == 0) return "";
  if (const auto named = OnlyStudentNamedByWords(s, searched)) return CommaForm(ReadRecord(s, *named).Name());
  // The probe may have ended one past the last student: with 500 students, 501 becomes 500, and an
  // unset 0 becomes 1.
  std::uint32_t at = s.core.ProbeRecordNo;
  if (at < 1) at = 1;
  if (at > j) at = j;
  return CommaForm(ReadRecord(s, at).Name());
}

// The exception line has to be written before SetName, while the record still holds the old name.
// The move changes the record number, so the student is read again from where the move put it.
StudentOnFile CorrectSpelling(ProgramState& s, StudentOnFile student, const std::string& newSpelling) {
  AppendExceptionLine(s, student.record);
  student.record.SetName(WithoutFirstComma(newSpelling));
  WriteStudent(s, student);
  return ReadStudent(s, MoveIntoNameOrderKeepingShown(s, student.recordNo));
}

// Goes back to the first of the run, then forward from there. The records are consecutive, so
// students[i] is record first + i.
DuplicateRun FindDuplicateRun(ProgramState& s, const StudentOnFile& found) {
  CoreState& core = s.core;
  DuplicateRun run;
  const std::string name = found.record.Name();
  std::uint32_t first = found.recordNo;
  while (first > 1) {
    const StudentRecord before = ReadRecord(s, first - 1);
    if (before.IsEndMarker() || !SameStudentName(before.Name(), name)) break;
    --first;
  }
  run.first = first;
  for (std::uint32_t k = first; k <= core.StudentCount && run.students.size() < kMostDuplicatesOffered; ++k) {
    const StudentRecord r = ReadRecord(s, k);
    if (r.IsEndMarker() || !SameStudentName(r.Name(), name)) break;
    run.students.push_back(r);
  }
  return run;
}

std::string DuplicateOptionCaption(const ProgramState& s, const StudentRecord& r) {
  std::string caption = SwappedNameOrder(r.Name()) + " " + GradeTextOf(s, std::string(1, r.GradeCode())) + "  [" +
                        RTrim(r.StudentID()) + "]   ";
  // A roll key without a member appears between exclamation marks, as "!xy!", instead of being
  // dropped.
  const std::string code =
      RTrim(StaffCodeOfKey(s.core.StaffTable, ui::LowerAscii(r.RollKey())).value_or("!" + ui::LowerAscii(r.RollKey()) + "!"));
  if (code != "none") caption += code;
  return caption;
}

std::string DuplicatesFoundText(std::size_t count) {
  const std::string text = "We have found students with the name you are seeking.";
  // The blank after "found" is used twice, ending the first piece and beginning the second, so the
  // number stands apart on both sides.
  return text.substr(0, 14) + Str(count) + text.substr(13);
}

std::vector<NameMatch> FirstNameMatches(ProgramState& s, const std::string& word,
                                        const std::function<void(std::uint32_t)>& progress) {
  std::vector<NameMatch> found;
  const std::string wanted = ui::LowerAscii(word);
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    // Called before any record is left out, so the progress runs through every number from 1 to
    // StudentCount. An empty word matches each student offered.
    if (progress) progress(k);
    const StudentRecord r = ReadRecord(s, k);
    if (!IsOffered(r)) continue;
    const std::string line = ui::LowerAscii(SwappedNameOrder(r.Name()));
    if (line.find(wanted) != std::string::npos) found.push_back({line, k});
  }
  return found;
}

std::vector<std::pair<std::string, std::string>> PhotoRows(ProgramState& s, const std::vector<std::uint32_t>& recordNos) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::uint32_t k : recordNos) {
    const StudentRecord r = ReadRecord(s, k);
    rows.emplace_back(r.Name(), r.StudentID());
  }
  return rows;
}

bool EntryWindowVisible(ProgramState& s) { return RunStepOr(s, s.ports.entry.entryWindowShown, false); }

}  // namespace kvt
