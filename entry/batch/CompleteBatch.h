#pragma once
// "Done" of the entry window (captioned "Export" on an Editor): the batch
// is checked, saved, keyed, sorted and posted. Plain values in, the end
// and the posting's outcome out; the window only maps its grid and shows
// what went wrong.
//
// Every file is written whole or not at all: the local batch file through
// ReplaceLines, the Editor's shared batch by claiming <user>.put as
// <user>.<station tag>.wrk with one rename, rewriting the .wrk through
// ReplaceLines and handing it back as <user>.put with one rename. A crash
// leaves each line in the .put or in the .wrk, which the next "Export"
// offers again. Another station may take or offer a file between any two
// steps: a .put gone is nothing to add to, a .put there again sends the
// batch under a "+" name.

#include <optional>
#include <string>
#include <vector>

#include "entry/lines/EntryRow.h"
#include "entry/posting/PostingBatch.h"
#include "platform/fs/FileError.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kEnteredFolder = "Entered Infractions";
// An Editor's batch waiting for the Publisher starts afresh past this.
inline constexpr std::size_t kMaxPendingBatchLines = 74;

// WriteFailed: a write failed and stopped the posting (posted.failure);
// the slips before it are posted, the claimed batches are not removed.
enum class DoneEnd { Posted, DateBoxInvalid, RowDateInvalid, ExportRefused, WriteFailed };

struct DoneResult {
  DoneEnd end = DoneEnd::Posted;
  // The exported lines are in this station's work file, but handing it to
  // the Publisher failed: the next export offers it first.
  std::optional<FileError> exportNotOffered;
  int badRow = -1;        // RowDateInvalid: the row whose date is none
  std::string badDate;    // and its date cell
  std::string localFile;  // the local batch file written, "" when none
  BatchResult posted;
};

// The first row, from the top to the first without a description, whose
// date cell is neither empty nor a date.
std::optional<int> FirstRowWithBadDate(ProgramState& s, const EntryRows& rows);

// SharingPath + "Alt\" for infractions, + "Mnr\" for minor infractions.
std::string SharedBatchFolder(const ProgramState& s);

// The users with a shared batch of the ending (".put" offered, ".wrk"
// being exported): each file name's part before its first ".", sorted.
std::vector<std::string> SharedBatchUsers(ProgramState& s, const std::string& ending);

// pluses or more "+" + user + ".put": the first name not taken in folder.
std::string FreeSetAsideName(ProgramState& s, const std::string& folder, const std::string& user, std::size_t pluses = 1);

// Whether the user ID (NetUserID, "Unknown User" when empty) may name the
// shared files; the refusal is shown when not.
bool ExportUserAllowed(ProgramState& s);

// Refused: the user ID cannot name a file (the refusal is shown); nothing
// is written. NotOffered: the lines are in the batch (the work file), only
// its hand-over failed; a second export of them would offer them twice.
namespace entry {
enum class ExportEnd { Offered, Refused, NotOffered };
}  // namespace entry
struct ExportResult {
  entry::ExportEnd end = entry::ExportEnd::Offered;
  std::optional<FileError> failure;  // NotOffered: why
};

// The Editor's export of lines to <user>.put in the mode's shared folder
// (an earlier export not loaded yet is appended to, or set aside past 74
// lines). A FileError thrown means the lines are in no shared file.
ExportResult ExportBatchLines(ProgramState& s, const std::vector<std::string>& lines);

// The keys of the grid, sorted, with the note stack and each slip's time
// and location, ready for the posting.
PostingBatch MakePostingBatch(ProgramState& s, const EntryRows& rows, bool withTimesAndLocations);

// What the user is told when a failed write stopped the posting: the
// file error, the slips not posted (numbered from the top of the list)
// and what to do.
std::string PostingStoppedText(ProgramState& s, const DoneResult& result);

// What the user is told when the exported lines stayed in the work file.
std::string ExportNotOfferedText(ProgramState& s, const FileError& e);

// The whole of "Done" after its message check: dateBox is the date box's
// text; loadedBatches the shared batches the window loaded (claimed names),
// deleted once posted. Nothing is written when it ends before Posted.
DoneResult CompleteBatch(ProgramState& s, const EntryRows& rows, const std::string& dateBox,
                         bool withTimesAndLocations, const std::vector<std::string>& loadedBatches);

}  // namespace kvt
