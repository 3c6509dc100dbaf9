/*
 * Takes the link lines one after another, matches each to a student and collects the rewritten
 * line in memory. Resolve tries the ID first and falls back to FoundByName; both paths end in
 * Checks once a student is known, or write the line as unresolved. Each line taken adds exactly
 * one line to written_, so the two lists stay in step. The steps talk to each other through view_
 * and student_, and Write builds its line from view_, so the view must be right before Write is
 * called.
 */
#include "roster/PhotoLinkWalk.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentIdPath.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/PhotoLinks.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kUnresolvedNote = "This photo link is marked as unresolved. You may correct it later.";
constexpr const char* kUnresolvedTitle = "Unresolved Photo Link";

// "0071" becomes "71"; a text of zeros only becomes empty, which the walk treats as no ID.
std::string WithoutLeadingZeros(const std::string& text) {
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string FieldOr(const std::vector<std::string>& fields, std::size_t n, const std::string& none) {
  return n < fields.size() && !fields[n].empty() ? fields[n] : none;
}

// "doe" "JO" -> "Jo Doe"
std::string LinkName(const std::string& first, const std::string& last) {
  // Lowered first, so that the capitals come from CapitalizedName alone and not from the way the
  // file was typed.
  return CapitalizedName(AsciiLower(first + " " + last));
}

}  // namespace

// "09" gives "9", "10B" gives "10", and "00" gives "0" because the emptied text is replaced at the
// end.
std::string LinkGradeNumber(const std::string& field) {
  const std::string t = Trim(field);
  std::size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  const std::string digits = WithoutLeadingZeros(t.substr(0, n));
  return digits.empty() ? "0" : digits;
}

PhotoLinkWalk::PhotoLinkWalk(ProgramState& s, std::vector<std::string> lines, bool skipStaff)
    : s_(s), skipStaff_(skipStaff) {
  // Blank lines are dropped here, so the counter and the total count only lines with content, and
  // the rewritten file has no blank ones.
  for (std::string& line : lines)
    if (!Trim(line).empty()) lines_.push_back(std::move(line));
  // One listing for the walk rather than a look-up a photo; the picture is only shown.
  for (const std::string& name : s_.fs.List(PhotoFolderPath(s_) + "\\")) photosThere_.insert(AsciiLower(name));
}

WalkStop PhotoLinkWalk::Run() {
  while (next_ < lines_.size()) {
    // The position moves on before the line is resolved, so the next call of Run starts behind a
    // line that stopped the walk.
    std::vector<std::string> fields = LinkFields(lines_[next_++]);
    // Short lines are filled up with empty fields, so that fields[0] to fields[4] can be read
    // without a check.
    fields.resize(std::max<std::size_t>(fields.size(), 5));
    const bool goesOn = Resolve(fields);
    if (onLine) onLine();
    // A stop on the last line is reported as End, since no line is left to continue with.
    if (!goesOn) return AtEnd() ? WalkStop::End : WalkStop::Question;
  }
  return WalkStop::End;
}

bool PhotoLinkWalk::Resolve(const std::vector<std::string>& fields) {
  const long perLine = s_.core.kvt.PhotoLinkFields;
  std::string id = Trim(fields[0]);
  // The mark of an earlier walk comes off, so an unresolved line is tried again and does not
  // gather a second "~".
  if (!id.empty() && id.front() == '~') id.erase(0, 1);
  view_ = {};
  view_.linkId = WithoutLeadingZeros(id);
  view_.photoFile = fields[1];
  // The path stays empty for a file the folder did not hold when the walk was constructed.
  if (photosThere_.count(AsciiLower(fields[1]))) view_.photoPath = PhotoPathFor(s_, fields[1]).value_or("");
  student_ = 0;
  if (perLine > 2) {
    view_.linkGrade = LinkGradeNumber(fields[2]);
    // Such a line goes back marked with "~" and with its name fields as read; no student is looked
    // up and the user is not asked.
    if (view_.linkGrade == "0" && skipStaff_) {
      view_.linkId = "~" + view_.linkId;
      written_.push_back(LinkLineText({view_.linkId, view_.photoFile, view_.linkGrade, fields[3], fields[4]}));
      return true;
    }
  }
  // A line whose name fields are both empty names nobody to look for.
  lineHasName_ = perLine > 4 && !(Trim(fields[3]).empty() && Trim(fields[4]).empty());
  if (lineHasName_) view_.linkName = LinkName(FieldOr(fields, 4, "?"), FieldOr(fields, 3, "?"));
  // Remembered before the lookups, because FoundByName needs to know whether the line itself
  // brought an ID, even one that matched nobody.
  const bool lineHadId = !view_.linkId.empty();
  if (lineHadId) student_ = StudentWithId(s_, view_.linkId);
  if (student_ != 0) {
    ShowStudent(ReadStudent(s_, student_).record);
    return Checks();
  }
  return FoundByName(lineHadId);
}

