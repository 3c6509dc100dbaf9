#pragma once
// One line of the confirmation-slip queue (Confirmations\<ID>.txt), as the
// direct assignment and the member list's detention export queue a slip:
// the entry, its consequence code, state "1", print count "0", then the
// title, date, item and staff texts joined by "|".

#include <string>
#include <string_view>

namespace kvt {

// A text as one field of a line: "|", TAB, CR and LF become blanks.
std::string LineField(std::string_view text);

// entry (8) + its consequence code + "1|0|" + title | date | item | staff.
std::string ConfirmationLine(const std::string& entry, const std::string& title, const std::string& dateText,
                             const std::string& itemText, const std::string& staffName);

}  // namespace kvt
