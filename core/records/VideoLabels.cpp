/*
 * Maps codes, flags and demerit counts to display text and a colour, keeping no state between
 * calls. Settings change only the wording of the grade, and the site's consequence titles are used
 * only when no flag decides the status.
 */
#include "core/records/VideoLabels.h"

#include <string_view>

#include "core/lookup/GradeText.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "core/standing/Standing.h"
#include "state/ProgramState.h"

namespace kvt {

Color NameColour(char changeMark) {
  switch (changeMark) {
    case 'X':
    case 'E': return ui::Rgb(255, 0, 0);
    case 'R':
    case 'C': return ui::Rgb(0, 0, 255);
    default: return ui::Rgb(0, 0, 0);
  }
}

std::optional<std::string> GradeLabel(ProgramState& s, char gradeCode) {
  if (gradeCode == '#') return std::nullopt;
  // Tested before the lookup, so GradeTextOf is asked only about listed codes; a blank gets this
  // fixed text too.
  if (!HoldsChar("K123456789ABCDE", gradeCode)) return "Grade Unknown";
  const std::string text = GradeTextOf(s, std::string(1, gradeCode));
  if (s.core.sharing.ModSetActive) return text;
  return text + (s.core.CANADA || s.core.USA ? " grade" : " year");
}

bool IsWithdrawnOrOffTrack(const StudentRecord& r) {
  const std::string flags = r.FlagRegister();
  return HoldsChar(flags, 'W') || HoldsChar(flags, 'O');
}

std::string StatusLabel(const ProgramState& s, const StudentRecord& r) {
  const std::string flags = r.FlagRegister();
  // Tested before W, so a record with both flags shows "Off Track"; either flag hides the
  // consequence stage.
  if (HoldsChar(flags, 'O')) return "Off Track";
  if (HoldsChar(flags, 'W')) return "Withdrawn";
  const int stage = HighestConsequence(r);
  if (stage == 0) return "free";
  return s.core.site.ConsequenceTable[static_cast<std::size_t>(stage)][0];
}

std::string DemeritsLabel(long demerits) {
  if (demerits < 99) return std::to_string(demerits) + " demerits";
  return "More than 99 demerits";
}

std::string PointsLabel(long demerits) {
  const long points = 20 - demerits;
  // 20 demerits still show " 0 Points"; 21 make -1 and get this text.
  if (points < 0) return "Less than zero points";
  return " " + std::to_string(points) + " Points";
}

std::string EthnicLabel(const std::string& code) {
  if (code == "??") return "";
  return AsciiUpper(code);
}

}  // namespace kvt
