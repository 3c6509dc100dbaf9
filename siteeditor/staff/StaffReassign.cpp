/*
 * Moves history entries, roll keys and advisor keys from one staff key to another across the
 * student and extension records. ReassignStaffKey changes both files as record images first and
 * commits them only after both have been gone through, so a view-only year can still be turned
 * away with nothing written. The returned flags tell how far the commits got, and
 * ReassignStoppedText words that for the user.
 */
#include "siteeditor/staff/StaffReassign.h"

#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "data/ExtensionRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {

bool EntryNamesStaff(const HistoryEntry& entry) {
  return !entry.IsFree() && !entry.IsExtensionLink() && !entry.IsFreshStart() && !entry.IsForceLevel();
}

std::size_t ReassignEntries(std::string& history, std::size_t entries, const std::string& oldKey,
                            const std::string& newKey) {
  std::size_t changed = 0;
  // Stops at the slot limit or at the last whole entry, so a short or ragged string is not read
  // past its end.
  for (std::size_t k = 0; k < entries && (k + 1) * HistoryEntry::kWidth <= history.size(); ++k) {
    const std::size_t at = k * HistoryEntry::kWidth;
    const HistoryEntry entry(std::string_view(history).substr(at, HistoryEntry::kWidth));
    // Entries after the first free slot are not looked at.
    if (entry.IsFree()) break;
    if (!EntryNamesStaff(entry) || entry.StaffKey() != oldKey) continue;
    // The key is the second and third byte of an entry. The new key must be two characters, as
    // ReassignStaffKey checks, or later entries would shift.
    history.replace(at + 1, 2, newKey);
    ++changed;
  }
  return changed;
}

bool ReassignStudent(StudentRecord& r, const std::string& oldKey, const std::string& newKey) {
  bool changed = false;
  if (r.RollKey() == oldKey) {
    r.SetRollKey(newKey);
    changed = true;
  }
  if (r.AdvisorKey() == oldKey) {
    r.SetAdvisorKey(newKey);
    changed = true;
  }
  std::string history = r.History();
  if (ReassignEntries(history, kHistorySlots, oldKey, newKey) > 0) {
    r.SetHistory(history);
    changed = true;
  }
  return changed;
}

StaffReassignment ReassignStaffKey(ProgramState& s, const std::string& oldKey, const std::string& newKey,
                                   const std::function<void(std::uint32_t, std::uint32_t)>& progress) {
  CoreState& c = s.core;
  StaffReassignment done;
  if (oldKey.size() != 2 || newKey.size() != 2 || oldKey == newKey) return done;
  const StudentPass pass(s);
  RecordImage students(c.studentFile);
  RecordImage extensions(c.extendFile);
  const std::uint32_t last = c.StudentCount;
  for (std::uint32_t n = 1; n <= last; ++n) {
    if (progress) progress(n, last);
    StudentRecord r{students.View(n)};
    if (!ReassignStudent(r, oldKey, newKey)) continue;
    students.Write(n, r.Bytes());
    ++done.students;
  }
  // Every record of the file, whatever its header says: a header behind
  // the file's end must not leave linked entries out.
  const std::uint32_t records = extensions.Count();
  for (std::uint32_t n = 2; n <= records; ++n) {
    if (progress) progress(n, records);
    std::string bytes = extensions.Read(n);
    if (ReassignEntries(bytes, kExtensionSlots, oldKey, newKey) == 0) continue;
    extensions.Write(n, bytes);
    ++done.extensions;
  }
  if (c.RecordBufferReadOnly) {
    // Another year's data is shown: nothing may be written, and the code
    // must not be removed as if its entries had moved.
    done.failure = "The student records are open for viewing only while another year's data is shown.";
    return done;
  }
  try {
    // Extensions go first, and ReassignStoppedText counts on that order. If the second commit
    // fails, the work can be repeated: moved entries no longer match oldKey, so just the rest is
    // changed.
    extensions.Commit(s.fs);
    done.extensionsWritten = true;
    students.Commit(s.fs);
    done.studentsWritten = true;
  } catch (const FileError& e) {
    done.failure = FileErrorMessage(s, e);
  }
  return done;
}

std::string ReassignStoppedText(const StaffReassignment& r) {
  // Meant for a stopped run: with the extensions written, it must be the student commit that
  // failed.
  const std::string howFar = r.extensionsWritten
                                 ? "The history file extend.dat was changed; the student file maindata.dat was not."
                                 : "Nothing was changed.";
  return "The entries could not all be reassigned.\r\n" + r.failure + "\r\n\r\n" + howFar +
         " Click Reassign again to finish.";
}

}  // namespace kvt
