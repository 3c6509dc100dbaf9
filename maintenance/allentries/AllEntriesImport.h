#pragma once
// The import of all entries as the back-up wizard's "Import Records from
// CSV" runs it: the clip date, whether to clear, the file, then every
// history rebuilt with this year's day codes. Nothing is cleared before
// the file is chosen and read whole; the histories are written in one
// journal write, so an abandoned, refused or failed import leaves every
// history as it was, and a start-date change under way is put back.

#include <functional>
#include <optional>
#include <string>

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

struct ImportHooks {
  // The open dialog, started in folder; empty: the host's own.
  std::function<std::optional<std::string>(const std::string& folder)> chooseFile;
  // The wizard's caption while the import runs.
  std::function<void(const std::string&)> caption;
};

enum class ImportEnd {
  Imported,
  Abandoned,  // the user stopped, or the file was refused: nothing written, the start date back
  Failed,     // a write failed before the histories changed; told, the start date back
};

ImportEnd ImportAllEntriesAsked(ProgramState& s, bool useClipDate, const ImportHooks& hooks = {});

// The skipped-data file beside the export file ("x.csv": "x-SkippedData.csv")
// and the missed-notes file ("x-MissedNotes.txt").
std::string SkippedDataPath(const std::string& exportFile);
std::string MissedNotesPath(const std::string& exportFile);

}  // namespace kvt::maintenance
