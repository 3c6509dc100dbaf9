#include "state/ProgramState.h"

#include <pwd.h>
#include <unistd.h>

namespace kvt {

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

std::string ProgramState::BasePath() const {
  std::string base = programFolder.string();
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

std::unique_ptr<ProgramState> MakeDesktopState(const std::filesystem::path& programFolder) {
  // The account's home folder maps c: by default; no environment is read.
  const passwd* account = getpwuid(getuid());
  const std::filesystem::path home = account && account->pw_dir ? account->pw_dir : "/";
  auto clock = std::make_unique<SystemClock>();
  InstallSettings settings = LoadInstallSettings(programFolder / kInstallSettingsFile, home, clock->Today());
  return std::make_unique<ProgramState>(programFolder, std::move(settings), std::move(clock),
                                        std::make_unique<SystemShell>());
}

}  // namespace kvt
