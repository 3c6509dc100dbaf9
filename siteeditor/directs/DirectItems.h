#pragma once
// The direct-assignment items as the Admin. Assign. page holds them: a
// two-digit number (the code's place in the item alphabet), a blank and
// the text, in number order, on the page's own copy until it is saved.

#include <optional>
#include <string>
#include <vector>

#include "data/SiteTables.h"

namespace kvt {

inline constexpr const char* kDirectAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Other stations read section 5 by position: item Z stays.
inline constexpr char kKeptDirectCode = 'Z';

struct DirectListCopy {
  std::string codes;
  std::vector<std::string> items;  // sorted by number
};

std::string DirectNumber(char code);                  // "01" for a ... "62" for 9; "" outside
std::optional<char> DirectCodeOf(const std::string& item);  // from the item's number

DirectListCopy LoadDirectList(const SiteTables& t);
std::vector<std::string> DirectSectionLines(const DirectListCopy& list);

std::optional<char> ProposedDirectCode(const std::string& codes);
int AddDirectItem(DirectListCopy& list, char code, const std::string& text);  // its index
// False for the kept item (nothing removed).
bool RemoveDirectItem(DirectListCopy& list, int index);
void SetDirectText(DirectListCopy& list, int index, const std::string& text);

}  // namespace kvt
