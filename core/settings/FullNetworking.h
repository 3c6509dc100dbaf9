#pragma once
// Full Networking is the site's choice kept in kvt.dat line 1: the
// installation's FullNetworkingMark directly in front of the school name.
// School holds line 1 as it stands, mark and all (so a rewrite of the line
// keeps it); every display of the name drops the mark.

#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// Whether line 1 (School) begins with the mark. An empty mark marks nothing.
bool CarriesFullNetworkingMark(const ProgramState& s, std::string_view line1);

// The station works in Full Networking: School carries the mark and the
// data folder holds sharing.txt.
bool UsesFullNetworking(ProgramState& s);

// The site's choice switched off: kvt.dat's line 1 rewritten whole without
// the mark (and School with it), so the next start is a Simple Networking
// one. Nothing to rewrite when the file is missing or its line carries no
// mark. FileError when kvt.dat cannot be read or rewritten.
void SwitchFullNetworkingOff(ProgramState& s);

// Line 1 without the mark in front, for any program that knows the mark.
std::string WithoutFullNetworkingMark(std::string_view line1, std::string_view mark);

// The school's name as screens and printouts show it: School without the mark.
std::string SchoolNameShown(const ProgramState& s);

}  // namespace kvt
