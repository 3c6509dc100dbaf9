#pragma once
// Rebuilding maindata.dat without its blank and deleted records, into
// fixdata.dat, which the next opening takes over.

#include <cstdint>
#include <string>
#include <string_view>

namespace kvt {

class RecordFile;
struct ProgramState;

// What one pass over a student file finds.
struct StudentFileCensus {
  std::uint32_t records = 0;
  std::uint32_t students = 0;   // live records
  std::uint32_t blank = 0;      // first character code 32 or below (never written, no name)
  std::uint32_t deleted = 0;    // named "zzz zzz", end markers included
  bool holeBeforeStudent = false;  // a record never written lies before a live one
  bool markerAfterLastStudent = false;  // an end marker follows the last live record
};

// True for a record the rebuild drops: a blank name or never written.
// Inline: the start's passes ask it of every student.
inline bool IsBlankRecordName(std::string_view name) {
  return name.empty() || static_cast<unsigned char>(name.front()) <= 32;
}

StudentFileCensus TakeCensus(RecordFile& file);

// The rebuild would give a file different from the one there: a blank
// record to drop, or more than the one end marker.
bool RebuildWouldRemove(const StudentFileCensus& census);
// Worth doing at the opening: the end marker is lost (a record never
// written before a student, and no end marker after the last one), or
// blank and deleted records are a real share of the file (at least 100
// and a quarter of it). A count of records alone never asks for it.
bool OpeningNeedsRebuild(const StudentFileCensus& census);
// A record never written before a student while the end marker stands
// (a student put back after the last one at shut-down): not a lost end
// marker; the opening makes such records deleted ones for the order check.
bool HasUnwrittenRecordsToDelete(const StudentFileCensus& census);

// RepairLostEndOfFileMarker: returns false, changing nothing, when the
// rebuild would remove nothing. Otherwise writes fixdata.dat and ends
// the program (a sharing station that is not the Publisher ends with a
// request to let the Publisher relaunch).
bool RepairLostEndOfFileMarker(ProgramState& s);

}  // namespace kvt
