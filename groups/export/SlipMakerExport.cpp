/*
 * Hands the members' IDs to the slip maker through two files, the ID list and its title.
 * SlipMakerIds picks the IDs and counts the members without one; ExportToSlipMaker then adds them
 * to the existing list or starts anew, and reports through SlipMakerExport.
 */
#include "groups/export/SlipMakerExport.h"

#include "core/calendar/DayCode.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> SlipMakerIds(const std::vector<MemberRow>& rows, std::size_t& withoutId) {
  std::vector<std::string> ids;
  withoutId = 0;
  for (const MemberRow& row : rows) {
    // An empty name ends the list, so rows behind it are neither exported nor counted.
    if (Trim(row[1]).empty()) break;
    if (Trim(row[3]).empty()) {
      ++withoutId;
    } else {
      ids.push_back(row[3]);
    }
  }
  return ids;
}

SlipMakerExport ExportToSlipMaker(ProgramState& s, const std::string& caption, const std::vector<MemberRow>& rows) {
  SlipMakerExport result;
  const std::vector<std::string> ids = SlipMakerIds(rows, result.withoutId);
  // The result keeps its NothingToExport, yet withoutId is already filled in.
  if (ids.empty()) {
    Tell(s, "There are no members in this list to export");
    return result;
  }
  std::string title = caption;
  std::vector<std::string> lines;
  try {
    if (s.fs.FileExists(kSlipMakerList)) {
      if (Ask(s, "An export file already exists. Would you like to add to it?", ui::MsgButtons::YesNo,
              ui::MsgIcon::None, "KVT Wizard") == ui::MsgResult::Yes) {
        // On any answer but Yes lines stays empty, and the old list is replaced by the new IDs
        // alone.
        lines = ReadLines(s.fs, kSlipMakerList);
        title = "Multiple appended groups";
      }
    }
    lines.insert(lines.end(), ids.begin(), ids.end());
    // The list first: a title without its list would name students the slip maker does not have.
    ReplaceLines(s.fs, kSlipMakerList, lines);
    ReplaceLines(s.fs, kSlipMakerTitle, {title + " " + s.dates.ShortDate(SchoolToday(s))});
  } catch (const FileError& e) {
    Tell(s, "The list was not handed to the slip maker. " + FileErrorMessage(s, e), ui::MsgIcon::Critical,
         "KVT Wizard");
    result.end = SlipMakerEnd::Failed;
    return result;
  }
  result.end = SlipMakerEnd::Exported;
  // Counts this export's IDs only: adding 2 to a list of 3 writes 5 lines and reports 2.
  result.exported = ids.size();
  if (result.withoutId > 0)
    Tell(s,
         std::to_string(result.withoutId) + (result.withoutId == 1 ? " member has" : " members have") +
             " no ID and could not be exported to the Slip Maker.",
         ui::MsgIcon::Exclamation, "KVT Wizard");
  return result;
}

}  // namespace kvt
