/*
 * Decides which marked students a consequence filter clears, and queues the chosen consequence for
 * the students it is given. FilterStudents only reads records and reports; AssignDetentions does
 * not call it, so the caller must drop cleared names first. The assignment appends one line to a
 * text file named after each student's ID, then runs the WhoIsWho step for that student. The
 * choice itself is remembered apart from this, in the name of an empty marker file.
 */
#include "groups/export/DetentionExport.h"

#include "core/calendar/DayCode.h"
#include "core/records/ConfirmationLine.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/services/ExportedFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolder.h"
#include "core/standing/Standing.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/PlainFileName.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The choice is the text after the dot in the file's name, so reading it back takes a folder
// listing and opens no file.
constexpr const char* kChoiceMarker = "Export2Detention.";
constexpr int kStageChoices = 7;

}  // namespace

char DetentionCode(int choice) { return kConsequenceCodes[static_cast<std::size_t>(choice)]; }

bool FilterClears(DetentionFilter filter, const StudentRecord& r, int choice) {
  const bool owes = (r.ConsequenceByte() & 1) != 0;
  switch (filter) {
    case DetentionFilter::SkipAny: return owes || r.LevelMarks().starts_with("\\");
    case DetentionFilter::SkipLess: {
      // Choices from 7 up all count as 7. The comparison is strict: choice 2 clears a student
      // whose highest consequence is 3, but not one whose highest is 2.
      const int c = choice < kStageChoices ? choice : kStageChoices;
      return owes && c < HighestConsequence(r);
    }
    case DetentionFilter::DoubleScoop: return false;
  }
  return false;
}

std::vector<std::optional<bool>> FilterStudents(ProgramState& s, DetentionFilter filter, int choice,
                                                const std::vector<std::string>& ids) {
  // Gets exactly one entry for each ID, in the same order, so the caller can match results to its
  // list by position.
  std::vector<std::optional<bool>> cleared;
  for (const std::string& id : ids) {
    const std::uint32_t n = Trim(id).empty() ? 0 : StudentWithId(s, Trim(id));
    if (n == 0) {
      cleared.emplace_back();
      continue;
    }
    cleared.emplace_back(FilterClears(filter, StudentRecord(s.core.studentFile.Read(n)), choice));
  }
  return cleared;
}

std::string NamesClearedText(std::size_t n) { return std::to_string(n) + (n == 1 ? " name cleared" : " names cleared"); }

DetentionAssignment AssignDetentions(ProgramState& s, int choice, const std::string& caption,
                                     const std::string& listCaption, const std::vector<MarkedStudent>& students) {
  DetentionAssignment done;
  if (students.empty()) return done;
  const std::string folder = ConfirmationsFolder(s);
  EnsureFolder(s.fs, folder.substr(0, folder.size() - 1));
  const char code = DetentionCode(choice);
  const std::string entry = std::string("Auto") + code + "x" + s.core.dj;
  const std::string date = s.dates.ShortDate(SchoolToday(s));
  for (const MarkedStudent& student : students) {
    const std::string id = RTrim(student.id);
    if (Trim(id).empty()) {
      Tell(s, "There is no ID number for: " + student.name + ". The student cannot be assigned at this time.");
      continue;
    }
    // The ID becomes part of a path below, so this test has to stay ahead of the AppendLine call.
    if (!IsPlainFileName(id)) {
      done.refused.push_back(student.name);
      continue;
    }
    const std::uint32_t n = StudentWithId(s, id);
    if (n == 0) {
      done.notFound.push_back(student.name);
      continue;
    }
    AppendLine(s.fs, folder + id + ".txt", ConfirmationLine(entry, caption, date, listCaption, "Automatic Assignment"));
    {
      // The printing port's WhoIsWho lists the student of the buffer; the
      // record screen's student comes back after.
      const KeptRecordBuffer kept(s);
      ReadCurrentRecord(s, n);
      RunStep(s, s.ports.printing.whoIsWho);
    }
    // Counted only once the line is written and the WhoIsWho step has run. A student without an ID
    // was told of at once and appears in neither name list.
    ++done.queued;
  }
  return done;
}

std::optional<int> RememberedDetentionChoice(ProgramState& s) {
  for (const std::string& file : s.fs.List(std::string(kChoiceMarker) + "*")) {
    const std::string number = file.substr(file.find('.') + 1);
    // Two digits at most keep stoi from overflowing. A number such as 15 passes here but fails the
    // range test below, and the search goes on to the next marker.
    if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos) continue;
    const int choice = std::stoi(number);
    if (choice < kDetentionChoices) return choice;
  }
  return std::nullopt;
}

void RememberDetentionChoice(ProgramState& s, int choice) {
  const std::string kept = kChoiceMarker + std::to_string(choice);
  // The new marker first: a cut leaves one more marker, never none.
  if (!s.fs.FileExists(kept)) WriteAll(s.fs, kept, "");
  for (const std::string& file : s.fs.List(std::string(kChoiceMarker) + "*")) {
    if (!NamesEqual(file, kept)) s.fs.Kill(file);
  }
}

}  // namespace kvt
