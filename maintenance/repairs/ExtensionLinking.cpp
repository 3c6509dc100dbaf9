// The Check Extension Linking button over the passes of ExtensionChains.

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "maintenance/repairs/ExtensionChains.h"
#include "maintenance/repairs/ExtensionLayouts.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kLinkingTitle = "Dr. KVT";
constexpr std::size_t kLinesTold = 8;  // the master log keeps them all

ChainCheckStudents ReadStudents(ProgramState& s) {
  ChainCheckStudents out;
  RecordFile& file = s.core.studentFile;
  const RecordFile::Sweep sweep(file);
  // The smaller of the two counts keeps the loop inside the file when the program's count is
  // higher than what the file holds.
  const std::uint32_t last = std::min(s.core.StudentCount, file.RecordCount());
  std::string read;
  for (std::uint32_t k = 1; k <= last; ++k) {
    const StudentRecord r(file.View(k, read));
    // Both lists grow together and in file order, so index k - 1 is student k in each. The search
    // for too similar names compares neighbours and depends on that order.
    out.names.push_back(r.Name());
    out.firstLinks.push_back(FirstLinkTarget(r.HistoryView()).value_or(0));
  }
  return out;
}

using Pass = void (*)(RecordImage&, const ChainCheckStudents&, ChainCheckFindings&, const ChainCheckShow&);

void RunPass(ProgramState& s, const char* title, Pass pass, RecordImage& extend, const ChainCheckStudents& students,
             ChainCheckFindings& found) {
  // The passes report 1 for the last record and count up to record 2: with 100 in use that is 99
  // of 101, so the bar stays short of its end.
  WaitWindow wait(s, title, LastRecordInUse(extend) + 1);
  // The callbacks hold the wait window by reference and are good only until this call returns.
  ChainCheckShow show;
  show.progress = [&](std::uint32_t k) { wait.Progress(k); };
  show.print = [&](const std::string& lines) { PrintInOpenWait(s, lines); };
  show.caption = [&](const std::string& text) { wait.Caption(text); };
  pass(extend, students, found, show);
}

std::string Counts(const ChainCheckFindings& f) {
  return std::to_string(f.relinked) + " relinked, " + std::to_string(f.cleared) + " copies cleared, " +
         std::to_string(f.emptied) + " emptied, " + std::to_string(f.duplicates) + " duplicates marked";
}

// What the check left alone, for the user to take to support.
void TellLeftAlone(ProgramState& s, const ChainCheckFindings& f) {
  std::vector<std::string> lines;
  for (const std::string& pair : f.tooSimilar) lines.push_back("Names too similar to check: " + pair);
  lines.insert(lines.end(), f.damaged.begin(), f.damaged.end());
  // With nothing left alone there is neither a log line nor a message.
  if (lines.empty()) return;
  std::string all;
  for (const std::string& line : lines) all += (all.empty() ? "" : "; ") + line;
  // The full list is logged before the user is told, since the message may point to the master log
  // for the rest.
  WriteMasterLog(s, "Check Extension Linking left alone: " + all);
  std::string told = "Check Extension Linking could not repair these extension records:";
  for (std::size_t k = 0; k < lines.size() && k < kLinesTold; ++k) told += "\r\n" + lines[k];
  // Eleven lines show eight and "and 3 more".
  if (lines.size() > kLinesTold) told += "\r\nand " + std::to_string(lines.size() - kLinesTold) + " more (see the master log).";
  Tell(s, told, ui::MsgIcon::Exclamation, kLinkingTitle);
}

}  // namespace

void CheckExtensionLinking(ProgramState& s) {
  ChainCheckFindings found;
  try {
    // Read once for all three passes, which change extension records and leave the students as
    // they are.
    const ChainCheckStudents students = ReadStudents(s);
    RecordImage extend(s.core.extendFile);
    // Relinking comes first so that the chain walks of the next two passes also follow the links
    // it restored. All three work on the same image and add to the same findings, each seeing what
    // the one before it changed.
    RunPass(s, "Check and Repair Extension Linking", RelinkDroppedLinks, extend, students, found);
    RunPass(s, "Verifying Extensions", EmptyRecordsOutOfOrder, extend, students, found);
    RunPass(s, "Checking for Duplicate Extension Linking", MarkRepeatedRecords, extend, students, found);
    // Until here the changes are in the image alone, so an exception from a pass leaves extend.dat
    // as it was. The counts are logged after the commit, so a failed one never appears in the log
    // as repairs done.
    extend.Commit(s.fs);
    if (found.Changes() > 0) WriteMasterLog(s, "Check Extension Linking: " + Counts(found));
    TellLeftAlone(s, found);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kLinkingTitle);
  }
}

}  // namespace kvt
