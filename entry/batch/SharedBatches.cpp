#include "entry/batch/SharedBatches.h"

#include <algorithm>

#include "core/lookup/StationName.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/lines/NextLine.h"
#include "core/records/RecordsTogether.h"
#include "entry/posting/ClaimMarks.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::vector<std::string> SplitBatchFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

bool BatchLineIsFull(const std::string& line) { return !line.empty() && line[0] != '\t'; }

bool StaffCellKeepsRule(const std::string& staff) {
  const std::string code = Trim(staff);
  if (code.empty() || code.size() > 4) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

bool HoldsControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// The parts of a name this station claimed: <user>.<tag>.<k>[.<head>].<ending>.
struct ClaimName {
  std::string user, tag, stem;
  std::size_t head = 0;
};
std::optional<ClaimName> ParseClaimName(const std::string& name, const std::string& ending) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t dot; (dot = name.find('.', from)) != std::string::npos; from = dot + 1)
    parts.push_back(name.substr(from, dot - from));
  parts.push_back(name.substr(from));
  const std::size_t want = ending == "spt" ? 5 : 4;
  if (parts.size() != want || AsciiLower(parts.back()) != ending) return std::nullopt;
  ClaimName c{parts[0], parts[1], parts[0] + "." + parts[1] + "." + parts[2], 0};
  if (ending == "spt") {
    const std::string& n = parts[3];
    if (n.empty() || n.size() > 4 || !std::all_of(n.begin(), n.end(), [](char d) { return d >= '0' && d <= '9'; }))
      return std::nullopt;
    c.head = static_cast<std::size_t>(std::stoul(n));
  }
  return c;
}

// user + pluses or more "+" + ".put": the first not taken in folder.
std::string FreeRemainderName(ProgramState& s, const std::string& folder, const std::string& user, std::size_t pluses) {
  std::string plus(pluses, '+');
  while (s.fs.FileExists(folder + user + plus + ".put")) plus += "+";
  return user + plus + ".put";
}

// from offered as user + pluses "+" + ".put", or the first free name past
// it; the name, or nothing when from is gone (another station took it).
// Another station may offer a batch between the look and the rename, or
// have offered one this station's look does not see yet: the rename never
// replaces it, and the names past the one it refused are tried.
std::optional<std::string> OfferFromPluses(ProgramState& s, const std::string& folder, const std::string& from,
                                           const std::string& user, std::size_t pluses) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string to = FreeRemainderName(s, folder, user, pluses);
    try {
      s.fs.Rename(from, folder + to);
      return to;
    } catch (const FileError& e) {
      // Only the rename's answer counts: a look may be a cached one.
      if (e.Number() == ErrFileNotFound) return std::nullopt;
      if (e.Number() != ErrFileAlreadyExists) throw;
      pluses = to.size() - user.size() - 4 + 1;
    }
  }
  throw FileError(ErrFileAlreadyExists, folder + user + ".put", FileOp::Rename);
}

// The user a shared name is for: its part before the first ".", without
// the "+" of a set-aside or remainder name.
std::string BatchUserOfName(const std::string& name) {
  std::string user = name.substr(0, name.find('.'));
  std::erase(user, '+');
  return AsciiUpper(user);
}

}  // namespace

namespace {

// The names among others of the same user as name that hold the same
// file: the same bytes with the same modification time. A name gone
// since a listing (another station took it) is none.
std::vector<std::string> SameFileNames(ProgramState& s, const std::string& folder, const std::string& name,
                                       const std::vector<std::string>& others, bool firstOnly) {
  const std::string path = folder + name;
  const std::string user = BatchUserOfName(name);
  std::vector<std::string> same;
  const auto unlessGone = [](const auto& look) {
    try {
      return look();
    } catch (const FileError& e) {
      if (e.Number() != ErrFileNotFound) throw;
      return false;
    }
  };
  std::uintmax_t size = 0;
  FileTime when;
  if (!unlessGone([&] {
        size = s.fs.FileLen(path);
        when = s.fs.FileDateTime(path);
        return true;
      }))
    return same;
  std::optional<std::string> bytes;
  for (const std::string& other : others) {
    if (AsciiUpper(other) == AsciiUpper(name) || BatchUserOfName(other) != user) continue;
    const bool held = unlessGone([&] {
      if (s.fs.FileLen(folder + other) != size || s.fs.FileDateTime(folder + other) != when) return false;
      if (!bytes) bytes = ReadBounded(s.fs, path, kRequestFileLimit);
      return ReadBounded(s.fs, folder + other, kRequestFileLimit) == *bytes;
    });
    if (!held) continue;
    same.push_back(other);
    if (firstOnly) break;
  }
  return same;
}

}  // namespace

