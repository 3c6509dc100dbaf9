/*
 * Turns the current student's history chain into rows for the grid or the export. ListHistory
 * first finds the student's files and, for display, checks the note folder, which can end the call
 * before any entry is read. HistoryWalk then passes each entry through Step, which decodes it,
 * adds to the totals and flags of the listing and hands the row to the visitor that stores it. The
 * walk is not read-only: it can move DataSince back on the way.
 */
#include "recordscreen/history/HistoryListing.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/ChainDamage.h"
#include "core/records/DataSince.h"
#include "core/records/HistoryChain.h"
#include "core/records/StudentFile.h"
#include "core/services/Text.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/CsvText.h"
#include "core/records/NoteFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The window an entry counts in, in days.
long WindowOf(const ProgramState& s, const HistoryEntry& e) {
  const SiteTables& site = s.core.site;
  long window = HoldsChar(e.Text(), '@') ? site.NonProgDays : site.DaysInWindow;
  // The '!' flag can only shorten a window. With windows of 14 and 7 days and a short one of 10,
  // ordinary entries drop to 10 and '@' entries stay at 7.
  if (HoldsChar(s.core.CurrentRecord.FlagRegister(), '!') && site.ShortWindowDays < window) {
    window = site.ShortWindowDays;
  }
  // A window of 0 counts as not set and falls back to DaysInWindow.
  return window == 0 ? site.DaysInWindow : window;
}

struct StudentFiles {
  std::string noteFolder;               // "" when the ID is no path component
  std::vector<std::string> tnlLines;
  bool tnlColumns = false;
};

StudentFiles FilesOf(ProgramState& s, bool tellRefusedId) {
  StudentFiles f;
  const std::string id = s.core.CurrentRecord.StudentID();
  const auto component = tellRefusedId ? StudentIdPathComponentOrTell(s, id) : StudentIdPathComponent(id);
  // An ID that cannot be a path component leaves everything empty: the history is still listed,
  // but without notes or time and location.
  if (!component) return f;
  f.noteFolder = NotesRoot(s) + *component;
  const std::string tnlFolder =
      s.core.sharing.SharedFolder() + "TnL" + YearFolderName(s);
  f.tnlColumns = s.fs.FolderExists(tnlFolder);
  const std::string tnlFile = tnlFolder + "\\" + *component + ".txt";
  if (f.tnlColumns && s.fs.FileExists(tnlFile)) f.tnlLines = ReadLines(s.fs, tnlFile);
  return f;
}

// Entries of these three kinds are not matched against the time and location lines.
bool TakesPrefix(char kind) {
  return kind != EntryKind::ContactEntry && kind != EntryKind::BravoEntry &&
         kind != EntryKind::FreshStartOrForceLevel;
}

// The walk both modes share. visit gets each decoded entry; false ends it.
class HistoryWalk {
 public:
  // The walk keeps only a reference to files, so they must outlive it.
  HistoryWalk(ProgramState& s, bool showAll, bool display, const StudentFiles& files)
      : s_(s), showAll_(showAll), display_(display), files_(files) {}

  template <class Visit>
  void Run(HistoryListing& out, const Visit& visit) {
    const std::string history = s_.core.CurrentRecord.History();
    const ChainWalk walk = WalkHistoryChain(s_.core.extendFile, history, [&](const HistoryEntry& e, const EntryPlace&) {
      return Step(out, e, visit);
    });
    // Damage is reported after the walk, so the entries read before it stay in the listing.
    if (walk.Damaged()) ReportDamagedChain(s_, walk, "ShowHistory");
  }

 private:
  template <class Visit>
  bool Step(HistoryListing& out, const HistoryEntry& e, const Visit& visit) {
    const char kind = e.Kind();
    // A blank kind marks the end of the history.
    if (kind == ' ') return false;
    // Without the cast, bytes above 127 would be negative where char is signed and would be taken
    // for control characters.
    if (static_cast<unsigned char>(kind) < 32) {
      Tell(s_,
                 "KVT has detected data that may be corrupted. Please call " + s_.install.supportPhone +
                     " for assistance.",
                 ui::MsgIcon::Critical, s_.core.CurrentRecord.NameTrimmed());
      return false;
    }
    // The restart entry itself is not listed; only its date is kept, and nothing after it in the
    // chain is read.
    if (kind == EntryKind::RestartEntry && !showAll_) {
      out.restartDate = DateCode(s_, e.DayCode());
      return false;
    }
    ListedEntry listed;
    listed.entry = e;
    listed.noteKey = GridNoteKey(e.Text());
    RepairDataSince(out, e);
    if (TakesPrefix(kind) && !files_.tnlLines.empty()) listed.tnl = MatchTimeAndLocation(files_.tnlLines, e);
    listed.row = DecodeHistoryEntry(s_, e, listed.tnl);
    // With a window of 14, an entry 13 days old is inside and one 14 days old is outside. An entry
    // dated after dj gives a negative count and is inside too.
    const long days = DayNumber(s_.core.dj) - DayNumber(e.DayCode());
    const long window = WindowOf(s_, e);
    listed.inside = s_.core.dataYear.IsCurrent() && days < window;
    if (listed.inside) {
      if (HoldsChar(e.Text(), '@') && window == s_.core.site.NonProgDays) out.owesNonProgVisible = true;
      if (kind == EntryKind::InfractionEntry) out.owesVisible = true;
    }
    // The "0" in front lets empty points read as 0, where stol would throw on an empty string; "3"
    // becomes "03", still 3. Entries outside the window add to the total as well.
    if (listed.row.counts) out.totalDemerits += static_cast<long>(std::stol("0" + listed.row.points));
    return visit(std::move(listed));
  }

  void RepairDataSince(HistoryListing& out, const HistoryEntry& e) {
    // DataSince is moved whether or not the screen is shown; display_ decides only about the text.
    if (!MoveDataSinceBack(s_, e)) return;
    const std::string date = DateCode(s_, e.DayCode());
    if (display_ && !date.empty()) out.dataSinceText = date;
  }

  ProgramState& s_;
  bool showAll_, display_;
  const StudentFiles& files_;
};

}  // namespace

HistoryListing ListHistory(ProgramState& s, bool showAll, bool display) {
  HistoryListing out;
  const StudentFiles files = FilesOf(s, display);
  std::vector<std::string> names;
  bool listed = false;
  if (display && !files.noteFolder.empty()) {
    std::string root = NotesRoot(s);
    root.pop_back();
    if (s.fs.FolderExists(root) && s.fs.FolderExists(files.noteFolder)) {
      NoteFolderCheck check = CheckNoteFolder(s, files.noteFolder, s.recordScreen.HeldNoteDrafts);
      out.notes = check.result;
      // Returns before the walk, so the caller gets the folder's result with no entries.
      if (check.result != NoteFolderResult::Listed) return out;
      names = std::move(check.names);
      listed = true;
      out.noteFolder = files.noteFolder;
    }
  }
  HistoryWalk walk(s, showAll, display, files);
  walk.Run(out, [&](ListedEntry&& e) {
    // Without a checked folder, as in an export, hasNote stays false.
    if (listed) e.hasNote = ListedNoteHolds(names, e.noteKey);
    out.entries.push_back(std::move(e));
    return true;
  });
  return out;
}

}  // namespace kvt
