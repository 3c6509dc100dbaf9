/*
 * Carries out an export from the member list window: checks the list, asks about headings for a
 * CSV file, writes the file or the class lists, tells the user the outcome and hands the web
 * folder on. ListWriter turns a range of rows into one file, and one writer serves all lists of an
 * export so its progress runs on across them. File errors thrown while writing are caught in
 * ExportMemberList and become a message and ExportEnd::Failed. The web engine is called only after
 * the writing has ended without such an error.
 */
#include "groups/export/ListRequest.h"

#include "core/records/StudentFile.h"
#include "core/services/NativeFolder.h"
#include "core/services/PortCalls.h"
#include "groups/export/CsvDialogSave.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kNoMembers = "There are no members in this group.";

bool EndsWith(const std::string& text, const std::string& end) {
  // Only text is lowered, so end must be given in lower case; "LIST.CSV" then matches "csv". The
  // length test keeps the subtraction from wrapping round.
  return text.size() >= end.size() && AsciiLower(text.substr(text.size() - end.size())) == end;
}

std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  // Keeps the separator, so a file pattern can be added directly; a bare file name gives an empty
  // folder.
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

class ListWriter {
 public:
  ListWriter(ProgramState& s, const ListToExport& list, bool headings, CsvFormulas formulas)
      : s_(s), list_(list), headings_(headings), formulas_(formulas), wait_(s, list.caption, list.rows.size() + 1) {}

  // The heading line, when asked for, and an empty line under it; each
  // class list of a split starts with both as well.
  void Write(const std::string& file, std::size_t first, std::size_t end) {
    // The lines are gathered first and the file is written in a single call, after the last row is
    // formatted.
    std::vector<std::string> lines;
    if (headings_) {
      lines.push_back(ListHeadingLine(HeadingWordsOf(s_), list_.chosen));
      lines.emplace_back();
    }
    for (std::size_t k = first; k < end; ++k) {
      wait_.Progress(k + 1);
      lines.push_back(ListMemberLine(list_.rows[k], list_.chosen, formulas_));
    }
    ReplaceLines(s_.fs, file, lines);
  }

 private:
  ProgramState& s_;
  const ListToExport& list_;
  bool headings_;
  CsvFormulas formulas_;
  WaitWindow wait_;
};

// One class list a run of codes; codes that cannot name a file are returned.
std::vector<std::string> WriteClassLists(ProgramState& s, ListWriter& writer, const std::vector<CodeRun>& runs,
                                         const std::string& file) {
  std::vector<std::string> refused;
  for (const CodeRun& run : runs) {
    const std::optional<std::string> classList = ClassListFile(file, run.code);
    if (!classList) {
      // A refused code does not stop the others; its rows go into no file, and the caller names
      // the code to the user.
      refused.push_back(run.code);
      continue;
    }
    // The pages of this class list under any expiry code go: the list's new page replaces them.
    RemoveWebPages(s, FolderOf(file), "flag.??" + Trim(run.code) + "'s class list.htm");
    writer.Write(*classList, run.first, run.end);
  }
  return refused;
}

void TellWriteFailure(ProgramState& s, const FileError& e) {
  if (e.Number() == ErrFileNotFound) {
    Tell(s, "File name may contain an illegal character. Please try again with a new file name.", ui::MsgIcon::None,
         "Error writing file.");
  } else {
    Tell(s, std::string(e.what()) + "! Please correct and try again or try another location/disk.", ui::MsgIcon::None,
         "Error writing file.");
  }
}

void HandToWebEngine(ProgramState& s) {
  const SharingValues& sh = s.core.sharing;
  // Without the test for an empty path the search would be for a bare "flag.*", outside any web
  // folder.
  if (sh.WebEngineOn && !sh.WebPath.empty()) {
    for (const std::string& name : s.fs.List(sh.WebPath + "flag.*")) {
      // The pattern also finds pages such as "flag.ABowes2.htm"; only the lists are input for
      // rendering.
      if (EndsWith(name, "txt")) RunStep(s, s.ports.sharing.renderFlagPage, name);
    }
  }
  // Runs after the pages are rendered, and also when the engine is off or no web path is set.
  RunStep(s, s.ports.sharing.publishWeb);
}

}  // namespace

ListHeadingWords HeadingWordsOf(const ProgramState& s) {
  const CoreState& c = s.core;
  return {c.PhoneWord, c.LevelWord, c.sharing.ModSetActive ? c.GradeWord : "Grade"};
}

ExportEnd ExportMemberList(ProgramState& s, ListToExport list, const std::string& file) {
  if (list.rows.empty()) {
    Tell(s, kNoMembers, ui::MsgIcon::Critical, "STOP");
    return ExportEnd::NoMembers;
  }
  // A list of all groups has its code column written even if unchecked. The list came by value, so
  // the caller's choice is unchanged.
  if (list.kind == GroupKind::AllRolls) list.chosen[kRollColumn] = true;
  if (list.kind == GroupKind::AllAdvisors) list.chosen[kAdvisorColumn] = true;
  const bool csv = EndsWith(file, "csv");
  bool headings = true;
  if (csv) {
    const ui::MsgResult answer = Ask(s, "Include column headings?", ui::MsgButtons::YesNoCancel, ui::MsgIcon::None,
                                     "CSV File Export");
    // Leaves before anything is written or removed.
    if (answer == ui::MsgResult::Cancel) return ExportEnd::Cancelled;
    headings = answer == ui::MsgResult::Yes;
  }
  // For kinds other than all rolls these are runs of the advisor column; the IsAllGroups test
  // below keeps them unused where the list is not split by teacher.
  const std::vector<CodeRun> runs = RunsByCode(list.rows, GroupCodeColumn(list.kind));
  std::vector<std::string> refused;
  // The writer lives only in this block, so its wait window is destroyed before any of the
  // messages that follow.
  try {
    // A web list is the web engine's input, never a spreadsheet's: its page shows the names as typed.
    ListWriter writer(s, list, headings, csv ? ExportFormulas(s.install) : CsvFormulas::AsTyped);
    // With a single code there is nothing to split, and the whole list goes under the file name
    // given.
    if (!csv && list.separateLists && IsAllGroups(list.kind) && runs.size() > 1) {
      refused = WriteClassLists(s, writer, runs, file);
    } else {
      writer.Write(file, 0, list.rows.size());
    }
  } catch (const FileError& e) {
    // Class lists written before the failing one stay in place; the web engine is not called.
    TellWriteFailure(s, e);
    return ExportEnd::Failed;
  }
  for (const std::string& code : refused)
    Tell(s, "The class list of \"" + code + "\" was not written: its code cannot be part of a file name.",
         ui::MsgIcon::Exclamation, "Error writing file.");
  Tell(s,
       csv ? "Your file has been stored at:\r\n" + file + FolderOnThisComputer(s.fs, file) +
                 "\r\n\r\nDouble click it there to launch Excel"
           : "Your list will be posted by the Web Page Engine",
       ui::MsgIcon::Information, "Export Successful");
  HandToWebEngine(s);
  return ExportEnd::Written;
}

}  // namespace kvt
