/*
 * Builds one slip line for the confirmation queue, passing the four free texts through LineField
 * so that none can break the "|" layout.
 */
#include "core/records/ConfirmationLine.h"

#include "data/HistoryEntry.h"

namespace kvt {

std::string LineField(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '|' || c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string ConfirmationLine(const std::string& entry, const std::string& title, const std::string& dateText,
                             const std::string& itemText, const std::string& staffName) {
  const std::string e(HistoryEntry(entry).Text());
  // e[4], the entry's fifth character, is repeated right after it as the consequence code.
  return e + e[4] + "1|0|" + LineField(title) + "|" + LineField(dateText) + "|" + LineField(itemText) + "|" +
         LineField(staffName);
}

}  // namespace kvt
