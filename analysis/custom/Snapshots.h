#pragma once
// The custom data grid's snapshots, one a step, so that Un-Do steps back
// and Refresh Data returns to the start. They lie in the time-and-location
// folder, which other stations share: each station names its own
// ("Refresh.<station>.<n>.dat", n of fixed width from 000100), knows them
// from its own list (never from a listing another station may change) and
// deletes only those. A snapshot read back is outside input: a line that
// does not hold its 13 columns, or whose record number is not one of
// records 1 to j, is left out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/custom/CustomRows.h"
#include "analysis/custom/TitleSets.h"

namespace kvt {

struct ProgramState;

struct Snapshot {
  std::string graphTitle;
  TitleLines titles;
  CustomRows rows;
  bool operator==(const Snapshot&) const = default;
};

// The file's lines: the graph title, the nine title lines, then a row a
// line: columns 0 to 12 each followed by a TAB, then the student's ID.
std::vector<std::string> SnapshotLines(const Snapshot& snap);
struct ReadSnapshot {
  Snapshot snap;
  std::size_t linesLeftOut = 0;
};
// nullopt when the file is too short to hold its title lines.
std::optional<ReadSnapshot> ParseSnapshot(const std::vector<std::string>& lines, std::uint32_t lastRecord);

std::string SnapshotName(const std::string& station, int n);

class SnapshotStack {
 public:
  SnapshotStack(std::string folder, std::string station) : folder_(std::move(folder)), station_(std::move(station)) {}

  // Writes the next snapshot (crash-safe); false, told, when it could not
  // be written, and the stack as it was.
  bool Push(ProgramState& s, const Snapshot& snap);
  // The newest deleted; the one below read back. nullopt (told) when it
  // cannot be read, or when only the first is left.
  std::optional<Snapshot> Pop(ProgramState& s);
  // The first one read back.
  std::optional<Snapshot> First(ProgramState& s);
  std::size_t Size() const { return names_.size(); }
  const std::vector<std::string>& Names() const { return names_; }
  // Every snapshot of this station in the folder, also one a run cut short
  // left; another station's stay.
  void DeleteAll(ProgramState& s);

 private:
  std::optional<Snapshot> Read(ProgramState& s, const std::string& name);

  std::string folder_, station_;
  std::vector<std::string> names_;
  bool cleared_ = false;
};

}  // namespace kvt
