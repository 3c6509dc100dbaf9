/*
 * Keeps an editable copy of the direct-assignment items and translates between stored lines, which
 * start with a one-character code, and shown items, which start with a two-digit number.
 * LoadDirectList builds the copy, the add, remove and text functions change it, and
 * DirectSectionLines turns it back into stored lines. The string of used codes and the items must
 * change together, because a free code is looked for in that string alone.
 */
#include "siteeditor/directs/DirectItems.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/fs/FileSystem.h"

namespace kvt {
namespace {

// The list box's own order, so the copy's indexes and the list's agree.
int InsertByNumber(std::vector<std::string>& items, std::string item) {
  const auto at = std::upper_bound(items.begin(), items.end(), item, NameLess);
  return static_cast<int>(items.insert(at, std::move(item)) - items.begin());
}

bool InRange(const DirectListCopy& list, int index) {
  return index >= 0 && index < static_cast<int>(list.items.size());
}

}  // namespace

std::string DirectNumber(char code) {
  // strchr also matches the terminating zero, so a zero code is ruled out first.
  const char* at = code ? std::strchr(kDirectAlphabet, code) : nullptr;
  if (!at) return "";
  const auto place = static_cast<int>(at - kDirectAlphabet) + 1;
  // Adding 100 and dropping the first digit keeps the leading zero: c is place 3, which gives 103
  // and then "03".
  return std::to_string(100 + place).substr(1);
}

std::optional<char> DirectCodeOf(const std::string& item) {
  if (item.size() < 2 || !std::isdigit(static_cast<unsigned char>(item[0])) ||
      !std::isdigit(static_cast<unsigned char>(item[1])))
    return std::nullopt;
  const int place = (item[0] - '0') * 10 + (item[1] - '0');
  // "27" gives A, the 27th character; "00" and anything from "63" up have no code.
  if (place < 1 || place > static_cast<int>(std::strlen(kDirectAlphabet))) return std::nullopt;
  return kDirectAlphabet[place - 1];
}

DirectListCopy LoadDirectList(const SiteTables& t) {
  DirectListCopy list;
  for (std::size_t k = 0; k < t.DirectCodes.size() && k < t.DirectInfractionLines.size(); ++k) {
    const std::string number = DirectNumber(t.DirectCodes[k]);
    if (number.empty()) continue;
    list.codes += t.DirectCodes[k];
    // The number replaces the code character: "c Text" becomes "03 Text".
    InsertByNumber(list.items, number + t.DirectInfractionLines[k].substr(1));
  }
  return list;
}

std::vector<std::string> DirectSectionLines(const DirectListCopy& list) {
  std::vector<std::string> lines;
  for (const std::string& item : list.items) {
    const std::optional<char> code = DirectCodeOf(item);
    if (code) lines.push_back(std::string(1, *code) + item.substr(2));
  }
  return lines;
}

std::optional<char> ProposedDirectCode(const std::string& codes) {
  for (const char* c = kDirectAlphabet; *c; ++c)
    if (codes.find(*c) == std::string::npos) return *c;
  return std::nullopt;
}

int AddDirectItem(DirectListCopy& list, char code, const std::string& text) {
  list.codes += code;
  return InsertByNumber(list.items, DirectNumber(code) + " " + text);
}

bool RemoveDirectItem(DirectListCopy& list, int index) {
  if (!InRange(list, index)) return false;
  const auto at = list.items.begin() + index;
  const std::optional<char> code = DirectCodeOf(*at);
  // An item without a readable number compares unequal to Z and can be removed.
  if (code == kKeptDirectCode) return false;
  if (code) {
    const std::size_t place = list.codes.find(*code);
    if (place != std::string::npos) list.codes.erase(place, 1);
  }
  list.items.erase(at);
  return true;
}

void SetDirectText(DirectListCopy& list, int index, const std::string& text) {
  if (!InRange(list, index)) return;
  std::string& item = list.items[static_cast<std::size_t>(index)];
  // Cuts or pads to the number and a blank, so "03 Old" becomes "03 " before the new text is
  // added; the item keeps its index.
  item.resize(3, ' ');
  item += text;
}

}  // namespace kvt
