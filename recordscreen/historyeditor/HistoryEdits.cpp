/*
 * Carries out the editor's changes to the current student. An edit takes a ChainImage, lists its
 * changes as before-and-after pairs and passes them to CommitEntryChanges, which writes them in
 * one commit and then posts requests and renames notes. The time-and-location line follows through
 * RekeyRowLine, using the row as it was decoded before the edit. Steps after the write run inside
 * AfterSaved, so that their file errors say the edit itself is on the disk. FinishEditing closes
 * the session by sorting the history and then purging the confirmation list.
 */
#include "recordscreen/historyeditor/HistoryEdits.h"

#include <set>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "data/StudentRecord.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolder.h"
#include "core/settings/StationRole.h"
#include "core/standing/SynchDates.h"
#include "platform/fs/FileError.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "core/records/HistoryRow.h"
#include "recordscreen/historyeditor/ChainImage.h"
#include "core/records/NoteFiles.h"
#include "core/records/RecordsTogether.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool OnEditorStation(const ProgramState& s) { return IsEditorStation(s.core.sharing); }

// The key a time-and-location line of the entry carries: the editor's
// column 10 of it.
std::string TnLKeyOf(ProgramState& s, const HistoryEntry& entry) {
  // Column 10 does not depend on the row number, so 0 will do.
  return DecodeEditorEntry(s, entry, 0).cells[kColKey];
}

// Overwrites characters from the zero-based place at, leaving the others where they are. The edits
// below use 0 for the kind letter, 1 and 2 for the staff key, 3 for the item code, 4 for the
// consequence, and 6 and 7 for the day.
HistoryEntry EntryWithCharacters(const HistoryEntry& entry, std::size_t at, std::string_view text) {
  std::string t(entry.Text());
  t.replace(at, text.size(), text);
  return HistoryEntry(t);
}

constexpr const char* kChangeSaved = "The change was saved";

// The changes written together, then what follows each: the request to
// the Publisher and the note's new name.
bool CommitEntryChanges(ProgramState& s, ChainImage& image, const std::vector<EntryChange>& changes, bool markChange,
                   bool renameNotes) {
  const bool editor = OnEditorStation(s);
  // The entries and the change mark are all set in the image first, so the one commit carries them
  // together. Requests and note renames wait for it, because they must not announce a change that
  // was not written.
  for (const EntryChange& c : changes) image.Set(c.n, c.after);
  if (editor && markChange) image.Record().SetChangeMark('X');
  if (!image.Commit(s)) return false;
  const StudentRecord& r = s.core.CurrentRecord;
  for (const EntryChange& c : changes) {
    if (editor) {
      AfterSaved(kChangeSaved, "it could not be sent to the Publisher", [&] {
        PostRequest(s, "EDI", s.core.sharing.NetUserID,
                    std::vector<std::string>{RequestStudentText(r), std::string(c.before.Text()),
                                             std::string(c.after.Text())});
      });
    }
    if (renameNotes) UpdateComments(s, r, c.before, c.after);
  }
  return true;
}

// Builds the same path as EditorTnLPath but without asking whether the file exists, since
// UpdateTnL creates it.
std::string EditorTnLFileOf(ProgramState& s, const StudentRecord& record) {
  const std::string id = Trim(record.StudentID());
  if (id.empty()) return {};
  const auto component = StudentIdPathComponent(id);
  if (!component) return {};
  return s.core.sharing.SharedFolder() + TnLFolderName(s) + *component + ".txt";
}

// The row must come from before the edit: its cells supply the old key to look for and the time
// and location to write back under the new key.
void RekeyRowLine(ProgramState& s, const EditorRow& row, const HistoryEntry& after) {
  AfterSaved(kChangeSaved, "the entry's time and location could not be moved with it", [&] {
    RekeyTnLLine(s, s.core.CurrentRecord, row.cells[kColKey], TnLKeyOf(s, after), row.cells[kColTime],
                 row.cells[kColLocation]);
  });
}

void DeleteEditorWorkFile(ProgramState& s, const std::string& path) {
  if (s.fs.FileExists(path)) s.fs.Kill(path);
}

}  // namespace

