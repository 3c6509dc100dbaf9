#pragma once
// One student looked for by number in the weekday sets, newest set first;
// a find is shown from memory or restored through the record layer's
// append. And the repair panel's recovery from a back-up medium.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/StudentOnFile.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

struct SetFind {
  std::size_t item = 0;        // of the roll-back list
  std::uint32_t recordNo = 0;  // in that set's student file
  StudentRecord record;
};

// The first record of each set whose StudentID, trimmed, is id trimmed;
// sets from the last item (newest) to the first. A set whose student file
// is missing or unreadable holds nothing.
std::vector<SetFind> SearchSets(ProgramState& s, const std::vector<std::string>& items, const std::string& id);

// A result place's caption: the option caption, " [", the record number
// with its leading blank, " ]".
std::string FindCaption(const std::string& optionCaption, std::uint32_t recordNo);
// "A record for <name> has been found ..." at the first find, the plural after.
std::string FindMessage(const std::string& name, bool first);

// The restored record after the last student with change mark "C", as the
// student it now is (record j). FileError when the write fails: the file
// is as it was.
StudentOnFile RestoreFoundRecord(ProgramState& s, const StudentRecord& record);

// The set's record for the record screen to show: without a record number
// it is on no file, so nothing of it is ever written to the student file.
StudentOnFile ViewedFoundRecord(const StudentRecord& record);

// The back-up medium's student file ("a:\maindata.dat", drive a: of the
// drive table).
inline constexpr const char* kMediaStudentFile = "a:\\maindata.dat";
inline constexpr const char* kMediaFolder = "a:\\";

// Lost Record Recovery of the repair panel, questions and messages
// included. True when the recovery ran (the utilities window then goes).
bool RecoverFromMedia(ProgramState& s);

}  // namespace kvt
