#pragma once
// One line's work on one student, done on the record a RecordTransaction
// owns and written once: the helpers that extend the history write the
// extension records at once, but the student record reaches the file only
// at Commit, holding the entry and the link to the carried entries
// together. A line that fails before leaves the record on file as it was.
// The record buffer stays the record screen's student: the line's student
// travels as a value, and the screen's is found again whatever ends the
// batch.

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

// LineRefused, the user told how full extend.dat is, before any of the
// line is written, when its entries may need an extension record that
// extend.dat cannot link.
void RefuseLineWithoutRoom(ProgramState& s, const PostingKey& key, const StudentRecord& record);

// Extends the record's history when it needs room; LineRefused when it
// cannot.
void MakeRoom(ProgramState& s, StudentRecord& record, bool needed);

struct DuplicateAnswer {
  bool asked = false;    // the top two entries were the same
  bool dropped = false;  // the user said Yes: the first entry goes
};

// Whether the first entry, with `places` characters from place `from`
// (1-based) taken from the second, equals the second.
bool TopTwoAlike(const StudentRecord& record, std::size_t from, std::size_t places);

// The duplicate question, asked of a student on file (committed, never one
// a transaction still owns): shown on the record screen, asked, the screen
// closed again and its own student given back. Nothing is changed or
// written here; the answer is the caller's to apply.
DuplicateAnswer AskAboutDuplicate(ProgramState& s, const StudentOnFile& student, std::size_t from, std::size_t places);
// The question itself, for a line that knows its twin (a minor whose
// time-out now stands above the two).
DuplicateAnswer AskAboutTwin(ProgramState& s, const StudentOnFile& student);

// The student as the file holds it now, found by ID (by the stored name
// when the ID is blank): after the question the screen's close may have
// put the file into name order or written the student. Nothing when the
// student is gone.
std::optional<StudentOnFile> StudentFoundAgain(ProgramState& s, const StudentOnFile& asked);

// The answer applied to the record: on Yes the first entry dropped while
// the top two are still alike, then the standing recomputed (a standing
// that meets a damaged chain changes nothing). Not written. True when the
// first entry went.
bool ApplyDuplicateAnswer(ProgramState& s, StudentRecord& record, const DuplicateAnswer& answer,
                          std::size_t from, std::size_t places);

// What the record work of one line leaves for the steps after the commit.
struct LineWork {
  std::string entry;             // "" when the line adds no entry (absent/excused)
  int demerits = 0;              // of the line's most severe code
  std::size_t eventEntries = 0;  // the entry and those it brought (extra codes, office infraction)
  bool counselorAlert = false;
  bool duplicate = false;        // the top two entries alike: the question waits for the commit
  // A minor's twin: the record before what depends on the answer, so a
  // "delete one" is counted again without the twin. The commit before the
  // question holds the line as if kept, whole.
  std::optional<StudentRecord> beforeCount;
};

using RecordWork = std::function<LineWork(PostingKey& key, RecordTransaction& record)>;
// The student as committed; a step that changes it writes it.
using AfterWork = std::function<void(const PostingKey& key, StudentOnFile& student, const LineWork& work)>;

// Every non-empty key: its student found, the record work done and
// committed (with the claimed batch's mark of the slip, when it came from
// one), then the steps after. A line refused keeps its record as it was
// and the batch goes on; a failed write stops the batch (failure). However
// the batch ends, the record screen's student is found again by ID (a
// lookup or a re-sort may have moved it), or forgotten when it is gone.
BatchResult PostEachLine(ProgramState& s, const PostingBatch& batch, const RecordWork& onRecord,
                         const AfterWork& after);

// The line's TnL line and note, then the Editor's list.
void FilesBesideRecord(ProgramState& s, const PostingBatch& batch, const PostingKey& key,
                       const StudentRecord& record, const LineWork& work);

// The Editor's marks of a posted record: "E" now, MyWork.txt after commit.
void MarkEditorChange(ProgramState& s, StudentRecord& record);
void NoteEditorWork(ProgramState& s, const StudentRecord& record);

}  // namespace kvt
