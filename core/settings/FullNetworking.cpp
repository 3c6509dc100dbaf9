/*
 * Tests for, removes and hides a marker text at the front of the school name. The mark counts only
 * at the very start, and the same rule serves the line in kvt.dat and its copy in School.
 */
#include "core/settings/FullNetworking.h"

#include <vector>

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool CarriesFullNetworkingMark(const ProgramState& s, std::string_view line1) {
  const std::string& mark = s.install.fullNetworkingMark;
  // Every text starts with an empty string, so an empty mark has to be ruled out first.
  return !mark.empty() && line1.starts_with(mark);
}

bool UsesFullNetworking(ProgramState& s) {
  return CarriesFullNetworkingMark(s, s.core.School) && s.fs.FileExists("sharing.txt");
}

void SwitchFullNetworkingOff(ProgramState& s) {
  std::vector<std::string> lines = s.fs.FileExists("kvt.dat") ? ReadLines(s.fs, "kvt.dat") : std::vector<std::string>{};
  if (!lines.empty() && CarriesFullNetworkingMark(s, lines.front())) {
    // Only the mark's own length goes: with the mark "##", "##Hill" becomes "Hill".
    lines.front().erase(0, s.install.fullNetworkingMark.size());
    ReplaceLines(s.fs, "kvt.dat", lines);
  }
  // Done after the file, so a failed rewrite throws first and School still carries the mark.
  if (CarriesFullNetworkingMark(s, s.core.School)) s.core.School.erase(0, s.install.fullNetworkingMark.size());
}

std::string WithoutFullNetworkingMark(std::string_view line1, std::string_view mark) {
  if (!mark.empty() && line1.starts_with(mark)) line1.remove_prefix(mark.size());
  return std::string(line1);
}

std::string SchoolNameShown(const ProgramState& s) {
  return WithoutFullNetworkingMark(s.core.School, s.install.fullNetworkingMark);
}

}  // namespace kvt
