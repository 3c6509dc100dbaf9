#pragma once
// Test-only: what a look at another station's file answers on a network
// client that caches names and listings for a second or two. A name set
// here answers every look (FileExists, a listing, the rename's own look
// before it acts) as the cache would, stale: a file another station
// removed or renamed away still looks there, one it has just made does
// not look there yet. What acts on the file itself (open, rename, link,
// removal) meets the disk as it is, as on the share. Unset, every look
// asks the disk.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvt::stale_looks {

void StillSeen(const std::filesystem::path& entry);
void NotYetSeen(const std::filesystem::path& entry);
void Clear();

// Whether any name is set: a listing makes no path to ask otherwise.
bool AnySet();
// The stale answer for entry, nothing when a look asks the disk.
std::optional<bool> Seen(const std::filesystem::path& entry);
// The names of folder that still look there, for its listings.
std::vector<std::string> StillSeenIn(const std::filesystem::path& folder);

}  // namespace kvt::stale_looks
