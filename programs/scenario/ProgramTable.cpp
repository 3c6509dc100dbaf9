/*
 * Builds each program's state on a scenario runner's context instead of the desktop and registers
 * one entry per program. The programs with windows share one order: settings are read, the state
 * is built and handed to the context, the UI is attached, the forms are given over, and then the
 * program's own preparation runs. The launcher needs only a shell and the folder.
 */
#include "programs/scenario/ProgramTable.h"

#include <memory>
#include <utility>

#include "keyward/KeywardProgram.h"
#include "launcher/Launcher.h"
#include "platform/shell/EndProgram.h"
#include "startup/KvtProgram.h"
#include "state/CompanionState.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "updater/UpdaterProgram.h"

namespace kvt::headless {

// The reference points into the state the context keeps, so a caller must not use it after the
// context is gone.
ProgramState& PrepareKvtHeadless(ProgramContext& ctx) {
  InstallSettings settings = LoadInstallSettings(ctx.programFolder / kInstallSettingsFile, ctx.dataFolder);
  ProgramState& s = ctx.Keep(std::make_unique<ProgramState>(ctx.programFolder, std::move(settings), ctx.MakeClock(),
                                                            ctx.MakeShell()));
  s.AttachUi(ctx.host);
  ctx.UseForms(*s.forms);
  PrepareKvt(s);
  return s;
}

void RunKvtHeadless(ProgramContext& ctx) { PrepareKvtHeadless(ctx); }

KeywardSession& PrepareKeywardHeadless(ProgramContext& ctx) {
  InstallSettings settings = LoadInstallSettings(ctx.programFolder / kInstallSettingsFile, ctx.dataFolder);
  CompanionState& s = ctx.Keep(std::make_unique<CompanionState>(ctx.programFolder, std::move(settings), ctx.MakeClock()));
  s.AttachUi(ctx.host);
  ctx.UseForms(*s.forms);
  // The session is made from the state kept above and goes to the context as well; as a local it
  // would be gone once the reference is returned.
  return ctx.Keep(PrepareKeyward(s));
}

void RunKeywardHeadless(ProgramContext& ctx) { PrepareKeywardHeadless(ctx); }

void RunLauncherHeadless(ProgramContext& ctx) {
  const auto shell = ctx.MakeShell();
  const int code = RunLauncher(*shell, ctx.programFolder);
  // RunLauncher only returns its code, so the end of the program is raised here with that code.
  EndProgram("KVTkb", code);
}

CompanionState& PrepareUpdaterHeadless(ProgramContext& ctx) {
  InstallSettings settings = LoadInstallSettings(ctx.programFolder / kInstallSettingsFile, ctx.dataFolder);
  CompanionState& s = ctx.Keep(std::make_unique<CompanionState>(ctx.programFolder, std::move(settings), ctx.MakeClock()));
  s.AttachUi(ctx.host);
  ctx.UseForms(*s.forms);
  StartUpdater(s);
  return s;
}

void RunUpdaterHeadless(ProgramContext& ctx) { PrepareUpdaterHeadless(ctx); }

// Each program's headless entry registers here.
void RegisterScenarioPrograms(ProgramRegistry& programs) {
  programs.Register("KVT", RunKvtHeadless);
  programs.Register("KVTKeyward", RunKeywardHeadless);
  programs.Register("KVTkb", RunLauncherHeadless);
  programs.Register("KvtUpdate", RunUpdaterHeadless);
}

}  // namespace kvt::headless
