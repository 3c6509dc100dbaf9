/*
 * Sets up the state of a companion program from its folder and clock, attaches its windows, and
 * reports unconfirmed saves after user actions.
 */
#include "state/CompanionState.h"

#include <vector>

#include "platform/fs/UnconfirmedSaves.h"
#include "platform/ui/Ui.h"

namespace kvt {

std::string FolderPath(const std::filesystem::path& folder) {
  std::string base = folder.string();
  // An empty folder becomes "/", and "/opt/kvt" becomes "/opt/kvt/".
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

// Members initialize in declared order: install must stay declared before fs and dates, which read
// it.
CompanionState::CompanionState(std::filesystem::path folder, InstallSettings settings, std::unique_ptr<Clock> clk)
    : programFolder(std::move(folder)), install(std::move(settings)), fs(install.drives), dates(install.dates),
      clock(std::move(clk)) {}

void CompanionState::AttachUi(ui::Host& screen) {
  host = &screen;
  forms = std::make_unique<ui::Forms>(screen);
}

void TellUnconfirmedSaves(CompanionState& s, const char* title) {
  // Taken before the box: an action the box lets run tells only its own.
  const std::vector<UnconfirmedSave> saves = s.fs.TakeUnconfirmedSaves();
  if (saves.empty() || !s.host) return;
  ui::MsgBox(*s.host, UnconfirmedSavesText(s.fs, saves), ui::MsgButtons::OK, ui::MsgIcon::Exclamation, title);
}

void TellUnconfirmedSavesAfterEachAction(CompanionState& s, const char* title) {
  // Needs AttachUi first. The callback keeps a reference and a bare pointer, so s and title must
  // outlive it.
  s.host->SetAfterUserAction([&s, title] { TellUnconfirmedSaves(s, title); });
}

std::unique_ptr<CompanionState> MakeCompanionState(const std::filesystem::path& programFolder) {
  auto clock = std::make_unique<SystemClock>();
  InstallSettings settings = LoadDesktopInstallSettings(programFolder, clock->Today());
  return std::make_unique<CompanionState>(programFolder, std::move(settings), std::move(clock));
}

}  // namespace kvt
