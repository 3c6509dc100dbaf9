// site.prv and the repairs of site.dat: whatever the file holds, each
// repair makes the progress it promises, so no start repeats it forever.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/SettingsLine.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/TextFile.h"

namespace {

// Holds the modSet argument at false, so that the tables of any two reads below differ only
// through their lines.
kvt::SiteRead Read(const std::vector<std::string>& lines, kvt::SiteTables& t) {
  return kvt::ReadSiteLines(lines, false, t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kvt::SplitLines(bytes);
  kvt::SiteTables t;
  const kvt::SiteRead before = Read(lines, t);

  // The repair and the reader must agree on which of two duplicate lines counts: the repaired
  // lines read without duplicates, yet give the same codes in the same order as the unrepaired
  // ones.
  const kvt::DuplicateRepair repair = kvt::WithoutDuplicateInfractions(lines);
  kvt::SiteTables repaired;
  if (Read(repair.lines, repaired).duplicates != 0) __builtin_trap();
  if (repaired.InfractionCodes != t.InfractionCodes) __builtin_trap();

  // Checked only when no duplicates are left. One added section must change the outcome, or the
  // next read would ask for it again.
  if (before.outcome == kvt::SiteOutcome::NeedsDirectsSection && before.duplicates == 0) {
    kvt::SiteTables upgraded;
    if (Read(kvt::WithDirectsSection(lines), upgraded).outcome == kvt::SiteOutcome::NeedsDirectsSection)
      __builtin_trap();
  }
  if (before.outcome == kvt::SiteOutcome::Loaded && t.InfractionCodes.find('$') == std::string::npos) {
    kvt::SiteTables bumped;
    Read(kvt::WithStepUpCode(lines), bumped);
    // The "$" code is demanded only when the lines hold at least kSiteHeaderLines settings; a
    // shorter file may stay without it.
    const bool headerComplete = kvt::SettingLinePositions(lines).size() >= kvt::kSiteHeaderLines;
    if (headerComplete && bumped.InfractionCodes.find('$') == std::string::npos) __builtin_trap();
  }

  const std::vector<std::string> dump = kvt::SiteDumpLines(lines);
  if (dump.size() != lines.size()) __builtin_trap();
  // An empty code or one that is already "***" could not show whether the dump masks it.
  if (before.outcome == kvt::SiteOutcome::Loaded && !t.VerificationCode.empty() && t.VerificationCode != "***") {
    kvt::SiteTables shown;
    Read(dump, shown);
    if (shown.VerificationCode != "***") __builtin_trap();
  }
  return 0;
}