bool HeldUnderAnotherName(ProgramState& s, const std::string& folder, const std::string& name) {
  std::vector<std::string> others = s.fs.List(folder + "*.put");
  for (const std::string& claim : s.fs.List(folder + "*.del")) others.push_back(claim);
  // A listing can miss a name made a moment ago; the plain name is looked at itself.
  others.push_back(name.substr(0, name.find('.')) + ".put");
  return !SameFileNames(s, folder, name, others, true).empty();
}

void DropClaimsOfTheSameFile(ProgramState& s, const std::string& folder, const std::string& name) {
  std::vector<std::string> claims = s.fs.List(folder + "*.del");
  for (const std::string& remainder : s.fs.List(folder + "*.spt")) claims.push_back(remainder);
  for (const std::string& claim : SameFileNames(s, folder, name, claims, false)) {
    // Removed, never emptied: the bytes are name's too.
    try {
      s.fs.Kill(folder + claim);
    } catch (const FileError& e) {
      if (e.Number() != ErrFileNotFound) throw;
    }
  }
}

bool OfferUnderFreeName(ProgramState& s, const std::string& folder, const std::string& from, const std::string& user) {
  return OfferFromPluses(s, folder, from, user, 0).has_value();
}

namespace {

// A claim whose lines are posted or offered elsewhere goes. Emptied first,
// in place: a hand-over cut after its link left the same file under a
// second name too (HeldUnderAnotherName), which then offers nothing. The
// removal is on the disk before its marks go: a power cut that kept the
// claim and not the marks would post its slips again.
void RemoveSettledClaim(ProgramState& s, const std::string& path) {
  WriteAll(s.fs, path, "");
  s.fs.Kill(path);
  SyncFolderOf(s.fs, path);
}

// A claimed file offered again under user's name, or a "+" name, without
// the slips it posted. Those go by way of <stem>.0.spt: written first, the
// claim then removed, so a crash leaves the claim whole (and the .spt is
// dropped) or the .spt alone (and it is offered).
void OfferAgain(ProgramState& s, const std::string& folder, const std::string& name, const std::string& user) {
  const std::vector<ClaimedSlip> marks = ReadClaimMarks(s);
  if (HeldUnderAnotherName(s, folder, name)) {
    // A hand-over cut short: the batch is offered (or claimed) already,
    // so this name goes without emptying the file the other name holds.
    s.fs.Kill(folder + name);
    DropClaimMarks(s, folder + name);
    return;
  }
  if (!HoldsMarksFor(marks, folder + name)) {
    OfferUnderFreeName(s, folder, folder + name, user);
    return;
  }
  const std::vector<std::string> unposted = UnpostedLines(ReadBoundedLines(s.fs, folder + name, kRequestFileLimit), marks, folder + name);
  const std::string rest = folder + name.substr(0, name.size() - 4) + ".0.spt";
  if (!unposted.empty()) ReplaceLines(s.fs, rest, unposted);
  RemoveSettledClaim(s, folder + name);
  DropClaimMarks(s, folder + name);
  if (!unposted.empty()) OfferUnderFreeName(s, folder, rest, user);
}

void KeepRefusedLines(ProgramState& s, const std::vector<std::string>& refused) {
  if (refused.empty()) return;
  std::vector<std::string> kept;
  if (s.fs.FileExists(kRefusedEntriesFile)) kept = ReadLines(s.fs, kRefusedEntriesFile);
  kept.insert(kept.end(), refused.begin(), refused.end());
  ReplaceLines(s.fs, kRefusedEntriesFile, kept);
}

// A user part that names a file of the folder itself: a planted name
// with a folder separator or a wildcard is never loaded or renamed.
bool PlainBatchUser(const std::string& user) {
  return !user.empty() && user.find_first_of("\\/:*?\"<>|.") == std::string::npos && !HoldsControlByte(user);
}

bool OwnTag(const ProgramState& s, const std::string& tag) { return AsciiUpper(tag) == AsciiUpper(LoaderTag(s)); }

}  // namespace

std::size_t SharedBatchHeadLines(const std::vector<std::string>& lines, int counter) {
  if (counter + static_cast<long>(lines.size()) <= kSharedBatchGridLimit) return lines.size();
  if (counter > 60) return 0;
  std::size_t head = std::min(lines.size(), static_cast<std::size_t>(61 - counter));
  // A slip's continuation lines stay with its full line.
  while (head > 0 && head < lines.size() && !BatchLineIsFull(lines[head])) --head;
  return head;
}

