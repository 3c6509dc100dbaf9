#pragma once
// One line's work on one student, done on the record a RecordTransaction
// owns and written once: the helpers that extend the history write the
// extension records at once, but the student record reaches the file only
// at Commit, holding the entry and the link to the carried entries
// together. A line that fails before leaves the record on file as it was.
// The record buffer stays the record screen's student; a routine that
// works only on the buffer gets the line's student lent for its call.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "entry/posting/PostingBatch.h"

#include "core/records/RecordTransaction.h"
#include "core/records/RecordsTogether.h"
#include "data/StudentOnFile.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;
struct PostingKey;

// The line cannot be posted (the history cannot grow); the record stays.
class LineRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key's student as the lookup read it; nothing when it found nobody.
// The record buffer is left as it was.
std::optional<StudentOnFile> FindLineStudent(ProgramState& s, const PostingKey& key);

// Extends the record's history when it needs room; LineRefused when it
// cannot.
void MakeRoom(ProgramState& s, StudentRecord& record, bool needed);

// Runs call, a routine that works only on the record buffer, with the
// student lent to the buffer; the buffer as the call left it is returned
// and the record screen's student given back.
StudentRecord LendBuffer(ProgramState& s, const StudentOnFile& student, const std::function<void()>& call);


struct DuplicateAnswer {
  bool asked = false;    // the top two entries were the same
  bool dropped = false;  // the user said Yes: the first entry went
};

// The duplicate question: the first entry, with `places` characters from
// place `from` (1-based) taken from the second, equals the second. Shows
// the student on the record screen, asks, and on Yes drops the first
// entry; the record screen is closed again and the standing recomputed
// (a standing that meets a damaged chain changes nothing). The record is
// changed, not written: its owner writes it.
DuplicateAnswer AskAboutDuplicate(ProgramState& s, StudentOnFile& student, std::size_t from, std::size_t places);

// What the record work of one line leaves for the steps after the commit.
struct LineWork {
  std::string entry;             // "" when the line adds no entry (absent/excused)
  int demerits = 0;              // of the line's most severe code
  std::size_t eventEntries = 0;  // the entry and those it brought (extra codes, office infraction)
  bool counselorAlert = false;
};

using RecordWork = std::function<LineWork(PostingKey& key, RecordTransaction& record)>;
// The student as committed; a step that changes it writes it.
using AfterWork = std::function<void(const PostingKey& key, StudentOnFile& student, const LineWork& work)>;

// Every non-empty key: its student found, the record work done and
// committed (with the claimed batch's mark of the slip, when it came from
// one), then the steps after. A line refused keeps its record as it was
// and the batch goes on; a failed write stops the batch (failure).
BatchResult PostEachLine(ProgramState& s, const PostingBatch& batch, const RecordWork& onRecord,
                         const AfterWork& after);

// The line's TnL line and note, then the Editor's list.
void FilesBesideRecord(ProgramState& s, const PostingBatch& batch, const PostingKey& key,
                       const StudentRecord& record, const LineWork& work);

// The Editor's marks of a posted record: "E" now, MyWork.txt after commit.
void MarkEditorChange(ProgramState& s, StudentRecord& record);
void NoteEditorWork(ProgramState& s, const StudentRecord& record);

}  // namespace kvt
