/*
 * Writes an import's records together with a list of the work that follows, then does that work
 * from the list. CommitImport does not work from the plan in memory: FinishImport reads the list
 * back from disk, so an ordinary run and a recovery at start take the same path. ImportMarkerText
 * and ParseMarker are the two halves of one format and must change together. The list is deleted
 * last, so work cut short is found again.
 */
#include "maintenance/allentries/ImportFinish.h"

#include <vector>

#include "core/records/RecordsTogether.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "maintenance/allentries/ImportPlan.h"
#include "maintenance/allentries/StartDateChange.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

namespace {

constexpr const char* kHead = "KVT import of all entries";
constexpr const char* kEnd = "end";

// Splits at tabs into at most most fields, the last keeping any further tabs: "T", path, "a", "b"
// with most 3 ends in "a\tb". Even an empty line gives one field, so f[0] can be read.
std::vector<std::string> TabFields(const std::string& line, std::size_t most) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (out.size() + 1 < most) {
    const std::size_t tab = line.find('\t', at);
    if (tab == std::string::npos) break;
    out.push_back(line.substr(at, tab - at));
    at = tab + 1;
  }
  out.push_back(line.substr(at));
  return out;
}

std::string FolderOf(const std::string& path) {
  const std::size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

void MoveNote(ProgramState& s, const NoteMove& m) {
  // A copy leaves its source standing, so on a second run only the test of the target stops it.
  if (!s.fs.FileExists(m.from) || s.fs.FileExists(m.to)) return;
  const std::string folder = FolderOf(m.to);
  if (!folder.empty()) MakeFolderUnlessThere(s.fs, folder);
  if (m.copy) {
    CopyWhole(s.fs, m.from, m.to);
  } else {
    s.fs.Rename(m.from, m.to);
  }
}

// A student's time-and-location files; the lists of times and locations
// ("TnL-...") and other stations' locks stay.
void ClearTnLFolder(ProgramState& s, const std::string& folder) {
  for (const std::string& name : s.fs.List(folder + "*.txt")) {
    if (AsciiUpper(name).rfind("TNL-", 0) == 0) continue;
    s.fs.Kill(folder + name);
  }
}

void PutOnTop(ProgramState& s, const TnLBlock& block) {
  std::string top;
  for (const std::string& line : block.lines) top += line + "\r\n";
  MakeFolderUnlessThere(s.fs, FolderOf(block.path));
  // Another station may add its own line to the file at the same moment.
  WithFileLock(s.fs, block.path, s.core.sharing.HostName, s.core.sharedLockWait, [&] {
    // Read under the same lock as the replacement; read earlier, the text could lack a line
    // another station adds meanwhile, and that line would be lost.
    const std::string old = ReadBoundedIfThere(s.fs, block.path, kOutsideTextLimit);
    if (old.rfind(top, 0) != 0) ReplaceFile(s.fs, block.path, top + old);
  });
}

struct ReadMarker {
  bool whole = false;
  ImportPlan plan;
};

ReadMarker ParseMarker(const std::vector<std::string>& lines) {
  ReadMarker out;
  if (lines.empty() || lines.front() != kHead) return out;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line == kEnd) {
      // The end line counts only as the very last: in a list of three lines it must be at n = 2.
      // Without it, or with an unknown line, the list is not whole and FinishImport does none of
      // its work.
      out.whole = n + 1 == lines.size();
      return out;
    }
    const std::vector<std::string> f = TabFields(line, 4);
    if (f[0] == "C" && f.size() == 2) {
      out.plan.tnlFolderToClear = f[1];
    } else if (f[0] == "N" && f.size() == 4) {
      out.plan.notes.push_back({f[2], f[3], f[1] == "C"});
    } else if (f[0] == "T" && f.size() >= 3) {
      // Split again with three fields, because a time-and-location line holds tabs of its own and
      // must come back in one piece.
      const std::vector<std::string> t = TabFields(line, 3);
      if (out.plan.tnl.empty() || out.plan.tnl.back().path != t[1]) out.plan.tnl.push_back({t[1], {}});
      out.plan.tnl.back().lines.push_back(t[2]);
    } else {
      return out;
    }
  }
  return out;
}

// The folder is cleared before the blocks are written, or their new lines would go with it. The
// list goes after the start-date change is ended: if it went first and a cut followed,
// RecoverCutImport would find no list and turn to DepartSafely, though the new histories stand.
void WorkOff(ProgramState& s, const ImportPlan& plan) {
  for (const NoteMove& m : plan.notes) MoveNote(s, m);
  if (!plan.tnlFolderToClear.empty()) ClearTnLFolder(s, plan.tnlFolderToClear);
  for (const TnLBlock& block : plan.tnl) PutOnTop(s, block);
  EndStartDateChange(s);
  s.fs.Kill(kImportMarker);
}

}  // namespace

std::string ImportMarkerText(const ImportPlan& plan) {
  std::string out = std::string(kHead) + "\r\n";
  if (!plan.tnlFolderToClear.empty()) out += "C\t" + plan.tnlFolderToClear + "\r\n";
  // "C" marks a copy and "R" a rename; ParseMarker takes any letter but "C" as a rename.
  for (const NoteMove& m : plan.notes) out += std::string("N\t") + (m.copy ? "C" : "R") + "\t" + m.from + "\t" + m.to + "\r\n";
  for (const TnLBlock& block : plan.tnl)
    for (const std::string& line : block.lines) out += "T\t" + block.path + "\t" + line + "\r\n";
  return out + kEnd + "\r\n";
}

void CommitImport(ProgramState& s, const ImportPlan& plan) {
  WriteRecordsTogether(s, plan.records, FileChange{kImportMarker, ImportMarkerText(plan)});
  FinishImport(s);
}

bool FinishImport(ProgramState& s) {
  if (!s.fs.FileExists(kImportMarker)) return false;
  const ReadMarker marker = ParseMarker(ReadLines(s.fs, kImportMarker));
  if (!marker.whole) {
    // The copy is made before the delete, so the unreadable list can still be looked at. With the
    // list gone, the next start does not stop at it again.
    KeepCopyAside(s.fs, kImportMarker, "unused");
    s.fs.Kill(kImportMarker);
    WriteMasterLogDated(s, std::string(kImportMarker) + " could not be read and was put aside");
    EndStartDateChange(s);
    return false;
  }
  WorkOff(s, marker.plan);
  return true;
}

void RecoverCutImport(ProgramState& s) {
  try {
    if (s.fs.FileExists(kImportMarker)) {
      if (FinishImport(s))
        WriteMasterLogDated(s, std::string(kImportMarker) + " finished: an import of all entries cut short");
      // Leaves even when the list was put aside: FinishImport has ended the start-date change by
      // then, so there is none to take back.
      return;
    }
    if (DepartSafely(s))
      WriteMasterLogDated(s, "A change of the start date was cut short before its import; the start date is " +
                                 s.core.StartUpDate + " again");
  } catch (const FileError& e) {
    // The list and NZ.old stay for the next start; this one goes on.
    WriteMasterLogDated(s, "The import of all entries could not be finished: " + std::string(e.what()));
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
  }
}

}  // namespace kvt::maintenance
