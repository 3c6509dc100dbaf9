#pragma once
// The developer tools that sweep every student (records 1 to j): SynchAll
// puts each history in date order, PhotoNamed makes IDlink.txt from the
// names, View Extensions puts test letters into every FlagRegister. Those
// that change students run only where MayChangeEveryStudent holds.

#include <cstdint>
#include <functional>
#include <string>

#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kPhotoLinkFile = "IDlink.txt";

// "<ID>,<first>_<rest>.jpg": the ID without blanks around it, the name
// without trailing blanks and its first blank made "_".
std::string PhotoNamedLine(const StudentRecord& r);

// The flags without their first character, then "M" for the 1st, 3rd ...
// student and "F" for the 2nd, 4th ...
std::string WithTestLetter(const std::string& flags, std::uint32_t nth);

// showName: each student's name as the sort reaches it (the window's caption).
void SynchAll(ProgramState& s, const std::function<void(const std::string&)>& showName);
// Both end the program.
void WritePhotoNames(ProgramState& s);
void MarkTestLetters(ProgramState& s);

}  // namespace kvt
