#pragma once
// The number a station gives each request it posts, so the Publisher can
// tell a request it applied already however often the shared folder
// offers it (a claim and a take-back meeting on one name, a hand-over
// whose answer was lost, a claimed file that could not be deleted).
//
// In the request file the tag is a line of its own just before its
// request: "SEQ,<counter>,<number>". A Publisher of an earlier version
// reads it as a request cut short and passes over it (with a log line),
// so the request lines themselves stay as every reader knows them.
//
// requests.seq in the station's data folder: "<counter>\t<last number>".
// The counter names this station's numbering (made once, from the host
// and the moment); a number is never below the clock's reading in
// milliseconds, so a data folder put back from a back-up still numbers
// above everything it posted before.

#include <cstdint>
#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kRequestTagKind = "SEQ";
inline constexpr const char* kRequestCounterFile = "requests.seq";

struct RequestTag {
  std::string counter;
  std::uint64_t number = 0;
  auto operator<=>(const RequestTag&) const = default;
};

std::string RequestTagText(const RequestTag& tag);
// Nothing for any other line.
std::optional<RequestTag> ParseRequestTag(const std::string& line);

// The next tag of this station, on disk (synced) before it is handed out:
// a number taken is never given again, also after a kill or a power cut.
// FileError when requests.seq cannot be written.
RequestTag TakeRequestTag(ProgramState& s);

}  // namespace kvt
