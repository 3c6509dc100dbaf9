#pragma once
// The printer the user chose, kept in KVTprinter.txt of the data folder
// (one line, the device name exactly as the printers list gives it) and
// made current again at the next start.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kKeptPrinterFile = "KVTprinter.txt";

// The row to select: the one whose name is exactly current (letter case
// counts), else the first; -1 with no printers.
int PrinterRowOf(const std::vector<std::string>& names, const std::string& current);

// "OK": the named printer becomes current when installed, and the file is
// rewritten whole (crash-safe) with the current printer's name; "" when no
// printer is installed.
void KeepPrinterChoice(ProgramState& s, const std::string& chosen);

// At start: the installed printer named exactly as the file's first line
// becomes current and the trace says so; otherwise the default stays.
// Nothing without the file.
void UseKeptPrinter(ProgramState& s);

}  // namespace kvt