// The stored name is turned round to first name first, the order of linkName, so that Checks can
// compare the two.
void PhotoLinkWalk::ShowStudent(const StudentRecord& r) {
  view_.studentName = SwappedNameOrder(RTrim(r.Name()));
  view_.yellowName = view_.studentName;
  view_.studentGrade = std::string(1, r.GradeCode());
  view_.studentId = RTrim(r.StudentID());
}

// Writes the line under the link's own name, and only then puts the "No Match Found" texts into
// the view; set earlier, they would end up in the file. It returns false in every case, which
// stops the walk unless the caller decides otherwise.
bool PhotoLinkWalk::Unresolved(bool tell) {
  view_.studentGrade.clear();
  view_.studentId.clear();
  view_.studentName = view_.linkName;
  view_.linkId = "~" + view_.linkId;
  Write();
  view_.studentName = "No Match Found";
  view_.studentId = "Unresolved Link";
  if (tell) Tell(s_, kUnresolvedNote, ui::MsgIcon::Critical, kUnresolvedTitle);
  return false;
}

bool PhotoLinkWalk::FoundByName(bool lineHadId) {
  view_.yellowName = view_.linkName;
  // Nothing to look for: unresolved, and without a question the walk goes on.
  if (!lineHasName_) return Unresolved(lineHadId) || !lineHadId;
  // linkName has the first name first, so it is swapped back to the stored order for the search.
  const StudentSearch found = SearchStudent(s_, SwappedNameOrder(view_.linkName), false);
  if (found.end != SearchEnd::Found) return Unresolved(lineHadId);
  student_ = found.student->recordNo;
  ShowStudent(found.student->record);
  // Only a line without an ID is settled here. One whose ID matched nobody goes straight to
  // Checks, where CheckIds compares the numbers.
  if (!lineHadId) {
    if (view_.studentId.empty()) {
      // For record 57 the proposal is "QX57" followed by the text in dj.
      const std::string proposed = "QX" + std::to_string(student_) + s_.core.dj;
      const auto typed = AskText(s_, "Neither data base lists an ID number. Enter the correct one here, or use this KVT number for now.",
                                 view_.studentName, proposed);
      // A cancelled box and a refused number end alike: the line is written as unresolved and the
      // walk stops.
      if (!typed || !SetRecordId(Trim(*typed))) {
        view_.linkId = "~" + view_.linkId;
        Write();
        return false;
      }
      view_.studentId = Trim(*typed);
    }
    if (!AskYes(s_, "Link this photo with ID Number: " + view_.studentId + "? ", "Resove This Link")) {
      view_.linkId = "~" + view_.linkId;
      Write();
      Tell(s_, kUnresolvedNote, ui::MsgIcon::None, kUnresolvedTitle);
      return false;
    }
    // Both numbers are now equal, so CheckIds returns at once and does not ask about them again.
    view_.linkId = view_.studentId;
  }
  return Checks();
}

// An ID the walk gives a record without one: a plain path component that
// no other student holds. The record is written at once.
bool PhotoLinkWalk::SetRecordId(const std::string& id) {
  const std::optional<std::string> usable = StudentIdPathComponentOrTell(s_, id);
  if (!usable || usable->size() > 10) {
    if (usable) Tell(s_, "The ID number " + id + " is longer than 10 characters.", ui::MsgIcon::Exclamation);
    return false;
  }
  // The student's own record may hold the number already; only a different holder is a reason to
  // refuse.
  const std::uint32_t holder = StudentWithId(s_, *usable);
  if (holder != 0 && holder != student_) {
    Tell(s_, "The ID number " + *usable + " already belongs to another student.", ui::MsgIcon::Exclamation);
    return false;
  }
  // The record is read afresh before the ID is set, so the other fields go back as they are on
  // file.
  StudentOnFile student = ReadStudent(s_, student_);
  student.record.SetStudentID(*usable);
  WriteStudent(s_, student);
  return true;
}

