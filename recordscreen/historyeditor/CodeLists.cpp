/*
 * Makes the lines of the editor's code lists from the site tables, each with the code, its demerit
 * digit and its description.
 */
#include "recordscreen/historyeditor/CodeLists.h"

#include "core/records/EntryDescription.h"
#include "data/HistoryEntry.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string CodeListItem(ProgramState& s, char kind, std::string_view digits, std::size_t at, char code) {
  // A digit table shorter than the code table gives a blank.
  const char digit = at < digits.size() ? digits[at] : ' ';
  // An entry with blank fields, made only to ask for the description.
  const HistoryEntry probe = HistoryEntry::Make(kind, "  ", code, "  ", "  ");
  return std::string(1, code) + " " + std::string(1, digit) + " " + EntryDescription(s, probe, code);
}

}  // namespace

std::vector<std::string> InfractionCodeItems(ProgramState& s) {
  const SiteTables& site = s.core.site;
  std::vector<std::string> items;
  // Position 0 is skipped, unlike in the minor codes below.
  for (std::size_t i = 1; i < site.InfractionCodes.size(); ++i) {
    const char c = site.InfractionCodes[i];
    // The first small letter ends the list: "-ABcD" gives A and B, not D.
    if (c >= 'a' && c <= 'z') break;
    items.push_back(CodeListItem(s, EntryKind::InfractionEntry, site.InfractionDemerits, i, c));
  }
  return items;
}

std::vector<std::string> MinorCodeItems(ProgramState& s) {
  const SiteTables& site = s.core.site;
  std::vector<std::string> items;
  for (std::size_t i = 0; i < site.MinorCodes.size(); ++i) {
    items.push_back(CodeListItem(s, EntryKind::MinorEntry, site.MinorDemerits, i, site.MinorCodes[i]));
  }
  return items;
}

}  // namespace kvt
