#pragma once
// One line's work on one student, done on the record buffer and written
// once: the helpers that extend the history write the extension records
// at once, but the student record reaches the file only at Commit, holding
// the entry and the link to the carried entries together. A line that
// fails before leaves the record on file as it was.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "entry/posting/PostingBatch.h"

#include "core/records/RecordTransaction.h"
#include "core/records/RecordsTogether.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;
struct PostingKey;

// The line cannot be posted (the history cannot grow); the record stays.
class LineRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key's student made current; false when the lookup found nobody.
bool FindLineStudent(ProgramState& s, const PostingKey& key);

// Extends the history when it needs room; LineRefused when it cannot.
void MakeRoom(ProgramState& s, bool needed);

// The duplicate question: the first entry, with `places` characters from
// place `from` (1-based) taken from the second, equals the second. Shows
// the record screen, asks, and on Yes drops the first entry; the record
// screen is closed again and the standing recomputed. True when dropped.
bool AskAboutDuplicate(ProgramState& s, std::size_t from, std::size_t places, RecordTransaction* open);

// What the record work of one line leaves for the steps after the commit.
struct LineWork {
  std::string entry;             // "" when the line adds no entry (absent/excused)
  int demerits = 0;              // of the line's most severe code
  std::size_t eventEntries = 0;  // the entry and those it brought (extra codes, office infraction)
  bool counselorAlert = false;
};

using RecordWork = std::function<LineWork(PostingKey& key, RecordTransaction& record)>;
using AfterWork = std::function<void(const PostingKey& key, const LineWork& work)>;

// Every non-empty key: its student found, the record work done and
// committed (with the claimed batch's mark of the slip, when it came from
// one), then the steps after. A line refused keeps its record as it was
// and the batch goes on; a failed write stops the batch (failure).
BatchResult PostEachLine(ProgramState& s, const PostingBatch& batch, const RecordWork& onRecord,
                         const AfterWork& after);

// The line's TnL line and note, then the Editor's list.
void FilesBesideRecord(ProgramState& s, const PostingBatch& batch, const PostingKey& key, const LineWork& work);

// The Editor's marks of a posted record: "E" now, MyWork.txt after commit.
void MarkEditorChange(ProgramState& s);
void NoteEditorWork(ProgramState& s);

}  // namespace kvt
