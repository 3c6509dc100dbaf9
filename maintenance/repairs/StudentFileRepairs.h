#pragma once
// The repair panel's tools for the student file (maindata.dat). The two
// that rebuild the file leave fixdata.dat for the next start to take
// over and end the program; the others rewrite maindata.dat whole
// (a RecordImage commit), so a cut leaves every record old or new.

#include <cstdint>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// The student file without its blank and deleted records, then one end
// marker; leftOut counts the records not carried over (old markers too).
// A name beginning with a letter above "z" (an accented capital) is a
// student and stays.
struct BlankNameRemoval {
  std::string records;
  std::uint32_t leftOut = 0;
};
BlankNameRemoval WithoutBlankNames(std::string_view studentFile);

// The bytes with every carriage return, and a line feed right after one,
// dropped: a file whose length is no whole number of records.
std::string WithoutLineEnds(std::string_view bytes);

// The record number an end marker would get: one after the file's last
// whole record, or nothing when the length is no whole number of records.
std::uint32_t NextMarkerRecord(std::uintmax_t fileBytes);

// True for a StudentID whose leading number is 0 (blank, "0", letters).
bool NeedsPseudoID(const std::string& studentID);

// The click handlers; each tells a failed write and leaves the files as
// they were. The first two end the program when they have written.
void RemoveBlankNames(ProgramState& s);
void ResetEndMarker(ProgramState& s);
void CreatePseudoIDs(ProgramState& s);

}  // namespace kvt
