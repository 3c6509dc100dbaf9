/*
 * Leads the user through the questions of the bulk tools and starts the matching pass from
 * SchoolPasses.h once they are answered. Swapping, flipping and re-dating share RunPass, which
 * shows the progress, reports a FileError and publishes after success. Clearing the records has
 * its own sequence, because the data files are closed by then and the program has to end instead
 * of publishing.
 */
#include "maintenance/endofterm/SchoolToolsTalk.h"

#include <optional>

#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/WaitWindow.h"
#include "maintenance/DataFileNames.h"
#include "maintenance/VerificationCode.h"
#include "maintenance/endofterm/SchoolPasses.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The pass under the wait window, timers paused; false when it failed
// (told). The Publisher hands the change on afterwards.
bool RunPass(ProgramState& s, const std::string& line, const std::string& title,
             const std::function<void(const PassProgress&)>& pass) {
  {
    const TimersPaused paused(s);
    try {
      // The wait window is declared inside the try, so it is gone before the catch block shows its
      // message; the timer pause is declared outside and lasts until that message is answered.
      WaitWindow wait(s, line, s.core.StudentCount);
      pass([&wait](std::uint32_t n) { wait.Progress(n); });
    } catch (const FileError& e) {
      Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, title);
      return false;
    }
  }
  // Reached only after a pass that did not throw, so a failed change is not handed on to the other
  // stations.
  if (IsPublisherStation(s.core.sharing)) RunStep(s, s.ports.sharing.publishNow);
  return true;
}

struct GroupTexts {
  RecordField field;
  const char* first;
  const char* second;
  const char* title;
};

GroupTexts TextsOf(StaffGroup group) {
  if (group == StaffGroup::Advisor)
    return {StudentField::AdvisorKey, "Enter first advisor staff code", "Enter second advisor staff code",
            "Swap two advisor groups"};
  return {StudentField::RollKey, "Enter first roll room staff code", "Enter second roll room staff code",
          "Swap two roll room groups"};
}

struct StaffMember {
  std::string key, code;
};

std::optional<StaffMember> AskStaffMember(ProgramState& s, const std::string& prompt, const std::string& title) {
  // Cancel and an empty answer are treated alike: both end the question without a member.
  std::string text = AskText(s, prompt, title).value_or("");
  if (text.empty()) return std::nullopt;
  StaffLookup(s, text, kStaffCodeToKey);
  // StaffLookup has replaced the typed code in text with a key. Looking that key up again in the
  // staff table confirms that it belongs to someone, and gives the code as the table holds it for
  // the later question. Without a match the caller simply stops.
  const std::optional<std::string> code = StaffCodeOfKey(s.core.StaffTable, text);
  if (!code) return std::nullopt;
  return StaffMember{text, *code};
}

}  // namespace

void ZeroOutStudentRecords(ProgramState& s) {
  const std::string warning =
      std::string("The routine that you have just selected will clear the discipline records of every student in "
                  "your school.") +
      kMessageBreak + kMessageBreak +
      "It is recommended that you use Semester/Quarter Restart unless you are planning to completely reinitialize" +
      " your Quorin Level Data Base." + kMessageBreak + kMessageBreak + "Are you sure this is what you want to do?";
  if (Ask(s, warning, ui::MsgButtons::OKCancel, ui::MsgIcon::None, "WARNING!!!") != ui::MsgResult::OK) return;
  if (Ask(s,
          "If you need to stop and back up your current data, click CANCEL now and back up onto a floppy disk. "
          "Otherwise click OK.",
          ui::MsgButtons::OKCancel, ui::MsgIcon::None, "WARNING!!!") != ui::MsgResult::OK)
    return;
  const CodeCheck code =
      AskVerificationCode(s, "Enter verification code to clear student records", "Last chance to change your mind.");
  if (code != CodeCheck::Right) {
    if (code != CodeCheck::TriesUsedUp)
      ShowNotice(s, "Incorrect code or user cancelled. Student records remain unchanged.");
    return;
  }
  // ZeroOutRecords closes the files after the student rewrite is committed and before it resets
  // the extension file. After an error, a student file that is still open therefore means the
  // rewrite itself failed and the program may go on; a closed one means the records are cleared
  // and the program must still end.
  bool cleared = true;
  {
    const TimersPaused paused(s);
    try {
      WaitWindow wait(s, "Clearing out student records.", s.core.StudentCount);
      ZeroOutRecords(s, [&wait](std::uint32_t n) { wait.Progress(n); });
    } catch (const FileError& e) {
      Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "WARNING!!!");
      // Closed: cleared but for the old extension file, which no history names now.
      cleared = !s.core.studentFile.IsOpen();
    }
  }
  if (!cleared) return;
  // A box, not the self-closing notice: a wrong-code notice may still be up.
  Tell(s, "Student records cleared. Relaunch program.");
  EndProgram("student records cleared", 0);
}

