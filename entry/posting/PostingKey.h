#pragma once
// The text per slip that the entry window's "Done" builds and sorts: day
// code, note number, staff key, eight code places, the student, and the
// slip's ordinal. Sorted as text the slips come oldest first.

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct PostingKey {
  std::string dayCode;   // characters 1-2
  int noteIndex = -1;    // index into the note stack, -1 = no note
  std::string staffKey;  // characters 5-6
  std::string codes;     // characters 7-14, "." where no code
  std::string student;   // an ID without brackets, or a name first name first
  int ordinal = 0;       // which full line of the grid the slip is
};

// Nothing for a key too short to hold its fields.
std::optional<PostingKey> ParsePostingKey(std::string_view key);

// The key of one slip (the form "Done" builds): codes padded with "." to
// eight places, the ordinal as " " + (ordinal + 1000).
std::string MakePostingKey(const PostingKey& key);

}  // namespace kvt
