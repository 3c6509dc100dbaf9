#pragma once
// The Options #4 page printed as it stands.

#include <string>
#include <utility>
#include <vector>

namespace kvt {

struct ProgramState;
class Printer;

struct Options4Printed {
  std::string school, postalCode;
  bool fullNetworking = false;
  bool versionShown = false, versionOn = false;
  bool tardyShown = false, tardyOn = false;
  std::string tardyCaption;
  bool photos = false;
  std::string xrefPath, photoPath;
  std::vector<std::pair<std::string, bool>> grades;  // the shown grade boxes: caption, checked
};

void PrintOptions4(ProgramState& s, Printer& p, const Options4Printed& page);

}  // namespace kvt
