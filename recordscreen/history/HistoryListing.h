#pragma once
// ShowHistory's walk over the student in CurrentRecord: every entry of the
// history chain decoded into its row, with whether it lies inside the
// demerit window and has a note, and what the record screen shows beside
// the grid. Export mode makes the lines of the export of all entries.

#include <optional>
#include <string>
#include <vector>

#include "core/records/HistoryRow.h"
#include "data/HistoryEntry.h"
#include "recordscreen/notes/NoteFolderCheck.h"

namespace kvt {

struct ProgramState;

struct ListedEntry {
  HistoryEntry entry;
  HistoryRow row;
  std::string noteKey;
  bool inside = false;   // inside the window (points shown, "»" mark)
  bool hasNote = false;
  TimeAndLocation tnl;
};

struct HistoryListing {
  std::vector<ListedEntry> entries;
  NoteFolderResult notes = NoteFolderResult::Listed;  // not Listed: the screen closes
  std::optional<std::string> restartDate;       // the walk ended at a restart entry
  std::optional<std::string> dataSinceText;     // DataSince moved back to this date
  bool owesVisible = false, owesNonProgVisible = false;
  long totalDemerits = 0;                       // every listed D, T and A entry
  std::string noteFolder;                       // empty when the student has none
};

// showAll: restart entries are listed like the others. display: the note
// folder is checked and listed (the record screen is visible).
HistoryListing ListHistory(ProgramState& s, bool showAll, bool display);

}  // namespace kvt