// Brings the link's number and the record's number together. autoFill_ is empty until the user has
// been asked about all records, then "yes" or "no" for the rest of the walk; "no" means each
// missing ID is asked about singly.
bool PhotoLinkWalk::CheckIds() {
  if (view_.studentId == view_.linkId) return true;
  const bool recordHasId = !view_.studentId.empty();
  if (autoFill_ == "yes" && !recordHasId) {
    if (SetRecordId(view_.linkId)) view_.studentId = view_.linkId;
    return true;
  }
  if (recordHasId) {
    // On a no, the link keeps its own number while the matched student stays the same.
    if (AskYes(s_, "Link this photo with ID Number: " + view_.studentId + "? ", "ID numbers do not match"))
      view_.linkId = view_.studentId;
    return true;
  }
  if (AskYes(s_, "ID missing from KVT record. Insert number: " + view_.linkId + " now?", "Update Student Record"))
    SetRecordId(view_.linkId);
  view_.studentId = view_.linkId;
  if (autoFill_.empty())
    autoFill_ = AskYes(s_, "Would you like to resolve all missing KVT ID numbers this way?", "Update All Records") ? "yes" : "no";
  return true;
}

bool PhotoLinkWalk::Checks() {
  // Runs again only after the user picked another student, so that the new choice passes the
  // duplicate, ID and name checks as well.
  for (;;) {
    if (given_.count(student_) &&
        AskYes(s_, "An earlier photo has already been assigned to this student. Would you like to mark this one as unresolved for now?",
               "Duplicate Photo")) {
      view_.linkId = "~" + view_.linkId;
      Write();
      Tell(s_, kUnresolvedNote, ui::MsgIcon::None, kUnresolvedTitle);
      return false;
    }
    CheckIds();
    // With no name on the line there is nothing to compare; the grade is taken from the record,
    // and Write uses the record's name.
    if (!lineHasName_) {
      view_.linkGrade = view_.studentGrade;
      break;
    }
    if (AsciiLower(view_.studentName) == AsciiLower(view_.linkName)) break;
    if (AskYes(s_, "Link Data Name and KVT Data Name are not a perfect match. Is the KVT Data Name, " + view_.studentName +
                       ", correct?",
               "Names do not match"))
      break;
    s_.core.LastSearchedName = view_.linkName;
    std::string title = "Who is the student in the photograph?";
    AskForStudent(s_, title);
    if (s_.core.registers.AskAnswer == kNoStudent || s_.core.CurrentRecordNo == 0) return Unresolved(true);
    // The look-up leaves the student it found in the record buffer.
    const StudentOnFile chosen = ShownStudent(s_);
    student_ = chosen.recordNo;
    ShowStudent(chosen.record);
  }
  // Entered only when a line is accepted, so a photo left unresolved does not make the student's
  // next one a duplicate.
  given_.insert(student_);
  Write();
  view_.yellowName.clear();
  return true;
}

// Splits the name at its first blank after swapping: "Jo Doe" becomes "Doe Jo", written as "Doe"
// and "Jo". A name without a blank goes whole into the last-name field.
void PhotoLinkWalk::Write() {
  const std::string stored = SwappedNameOrder(view_.studentName);
  const std::size_t blank = stored.find(' ');
  const std::string last = stored.substr(0, blank);
  const std::string first = blank == std::string::npos ? std::string() : stored.substr(blank + 1);
  written_.push_back(LinkLineText({view_.linkId, view_.photoFile, view_.linkGrade, last, first}));
}

std::vector<UnresolvedPhoto> UnresolvedPhotos(const std::vector<std::string>& lines, long fieldsPerLine,
                                              bool skipStaff) {
  std::vector<UnresolvedPhoto> out;
  for (const std::string& line : lines) {
    std::vector<std::string> fields = LinkFields(line);
    fields.resize(std::max<std::size_t>(fields.size(), 5));
    // Only a "~" at the very front counts; one further inside the ID does not mark the line.
    if (Trim(fields[0]).rfind('~', 0) != 0) continue;
    // The same test as in Resolve, so the gallery leaves out the lines the walk passes over.
    if (fieldsPerLine > 2 && skipStaff && LinkGradeNumber(fields[2]) == "0") continue;
    const std::string name = CapitalizedName(AsciiLower(FieldOr(fields, 3, "?") + " " + FieldOr(fields, 4, "?")));
    out.push_back({name, fields[1], Trim(fields[0])});
  }
  return out;
}

}  // namespace kvt
