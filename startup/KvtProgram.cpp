#include "startup/KvtProgram.h"

#include "core/services/ConnectRecordLayer.h"
#include "platform/headless/ProgramContext.h"
#include "printing/ConnectPrinting.h"
#include "startup/frmMain.h"
#include "state/ProgramState.h"

namespace kvt {

void PrepareKvt(ProgramState& s) {
  s.forms->Register("frmMain", [&s] { return std::make_unique<frmMain>(*s.host, s); });
  ConnectRecordLayer(s);
  ConnectPrinting(s);
}

void StartKvt(ProgramState& s) {
  PrepareKvt(s);
  s.forms->Get("frmMain").Show();
}

}  // namespace kvt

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

}  // namespace kvt::headless
