#include "startup/MainButtons.h"

#include <vector>

#include "core/lookup/StationName.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "core/settings/StationRole.h"
#include "startup/ClearSlips.h"
#include "startup/StartUpMessages.h"
#include "state/ProgramState.h"

namespace kvt {

void SlipQueueCheck(ProgramState& s) {
  std::string first;
  bool any = false;
  try {
    if (!s.fs.FileExists("list.dat")) return;
    const std::vector<std::string> lines = ReadLines(s.fs, "list.dat");
    if (lines.empty()) return;
    FieldReader fields(lines);
    any = !fields.AtEnd();
    first = fields.NextText();
  } catch (const FileError&) {
    try {
      s.fs.Kill("list.dat");
    } catch (const FileError&) {
      // An unreadable list shows as none; the next list replaces it.
    }
    return;
  }
  if (!any || first == "done") return;
  const ui::MsgResult answer =
      Ask(s, "The last set of slips may not have been cleared. Would you like to clear them now?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Question, "STOP");
  // The same clearing as Clear Slips, so printed confirmation slips are
  // offered for review here too before the queue is purged.
  if (answer == ui::MsgResult::Yes) ClearSlips(s, nullptr);
}

RequestCount CountRequests(ProgramState& s) {
  RequestCount count;
  try {
    const std::vector<std::string> lines = ReadLines(s.fs, "callhome.dat");
    const long items = static_cast<long>(lines.size());
    count.line = "There appears to be " + std::to_string(items - 1) + " requests.";
    count.hasRequests = items != 1;
    count.read = true;
  } catch (const FileError&) {
    // Unread: no count line and no requests, as the header says.
  }
  return count;
}

void PublisherNote(ProgramState& s) {
  const SharingValues& sh = s.core.sharing;
  if (!IsEditorStation(sh)) return;
  const std::vector<std::string> seats = s.fs.List(sh.SharedFolder() + "*.pub");
  if (seats.empty()) return;
  const std::string name = seats.front().substr(0, seats.front().find('.'));
  Tell(s,
      name + " is logged on as publisher. Student " + s.core.LevelWord +
          "s may not be up to date if the publisher is currently entering infractions.", ui::MsgIcon::Information, "Please note:");
}

bool PendingWorkBlocks(ProgramState& s) {
  const SharingValues& sh = s.core.sharing;
  if (!s.fs.FileExists("PelkX.txt") || sh.NetUserStatus != "Edit") return false;
  // A user ID from the shared table that breaks the station-name rule names no file.
  if (!IsValidStationName(sh.NetUserID)) return false;
  if (!s.fs.FileExists(sh.SharedFolder() + "alt\\" + sh.NetUserID + ".put")) return false;
  Tell(s,
      "Entries made by you have not yet been processed by a Publisher" + kBreak +
          "Please close Quorin Level and then log on as a Publisher." + kBreak +
          "Then click on [Enfractions] and import any pending work before printing slips.", ui::MsgIcon::Exclamation, "Warning");
  return true;
}

}  // namespace kvt
