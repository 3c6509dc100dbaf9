/*
 * Scans the students and appends, to a text file named from each one's ID, a line with "n/a" as
 * time and location for each entry of the chosen kind. A student's record is first extended if it
 * is full, then its matching entries become lines, and the ID is turned into a file name last. A
 * FileError ends the scan and is told with the student reached; refused IDs are collected on the
 * way and told at the end, also after such a stop.
 */
#include "analysis/custom/SimulateData.h"

#include "analysis/ReportScan.h"
#include "analysis/custom/TnLFolders.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/HistoryChain.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/RecordTransaction.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/Text.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kRefusedShown = 10;

// The record with room for a new entry, as the entry window leaves it.
StudentRecord ExtendedWhenFull(ProgramState& s, std::uint32_t recordNo, const StudentRecord& r) {
  // A "/" in the history means there is still room, so the record stays as it is.
  if (HoldsChar(r.HistoryView(), '/')) return r;
  RecordTransaction change(s, {recordNo, r});
  if (!ExtendHistory(s, change.Record())) return r;  // told already; every entry is still in the record
  change.Commit();
  // The committed record and not r, since the caller reads the entries from what is returned.
  return change.Student().record;
}

std::vector<std::string> NotApplicableLines(ProgramState& s, const StudentRecord& r, char kind) {
  std::vector<std::string> lines;
  WalkHistoryChain(s, r, [&](const HistoryEntry& e, const EntryPlace&) {
    if (e.Kind() == kind) lines.push_back(std::string(e.Text()) + "\tn/a\tn/a");
    return true;
  });
  return lines;
}

void TellRefused(ProgramState& s, const std::vector<std::string>& refused) {
  if (refused.empty()) return;
  std::string text = "These student ID numbers cannot name a file, so their entries got no 'Time and Location' line:";
  for (std::size_t i = 0; i < refused.size() && i < kRefusedShown; ++i) text += "\r\n" + refused[i];
  // Thirteen refused IDs show ten and then "... and 3 more".
  if (refused.size() > kRefusedShown) text += "\r\n... and " + std::to_string(refused.size() - kRefusedShown) + " more";
  Tell(s, text, ui::MsgIcon::Exclamation, "Time and Location");
}

}  // namespace

SimulateResult SimulateData(ProgramState& s, const std::string& folder, CustomKind kind) {
  SimulateResult result;
  const char letter = KindLetter(kind);
  try {
    MakeFolderUnlessThere(s.fs, FolderPathOf(folder));
    ScanReportStudents(s, "     Scanning all student data.", [&](std::uint32_t n, const StudentRecord& r) {
      const std::string id = RTrim(r.StudentID());
      if (Trim(id).empty()) return true;
      // Set before the student's record and file are touched, so that the message below can name
      // where the work stopped.
      result.stoppedAt = r.NameTrimmed();
      const StudentRecord student = ExtendedWhenFull(s, n, r);
      const std::vector<std::string> lines = NotApplicableLines(s, student, letter);
      if (lines.empty()) return true;
      // Tested after the lines are made, so an ID is refused only when it has entries to write.
      const auto component = StudentIdPathComponent(id);
      if (!component) {
        result.refused.push_back(id);
        return true;
      }
      // The folder is joined as it stands and must bring its own closing separator.
      AppendWholeLines(s, folder + *component + ".txt", lines);
      ++result.files;
      return true;
    });
    result.stoppedAt.clear();
  } catch (const FileError& e) {
    result.complete = false;
    const std::string where = result.stoppedAt.empty()
                                  ? "No 'n/a' line was written."
                                  : "The 'n/a' lines stopped at " + result.stoppedAt +
                                        ": the students before have theirs, this one and those after it have none.";
    Tell(s, FileErrorMessage(s, e) + "\r\n\r\n" + where, ui::MsgIcon::Exclamation, "Time and Location");
  }
  TellRefused(s, result.refused);
  return result;
}

}  // namespace kvt