void SwapTwoGroups(ProgramState& s, StaffGroup group) {
  const GroupTexts t = TextsOf(group);
  const std::optional<StaffMember> one = AskStaffMember(s, t.first, t.title);
  if (!one) return;
  const std::optional<StaffMember> two = AskStaffMember(s, t.second, t.title);
  if (!two) return;
  // The codes are for the user to read, while the pass below works with the keys. Naming the same
  // member twice is not stopped here; SwapStaffKeys then finds equal keys and returns 0 without
  // rewriting.
  const std::string swap = "Swap " + one->code + "'s group with " + two->code + "'s group?";
  if (Ask(s, swap, ui::MsgButtons::OKCancel, ui::MsgIcon::None, t.title) != ui::MsgResult::OK) return;
  const std::string line = ZoneLine().Zone("Swapping " + one->code + "'s group with " + two->code + "'s group?")
                               .ZoneNumber(1)
                               .Zone(t.title)
                               .Text();
  // The result is not needed, as RunPass has already told the user of a failure.
  RunPass(s, line, t.title, [&](const PassProgress& progress) {
    SwapStaffKeys(s, t.field, one->key, two->key, progress);
  });
}

bool FlipRollAndAdvisor(ProgramState& s) {
  if (Ask(s, "Flip all Roll Room and Advisor Codes.", ui::MsgButtons::OKCancel, ui::MsgIcon::None, "Are you sure?") !=
      ui::MsgResult::OK)
    return false;
  return RunPass(s, "Flipping Roll Room and Advisor Codes.", "Are you sure?",
                 [&](const PassProgress& progress) { FlipStaffKeys(s, progress); });
}

void ChangeDataSince(ProgramState& s) {
  const std::string title = "Change Data Collect Since Date";
  std::string offered;
  try {
    // The default answer is read from the student file, so a read error can come before any
    // question is asked; it is told and nothing is changed.
    offered = DateCode(s, DataSinceOffered(s));
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, title);
    return;
  }
  const std::string answer =
      AskText(s, "Enter the date you would like to show on all student records for 'Data collected since'", title,
              offered)
          .value_or("");
  if (answer.empty()) return;
  if (!AskYes(s, "Change ALL student records to show the date added as: " + answer + "?", title)) return;
  const std::string day = DateCode(s, answer);
  // DateCode converts in both directions: above it turned a two-character day code into date text,
  // here it turns date text into a day code. The length test keeps an answer as short as a day
  // code from being converted the wrong way and stored.
  if (answer.size() < 4 || day == kNoDateCode) {
    Tell(s, answer + " is not a valid date. Please try again.", ui::MsgIcon::Exclamation, title);
    return;
  }
  RunPass(s, "Changing all 'Data Collected Since' dates", title,
          [&](const PassProgress& progress) { SetDataSinceAll(s, day, progress); });
}

}  // namespace kvt
