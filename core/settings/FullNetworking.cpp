#include "core/settings/FullNetworking.h"

#include "state/ProgramState.h"

namespace kvt {

bool CarriesFullNetworkingMark(const ProgramState& s, std::string_view line1) {
  const std::string& mark = s.install.fullNetworkingMark;
  return !mark.empty() && line1.starts_with(mark);
}

bool UsesFullNetworking(ProgramState& s) {
  return CarriesFullNetworkingMark(s, s.core.School) && s.fs.FileExists("sharing.txt");
}

std::string SchoolNameShown(const ProgramState& s) {
  const std::string& school = s.core.School;
  return CarriesFullNetworkingMark(s, school) ? school.substr(s.install.fullNetworkingMark.size()) : school;
}

}  // namespace kvt
