/*
 * Saves the stages in a fixed order: the student masks if the user agrees, then section 3 with the
 * kvt.dat lines, then DoOnce.dat. SaveStages works from one compacted table, so all of them use
 * the same stage numbers. A step that fails ends the save, and the steps before it stand.
 */
#include "siteeditor/stages/StagesSave.h"

#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/SharedFileWrite.h"
#include "core/services/UserTalk.h"
#include "core/settings/KvtFile.h"
#include "core/settings/SettingsLine.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string DoOncePath(const ProgramState& s) { return s.core.sharing.SharedFolder() + kDoOnceFile; }

}  // namespace

void WriteMaskIntoEveryStudent(ProgramState& s, std::uint8_t mask) {
  CoreState& c = s.core;
  RecordImage students(c.studentFile);
  {
    // Lives just for this block, so the pass over the students has ended before the commit starts.
    const StudentPass pass(s);
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
      StudentOnFile student = ReadStudent(s, n);
      // Records that already hold the mask are left out; if that is all of them, nothing is
      // committed.
      if (student.record.ConsequenceMask() == mask) continue;
      student.record.SetConsequenceMask(mask);
      students.Write(n, student.record.Bytes());
    }
  }
  if (c.RecordBufferReadOnly || !students.Changed()) return;
  students.Commit(s.fs);
}

StagesSaveEnd SaveStages(ProgramState& s, const StageTable& rows) {
  // Stages in rows 1, 2 and 4 become 1, 2 and 3 here, before any digit or line is made from them.
  const StageTable t = CompactedStages(rows);
  const std::string active = ActiveStagesLine(t);
  try {
    if (active != KvtSettingLine(s, kActiveLine)) {
      const ui::MsgResult answer =
          Ask(s, kMaskQuestion, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, "Warning...");
      if (answer == ui::MsgResult::Cancel) return StagesSaveEnd::Cancelled;
      // Answering No also goes on to save the stages, with the students' masks left as they are.
      if (answer == ui::MsgResult::Yes) WriteMaskIntoEveryStudent(s, static_cast<std::uint8_t>(StageDigitBits(active)));
    }
  } catch (const FileError& e) {
    Tell(s,
         FileErrorMessage(s, e) +
             " Every student keeps the consequences he or she had, and the stages were not saved. Save again once"
             " the problem is solved.",
         ui::MsgIcon::Critical, "Site Editor");
    return StagesSaveEnd::NotSaved;
  }
  if (SaveSitePartWithKvtLines(s, SitePart::Consequences, StageSectionLines(t),
                               {{kActiveLine, active}, {kAutoReportLine, AutoReportLine(t)}, {kCreditLine, CreditLine(t)}}) !=
      SaveEnd::Saved)
    return StagesSaveEnd::NotSaved;
  // The reader fills only the rows it finds lines for.
  const std::size_t found = StageSectionLines(t).size() - 1;
  // Four stages give five lines with "free", so found is 4 and rows 5 to 7 are emptied. Otherwise
  // a deleted stage would stay in memory.
  for (std::size_t row = found + 1; row <= kStageRowCount; ++row) s.core.site.ConsequenceTable[row] = {};
  try {
    WriteOnceDigits(s, StageDigits(t, &StageRow::once));
  } catch (const FileError& e) {
    // The settings are already saved at this point; only the once-only digits are missing.
    Tell(s, FileErrorMessage(s, e) + " The once-only stages were not saved.", ui::MsgIcon::Exclamation, "Site Editor");
    return StagesSaveEnd::NotSaved;
  }
  return StagesSaveEnd::Saved;
}

// Only the first line counts. A missing file and an empty one both mean that no stage is
// once-only.
std::string ReadOnceDigits(ProgramState& s) {
  const std::string path = DoOncePath(s);
  try {
    if (!s.fs.FileExists(path)) return {};
    const std::vector<std::string> lines = ReadLines(s.fs, path);
    return lines.empty() ? std::string() : Trim(lines[0]);
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound) return {};  // another station took it off meanwhile
    throw;
  }
}

// No digits means no file: it is removed, not written empty, and one that is already gone counts
// as success.
void WriteOnceDigits(ProgramState& s, const std::string& digits) {
  const std::string path = DoOncePath(s);
  if (!digits.empty()) {
    ReplaceSharedFile(s, path, digits + "\r\n");
    return;
  }
  try {
    if (s.fs.FileExists(path)) s.fs.Kill(path);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;  // another station took it off first
  }
}

}  // namespace kvt
