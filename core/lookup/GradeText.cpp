/*
 * Turns a one-character grade code into words, from the pod names while ModSetActive is set and
 * from the fixed grade names otherwise. The code is checked against kGradeTextCodes first, so both
 * helpers see listed codes only.
 */
#include "core/lookup/GradeText.h"

#include <string_view>

#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::string_view kPodCodes = "123456789ABCDE";

std::string PodText(const ProgramState& s, char code) {
  const std::size_t at = kPodCodes.find(code);
  // Place in the list counted from 1: '1' gives 1, 'A' 10, 'E' 14. 'K' and '#' are not in
  // kPodCodes and share entry 0.
  const std::size_t pod = at == std::string_view::npos ? 0 : at + 1;
  const std::string& name = s.core.PodNames[pod];
  return name.empty() ? "?" : name;
}

std::string GradeWords(const ProgramState& s, char code) {
  switch (code) {
    // "13th" needs both canada and USA unset; 'D' gives the same words everywhere.
    case 'K': return s.install.canada || s.core.USA ? "Kindergarten" : "13th";
    case '1': return "1st";
    case '2': return "2nd";
    case '3': return "3rd";
    case 'A': return "10th";
    case 'B': return "11th";
    case 'C': return "12th";
    case 'D': return "13th";
    case 'E': return "14th";
    default: return std::string(1, code) + "th";  // 4 to 9, and "#"
  }
}

}  // namespace

std::string GradeTextOf(const ProgramState& s, const std::string& code) {
  const bool known = code.size() == 1 && std::string_view(kGradeTextCodes).find(code[0]) != std::string_view::npos;
  if (s.core.sharing.ModSetActive) return known ? PodText(s, code[0]) : "pod unknown";
  return known ? GradeWords(s, code[0]) : "grade unknown";
}

void GradeText(ProgramState& s) { s.core.registers.q = GradeTextOf(s, s.core.registers.q); }

}  // namespace kvt
