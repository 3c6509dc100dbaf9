/*
 * Judges whether the lines of kvt.dat stand where the loader expects them, and words the finding
 * for the user and the logs. FindKvtDamage reads through the same KvtLineReader as the loader, so
 * it sees the values the loader would get, and uses the yes-or-no lines as landmarks. Its
 * KvtDamage goes to ReportKvtDamage, which has KvtDamageText build one text for the trace, the
 * master log and the message. None of this changes the file.
 */
#include "core/settings/KvtFileDamage.h"

#include <algorithm>
#include <array>

#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/KvtFile.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::array<std::size_t, 5> kYesNoLines{16, 18, 22, 23, 24};

// The cast keeps bytes above 127, such as accented letters, from turning negative and passing as
// codes below 32.
bool IsControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return (code < 32 && c != '\t') || code == 127;
}

bool IsYesNo(std::string text) {
  text = text.substr(0, text.find(':'));
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text == "yes" || text == "no";
}

// values[n - 1] is setting line n as the loader reads it.
bool YesNoLinesStandAt(const std::vector<std::string>& values, int shift) {
  return std::all_of(kYesNoLines.begin(), kYesNoLines.end(), [&](std::size_t line) {
    return IsYesNo(values[static_cast<std::size_t>(static_cast<int>(line) + shift) - 1]);
  });
}

}  // namespace

// The first finding wins, so a short file that also holds control characters is reported as
// Garbage.
KvtDamage FindKvtDamage(const std::vector<std::string>& lines) {
  KvtDamage damage;
  KvtLineReader reader(lines);
  const std::size_t settingLines = SettingLinePositions(lines).size();
  if (settingLines == 0) {
    damage.kind = KvtDamageKind::Empty;
    return damage;
  }
  std::vector<std::string> values;
  // At least 27 values are read, so the looks one line past a landmark stay in range for a short
  // file; the reads past its end repeat the last line.
  for (std::size_t n = 1; n <= std::max(settingLines, kKvtSettingLines) + 1; ++n) values.push_back(reader.Next());
  for (std::size_t n = 1; n <= settingLines; ++n) {
    if (std::any_of(values[n - 1].begin(), values[n - 1].end(), IsControl)) {
      damage.kind = KvtDamageKind::Garbage;
      damage.line = n;
      return damage;
    }
  }
  if (settingLines < kYesNoLines.front()) {
    damage.kind = KvtDamageKind::Short;
    damage.line = settingLines;
    return damage;
  }
  if (YesNoLinesStandAt(values, 0)) return damage;
  for (int shift : {-1, 1}) {
    if (YesNoLinesStandAt(values, shift)) {
      damage.kind = KvtDamageKind::Shifted;
      damage.shift = shift;
      return damage;
    }
  }
  // A file ending early or without its postal line keeps some of them in place.
  const bool anyInPlace = std::any_of(kYesNoLines.begin(), kYesNoLines.end(), [&](std::size_t line) {
    // These are setting lines n - 1, n and n + 1. One match at any landmark is enough to leave the
    // kind at None.
    return IsYesNo(values[line - 2]) || IsYesNo(values[line - 1]) || IsYesNo(values[line]);
  });
  if (!anyInPlace) damage.kind = KvtDamageKind::Unreadable;
  return damage;
}

std::string KvtDamageText(const KvtDamage& damage, const std::string& folder) {
  const std::string file = "kvt.dat in " + folder;
  const std::string restore =
      " Please put back kvt.dat from a back-up set (Roll Back Data in the Utilities) or from another copy.";
  switch (damage.kind) {
    case KvtDamageKind::None: return "";
    case KvtDamageKind::Empty:
      return file + " holds no settings. KVT runs on its default settings and left the file as it is." + restore;
    case KvtDamageKind::Garbage:
      return file + " is damaged: setting line " + std::to_string(damage.line) +
             " holds characters no settings file holds. KVT runs on its default settings and left the file as it is." +
             restore;
    case KvtDamageKind::Short:
      return file + " is cut short: it holds " + std::to_string(damage.line) + " of its " +
             std::to_string(kKvtSettingLines) +
             " setting lines. KVT runs on its default settings and left the file as it is." + restore;
    case KvtDamageKind::Unreadable:
      return file + " is damaged: none of its yes-or-no settings (lines 16, 18, 22, 23 and 24) is in its place. KVT "
                    "runs on its default settings and left the file as it is." +
             restore;
    case KvtDamageKind::Shifted:
      return file + " is damaged: " +
             (damage.shift < 0 ? std::string("a line is missing") : std::string("it holds one line too many")) +
             " among its first 16 lines, so the settings from there on stand one line off. They were loaded as they stand and "
             "the file was left as it is; nothing was repaired." +
             restore;
  }
  return "";
}

// There is no test for None, whose text is empty, so call this only when damage.Any() holds. The
// folder named is the current one at the time of the call.
void ReportKvtDamage(ProgramState& s, const KvtDamage& damage) {
  const std::string text = KvtDamageText(damage, s.fs.CurDir());
  Trace(s, text);
  WriteMasterLog(s, text);
  Tell(s, text, ui::MsgIcon::Exclamation, "Dr. KVT");
}

}  // namespace kvt
