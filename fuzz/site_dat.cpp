// site.dat: any bytes load without a crash, and the code tables stay
// aligned (each code has its demerit digit and its name).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/SiteFile.h"
#include "platform/fs/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kvt::SplitLines(bytes);
  for (bool modSet : {false, true}) {
    kvt::SiteTables t;
    const kvt::SiteRead read = kvt::ReadSiteLines(lines, modSet, t);
    if (t.InfractionCodes.empty() || t.InfractionCodes.front() != '0') __builtin_trap();
    if (t.InfractionCodes.size() != t.InfractionDemerits.size()) __builtin_trap();
    if (t.InfractionCodes.size() != t.InfractionNames.size()) __builtin_trap();
    if (t.MinorCodes.size() != t.MinorDemerits.size() || t.MinorCodes.size() != t.MinorNames.size()) __builtin_trap();
    if (t.DirectCodes.size() != t.DirectInfractionLines.size()) __builtin_trap();
    if (read.outcome == kvt::SiteOutcome::MissingDone && (read.unendedSection < 1 || read.unendedSection > 5))
      __builtin_trap();
    // Reading the same file again into the tables gives the same tables.
    kvt::SiteTables again = t;
    kvt::ReadSiteLines(lines, modSet, again);
    if (again.InfractionCodes != t.InfractionCodes || again.ConsequenceTable != t.ConsequenceTable) __builtin_trap();
  }
  return 0;
}