// Entry numbers start at 1. With kinds F, M, M, D and main entry 1, deleting makes them w, x, x
// and stops at D; restoring turns the same run back. The time-and-location line needs no new key,
// because column 10 carries the live letter in both states.
std::optional<std::vector<EntryChange>> ToggleEvent(ProgramState& s, std::size_t mainEntry, bool clearOwes) {
  ChainImage image = ChainImage::OfCurrentRecord(s);
  if (mainEntry < 1 || mainEntry > image.Count()) return std::nullopt;
  const HistoryEntry main = image.Entry(mainEntry);
  const auto partner = PartnerKind(main.Kind());
  if (!partner) return std::nullopt;
  const bool deleting = !IsDeletedKind(main.Kind());
  // Only extra codes in the same state as the main entry go with it; the first entry of another
  // kind ends the event.
  const std::string_view belongs = deleting ? "Mm" : "xy";
  std::vector<EntryChange> changes;
  for (std::size_t n = mainEntry; n <= image.Count(); ++n) {
    const HistoryEntry& e = image.Entry(n);
    if (n > mainEntry && belongs.find(e.Kind()) == std::string_view::npos) break;
    // Dereferencing is sound here: the main entry's partner was checked above, and the four
    // letters in belongs are all in the pair table.
    changes.push_back({n, e, EntryWithCharacters(e, 0, std::string(1, *PartnerKind(e.Kind())))});
  }
  if (clearOwes) {
    StudentRecord& r = image.Record();
    // Clears the lowest bit and keeps the others: a byte of 5 becomes 4.
    r.SetConsequenceByte(static_cast<std::uint8_t>(r.ConsequenceByte() & ~1u));
  }
  if (!CommitEntryChanges(s, image, changes, true, false)) return std::nullopt;
  return changes;
}

// The span must hold an entry (mainRow at least 1), since its rows index both the chain and the
// rows list. Both refusals come before the commit, so a refused event leaves the disk as it was,
// even when the restart entry is met after other rows.
RedateResult RedateEvent(ProgramState& s, const std::vector<EditorRow>& rows, const EventSpan& span,
                         const std::string& dayCode) {
  RedateResult result;
  ChainImage image = ChainImage::OfCurrentRecord(s);
  // Grid row and chain entry share one number: EditorRowsOf adds one row per entry, counting from
  // 1.
  const auto entryOfRow = [&](int row) { return static_cast<std::size_t>(row); };
  const HistoryEntry& main = image.Entry(entryOfRow(span.mainRow));
  if (IsDeletedKind(main.Kind())) return {RedateOutcome::DeletedRefused, 0};
  std::vector<EntryChange> changes;
  for (int row = span.mainRow; row <= span.lastRow; ++row) {
    const HistoryEntry& e = image.Entry(entryOfRow(row));
    if (e.Kind() == EntryKind::RestartEntry) return {RedateOutcome::RestartRefused, 0};
    changes.push_back({entryOfRow(row), e, EntryWithCharacters(e, 6, dayCode.substr(0, 2))});
  }
  if (!CommitEntryChanges(s, image, changes, true, true)) return result;
  RekeyRowLine(s, rows[static_cast<std::size_t>(span.mainRow - 1)], changes.front().after);
  // Sorting comes after the date is written, so a failure here costs only the order, and
  // FinishEditing sorts again.
  AfterSaved("The new date was saved", "the history could not be put back in date order (\"Done\" tries again)", [&] {
    SynchDates(s);
    SyncRecordFiles(s);
  });
  // The sort may have moved or dropped entries, so the old row number no longer holds. A fresh
  // image is searched for the main entry's new text; of identical entries the first is taken.
  const ChainImage sorted = ChainImage::OfCurrentRecord(s);
  for (std::size_t n = 1; n <= sorted.Count(); ++n) {
    if (sorted.Entry(n) == changes.front().after) {
      result.newMainRow = static_cast<int>(n);
      break;
    }
  }
  return result;
}

// Extra codes get the key as well as the main entry. Unlike the other edits, this one does not set
// the record's change mark.
void RestaffEvent(ProgramState& s, const std::vector<EditorRow>& rows, const EventSpan& span,
                  const std::string& newKey) {
  ChainImage image = ChainImage::OfCurrentRecord(s);
  std::vector<EntryChange> changes;
  for (int row = span.mainRow; row <= span.lastRow; ++row) {
    const HistoryEntry& e = image.Entry(static_cast<std::size_t>(row));
    // The key is fitted to two characters so that it fills exactly its own place; a longer one
    // would overwrite the item code next to it.
    changes.push_back({static_cast<std::size_t>(row), e, EntryWithCharacters(e, 1, HistoryEntry::Fit(newKey, 2, ' '))});
  }
  if (!CommitEntryChanges(s, image, changes, false, true)) return;
  RekeyRowLine(s, rows[static_cast<std::size_t>(span.mainRow - 1)], changes.front().after);
}

