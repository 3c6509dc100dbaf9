#pragma once
// The daily back-up: at the first start of each day the data files are
// copied into that weekday's set (WeekdaySets.h) in the data folder, and
// the pod marker asks the start-up to rewrite the web pages.
//
// A set is written under work names and each copy renamed over its old one
// only once every copy is whole; the marker naming today comes last. A
// back-up that fails part-way keeps the previous set (each file whole, old
// or new, and the old marker, so the next start tries again), writes a
// master-log line and tells the user.

#include <string>

#include "core/records/WeekdaySets.h"

namespace kvt {

struct ProgramState;

// "1-Monday.BC": the marker of a set made on the day of that code.
std::string SetMarkerName(const std::string& set, const std::string& dayCode);

// Student IDs lose their blanks ("12 34 " -> "1234"); an all-blank ID
// stays blank. True when the record changed.
bool SqueezeStudentIdBlanks(std::string& recordBytes);

// Today's set, once a day (s.core.dj names the day); closes the data files.
// Not made while one of the five data files is missing (the opening
// reports that).
void DailyBackUp(ProgramState& s);

// The back-up reminder's Yes: the back-up wizard before the settings are
// loaded.
void BackUpToFloppy(ProgramState& s);

}  // namespace kvt
