#pragma once
// The photo steps of the configuration load: finding a photo folder copied
// into the data folder, carrying the photo paths into this year's folder,
// the picture ratio and link-file fields, and keeping the local and the
// shared photos in step through the two photo-change counters.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class FileSystem;

// The counter file Photos<KVTDIR>: in the data folder, and with the
// sharing path in front in the shared folder.
std::string PhotoCounterName(const ProgramState& s);
// The shared photo folder StuPics<KVTDIR>\ of the shared folder.
std::string SharedPhotoFolder(const ProgramState& s);
// The number a counter file holds (0 when it holds none, never negative).
long ReadPhotoCounter(const FileSystem& fs, const std::string& path);
void WritePhotoCounter(FileSystem& fs, const std::string& path, long value);

// 1 + the commas of the link file's first line.
long CountLinkFields(const std::string& firstLine);
// The number on the first line of ratio.txt; 0 for a file without lines.
double PhotoRatioFrom(const std::vector<std::string>& ratioLines);

// path with each folder named lastYear (letter case aside) renamed thisYear.
std::string WithYearFolder(const std::string& path, const std::string& lastYear,
                           const std::string& thisYear);

// Runs after kvt.dat lines 12 to 14 are loaded. Returns true when it
// rewrote kvt.dat, so the loader reads on from line 15 of the new file.
bool RunPhotoSteps(ProgramState& s);

// After this station changed its link file from `before`: on a sharing
// station whose shared counter exists, the photos the shared folder lacks
// go there, and the shared link file takes this station's change with
// every other student's lines as the shared copy has them (another station
// may have saved since); this station's file takes the same lines. Then
// both counters take the shared number + 1 (the counters last, so a
// station that sees the new number finds the file). False when the station
// does not share photos. FileError when a step fails.
bool SharePhotoChanges(ProgramState& s, const std::vector<std::string>& before);

// Copies each file of source that target lacks (by name, letter case
// aside); never overwrites. Both paths end in "\". Nothing happens when
// source is missing; a missing target is created.
void SyncPhotos(ProgramState& s, const std::string& source, const std::string& target);

}  // namespace kvt
