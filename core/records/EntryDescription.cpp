/*
 * Turns a history entry's code into display text. The entry's kind picks the table, the code's
 * position in that table's code list picks the text, and a restart entry is looked up in
 * restart.dat instead. Unknown codes yield a fixed message, and EntryDescription merely wraps the
 * appending form.
 */
#include "core/records/EntryDescription.h"

#include "core/services/Text.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "core/settings/SiteRepairs.h"

namespace kvt {
namespace {

constexpr const char* kUnknownCode = "Unknown code in Student Record";
constexpr const char* kUnknownMinorCode = "Unkown code in Student Record";
constexpr const char* kUnknownEntry = "Unknown entry in student record";
constexpr const char* kRestart = "Behavior History Restart";

// The text at 1-based position p; a table shorter than its codes gives "".
void AppendAt(const std::vector<std::string>& texts, std::size_t p, std::string& out) {
  if (p >= 1 && p <= texts.size()) out += texts[p - 1];
}

// restart.dat: the restart number (3), the 8-character restart entry, the text.
std::string RestartDescription(ProgramState& s, const HistoryEntry& entry) {
  try {
    if (!s.fs.FileExists("restart.dat")) return kRestart;
    for (const std::string& line : ReadLines(s.fs, "restart.dat")) {
      // 3 characters of number plus 8 of entry make 11, the least a line needs for compare and
      // substr to stay in range. A line of exactly 11 gives an empty text.
      if (line.size() >= 11 && line.compare(3, HistoryEntry::kWidth, entry.Text()) == 0) {
        return line.substr(11);
      }
    }
  } catch (const FileError&) {
    // An unreadable file leaves the plain name.
  }
  return kRestart;
}

}  // namespace

std::string EntryDescription(ProgramState& s, const HistoryEntry& entry, char code) {
  std::string text;
  AppendEntryDescription(s, entry, code, text);
  return text;
}

void AppendEntryDescription(ProgramState& s, const HistoryEntry& entry, char code, std::string& out) {
  const SiteTables& t = s.core.site;
  switch (entry.Kind()) {
    case EntryKind::InfractionEntry:
    case EntryKind::ExtraCodeEntry: {
      // PositionIn counts from 1 and gives 0 for a code not found, so the third code has p = 3 and
      // AppendAt reads texts[2].
      std::size_t p = PositionIn(t.InfractionCodes, code);
      // Once only: a site.dat that cannot take "$" must not hold the caller.
      if (p == 0 && code == '$') {
        SetUpBumpOption(s);
        // Looked up afresh because SetUpBumpOption may have added the code; if it is still absent,
        // the unknown text follows.
        p = PositionIn(s.core.site.InfractionCodes, code);
      }
      if (p == 0) out += kUnknownCode;
      else AppendAt(s.core.site.InfractionNames, p, out);
      return;
    }
    case EntryKind::MinorEntry:
    case EntryKind::ExtraMinorCodeEntry: {
      const std::size_t p = PositionIn(t.MinorCodes, code);
      if (p == 0) out += kUnknownMinorCode;
      else AppendAt(t.MinorNames, p, out);
      return;
    }
    case EntryKind::DirectAssignmentEntry: {
      const std::size_t p = PositionIn(t.DirectCodes, code);
      if (p == 0) {
        out += kUnknownCode;
      } else if (p <= t.DirectInfractionLines.size()) {
        const std::string& line = t.DirectInfractionLines[p - 1];
        // The text starts after the line's first two characters; a line with no more than those
        // adds nothing, as does a known code with no line.
        if (line.size() > 2) out.append(line, 2);
      }
      return;
    }
    case EntryKind::ServedEntry: {
      // An unknown consequence code would name row 0 ("free").
      const std::size_t p = PositionIn(kConsequenceCodes, code);
      // Row 0 is taken by "free", so p indexes the table directly, without the - 1 used for the
      // other lists.
      if (p == 0) out += kUnknownCode;
      else out += t.ConsequenceTable[p][0];
      return;
    }
    case EntryKind::RestartEntry:
      out += RestartDescription(s, entry);
      return;
    default:
      out += kUnknownEntry;
      return;
  }
}

}  // namespace kvt
