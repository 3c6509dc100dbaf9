#include "programs/scenario/ProgramTable.h"

#include <memory>
#include <utility>

#include "startup/KvtProgram.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"

namespace kvt::headless {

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

// Each program's headless entry registers here.
void RegisterScenarioPrograms(ProgramRegistry& programs) { programs.Register("KVT", RunKvtHeadless); }

}  // namespace kvt::headless
