#include "state/CompanionState.h"

namespace kvt {

std::string FolderPath(const std::filesystem::path& folder) {
  std::string base = folder.string();
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

CompanionState::CompanionState(std::filesystem::path folder, InstallSettings settings, std::unique_ptr<Clock> clk)
    : programFolder(std::move(folder)), install(std::move(settings)), fs(install.drives), dates(install.dates),
      clock(std::move(clk)) {}

void CompanionState::AttachUi(ui::Host& screen) {
  host = &screen;
  forms = std::make_unique<ui::Forms>(screen);
}

std::unique_ptr<CompanionState> MakeCompanionState(const std::filesystem::path& programFolder) {
  auto clock = std::make_unique<SystemClock>();
  InstallSettings settings = LoadDesktopInstallSettings(programFolder, clock->Today());
  return std::make_unique<CompanionState>(programFolder, std::move(settings), std::move(clock));
}

}  // namespace kvt