void SetConsequenceCharacter(ProgramState& s, const std::vector<EditorRow>& rows, int mainRow, char c) {
  ChainImage image = ChainImage::OfCurrentRecord(s);
  const std::size_t n = static_cast<std::size_t>(mainRow);
  const HistoryEntry before = image.Entry(n);
  // In a direct assignment the key shows '.' in place of this character, so the old and new keys
  // are equal and RekeyTnLLine leaves the file alone.
  const std::vector<EntryChange> changes{{n, before, EntryWithCharacters(before, 4, std::string(1, c))}};
  if (!CommitEntryChanges(s, image, changes, true, true)) return;
  RekeyRowLine(s, rows[n - 1], changes.front().after);
}

// The row may be a main entry or an extra code; only that one entry changes, not the rest of its
// event.
void SetItemCode(ProgramState& s, const std::vector<EditorRow>& rows, int row, char c) {
  ChainImage image = ChainImage::OfCurrentRecord(s);
  const std::size_t n = static_cast<std::size_t>(row);
  const HistoryEntry before = image.Entry(n);
  const std::vector<EntryChange> changes{{n, before, EntryWithCharacters(before, 3, std::string(1, c))}};
  if (!CommitEntryChanges(s, image, changes, true, true)) return;
  RekeyRowLine(s, rows[n - 1], changes.front().after);
}

void RekeyTnLLine(ProgramState& s, const StudentRecord& record, const std::string& oldKey,
                  const std::string& newKey, const std::string& time, const std::string& location) {
  const std::string path = EditorTnLPath(s, record);
  // A blank key belongs to a fresh-start or force-level row, which has no key of its own to match
  // lines by.
  if (path.empty() || oldKey == newKey || Trim(oldKey).empty()) return;
  // Under the file's lock: a station posting for the student at the same
  // moment adds its line to the file this rewrite starts from.
  WithFileLock(s.fs, path, s.core.sharing.HostName, s.core.sharedLockWait, [&] {
    std::vector<std::string> lines = SplitLines(ReadAllIfThere(s.fs, path));
    bool changed = false;
    for (std::string& line : lines) {
      if (line.size() < HistoryEntry::kWidth || line.compare(0, HistoryEntry::kWidth, oldKey) != 0) continue;
      // The line is built anew from the time and location passed in; what the file held after the
      // key is not kept.
      line = newKey + "\t" + time + "\t" + location;
      changed = true;
    }
    if (changed) ReplaceLines(s.fs, path, lines);
  });
}

void UpdateTnL(ProgramState& s, const StudentRecord& record, const std::string& key, const std::string& time,
               const std::string& location) {
  const std::string path = EditorTnLFileOf(s, record);
  if (path.empty()) return;
  const std::string line = key + "\t" + time + "\t" + location;
  // Reading and writing both happen under the lock, so a line added by another station that takes
  // this lock is not lost between them.
  WithFileLock(s.fs, path, s.core.sharing.HostName, s.core.sharedLockWait, [&] {
    std::vector<std::string> lines = SplitLines(ReadAllIfThere(s.fs, path));
    bool replaced = false;
    for (std::string& l : lines) {
      if (l.size() < HistoryEntry::kWidth || l.compare(0, HistoryEntry::kWidth, key) != 0) continue;
      l = line;
      replaced = true;
      break;
    }
    // In front, the line is the first with its key, which is the one EditorRowsOf reads.
    if (!replaced) lines.insert(lines.begin(), line);
    ReplaceLines(s.fs, path, lines);
  });
}

