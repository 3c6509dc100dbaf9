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
std::string At(const std::vector<std::string>& texts, std::size_t p) {
  return p >= 1 && p <= texts.size() ? texts[p - 1] : std::string();
}

// restart.dat: the restart number (3), the 8-character restart entry, the text.
std::string RestartDescription(ProgramState& s, const HistoryEntry& entry) {
  try {
    if (!s.fs.FileExists("restart.dat")) return kRestart;
    for (const std::string& line : ReadLines(s.fs, "restart.dat")) {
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
  const SiteTables& t = s.core.site;
  switch (entry.Kind()) {
    case EntryKind::InfractionEntry:
    case EntryKind::ExtraCodeEntry: {
      std::size_t p = PositionIn(t.InfractionCodes, code);
      // Once only: a site.dat that cannot take "$" must not hold the caller.
      if (p == 0 && code == '$') {
        SetUpBumpOption(s);
        p = PositionIn(s.core.site.InfractionCodes, code);
      }
      return p == 0 ? kUnknownCode : At(s.core.site.InfractionNames, p);
    }
    case EntryKind::MinorEntry:
    case EntryKind::ExtraMinorCodeEntry: {
      const std::size_t p = PositionIn(t.MinorCodes, code);
      return p == 0 ? kUnknownMinorCode : At(t.MinorNames, p);
    }
    case EntryKind::DirectAssignmentEntry: {
      const std::size_t p = PositionIn(t.DirectCodes, code);
      if (p == 0) return kUnknownCode;
      const std::string line = At(t.DirectInfractionLines, p);
      return line.size() > 2 ? line.substr(2) : std::string();
    }
    case EntryKind::ServedEntry: {
      // An unknown consequence code would name row 0 ("free").
      const std::size_t p = PositionIn(kConsequenceCodes, code);
      return p == 0 ? kUnknownCode : t.ConsequenceTable[p][0];
    }
    case EntryKind::RestartEntry:
      return RestartDescription(s, entry);
    default:
      return kUnknownEntry;
  }
}

}  // namespace kvt
