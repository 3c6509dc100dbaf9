/*
 * Gathers a folder's entries through the program's file system and lays such entries out as text
 * lines. FolderEntries reads names, sizes and times; DirListingLines only formats what it is given
 * and touches no disk. Both put folders before files, and DirListingLines keeps the given order
 * within each group.
 */
#include "core/services/DirListing.h"

#include <cstdio>

#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string ListingStamp(const FileTime& t) {
  // Hours 0 and 12 both show as 12: 00:05 gives 12:05 AM, 12:05 gives 12:05 PM, 13:05 gives 01:05
  // PM.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d  %02d:%02d %s", t.month, t.day, t.year, hour12, t.minute,
                t.hour < 12 ? "AM" : "PM");
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string GroupedNumber(std::uintmax_t value) {
  std::string digits = std::to_string(value);
  // Goes from right to left so that a comma put in never shifts a position still to come: 1234567
  // gets one at 4, then one at 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::vector<std::string> DirListingLines(const std::string& folder, const std::vector<DirListingEntry>& entries) {
  std::vector<std::string> lines = {" Volume in drive " + std::string(1, folder.empty() ? 'C' : folder[0]) +
                                        " has no label.",
                                    "", " Directory of " + folder, ""};
  std::uintmax_t files = 0, folders = 0, bytes = 0;
  for (bool wantFolders : {true, false}) {
    for (const DirListingEntry& e : entries) {
      if (e.folder != wantFolders) continue;
      const std::string size = e.folder ? std::string("    <DIR>          ") : RightAligned(GroupedNumber(e.bytes), 17) + " ";
      lines.push_back(ListingStamp(e.time) + size + e.name);
      if (e.folder) {
        ++folders;
      } else {
        ++files;
        bytes += e.bytes;
      }
    }
  }
  lines.push_back(RightAligned(std::to_string(files), 16) + " File(s) " + RightAligned(GroupedNumber(bytes), 14) +
                  " bytes");
  lines.push_back(RightAligned(std::to_string(folders), 16) + " Dir(s)");
  return lines;
}

std::vector<DirListingEntry> FolderEntries(ProgramState& s, const std::string& folder) {
  std::vector<DirListingEntry> entries;
  for (ListKind kind : {ListKind::Folders, ListKind::Files}) {
    // The pattern is joined on as it stands: "c:\kvt" without its "\" would search "c:\kvt*",
    // beside the folder instead of in it.
    for (const std::string& name : s.fs.List(folder + "*", kind)) {
      DirListingEntry e;
      e.name = name;
      e.folder = kind == ListKind::Folders;
      try {
        // When the size fails, the time is not tried either.
        if (!e.folder) e.bytes = s.fs.FileLen(folder + name);
        e.time = s.fs.FileDateTime(folder + name);
      } catch (const FileError&) {
        // Gone or unreadable since the listing: shown without its details.
      }
      entries.push_back(e);
    }
  }
  return entries;
}

}  // namespace kvt
