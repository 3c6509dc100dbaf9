// teacher.dat is edited by hand and by other stations: any bytes load or
// are repaired without a crash, and the repair keeps every line that held
// anything, in order, before the end line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/StaffFile.h"
#include "data/StaffTable.h"
#include "fuzz/FuzzFolder.h"
#include "platform/fs/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  kvt::fuzz::QuietUser(t);
  t.Write("teacher.dat", bytes);
  const bool ended = kvt::fuzz::Ends([&] { kvt::LoadStaffTable(t.s()); });
  const kvt::StaffRows& table = t.s().core.StaffTable;
  if (!ended && (table.empty() || table.back().key != kvt::kStaffEndKey)) kvt::fuzz::Fail();
  if (!ended) return 0;

  std::vector<std::string> kept;
  for (const std::string& line : kvt::SplitLines(bytes)) {
    if (line.find_first_not_of(' ') != std::string::npos) kept.push_back(line);
  }
  const std::vector<std::string> repaired = t.Lines("teacher.dat");
  if (repaired.size() < kept.size() || repaired.empty()) kvt::fuzz::Fail();
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (repaired[k] != kept[k]) kvt::fuzz::Fail();
  }
  // The repaired file loads without another repair.
  if (kvt::fuzz::Ends([&] { kvt::LoadStaffTable(t.s()); })) kvt::fuzz::Fail();
  return 0;
}
