#pragma once
// The restart markers: restart.dat keeps one line a marker (three-digit
// number, the 8-character history entry "Ro1" + number + day code, the
// text), and the marker goes into the histories of whole grades or of the
// student on the record screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kRestartFile = "restart.dat";
// A multi-track school sets its markers from the first eight grade boxes.
inline constexpr std::size_t kMultiTrackBoxes = 8;

// The grades of the ticked boxes, box i the i-th code in use.
std::string MarkerGrades(const std::string& codes, std::vector<bool> ticked, bool multiTrackSchool);

// The non-empty lines of restart.dat; none without the file.
std::vector<std::string> ReadMarkerLines(ProgramState& s);

// The number after the highest one in lines ("001" for none); nullopt once
// "999" is taken, as three digits hold no more.
std::optional<std::string> NextMarkerNumber(const std::vector<std::string>& lines);

std::string MarkerLine(const std::string& number, const std::string& dayCode, const std::string& text);
// The history entry of a line: its characters 4 to 11.
std::string MarkerEntry(const std::string& line);
// number + " " + date text + " " + staff code of the key + " " + text.
std::string MarkerDisplayLine(ProgramState& s, const std::string& line);

// The marker into every student of the grades whose history does not
// hold it yet. The number of students given it. FileError on a failed
// write.
std::uint32_t PutMarkerInGrades(ProgramState& s, const std::string& entry, const std::string& grades,
                                const std::function<void(std::uint32_t)>& progress = {});
// The marker at the head of the student's history, written at once (no
// date sort); false when the history cannot grow or the student is on no
// file (a record viewed from a backup).
bool PutMarkerOnStudent(ProgramState& s, const StudentOnFile& student, const std::string& entry);

// Every marker out of the histories of the grades' students, their
// RestartSince back to "--" as no marker is left to count from; with every
// grade of the school, restart.dat goes too.
void RemoveMarkersInGrades(ProgramState& s, const std::string& grades,
                           const std::function<void(std::uint32_t)>& progress = {});

}  // namespace kvt