std::optional<EntryRow> CheckedBatchLine(const ProgramState& s, const EntryCodes& mode, const std::string& line) {
  const std::vector<std::string> f = SplitBatchFields(line);
  if (f.size() != 5 && f.size() != 7) return std::nullopt;
  if (std::any_of(f.begin(), f.end(), HoldsControlByte)) return std::nullopt;
  EntryRow row;
  row.date = f[0];
  row.student = f[1];
  row.staff = f[2];
  row.code = AsciiUpper(f[3]);
  if (f.size() == 7) {
    row.time = f[5];
    row.location = f[6];
  }
  if (row.code.size() != 1 || mode.codes.find(row.code[0]) == std::string::npos) return std::nullopt;
  if (row.IsFullLine()) {
    if (Trim(row.student).empty() || !EntryDateValid(s, row.date) || !StaffCellKeepsRule(row.staff))
      return std::nullopt;
  } else if (!row.date.empty() || !Trim(row.staff).empty()) {
    return std::nullopt;
  }
  row.description = mode.NameOf(row.code[0]);
  if (row.description.empty()) row.description = Trim(f[4]);
  if (row.description.empty()) return std::nullopt;
  return row;
}

std::string LoaderTag(const ProgramState& s) {
  if (IsValidStationName(s.core.sharing.MachineID)) return s.core.sharing.MachineID;
  // One user ID may sign in on two machines: the host tells them apart.
  std::string host;
  for (char c : s.shell->HostName()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') host += c;
  }
  host = host.substr(0, kMaxStationNameLength);
  if (!host.empty()) return host;
  if (IsValidStationName(s.core.sharing.NetUserID)) return s.core.sharing.NetUserID;
  return "station";
}

std::map<int, ClaimedSlip> ClaimedSlipsOf(ProgramState& s, const EntryRows& rows,
                                          const std::vector<std::string>& claimedNames) {
  std::map<int, ClaimedSlip> out;
  if (claimedNames.empty()) return out;
  const std::string folder = SharedBatchFolder(s);
  const EntryCodes mode = ModeCodes(s);
  const auto fields = [](const EntryRow& r) {
    return r.date + "\t" + Trim(r.student) + "\t" + Trim(r.staff) + "\t" + AsciiUpper(r.code) + "\t" + r.time + "\t" + r.location;
  };
  // Each claimed file's slips: the text of their rows, and where they stand.
  std::vector<std::pair<std::string, ClaimedSlip>> offered;
  for (const std::string& name : claimedNames) {
    if (!s.fs.FileExists(folder + name)) continue;
    const std::vector<std::string> lines = ReadBoundedLines(s.fs, folder + name, kRequestFileLimit);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::optional<EntryRow> row = CheckedBatchLine(s, mode, lines[k]);
      if (BatchLineIsFull(lines[k]) || k == 0) {
        offered.push_back({"", {folder + name, k, 0}});
      }
      offered.back().first += (row ? fields(*row) : "?") + "\n";
      ++offered.back().second.lineCount;
    }
  }
  // The grid's slips, numbered as the posting numbers them.
  int ordinal = 0;
  std::string slip;
  const auto match = [&] {
    if (ordinal == 0) return;
    const auto at = std::find_if(offered.begin(), offered.end(), [&](const auto& o) { return o.first == slip; });
    if (at == offered.end()) return;
    out[ordinal] = at->second;
    offered.erase(at);
  };
  for (const EntryRow& row : rows) {
    if (row.student.empty() && row.code.empty()) break;
    if (row.IsFullLine()) {
      match();
      ++ordinal;
      slip.clear();
    }
    slip += fields(row) + "\n";
  }
  match();
  return out;
}

