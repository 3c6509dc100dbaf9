/*
 * Replaces several settings files as one step by way of work files and a journal. An earlier
 * unfinished set is completed first, because the new set uses the same journal name and may reuse
 * its work names.
 */
#include "core/settings/SettingsTogether.h"

#include "core/records/SetInPlace.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

void ReplaceSettingsTogether(ProgramState& s, const std::vector<std::pair<std::string, std::string>>& files) {
  FinishSettingsTogether(s);
  SetMoves moves;
  for (const auto& [file, bytes] : files) {
    const std::string work = file + ".together";
    ReplaceFile(s.fs, work, bytes);
    moves.emplace_back(work, file);
  }
  MoveSetIntoPlace(s.fs, "", moves, kSettingsJournal);
}

void FinishSettingsTogether(ProgramState& s) { FinishSetMoves(s.fs, "", kSettingsJournal); }

}  // namespace kvt
