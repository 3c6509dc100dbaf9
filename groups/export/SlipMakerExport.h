#pragma once
// The member list handed to the slip maker: the IDs appended to its
// import list Export.txt (or a new one), the list's title in
// ExportTitle.txt. Members without an ID are passed over and counted, not
// an end of the list: the list ends at the first empty name cell.

#include <cstddef>
#include <string>
#include <vector>

#include "groups/MemberList.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kSlipMakerList = "Export.txt";
inline constexpr const char* kSlipMakerTitle = "ExportTitle.txt";

enum class SlipMakerEnd { NothingToExport, Exported, Failed };

struct SlipMakerExport {
  SlipMakerEnd end = SlipMakerEnd::NothingToExport;
  std::size_t exported = 0;
  std::size_t withoutId = 0;
};

// The IDs of the rows up to the first empty name (the ID cell as the grid
// shows it), and how many rows before it had no ID.
std::vector<std::string> SlipMakerIds(const std::vector<MemberRow>& rows, std::size_t& withoutId);

// Asks whether to add to an existing Export.txt, writes both files whole
// and tells what was passed over. The caller then lists Export.txt and
// offers the slip maker.
SlipMakerExport ExportToSlipMaker(ProgramState& s, const std::string& caption, const std::vector<MemberRow>& rows);

}  // namespace kvt
