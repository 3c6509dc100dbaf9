/*
 * Holds the editing rules for both code lists, which differ in the tables they are read from and
 * in the lower-case codes skipped for infractions. LoadCodeList joins the parallel code, demerit,
 * name and flag strings into fixed-column items, the setters overwrite single columns or the text,
 * and CodeSectionLines gives the lines to store. Items are addressed by index, and the setters
 * edit in place without sorting again. Adding and removing must also update the code string, which
 * ProposedCode searches for a free code.
 */
#include "siteeditor/infractions/InfractionItems.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/fs/FileSystem.h"

namespace kvt {
namespace {

struct TableView {
  const std::string& codes;
  const std::string& demerits;
  const std::vector<std::string>& names;
  const std::string& fading;
  const std::string& callHome;
};

// The view holds references into t and copies nothing, so it must not outlive t.
TableView ViewOf(const SiteTables& t, CodeListKind kind) {
  if (kind == CodeListKind::Infractions)
    return {t.InfractionCodes, t.InfractionDemerits, t.InfractionNames, t.FadingCodes, t.CallHomeCodes};
  return {t.MinorCodes, t.MinorDemerits, t.MinorNames, t.FadingMinorCodes, t.CallHomeMinorCodes};
}

char FlagOf(const TableView& v, char code) {
  // Tested first, so a code found in both strings shows ^ and not +; an item has room for one
  // flag.
  if (v.callHome.find(code) != std::string::npos) return '^';
  if (v.fading.find(code) != std::string::npos) return '+';
  return ' ';
}

// A digit at column 50 was an old layout's count: shown blank, trailing blanks dropped.
std::string ShownText(std::string text) {
  if (text.size() >= 50 && std::isdigit(static_cast<unsigned char>(text[49]))) {
    text[49] = ' ';
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, which clears the
    // whole string.
    text.erase(text.find_last_not_of(' ') + 1);
  }
  return text;
}

std::string Item(char code, char demerits, char flag, const std::string& text) {
  // Code A, digit 2, flag + and "Late" give "A 2+Late"; even without text the item has four
  // characters.
  return std::string{code, ' ', demerits, flag} + text;
}

// The same order as the page's sorted list box, so indexes agree.
int InsertSorted(std::vector<std::string>& items, std::string item) {
  const auto at = std::upper_bound(items.begin(), items.end(), item, NameLess);
  // The insert may reallocate: begin() is read only after it.
  const auto placed = items.insert(at, std::move(item));
  return static_cast<int>(placed - items.begin());
}

void SetColumn(CodeListCopy& list, int index, std::size_t column, char value) {
  if (index < 0 || index >= static_cast<int>(list.items.size())) return;
  std::string& item = list.items[static_cast<std::size_t>(index)];
  if (item.size() <= column) item.resize(column + 1, ' ');
  item[column] = value;
}

}  // namespace

CodeListCopy LoadCodeList(const SiteTables& t, CodeListKind kind) {
  const TableView v = ViewOf(t, kind);
  CodeListCopy list;
  for (std::size_t k = 0; k < v.codes.size(); ++k) {
    const char code = v.codes[k];
    if (code == '0') continue;
    if (kind == CodeListKind::Infractions && std::islower(static_cast<unsigned char>(code))) continue;
    // Codes, digits and names are matched by position; a missing digit counts as 0 and a missing
    // name as empty text.
    const char demerits = k < v.demerits.size() ? v.demerits[k] : '0';
    const std::string text = k < v.names.size() ? ShownText(v.names[k]) : std::string();
    list.codes += code;
    InsertSorted(list.items, Item(code, demerits, FlagOf(v, code), text));
  }
  return list;
}

std::vector<std::string> CodeSectionLines(const CodeListCopy& list) {
  std::vector<std::string> lines;
  // Drops the blank at position 1: "A 2+Late" becomes "A2+Late".
  for (const std::string& item : list.items) lines.push_back(item.substr(0, 1) + item.substr(2));
  return lines;
}

bool CodeAccepted(char code) {
  // strchr finds the terminating zero too, hence the first test. Case is not changed here: a
  // lower-case letter is not in the alphabet and is refused.
  return code != '\0' && std::strchr(kInfractionAlphabet, code) != nullptr;
}

std::optional<char> ProposedCode(const std::string& codes) {
  for (const char* c = kInfractionAlphabet; *c; ++c)
    if (codes.find(*c) == std::string::npos) return *c;
  return std::nullopt;
}

int ItemOfCode(const CodeListCopy& list, char code) {
  for (std::size_t k = 0; k < list.items.size(); ++k)
    if (list.items[k].front() == code) return static_cast<int>(k);
  return -1;
}

// Takes the code as given, without a check for duplicates; the flag is blank until SetItemFlag
// changes it.
int AddCodeItem(CodeListCopy& list, char code, char demerits, const std::string& text) {
  list.codes += code;
  return InsertSorted(list.items, Item(code, demerits, ' ', text));
}

void RemoveCodeItem(CodeListCopy& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.items.size())) return;
  const auto at = list.items.begin() + index;
  // The code has to be read from the item before the item is erased.
  const std::size_t place = list.codes.find(at->front());
  if (place != std::string::npos) list.codes.erase(place, 1);
  list.items.erase(at);
}

ItemFields FieldsOfItem(const CodeListCopy& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.items.size())) return {};
  std::string item = list.items[static_cast<std::size_t>(index)];
  // With four characters ensured, item[3] exists and substr(4) is valid even for an item without
  // text.
  item.resize(std::max<std::size_t>(item.size(), 4), ' ');
  return {item.substr(0, 1), item.substr(2, 1), item.substr(4), item[3]};
}

void SetItemDemerits(CodeListCopy& list, int index, char digit) {
  // Anything but a digit is ignored and the old one stays.
  if (std::isdigit(static_cast<unsigned char>(digit))) SetColumn(list, index, 2, digit);
}

void SetItemFlag(CodeListCopy& list, int index, char flag) {
  if (flag == ' ' || flag == '+' || flag == '^') SetColumn(list, index, 3, flag);
}

void SetItemText(CodeListCopy& list, int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(list.items.size())) return;
  std::string& item = list.items[static_cast<std::size_t>(index)];
  // Keeps the four fixed columns and drops the old text: "A 2+Late" is cut to "A 2+" before the
  // new text follows.
  item.resize(4, ' ');
  item += text;
}

}  // namespace kvt
