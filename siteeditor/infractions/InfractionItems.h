#pragma once
// The infraction and minor-infraction lists as the editor's page holds
// them: one fixed-column item a code (code, blank, demerit digit, flag,
// text), kept in code order, edited on the page's own copy so that the
// program-wide tables change only through the save and its re-read.

#include <optional>
#include <string>
#include <vector>

#include "data/SiteTables.h"

namespace kvt {

enum class CodeListKind { Infractions, Minors };

// The codes offered for a new item, in order. A code the reader would
// take for a comment or the built-in "0" is never offered nor accepted.
inline constexpr const char* kInfractionAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789[]\\,./@$%^&*(){}<>?~";

struct CodeListCopy {
  std::string codes;               // the page's code string, item order
  std::vector<std::string> items;  // sorted by text
};

// The list as the tables hold it (built-in "0" and, on the infraction
// list, the mod set's lower-case minors left out).
CodeListCopy LoadCodeList(const SiteTables& t, CodeListKind kind);

// The section's own lines, in list order: code, demerit digit, flag, text.
std::vector<std::string> CodeSectionLines(const CodeListCopy& list);

// Typed code upper-cased; false for a code the section cannot keep.
bool CodeAccepted(char code);

// The first code of the alphabet not in use; nothing when the list is full.
std::optional<char> ProposedCode(const std::string& codes);

// Position of the first item of that code, or -1.
int ItemOfCode(const CodeListCopy& list, char code);

// The new item in its sorted place; its index.
int AddCodeItem(CodeListCopy& list, char code, char demerits, const std::string& text);
void RemoveCodeItem(CodeListCopy& list, int index);

// What the edit fields show of an item: code, demerit digit, text, flag.
// The fields always show the highlighted item, the one typing changes;
// none highlighted (-1) shows empty fields.
struct ItemFields {
  std::string code, demerits, text;
  char flag = ' ';
};
ItemFields FieldsOfItem(const CodeListCopy& list, int index);

// The item's demerit digit, flag (' ', '+', '^') and text.
void SetItemDemerits(CodeListCopy& list, int index, char digit);
void SetItemFlag(CodeListCopy& list, int index, char flag);
void SetItemText(CodeListCopy& list, int index, const std::string& text);

}  // namespace kvt