LoadedBatch LoadSharedBatch(ProgramState& s, const std::string& user, int counter) {
  LoadedBatch out;
  const std::string folder = SharedBatchFolder(s);
  const std::string put = folder + user + ".put";
  if (!PlainBatchUser(user) || !s.fs.FileExists(put)) return out;
  const std::string tag = LoaderTag(s);
  const std::vector<ClaimedSlip> marks = ReadClaimMarks(s);
  std::string stem;
  // A name marks still speak of is not taken again before they are dropped.
  for (int k = 1; stem.empty() || s.fs.FileExists(folder + stem + ".del") || HoldsMarksFor(marks, folder + stem + ".del");
       ++k)
    stem = user + "." + tag + "." + std::to_string(k);
  // The rename is the claim: of two stations loading at once only one
  // gets the batch.
  try {
    s.fs.RenameToOwnName(put, folder + stem + ".del");
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound) return out;
    throw;
  }
  out.claimed = true;
  out.claimedName = stem + ".del";
  std::vector<std::string> lines = ReadBoundedLines(s.fs, folder + out.claimedName, kRequestFileLimit);
  const std::size_t head = SharedBatchHeadLines(lines, counter);
  if (head < lines.size()) {
    const std::string remainder = folder + stem + "." + std::to_string(head) + ".spt";
    ReplaceLines(s.fs, remainder, std::vector<std::string>(lines.begin() + static_cast<long>(head), lines.end()));
    lines.resize(head);
    ReplaceLines(s.fs, folder + out.claimedName, lines);
    out.remainderName = OfferFromPluses(s, folder, remainder, user, 1).value_or("");
  }
  const EntryCodes mode = ModeCodes(s);
  bool slipRefused = false;
  for (const std::string& line : lines) {
    std::optional<EntryRow> row = CheckedBatchLine(s, mode, line);
    // A continuation line goes with its slip: refused when the slip was.
    if (BatchLineIsFull(line)) slipRefused = !row;
    if (!row || slipRefused) {
      out.refused.push_back(line);
      continue;
    }
    out.rows.push_back(*row);
  }
  KeepRefusedLines(s, out.refused);
  return out;
}

void ReturnClaimedBatches(ProgramState& s, const std::vector<std::string>& claimedNames) {
  const std::string folder = SharedBatchFolder(s);
  // A post whose write failed may have reached its record but not yet its
  // mark: the change is finished first, so the marks tell what posted.
  // While it cannot be, the claims stay for the opening after the next start.
  if (!claimedNames.empty() && s.fs.FileExists(kRecordsJournal) && s.core.studentFile.IsOpen() &&
      s.core.extendFile.IsOpen()) {
    try {
      FinishRecordsJournal(s);
    } catch (const FileError&) {
      return;
    }
  }
  for (const std::string& name : claimedNames) {
    if (!s.fs.FileExists(folder + name)) continue;
    OfferAgain(s, folder, name, name.substr(0, name.find('.')));
  }
}

void RemoveClaimedBatches(ProgramState& s, const std::vector<std::string>& claimedNames) {
  const std::string folder = SharedBatchFolder(s);
  for (const std::string& name : claimedNames) {
    if (s.fs.FileExists(folder + name)) RemoveSettledClaim(s, folder + name);
    DropClaimMarks(s, folder + name);
  }
}

void SettleOwnClaims(ProgramState& s) {
  const std::string folder = SharedBatchFolder(s);
  if (!s.fs.FolderExists(folder)) return;
  for (const std::string& name : s.fs.List(folder + "*.spt")) {
    const std::optional<ClaimName> c = ParseClaimName(name, "spt");
    if (!c || !OwnTag(s, c->tag) || !PlainBatchUser(c->user)) continue;
    const std::string claimed = folder + c->stem + ".del";
    // Cut to its head: the remainder is offered. Still whole: the
    // remainder's lines are in the claimed file and it goes; so it does
    // when its hand-over was cut after the link.
    const bool cut = !s.fs.FileExists(claimed) || ReadBoundedLines(s.fs, claimed, kRequestFileLimit).size() == c->head;
    if (cut && !HeldUnderAnotherName(s, folder, name)) {
      OfferFromPluses(s, folder, folder + name, c->user, 1);
    } else {
      s.fs.Kill(folder + name);
    }
  }
  for (const std::string& name : s.fs.List(folder + "*.del")) {
    const std::optional<ClaimName> c = ParseClaimName(name, "del");
    if (c && OwnTag(s, c->tag) && PlainBatchUser(c->user)) OfferAgain(s, folder, name, c->user);
  }
  // Marks of a claim removed once posted, the removal cut short.
  for (const ClaimedSlip& mark : ReadClaimMarks(s)) {
    if (AsciiUpper(mark.claim.substr(0, folder.size())) == AsciiUpper(folder) && !s.fs.FileExists(mark.claim))
      DropClaimMarks(s, mark.claim);
  }
}

bool OverRideWorkingBatch(ProgramState& s) {
  const std::string folder = SharedBatchFolder(s);
  for (const std::string& name : s.fs.List(folder + "*.wrk")) {
    const std::string user = name.substr(0, name.find('.'));
    if (!PlainBatchUser(user)) continue;
    OfferAgain(s, folder, name, user);
    return true;
  }
  return false;
}

}  // namespace kvt
