#pragma once
// ListRequest's export: the member list written whole as a CSV file or a
// web list (a teacher's class list each when a list of all rolls or all
// advisors is split), then the web folder's member lists handed to the web
// engine. Nothing is written as HTML here.

#include <string>
#include <vector>

#include "groups/MemberList.h"
#include "groups/export/ListExport.h"

namespace kvt {

struct ProgramState;

// What the member list window hands over.
struct ListToExport {
  std::string caption;
  std::vector<MemberRow> rows;  // the members, in list order
  ChosenColumns chosen{};
  GroupKind kind = GroupKind::Flag;  // the groups window's option
  bool separateLists = false;        // chkAll: one list a roll or advisor
};

enum class ExportEnd { Written, Cancelled, NoMembers, Failed };

// The heading words of this site (PhoneWord, LevelWord, the grade word).
ListHeadingWords HeadingWordsOf(const ProgramState& s);

// Writes the export under file (a name ending "csv" is a CSV file, one
// ending "txt" a web list), told to the user as it ends.
ExportEnd ExportMemberList(ProgramState& s, ListToExport list, const std::string& file);

}  // namespace kvt
