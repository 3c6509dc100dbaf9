/*
 * Builds the text items the groups window lists, and makes two passes over the student records for
 * the ethnic codes. The grade items keep the order of GradeCodes, one item a code, so a chosen
 * item leads back to its code by position. The ethnic functions go through ChangeEveryStudent,
 * where the callback's result decides whether a record is written.
 */
#include "groups/GroupLists.h"

#include <algorithm>

#include "core/lookup/GradeText.h"
#include "core/services/Text.h"
#include "data/StudentRecord.h"
#include "groups/EveryStudent.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> StaffCodeItems(const StaffRows& rows) {
  std::vector<std::string> items;
  for (const StaffRow& row : rows) {
    // Either mark ends the list: the end row's key, or a code that reads "zzzz" without its
    // trailing blanks.
    if (row.key == kStaffEndKey || RTrim(row.code) == "zzzz") break;
    items.push_back(row.code);
  }
  return items;
}

std::vector<std::string> GradeTextItems(const ProgramState& s) {
  std::vector<std::string> items;
  for (char code : s.core.kvt.GradeCodes) items.push_back(GradeTextOf(s, std::string(1, code)));
  return items;
}

std::vector<std::string> GradeItems(const ProgramState& s) {
  const std::string& codes = s.core.kvt.GradeCodes;
  const bool padOneDigit = HoldsChar(codes, 'A') && !s.core.sharing.ModSetActive;
  std::vector<std::string> items = GradeTextItems(s);
  // items[k] belongs to codes[k], so the code decides the blank, not the text: with codes "9A" the
  // item of "9" is led by a blank and that of "A" is not.
  for (std::size_t k = 0; k < items.size(); ++k)
    if (padOneDigit && codes[k] >= '1' && codes[k] <= '9') items[k] = " " + items[k];
  return items;
}

// Builds the window's items again and compares whole texts, so item must come with its leading
// blank if it was listed with one. Of two codes with the same text the first is returned.
char GradeCodeOfItem(const ProgramState& s, const std::string& item) {
  const std::string& codes = s.core.kvt.GradeCodes;
  const std::vector<std::string> items = GradeItems(s);
  for (std::size_t k = 0; k < items.size(); ++k)
    if (items[k] == item) return codes[k];
  return '\0';
}

std::vector<std::string> StageItems(const SiteTables& site) {
  std::vector<std::string> items;
  // The stage number is the row's index, so the table must reach row 7; row 0 is not listed.
  for (int stage = 1; stage <= 7; ++stage) items.push_back(std::to_string(stage) + "-" + site.ConsequenceTable[static_cast<std::size_t>(stage)][0]);
  return items;
}

std::vector<std::string> AssignedItems(const SiteTables& site) {
  std::vector<std::string> items;
  for (int stage = 1; stage <= 7; ++stage) {
    const std::string& title = site.ConsequenceTable[static_cast<std::size_t>(stage)][0];
    // Stages keep their own numbers: with stage 2 untitled the items run 1, 3, 4. The digit stands
    // at index 1, behind the blank.
    if (!title.empty()) items.push_back(" " + std::to_string(stage) + " " + title);
  }
  return items;
}

std::vector<std::string> LevelItems(const SiteTables& site) {
  std::vector<std::string> items;
  for (int level = 0; level <= 4; ++level) items.push_back(std::to_string(level) + "-" + site.LevelTitles[static_cast<std::size_t>(level)]);
  return items;
}

std::vector<std::string> ThresholdItems() { return {"QX3 Threshold", "QX4 Threshold", "Returning to QX1"}; }

std::vector<std::string> DefinedGroupItems(const ProgramState& s) {
  std::vector<std::string> items;
  for (const std::string& file : s.fs.List("*.cdg")) items.push_back(file.substr(0, file.find('.')));
  return items;
}

std::vector<std::string> SortedDistinct(std::vector<std::string> items) {
  // std::unique drops equal neighbours only, so the sort has to bring the repeats together first.
  std::stable_sort(items.begin(), items.end(), NameLess);
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

std::vector<std::string> EthnicCodeItems(ProgramState& s) {
  std::vector<std::string> codes;
  ChangeEveryStudent(s, [&codes](StudentRecord& r) {
    const std::string code = r.EthnicCode();
    const std::string upper = AsciiUpper(code);
    // Collected before the test for a change, so that codes already in upper case are listed too.
    codes.push_back(upper);
    if (upper == code) return false;
    r.SetEthnicCode(upper);
    return true;
  });
  return SortedDistinct(std::move(codes));
}

std::size_t ConsolidateEthnicCodes(ProgramState& s, const std::string& into, const std::string& answer) {
  const std::string merged = AsciiUpper(answer.substr(0, 2));
  return ChangeEveryStudent(s, [&](StudentRecord& r) {
    // When merged equals into there is nothing to change; the test keeps those records from being
    // written and counted.
    if (r.EthnicCode() != merged || merged == into) return false;
    r.SetEthnicCode(into);
    return true;
  });
}

}  // namespace kvt
