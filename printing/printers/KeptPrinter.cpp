/*
 * Keeps the chosen printer's name in a one-line file and selects that printer again at start.
 * KeepPrinterChoice writes the line that UseKeptPrinter later reads.
 */
#include "printing/printers/KeptPrinter.h"

#include "core/services/StartUpTrace.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {

int PrinterRowOf(const std::vector<std::string>& names, const std::string& current) {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == current) return static_cast<int>(k);
  return names.empty() ? -1 : 0;
}

void KeepPrinterChoice(ProgramState& s, const std::string& chosen) {
  Printer& p = s.host->printer();
  // No row to choose: no printer is installed, the line stays empty.
  if (!chosen.empty()) p.SelectPrinter(chosen);
  // The name is read back from the printer, so a choice that could not be selected is not what
  // gets stored.
  ReplaceLines(s.fs, kKeptPrinterFile, {chosen.empty() ? std::string() : p.DeviceName()});
}

void UseKeptPrinter(ProgramState& s) {
  if (!s.host || !s.fs.FileExists(kKeptPrinterFile)) return;
  const std::vector<std::string> lines = ReadLines(s.fs, kKeptPrinterFile);
  // An empty line is what KeepPrinterChoice writes when there was no printer.
  if (lines.empty() || lines[0].empty()) return;
  if (s.host->printer().SelectPrinter(lines[0])) Trace(s, "Using KVT selected printer: " + lines[0]);
}

}  // namespace kvt
