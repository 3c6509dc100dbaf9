#pragma once
// The import of all entries worked out in memory before anything is
// written: every record it changes, the extension records it adds, the
// notes that take new names and the time-and-location lines, so that one
// journal write can put the histories in place or none of them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/RecordsTogether.h"

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

struct ImportFile;

struct ImportOptions {
  bool clear = false;       // every history emptied first
  bool useClipDate = false;
  int clipDay = 0;          // entries of earlier days are left out
  bool tnlFolder = false;   // the time-and-location folder exists
};

// A note given the key of its entry's new day code; copied when it lies in
// last year's folder, else renamed. In an order where no note takes a name
// another still has to give up.
struct NoteMove {
  std::string from, to;
  bool copy = false;
};

// Lines put at the top of one student's time-and-location file, top first.
struct TnLBlock {
  std::string path;
  std::vector<std::string> lines;
};

struct ImportPlan {
  std::vector<RecordChange> records;
  std::vector<NoteMove> notes;
  std::vector<TnLBlock> tnl;
  std::string tnlFolderToClear;           // empty: no clearing there
  std::vector<std::string> skipped;       // lines of students not found, unchanged
  std::vector<std::string> missedNotes;   // note paths that were not there
  std::size_t entries = 0;                // entries put into histories
  bool extensionsFull = false;            // extend.dat would pass record 9999: nothing to write
};

// line: 1-based, the student's name for the caption; told at each
// student's first line, where the name changes, and at the last line.
using ImportProgress = std::function<void(std::size_t line, const std::string& name)>;

ImportPlan PlanImport(ProgramState& s, const std::vector<std::string_view>& fileLines, const ImportFile& file,
                      const ImportOptions& options, const ImportProgress& progress = {});

}  // namespace kvt::maintenance
