#pragma once
// The member list's five export icons, drawn by the program (it ships no
// artwork): a slip, a telephone, a globe, a sheet of cells and a clock,
// kept in the program folder as KvtExport0.bmp to KvtExport4.bmp.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

inline constexpr int kExportIcons = 5;

// Icon 0 to 4 in the order of the export frame; empty when it cannot be
// written or read (the icon's name still stands beside it).
ui::Picture ExportIcon(ProgramState& s, int index);

}  // namespace kvt
