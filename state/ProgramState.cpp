/*
 * Assembles the main program's state from its folder, settings, clock and shell, with the windows
 * attached later by a separate call.
 */
#include "state/ProgramState.h"

#include "state/CompanionState.h"

namespace kvt {

// The file system and date format are built from install, which must therefore stay declared ahead
// of them.
ProgramState::ProgramState(std::filesystem::path folder, InstallSettings settings,
                           std::unique_ptr<Clock> clk, std::unique_ptr<Shell> sh)
    : programFolder(std::move(folder)),
      install(std::move(settings)),
      fs(install.drives),
      dates(install.dates),
      clock(std::move(clk)),
      shell(std::move(sh)) {}

void ProgramState::AttachUi(ui::Host& screen) {
  host = &screen;
  forms = std::make_unique<ui::Forms>(screen);
}

std::string ProgramState::BasePath() const { return FolderPath(programFolder); }

std::unique_ptr<ProgramState> MakeDesktopState(const std::filesystem::path& programFolder) {
  auto clock = std::make_unique<SystemClock>();
  // Reads today's date while clock is still held here; the next statement moves it into the state.
  InstallSettings settings = LoadDesktopInstallSettings(programFolder, clock->Today());
  return std::make_unique<ProgramState>(programFolder, std::move(settings), std::move(clock),
                                        std::make_unique<SystemShell>());
}

}  // namespace kvt
