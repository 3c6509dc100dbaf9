#include "core/standing/ConsequenceText.h"

#include "core/standing/Standing.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {

std::string ConsequenceName(const ProgramState& s, const std::string& q) {
  const auto& table = s.core.site.ConsequenceTable;
  const double row = Val(q);
  if (!(row >= 0) || row >= static_cast<double>(table.size())) return "";
  return table[static_cast<std::size_t>(row)][0];
}

std::string ConsequenceOwedText(const ProgramState& s, const std::string& word) {
  const auto& table = s.core.site.ConsequenceTable;
  const std::uint8_t v = s.core.CurrentRecord.ConsequenceByte();
  const std::size_t column = word == "prntslp" ? 1 : 0;
  // Built from characters: GCC 12 at -O2 warns falsely on assigning
  // literals here.
  std::string text;
  if (v < 2) {
    text.assign("0 ", 2);
    text += table[column][1];
    return text;
  }
  const auto stage = static_cast<std::size_t>(HighestConsequence(v));
  if ((v & 1) == 0 && column == 1) {
    // A served stage prints on a slip as the first stage.
    text.assign(2, ' ');
    text += table[1][1];
    return text;
  }
  text.assign(1, ' ');
  text += static_cast<char>('0' + stage);
  if ((v & 1) != 0) text += "owes ";
  text += table[stage][column];
  if ((v & 1) == 0) text += " (served)";
  return text;
}

}  // namespace kvt
