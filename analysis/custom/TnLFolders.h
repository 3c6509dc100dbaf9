#pragma once
// Where the custom data tool reads and writes. The school's
// time-and-location folder lies in the shared folder when the station
// shares, and every station's entry window writes its student files: the
// tool only ever appends whole lines there and removes nothing of it but
// its own snapshots. Pull mode (a school that records no times) builds its
// "n/a" files in a folder of this station inside the data folder, which it
// may empty and remove.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class FileSystem;

// Empty markers in the data folder.
inline constexpr const char* kCustomDataPullMarker = "CustomDataPull";
inline constexpr const char* kPseudoIdMarker = "PseudoID";
inline constexpr const char* kTnLTimesList = "TnL-Times.txt";
inline constexpr const char* kTnLLocationsList = "TnL-Locations.txt";

// SharingPath + "TnL" + KVTDIR + "\".
std::string SharedTnLFolder(const ProgramState& s);
// "TnLPull" + KVTDIR + "\", in the data folder.
std::string PullTnLFolder(const ProgramState& s);

// The folder without its closing "\", as MkDir and FolderExists take it.
std::string FolderPathOf(const std::string& folder);

// This station's part of a snapshot's name: the host name's letters,
// digits, "-" and "_", or "station" when none is left.
std::string StationPart(const ProgramState& s);

// The lines added after whatever the file holds, in one write; a file
// whose last line was cut short (no line end) gets one first, so no new
// line is glued to a torn one. In the shared folder the look at the end
// and the write go in under the file's lock: another station adds to the
// same student's file at that moment, and a share's client appends at the
// end it last saw.
void AppendWholeLines(ProgramState& s, const std::string& path, const std::vector<std::string>& lines);

// An empty marker file, made crash-safe.
void MakeMarker(FileSystem& fs, const std::string& name);

// Pull mode's folder emptied and removed with the marker; the shared
// folder is never touched. Only called for a pull this run began.
void PurgePullFolder(ProgramState& s);

}  // namespace kvt
