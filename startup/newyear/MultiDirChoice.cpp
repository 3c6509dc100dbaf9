/*
 * Opens the folder-choice window and returns the folder picked there; without a window to ask in,
 * the program ends.
 */
#include "startup/newyear/MultiDirChoice.h"

#include "core/services/PortCalls.h"
#include "core/windows/frmMultiDir.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

std::string ChooseDataFolder(ProgramState& s) {
  if (auto* window = WindowMadeOnUse<frmMultiDir>(s)) return ChooseFolderIn(*window);
  EndProgram("Cancel", 0);
}

}  // namespace kvt