// Ends quietly when there is no usable ID, folder or note, or when the key stays the same. File
// errors in the rename and the requests are told to the user here and not thrown, so the caller
// goes on with its remaining steps.
void UpdateComments(ProgramState& s, const StudentRecord& record, const HistoryEntry& oldEntry,
                    const HistoryEntry& newEntry) {
  const std::string id = RTrim(record.StudentID());
  const auto component = StudentIdPathComponent(id);
  if (!component || !s.fs.FolderExists(NotesRoot(s))) return;
  const std::string folder = NotesRoot(s) + *component + "\\";
  if (!s.fs.FolderExists(folder)) return;
  const std::string oldKey = GridNoteKey(oldEntry.Text()), newKey = GridNoteKey(newEntry.Text());
  std::optional<std::string> found = FindNoteFile(s, folder, oldKey);
  // A note may also lie under its key with the extension ".del"; it is renamed too, so that it
  // stays with its entry.
  if (!found && s.fs.FileExists(folder + oldKey + ".del")) found = oldKey + ".del";
  if (!found || oldKey == newKey) return;
  const std::size_t dot = found->rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : found->substr(dot);
  try {
    // A file that already has the new name is not overwritten.
    if (!s.fs.FileExists(folder + newKey + extension)) s.fs.Rename(folder + *found, folder + newKey + extension);
  } catch (const FileError& e) {
    // The entry changed all the same; the Publisher is sent nothing, so its
    // note keeps the old name too.
    Tell(s, "The entry was changed, but its note " + folder + *found + " keeps its old name and no longer shows with it. " +
                FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, "Edit History");
    return;
  }
  if (s.core.sharing.NetUserID.empty()) return;
  // The new name goes first: a station stopping between the two requests
  // leaves the Publisher the note under both names, never under none.
  try {
    PostRequest(s, "CMT", s.core.sharing.NetUserID,
                std::vector<std::string>{*component, folder + newKey + extension});
  } catch (const FileError& e) {
    Tell(s, "The note's new name could not be sent to the Publisher. " + FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, "Network Sharing");
    return;
  }
  try {
    // The removal names the old key without an extension, while the request before it gives the
    // full path of the new file.
    PostRequest(s, "CMT", s.core.sharing.NetUserID, std::vector<std::string>{*component, "KILL" + *component + "\\" + oldKey});
  } catch (const FileError& e) {
    Tell(s, "The Publisher was sent the note's new name, but not that its old name goes: it keeps the note under both. " +
                FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, "Network Sharing");
  }
}

// Compares the first 8 characters of each line with the entries as stored, kind letter included: a
// line starting with 'F' no longer matches once its entry is stored with 'w'.
void PurgeConfirmations(ProgramState& s, const StudentRecord& record) {
  const std::string folder = ConfirmationsFolder(s);
  const auto component = StudentIdPathComponent(RTrim(record.StudentID()));
  if (!component || !s.fs.FolderExists(folder)) return;
  const std::string path = folder + *component + ".txt";
  // The work file goes even when the student has no confirmation list.
  DeleteEditorWorkFile(s, folder + *component + ".tmp");
  if (!s.fs.FileExists(path)) return;
  std::set<std::string> entries;
  const ChainImage chain = ChainImage::OfCurrentRecord(s);
  for (std::size_t n = 1; n <= chain.Count(); ++n) entries.emplace(chain.Entry(n).Text());
  const std::vector<std::string> lines = ReadLines(s.fs, path);
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.starts_with("Auto") || entries.contains(line.substr(0, HistoryEntry::kWidth))) kept.push_back(line);
  }
  // Lines are only ever left out, never changed, so equal counts mean there is nothing to write.
  if (kept.size() == lines.size()) return;
  if (kept.empty()) {
    s.fs.Kill(path);
  } else {
    ReplaceLines(s.fs, path, kept);
  }
}

// The order matters: SynchDates drops deleted entries, so the purge afterwards compares the list
// with the history as it will stay. If the sort fails, the purge does not run.
void FinishEditing(ProgramState& s) {
  const std::string saved = "Your changes to the history were saved";
  AfterSaved(saved, "\"Done\" could not put the history back in date order", [&] {
    SynchDates(s);
    SyncRecordFiles(s);
  });
  AfterSaved(saved, "\"Done\" could not tidy the student's confirmation list",
             [&] { PurgeConfirmations(s, s.core.CurrentRecord); });
}

// The error must arrive by reference to the one thrown, as a copy made as FileError would lose the
// saved and unfinished texts. With them the text reads "The change was saved, but it could not be
// sent to the Publisher.", followed by the file error.
std::string EditFailedText(ProgramState& s, const FileError& e, bool finishedAtNextStart) {
  const auto* saved = dynamic_cast<const EditSavedButUnfinished*>(&e);
  std::string text = saved ? saved->Saved() + ", but " + saved->Unfinished() + ". " + FileErrorMessage(s, e)
                           : "The change could not be saved. " + FileErrorMessage(s, e);
  if (!finishedAtNextStart) return text;
  return text +
         "\r\rPart of it is on the student's record: KVT finishes it at its next start. Close KVT, mend the "
         "problem and start KVT again before you edit this history further.";
}

}  // namespace kvt
