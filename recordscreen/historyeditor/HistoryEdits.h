#pragma once
// The history editor's changes to the student in CurrentRecord, on plain
// values: each works on the chain in memory, writes it once (ChainImage),
// and only then re-keys the entry's time-and-location line, renames its
// note and, on an Editor station, posts one "EDI" request per changed
// entry. An edit that cannot be written throws FileError: the history is
// as it was, or, where the failure fell inside the one write of several
// records, as the edit makes it once the next start has finished that
// write.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/HistoryEntry.h"
#include "platform/fs/FileError.h"
#include "recordscreen/historyeditor/EditSaved.h"
#include "recordscreen/historyeditor/EditorRows.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

struct EntryChange {
  std::size_t n = 0;  // the entry's number along the chain
  HistoryEntry before, after;
};

// Deletes or restores the event whose main entry is n: its main entry and
// the extra codes directly after it (live ones when deleting, deleted ones
// when restoring). clearOwes clears the owes bit in the same write.
// Nothing, with nothing written, when the main entry's kind letter has no
// partner (a damaged entry).
std::optional<std::vector<EntryChange>> ToggleEvent(ProgramState& s, std::size_t mainEntry, bool clearOwes);

enum class RedateOutcome { Done, RestartRefused, DeletedRefused };
struct RedateResult {
  RedateOutcome outcome = RedateOutcome::Done;
  int newMainRow = 0;  // the moved main entry's row after the re-sort (0: not found)
};
// The event of rows span gets the day dayCode, then SynchDates puts the
// history back in date order (dropping deleted entries).
RedateResult RedateEvent(ProgramState& s, const std::vector<EditorRow>& rows, const EventSpan& span,
                         const std::string& dayCode);

// Every entry of the event gets staff key newKey (2 characters).
void RestaffEvent(ProgramState& s, const std::vector<EditorRow>& rows, const EventSpan& span,
                  const std::string& newKey);

// The event's main entry gets consequence character c.
void SetConsequenceCharacter(ProgramState& s, const std::vector<EditorRow>& rows, int mainRow, char c);

// Entry row gets item code c (both code dialogs).
void SetItemCode(ProgramState& s, const std::vector<EditorRow>& rows, int row, char c);

// The student's time-and-location line of oldKey becomes newKey with the
// given time and location (every line of that key); nothing when the file
// does not take part.
void RekeyTnLLine(ProgramState& s, const StudentRecord& record, const std::string& oldKey,
                  const std::string& newKey, const std::string& time, const std::string& location);

// UpdateTnL: the first line of key is replaced by key TAB time TAB
// location; with none, that line goes first. The file is made when
// missing. Nothing for a student without a usable ID.
void UpdateTnL(ProgramState& s, const StudentRecord& record, const std::string& key, const std::string& time,
               const std::string& location);

// UpdateComments: the note of the old entry takes the new entry's key,
// its extension kept, and two "CMT" requests tell the Publisher: the new
// name, then the old name's removal. The entry has changed either way: a
// rename or a request that fails is told.
void UpdateComments(ProgramState& s, const StudentRecord& record, const HistoryEntry& oldEntry,
                    const HistoryEntry& newEntry);

// "Done": the history put back in date order, the confirmation queue
// tidied (PurgeConfirmations), and what was written on the disk. Every
// edit of the session is on the disk before it: a failure here throws
// EditSavedButUnfinished.
void FinishEditing(ProgramState& s);

// What the user is told when an edit could not be written: the file error,
// what of the edit was saved (nothing, or EditSavedButUnfinished's) and,
// where the failure fell inside a change of several records (its journal
// left for the next start to finish), that the editor closes and KVT must
// be started again before the student is edited further.
std::string EditFailedText(ProgramState& s, const FileError& e, bool finishedAtNextStart);

// "Done"'s tidying of the student's confirmation queue file: a line stays
// when its entry is anywhere in the history chain or it is a line of the
// detention export ("Auto"); the file is rewritten only when a line went,
// removed when none stays, and a work file left beside it goes.
void PurgeConfirmations(ProgramState& s, const StudentRecord& record);

}  // namespace kvt
