/*
 * Sorts a student's note files into drafts, print markers and notes, removes drafts and markers no
 * longer in use, and shortens long note names by renaming. DraftRule decides for drafts and
 * markers alike, so a marker shares the fate of its draft. The names handed back come from a
 * second listing, because the deletions and renames make the first one stale. A name clash or a
 * file error ends the pass early and leaves the list of names empty.
 */
#include "recordscreen/notes/NoteFolderCheck.h"

#include "core/services/LogStamp.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Eight characters of name plus a four-character ending such as ".txt".
constexpr std::size_t kNoteNameLength = 12;

// Only the name is lowered, so the tail must be given in lower case.
bool EndsWith(std::string_view name, std::string_view tail) {
  return name.size() >= tail.size() && AsciiLower(name.substr(name.size() - tail.size())) == tail;
}

bool IsMarker(std::string_view name) {
  return EndsWith(name, ".next") || EndsWith(name, ".current") || EndsWith(name, ".always");
}

// The draft a marker names: the marker's name without its last part.
std::string DraftOfMarker(std::string_view marker) { return std::string(marker.substr(0, marker.rfind('.'))); }

std::string NameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

class DraftRule {
 public:
  DraftRule(ProgramState& s, std::string folder, const std::set<std::string>& held) : s_(s), folder_(std::move(folder)) {
    // Full paths are reduced to lower-case bare names, the form in which Kept compares a listed
    // name.
    for (const std::string& path : held) held_.insert(AsciiLower(NameOf(path)));
  }
  // A draft still in use: written today, or held by an open entry window.
  bool Kept(const std::string& draft) const {
    if (held_.count(AsciiLower(draft)) != 0) return true;
    // A marker whose draft is gone is not kept. The test also comes before the date is read, which
    // needs a file.
    if (!s_.fs.FileExists(folder_ + draft)) return false;
    const FileTime t = s_.fs.FileDateTime(folder_ + draft);
    const Date today = s_.clock->Today();
    // A date later than today, as after a clock change, also counts as in use.
    return Date{t.year, t.month, t.day} >= today;
  }

 private:
  ProgramState& s_;
  std::string folder_;
  std::set<std::string> held_;
};

void TellNameClash(ProgramState& s, const std::string& folder, const std::string& from, const std::string& to) {
  Tell(s, "KVT found a problem with notes on this student. It has been corrected. Please try this record again",
             ui::MsgIcon::Exclamation, "KVT");
  AppendMasterLogLine(s, StampedZoneLine(s).Join("....").Text());
  std::string base = folder;
  if (!base.empty() && base.back() == '\\') base.pop_back();
  AppendMasterLogLine(s, "TroubleWithNotesError58: Name" + base + "\\" + from + " As " + base + "\\" + to);
}

}  // namespace

NoteFolderCheck CheckNoteFolder(ProgramState& s, const std::string& folder, const std::set<std::string>& heldDrafts) {
  std::string base = folder;
  if (!base.empty() && base.back() != '\\') base += '\\';
  NoteFolderCheck check;
  const DraftRule drafts(s, base, heldDrafts);
  try {
    for (const std::string& name : s.fs.List(base)) {
      if (EndsWith(name, ".tmp")) {
        if (!drafts.Kept(name)) s.fs.Kill(base + name);
        continue;
      }
      if (IsMarker(name)) {
        if (!drafts.Kept(DraftOfMarker(name))) s.fs.Kill(base + name);
        continue;
      }
      if (name.size() <= kNoteNameLength) continue;
      // "ABCDEFGHIJ.txt" has 14 characters and becomes "ABCDEFGH" + ".txt", which is 12.
      const std::string cut = name.substr(0, 8) + name.substr(name.size() - 4);
      try {
        s.fs.Rename(base + name, base + cut);
      } catch (const FileError& e) {
        // Only a taken name is handled here; other file errors go on to the outer handler.
        if (e.Number() != ErrFileAlreadyExists) throw;
        s.fs.Kill(base + cut);
        TellNameClash(s, base, name, cut);
        check.result = NoteFolderResult::NameClash;
        return check;
      }
    }
    check.names = s.fs.List(base);
  } catch (const FileError& e) {
    Tell(s, e.what(), ui::MsgIcon::Exclamation, std::to_string(e.Number()));
    Tell(s, "Please try another record", ui::MsgIcon::None, "KVT");
    check.result = NoteFolderResult::Failed;
    check.names.clear();
  }
  return check;
}

// The key may stand anywhere in a name and its case counts. An empty key matches the first name,
// so only an empty list then gives false.
bool ListedNoteHolds(const std::vector<std::string>& names, const std::string& key) {
  for (const std::string& name : names) {
    if (name.find(key) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kvt
