/*
 * Hands the running program over to a download of its successor. UpdateSoftware picks the road by
 * where the program runs from, and both roads lead to GoUpdateNow after a confirmed question. That
 * function writes the attempt file, publishes, opens the web page and ends the program, in that
 * order, and any step that fails with a FileError or without a browser keeps the program running.
 */
#include "maintenance/update/SoftwareUpdate.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/InstallFolder.h"
#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/ShellCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/windows/WindowNames.h"
#include "maintenance/windows/frmDownLoadPrompt.h"
#include "maintenance/windows/frmUpdateAssistant.h"
#include "maintenance/windows/frmUtilities.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool IsWebAddress(const std::string& address) {
  const std::string lower = AsciiLower(address);
  return lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
}

std::string MainCaption(const ProgramState& s) {
  const ui::Form* main = ExistingWindow(s, kMainWindowName);
  return main ? main->Caption() : "";
}

// Given up only by the station that holds it.
void PublishAndLeaveSeat(ProgramState& s) {
  // The file works as a one-time pass: it skips publishing and the seat, and is deleted so that
  // the next update takes the full way.
  if (s.fs.FileExists("QuickUpdate")) {
    s.fs.Kill("QuickUpdate");
    return;
  }
  RunStep(s, s.ports.sharing.publishNow);
  // Either sign is enough. With no main window the caption is empty, and the sharing state alone
  // decides.
  if (MainCaption(s).find("Publish") != std::string::npos || IsPublisherStation(s.core.sharing)) {
    RunStep(s, s.ports.sharing.giveUpSeat);
  }
}

}  // namespace

std::string UpdatePageAddress(const std::string& makerWebAddress) {
  if (!IsWebAddress(makerWebAddress)) return "";
  // All trailing slashes go, so a setting ending in none, one or two gives the same page address.
  std::string site = makerWebAddress;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/data/UserUpdate.html";
}

std::string CloseDownQuestion() {
  return "The Quorin Level Program must close down before updating your software. Do you wish to do that now?";
}

bool GoUpdateNow(ProgramState& s) {
  try {
    // Written before publishing, so a failure here leaves the shared data and the seat untouched.
    ReplaceFile(s.fs, s.BasePath() + kUpdateAttemptFile, std::string(kVersionDate) + "\r\n");
    PublishAndLeaveSeat(s);
  } catch (const FileError& e) {
    Tell(s, "The update could not be prepared:\r\n\r\n" + FileErrorMessage(s, e), ui::MsgIcon::Exclamation,
         kUpdateTitle);
    return false;
  }
  const std::string page = UpdatePageAddress(s.install.makerWebAddress);
  // An empty page stops the test before OpenDocument is called; both cases end in the same
  // message.
  if (page.empty() || !OpenDocument(s, page)) {
    Tell(s, "KVT was not able to launch your web browser. Please got to " + s.install.makerWebAddress +
                "/updates to update your program.");
    return false;
  }
  EndProgram("software update", 0);
}

bool UpdateFromPrompt(ProgramState& s) { return AskYes(s, CloseDownQuestion(), kUpdateTitle) && GoUpdateNow(s); }

void UpdateSoftware(ProgramState& s) {
  auto* utilities = ExistingWindow<frmUtilities>(s);
  if (utilities) utilities->SetCaption(s.BasePath());
  try {
    if (s.fs.FileExists("SystemInfo.txt")) s.fs.Kill("SystemInfo.txt");
  } catch (const FileError&) {
    // Written anew by the next start.
  }
  if (RunsFromInstallFolder(s)) {
    if (utilities) utilities->Hide();
    if (auto* prompt = WindowToOpen<frmDownLoadPrompt>(s)) prompt->ShowModal();
    return;
  }
  if (s.host) s.host->SetClipboardText(s.BasePath());
  auto* assistant = WindowToOpen<frmUpdateAssistant>(s);
  if (!assistant) return;
  assistant->ShowModal();
  // Closing the assistant without continuing ends the update here, before the question is asked.
  if (!assistant->Continued()) return;
  if (!AskYes(s, "!" + CloseDownQuestion(), kUpdateTitle)) return;
  GoUpdateNow(s);
}

}  // namespace kvt
