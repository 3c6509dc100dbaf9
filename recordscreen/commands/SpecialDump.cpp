/*
 * Builds the dump from the current record and the install settings, replaces the file with it and
 * returns the text the file then holds.
 */
#include "recordscreen/commands/SpecialDump.h"

#include "core/lookup/NameForms.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> SpecialDumpLines(const ProgramState& s) {
  const CoreState& c = s.core;
  const StudentRecord& r = c.CurrentRecord;
  std::vector<std::string> lines = {
      r.StudentID(),
      SwappedNameOrder(r.Name()) + " " + c.dj + " " + c.dt,
      c.School + " " + std::to_string(c.CurrentRecordNo),
      "",
      "Internal codes, maindata.dat:",
      "",
  };
  // Slots count from 1 up to and including kHistorySlots. An unused slot still gets its line, so
  // slot n stands n lines below the six heading lines.
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) lines.emplace_back(r.HistorySlot(slot).Text());
  const InstallSettings& i = s.install;
  lines.insert(lines.end(), {"", "", i.supportContact, "   voice mail:" + i.supportPhone,
                             "   Email:  " + i.supportAddress, "   FAX: " + i.supportFax});
  return lines;
}

std::string WriteSpecialDump(ProgramState& s) {
  ReplaceLines(s.fs, kSpecialDumpFile, SpecialDumpLines(s));
  return ReadAll(s.fs, kSpecialDumpFile);
}

}  // namespace kvt
