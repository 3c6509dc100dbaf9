/*
 * Swaps the two parts of a name around its first blank.
 */
#include "core/lookup/NameForms.h"

#include "state/ProgramState.h"

namespace kvt {

std::string SwappedNameOrder(std::string_view text) {
  if (!text.empty() && text.front() == '[') return std::string(text);
  std::string name(text);
  const std::size_t gap = name.find("  ");
  // With gap at 0 a cut would leave nothing, so text starting with two blanks stays whole.
  if (gap != std::string::npos && gap > 0) name.resize(gap);
  const std::size_t blank = name.find(' ');
  if (blank == std::string::npos) return name;
  // "Smith Ann Marie", its padding already cut, becomes "Ann Marie Smith".
  return name.substr(blank + 1) + ' ' + name.substr(0, blank);
}

void SwapNameOrder(ProgramState& s, std::string_view text) {
  if (!text.empty() && text.front() == '[') return;
  s.core.registers.StudentName = SwappedNameOrder(text);
}

}  // namespace kvt
