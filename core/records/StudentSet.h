#pragma once
// The student file rewritten whole, with small files of the data folder
// changing as one with it: an import that touches every student writes the
// file once and syncs it once, rather than a journal and a write a record.
// Alone, the records go through the image's own commit (one crash-safe
// rewrite, a cut one put back by the opening); with files beside them,
// each is first written whole under a work name, then the set's journal
// (dataset.redo, SetInPlace.h) moves them in, the student file first,
// and the opening finishes a set cut short. A file that only grows
// (exceptions.tmp) takes its new lines alone, appended once.

#include <string>
#include <vector>

#include "core/records/RecordsTogether.h"

namespace kvt {

struct ProgramState;
class RecordImage;

// Each named file is a plain name of the data folder.
struct StudentSetFiles {
  std::vector<FileChange> whole;     // the bytes each file holds afterwards
  // The lines added at each file's end (on a line of their own where the
  // file ends inside one).
  std::vector<FileChange> appended;
  bool Empty() const { return whole.empty() && appended.empty(); }
};

// students is an image of s.core.studentFile; nothing is written for an
// image unchanged and no file. The student file is open again afterwards,
// also when a write fails (FileError; a set whose journal was written is
// then finished by the next opening, or by FinishStudentSet).
void CommitStudentSet(ProgramState& s, RecordImage& students, const StudentSetFiles& files);

// A set this run left unfinished, finished before the next change reads
// the files; the student file opened again. True when there was one.
bool FinishStudentSet(ProgramState& s);

}  // namespace kvt
