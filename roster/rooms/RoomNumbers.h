#pragma once
// RoomNumbers.txt: student data prepared with home rooms in place of roll
// teachers. Each line is a 2-character placeholder (as it stands in the
// records' RollKey) and the room as the user knows it. The answers turn
// placeholders into staff keys; the lines not answered stay for the next
// start.

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

class FileSystem;
struct ProgramState;

inline constexpr const char* kRoomNumbersFile = "RoomNumbers.txt";

// The non-empty lines of the file.
std::vector<std::string> RoomLines(const FileSystem& fs);
// The room a line names (from its third character).
std::string RoomOfLine(const std::string& line);

struct RoomAnswer {
  std::string placeholder, key;
};

// The first answer of a placeholder counts; an AdvisorKey is never touched.
// Every record whose RollKey an answer names takes its key, and the file
// keeps only the lines left, written as one with the records (a crash
// leaves every record and the file old, or all new). The number of
// records changed; FileError when the write fails.
std::uint32_t ResolveRoomNumbers(ProgramState& s, const std::vector<RoomAnswer>& answers,
                                 const std::vector<std::string>& linesLeft);

}  // namespace kvt
