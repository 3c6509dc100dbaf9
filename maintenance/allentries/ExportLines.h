#pragma once
// The lines of the export of all entries, the history walk of the record
// screen's export mode made for one pass over the school: the year's
// dates, the staff codes, the listing of the notes folder and of the
// time-and-location folder are each made once, and every line goes into
// one buffer. Per student only its own note folder is listed (when the
// notes folder holds one) and its time-and-location file read (when that
// folder holds one).

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryRow.h"
#include "data/StudentOnFile.h"
#include "maintenance/allentries/NoteListing.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/CsvText.h"

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

class ExportLines {
 public:
  explicit ExportLines(ProgramState& s);

  // The student's lines, each ended by CR LF, put at the end of out. The
  // walk repairs DataSince as the record screen's does, and writes it.
  void AddStudent(std::string& out, StudentOnFile& student);

 private:
  // The seven student fields, ending with a comma.
  void AddPrefix(std::string& out, const StudentRecord& r) const;
  struct Files {
    std::string noteFolder;  // empty: the ID is no path component
    std::optional<NoteListing> notes;  // nothing: not listed
    std::vector<std::string> tnlLines;
    bool tnlColumns = false;
  };
  Files FilesOfStudent(const StudentRecord& r) const;
  // Whether the entry whose grid key is in key_ has a note.
  bool HasNote(const Files& f);
  void AddLine(std::string& out, const Files& files, const HistoryEntry& e, const TimeAndLocation& tnl);

  ProgramState& s_;
  const CsvFormulas formulas_;
  const DayCodeTable days_;
  const StaffTexts staff_;
  const std::string notesRoot_, tnlFolder_;
  const bool tnlColumns_;
  std::vector<std::string> noteFolders_, tnlFiles_;
  bool notesListed_ = false, tnlListed_ = false;
  // Kept from line to line, with their buffers.
  HistoryRow row_;
  std::string prefix_, key_, notePath_;
};

}  // namespace kvt::maintenance
