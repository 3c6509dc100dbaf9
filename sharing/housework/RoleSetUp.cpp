/*
 * Turns the role a station logged on with into a run of rescue, copy-down, button and timer calls.
 * SetUpForRole picks the branch, and Rescued decides whether Download may follow for an editor and
 * for the default role, while the con branch downloads without a rescue. In each of these three
 * branches the buttons are set after the copy and the timers start last.
 */
#include "sharing/housework/RoleSetUp.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "core/services/StartUpTrace.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/housework/StepFailures.h"
#include "sharing/rescue/RecordRescue.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The switch-off holds for the day it was made.
void ForgetDdrsOffOfAnotherDay(ProgramState& s) {
  const std::string file = s.core.sharing.SharedFolder() + "ddrs.off";
  if (s.core.sharing.SharedFolder().empty() || !s.fs.FileExists(file)) return;
  // The first field is compared as text with today's short date, so a day written in another
  // format counts as another day and the file goes.
  const std::string day = FieldReader(ReadBoundedLines(s.fs, file, kSmallMarkerLimit)).NextText();
  if (day == s.dates.ShortDate(s.clock->Today())) return;
  s.fs.Kill(file);
  Trace(s, "ddrs.off was set up another day we are deleting it today.");
}

bool Rescued(ProgramState& s) { return DDRS(s).end != DdrsEnd::Failed; }

void Download(ProgramState& s) {
  Trace(s, "calling frmCopyDataFiles");
  // The published set replaces the shown student (a copy never runs under an open record).
  ForgetShownStudent(s);
  CopyDataFiles(s, WithBackslash(s.core.sharing.SharedPath), s.fs.CurDir());
  Trace(s, "Log closed and restarted after copying files");
  Trace(s, "Returning from frmCopyDataFiles");
}

// Sets each button from value 0 up to ThirtyDayReports, so one not listed is switched off and an
// empty list switches them all off. The enum must run without gaps, and a button added after
// ThirtyDayReports would be missed.
void ButtonsOn(ProgramState& s, std::initializer_list<RoleButton> on) {
  for (int b = 0; b <= static_cast<int>(RoleButton::ThirtyDayReports); ++b) {
    const auto button = static_cast<RoleButton>(b);
    bool enabled = false;
    for (RoleButton o : on) enabled = enabled || o == button;
    SetRoleButton(s, button, enabled);
  }
}

void StartTimers(ProgramState& s) {
  Trace(s, "Calling Sub StartNetworking");
  StartNetworking(s);
  Trace(s, "Returning from StartNetworking");
}

void SetUpEditor(ProgramState& s) {
  Trace(s, "Because we are an editor we are calling sub DDRS");
  const bool rescued = Rescued(s);
  Trace(s, "Log restarted");
  Trace(s, "Returning from sub DDRS");
  // A missing folder costs only the copy-down; the editor still gets buttons and timers below.
  if (!s.fs.FolderExists(WithBackslash(s.core.sharing.SharedPath))) {
    Trace(s, "Cancel the copy Data files call.");
    Tell(s, "Unable to retrieve data from shared folder. The data you view may not be up to date.");
  } else if (rescued) {
    Download(s);
  }
  ButtonsOn(s, {RoleButton::Infractions, RoleButton::MinorInfractions, RoleButton::SlipMaker,
                RoleButton::ContactHomeRequests, RoleButton::AddStudent, RoleButton::DataAnalysis});
  // This has to follow ButtonsOn, which would switch these two off again.
  if (s.fs.FileExists("PelkX.txt")) {
    SetRoleButton(s, RoleButton::ClearSlips, true);
    SetRoleButton(s, RoleButton::DetentionSlips, true);
    Trace(s, "PelkX.txt exits we turned buttons on for the editor");
  }
  StartTimers(s);
}

}  // namespace

void SetUpForRole(ProgramState& s) {
  s.core.School = " ";
  Trace(s, "Log restarted after Full CLOSE laladedah");
  Told(s, [&] { ForgetDdrsOffOfAnotherDay(s); });
  // Editor becomes edi. A shorter or empty status is no error: it matches no word below and takes
  // the default branch.
  const std::string word = AsciiLower(s.core.sharing.NetUserStatus).substr(0, 3);
  if (word == "pub" || word == "net") {
    // The log-on settled the Publisher's seat and data; a station that is
    // down takes nothing from the shared folder.
  } else if (word == "edi") {
    SetUpEditor(s);
  } else if (word == "con") {
    Download(s);
    ButtonsOn(s, {RoleButton::AddStudent});
    StartTimers(s);
  } else {
    if (Rescued(s)) Download(s);
    ButtonsOn(s, {});
    StartTimers(s);
  }
  s.core.School.clear();
  Trace(s, "Log restarted");
}

}  // namespace kvt
