#include "sharing/requests/RequestPass.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StationName.h"
#include "core/records/RecordsTogether.h"
#include "core/services/ChangeRequests.h"
#include "core/services/RequestTags.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/ToldOnce.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/requests/HeldRequests.h"
#include "sharing/notes/NotesMirror.h"
#include "sharing/requests/OfficeRequests.h"
#include "sharing/requests/PendingChanges.h"
#include "sharing/requests/RequestEffect.h"
#include "sharing/requests/RequestProgress.h"
#include "sharing/requests/RequestSenders.h"
#include "sharing/requests/SendAck.h"
#include "sharing/requests/StudentRequests.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kClaimExtension = ".rxx";

enum class FileEnd { Handled, Waits, WriteFailed };

struct Claim {
  std::string name;  // in the shared folder
  bool leftover = false;
};

// What every step of one pass reads: the shared folder (with its
// backslash) and the posters' statuses.
struct PassInputs {
  std::string share;
  UserStatuses users;
};

std::string StationOf(const std::string& claimName) {
  return claimName.substr(0, claimName.size() - std::string(kClaimExtension).size());
}

// Whether a claim of this name holds lines: read by the bounded reader,
// so a link, FIFO or huge file planted there counts as there (and is
// refused when taken up), never as free to rename onto.
bool ClaimLeftOver(ProgramState& s, const std::string& path) {
  try {
    return !ReadBoundedIfThere(s.fs, path, kRequestFileLimit).empty();
  } catch (const FileError&) {
    return true;  // there, but not to be read now: never renamed onto
  }
}

// A claimed file left by an earlier pass first, then the first .req.
std::optional<Claim> NextClaim(ProgramState& s, const std::string& share, std::set<std::string>& tried) {
  for (const std::string& name : s.fs.List(share + "*" + kClaimExtension)) {
    if (tried.insert(AsciiLower(name)).second) return Claim{name, true};
  }
  for (const std::string& name : s.fs.List(share + "*.req")) {
    const std::size_t dot = AsciiLower(name).find(".req");
    const std::string claim = name.substr(0, dot) + kClaimExtension;
    if (!tried.insert(AsciiLower(claim)).second) continue;  // its leftover claim waits
    // A leftover claim the listing missed (a share's cached listing) is
    // asked by opening it: the .req renamed onto it could replace its
    // unapplied lines where the share cannot refuse a rename over a name.
    if (ClaimLeftOver(s, share + claim)) return Claim{claim, true};
    try {
      RefuseLink(s.fs, share + name);
      s.fs.Rename(share + name, share + claim);
    } catch (const FileError& e) {
      LogRequestEvent(s, "could not claim " + share + name + ": " + FileErrorMessage(s, e));
      continue;
    }
    return Claim{claim, false};
  }
  return std::nullopt;
}

void TellOlderVersion(ProgramState& s, const std::string& firstLine) {
  const std::vector<std::string> fields = SplitFields(firstLine);
  const std::string user = fields.size() > 4 ? fields[4] : "";
  Ask(s,
      user + " is running an older version of the Quorin Level Software." +
          " Your new version can not handle the requests sent from his/her computer. " + user +
          " will need to update the Quorin Level Software and re-enter any" + " changes to student records.",
      ui::MsgButtons::OKCancel, ui::MsgIcon::None, "KVT Networking compatibility");
}

RequestEffect EffectOf(ProgramState& s, const PassInputs& pass, const std::string& station,
                       const std::optional<RequestLine>& line, const PendingChanges& pending) {
  if (!line) return RequestEffect::Dropped("the request line is cut short");
  if (!IsRequestKind(line->kind)) return RequestEffect::Dropped("the line names no request kind");
  if (const auto why = SenderRefusal(pass.users, station, *line))
    return RequestEffect::Refused("Your change (" + line->kind + ") was not applied: " + *why + ".");
  const std::string& kind = line->kind;
  if (kind == "ADD") return ReqAdd(s, *line);
  if (kind == "EVE") return ReqAddEvent(s, *line, pending);
  if (kind == "EDI") return ReqEditHistory(s, *line, pending);
  if (kind == "BIO") return ReqEditBio(s, *line, pending);
  if (kind == "FLG") return ReqFlg(s, *line, pending);
  if (kind == "STF") return ReqStf(s, *line);
  if (kind == "CLR") return ReqClear(s, *line);
  if (kind == "LOG" || kind == "TKL") return ReqLog(s, *line, pass.share);
  if (kind == "CMT") return ReqComments(s, *line);
  return ReqChangeID(s, *line);
}

// A failed write: the records journal (and with it the file's mark)
// waits for the next start, so no later pass of this run may write.
void Told(ProgramState& s, const FileError& e) {
  const std::string text = FileErrorMessage(s, e) +
                           " The changes sent by the other stations wait until KVT is started again.";
  WriteMasterLog(s, text);
  Tell(s, text, ui::MsgIcon::Exclamation, "KVT Networking");
}

std::string FirstField(const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  return fields.empty() ? "" : fields[0];
}

void SettleMark(ProgramState& s, RequestProgress& progress) {
  try {
    progress.DropClaim(s);
  } catch (const FileError& e) {
    LogRequestEvent(s, "could not clear " + std::string(kRequestProgressFile) + ": " + FileErrorMessage(s, e));
  }
}

// The claimed file gone, then its mark: a mark outliving its file names
// bytes no later claim has, and a file outliving its mark is taken up at
// the next pass with every line done. A file that cannot be deleted is
// told (once a run): it stays, and the next pass finds every line applied.
void Settle(ProgramState& s, RequestProgress& progress, const std::string& path) {
  try {
    s.fs.Kill(path);
  } catch (const FileError& e) {
    // Gone all the same: an SMB client may answer "not found" to the
    // removal of a name another client still held a moment before.
    if (e.Number() == ErrFileNotFound && !s.fs.FileExists(path)) return SettleMark(s, progress);
    const std::string text = FileErrorMessage(s, e) + " KVT could not delete " + path +
                             " after applying its changes. It tries again at its next look and applies none of "
                             "them a second time; if this comes back, ask the person who looks after the shared "
                             "folder to check its rights.";
    LogRequestEvent(s, "could not delete " + path + ": " + FileErrorMessage(s, e));
    if (s.core.sharing.RequestRemovalTold) return;
    s.core.sharing.RequestRemovalTold = true;
    WriteMasterLog(s, text);
    Tell(s, text, ui::MsgIcon::Exclamation, "KVT Networking");
    return;
  }
  SettleMark(s, progress);
}

// The lines of a claimed file applied since its last crash-safe step:
// their changes, the numbering with their tags, what follows each once
// they are on file, in the order of the lines, and their Publisher log
// lines, stamped.
struct Step {
  PendingChanges changes;
  RequestProgress progress;
  std::size_t lastLine = 0;  // none yet
  std::vector<std::function<void(ProgramState&)>> after;
  std::vector<std::string> log;
};

std::string RequestEventText(const ProgramState& s, const std::string& text) {
  return s.core.sharing.NetUserID + " - " + text;
}

// A take of the log's lock is a folder made and removed on the share: the
// step's lines go together, at the latest before its changes go on file.
void LogInStep(ProgramState& s, Step& step, const std::string& text) {
  step.log.push_back(PublisherLogLine(s, RequestEventText(s, text)));
}
void AppendStepLog(ProgramState& s, Step& step) {
  AppendPublisherLogLines(s, YearFolderName(s), std::exchange(step.log, {}));
}

// The step's changes, the file's mark and the numbering on file as one,
// then what follows its lines.
void Commit(ProgramState& s, RequestProgress& progress, Step& step, const std::string& claimName,
            const std::string& bytes, bool unmarked = false) {
  AppendStepLog(s, step);
  if (step.lastLine != 0) {
    std::vector<FileChange> files = step.changes.Files();
    files.push_back(unmarked ? step.progress.Unmarked() : step.progress.Mark(claimName, bytes, step.lastLine));
    // The extension records the step's carries wrote, on the disk before
    // the journal that links them: one sync for them all.
    SyncRecordFiles(s);
    WriteRecordsTogether(s, step.changes.Records(), files);
    progress = step.progress;
  }
  const std::vector<std::function<void(ProgramState&)>> after = std::move(step.after);
  step = Step{{}, progress, 0, {}, {}};
  for (const auto& then : after) then(s);
}

std::function<void(ProgramState&)> FollowUp(const RequestLine& line, const std::string& share) {
  return [line, share](ProgramState& st) { RequestFollowUp(st, line, share); };
}

// One line: its change, its answer, into the step; nothing for a tagged
// request the station's numbering shows applied already. True when the
// step must be on file before the next line is read.
bool ApplyLine(ProgramState& s, const PassInputs& pass, Step& step, const std::string& station,
               const std::string& text, const std::optional<RequestLine>& line, const std::string& requestPath,
               std::size_t number, const std::optional<RequestTag>& tag) {
  const std::string kind = line ? line->kind : FirstField(text);
  if (tag && step.progress.Applied(station, *tag)) {
    LogInStep(s, step, "passed over REQ << " + kind + " from " + requestPath + ": applied already (" +
                           RequestTagText(*tag) + ")");
    // A claim kept after its last step (the Publisher stopped before its
    // follow-ups): run again, they change nothing done already.
    if (line) step.after.push_back(FollowUp(*line, pass.share));
    return false;
  }
  Trace(s, std::string(14, ' ') + kind);
  LogInStep(s, step, "handled REQ << " + kind + " from " + requestPath);
  RequestEffect effect = EffectOf(s, pass, station, line, step.changes);
  if (!effect.note.empty()) LogInStep(s, step, kind + " from " + station + ": " + effect.note);
  // The answer before the mark: after a kill it may come twice, never not
  // at all; one that cannot be written stops the pass as any failed write.
  if (effect.rejection) SendAck(s, pass.share, station, "REJ", *effect.rejection);
  const bool changes = !effect.records.empty() || !effect.files.empty();
  step.changes.Take(effect);
  if (tag) step.progress.NoteApplied(station, *tag);
  step.lastLine = number;
  if (effect.then) step.after.push_back(effect.then);
  if (changes && line) step.after.push_back(FollowUp(*line, pass.share));
  // A step with one answer: one sent again after a kill comes next to itself.
  return effect.then || effect.rejection || effect.endsStep;
}

// A file's lines with the tag each one is, read once: a tag is read by
// splitting its whole line, and every look of every loop over the file
// reading it again was a fifth of a pass.
struct PostedLines {
  std::vector<std::string> text;
  std::vector<std::optional<RequestTag>> tags;  // of each line
};

PostedLines Tagged(std::vector<std::string> lines) {
  PostedLines posted{std::move(lines), {}};
  posted.tags.reserve(posted.text.size());
  for (const std::string& line : posted.text) posted.tags.push_back(ParseRequestTag(line));
  return posted;
}

// A file's requests in the order their station numbered them. A station's
// merge of a file it was left holding with one handed over since can put a
// later number ahead of earlier ones (seen over SMB after a told failed
// hand-over), and the numbering's mark, the highest number applied, would
// pass over the earlier ones as applied: lost. Each counter's requests take
// the places that counter's requests had, so different counters stay
// interleaved as they came; the order follows from the bytes alone, so a
// claim's mark of lines done names the same lines after a restart.
PostedLines InPostedOrder(PostedLines lines) {
  std::map<std::string, std::vector<std::size_t>> tagLines;
  for (std::size_t k = 1; k + 1 < lines.text.size(); ++k) {
    const std::optional<RequestTag>& tag = lines.tags[k];
    if (!tag || lines.tags[k + 1] || Trim(lines.text[k + 1]).empty()) continue;
    tagLines[AsciiLower(tag->counter)].push_back(k);
    ++k;
  }
  for (const auto& [counter, places] : tagLines) {
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    for (const std::size_t k : places) order.emplace_back(lines.tags[k]->number, k);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::tuple<std::string, RequestTag, std::string>> requests;
    for (const auto& [number, k] : order) requests.emplace_back(lines.text[k], *lines.tags[k], lines.text[k + 1]);
    for (std::size_t i = 0; i < places.size(); ++i) {
      auto& [tagText, tag, request] = requests[i];
      lines.text[places[i]] = std::move(tagText);
      lines.tags[places[i]] = std::move(tag);
      lines.text[places[i] + 1] = std::move(request);
    }
  }
  return lines;
}

// Kinds whose handlers read the records from the file, not from the step.
bool ReadsRecordsOnFile(const std::optional<RequestLine>& line) { return line && line->kind == "CLR"; }

// The request lines of a file after the done ones, each with the tag on
// the line before it, in as few crash-safe steps as their changes allow
// (one, unless a line's change must be on file before the next is read);
// false when a write failed.
bool ApplyLines(ProgramState& s, const PassInputs& pass, RequestProgress& progress, const std::string& claimName,
                const std::string& bytes, const PostedLines& posted, std::size_t done, const std::string& requestPath,
                const std::string& fileStation) {
  const std::vector<std::string>& lines = posted.text;
  std::optional<RequestTag> tag;
  Step step{{}, progress, 0, {}, {}};
  bool everyLineTagged = true;
  try {
    for (std::size_t k = 1; k < lines.size(); ++k) {
      if (posted.tags[k]) {
        tag = posted.tags[k];
        continue;
      }
      const std::optional<RequestTag> itsTag = std::exchange(tag, std::nullopt);
      if (Trim(lines[k]).empty()) continue;
      if (!itsTag) everyLineTagged = false;
      if (k <= done) continue;
      const std::optional<RequestLine> line = ParseRequestLine(lines[k]);
      const std::string station = !fileStation.empty() ? fileStation : line ? line->station : "";
      if (ReadsRecordsOnFile(line)) Commit(s, progress, step, claimName, bytes);
      if (ApplyLine(s, pass, step, station, lines[k], line, requestPath, k, itsTag))
        Commit(s, progress, step, claimName, bytes);
    }
    Commit(s, progress, step, claimName, bytes, everyLineTagged);
  } catch (const FileError& e) {
    AppendStepLog(s, step);
    Told(s, e);
    return false;
  } catch (...) {
    // The lines handled before whatever stopped the pass stay traceable.
    AppendStepLog(s, step);
    throw;
  }
  return true;
}

// After a restart: what follows each line a stopped Publisher applied,
// safe to run again (the last step's lines may not have had theirs).
bool FollowUpDoneLines(ProgramState& s, const std::string& share, const std::vector<std::string>& lines,
                       std::size_t done) {
  try {
    for (std::size_t k = 1; k <= done && k < lines.size(); ++k)
      if (const std::optional<RequestLine> line = ParseRequestLine(lines[k])) RequestFollowUp(s, *line, share);
  } catch (const FileError& e) {
    Told(s, e);
    return false;
  }
  return true;
}

// "4 requests, SEQ desk1-99 12..13 (14 missing) desk1-99 15..16": what a
// claimed file held when read, for the publisher log, so a request that
// never arrives can be traced: a number a counter's run skips is named
// where it is skipped.
std::string HeldTags(const PostedLines& lines) {
  std::size_t requests = 0;
  std::string tags;
  std::optional<RequestTag> first, last;
  const auto flush = [&] {
    if (!first) return;
    tags += " " + first->counter + " " + std::to_string(first->number);
    if (last->number != first->number) tags += ".." + std::to_string(last->number);
    first.reset();
  };
  for (std::size_t k = 1; k < lines.text.size(); ++k) {
    const std::optional<RequestTag>& tag = lines.tags[k];
    if (!tag) {
      requests += !Trim(lines.text[k]).empty();
      continue;
    }
    if (first && tag->counter == first->counter && tag->number > last->number + 1) {
      const std::uint64_t from = last->number + 1, to = tag->number - 1;
      flush();
      tags += " (" + std::to_string(from) + (to != from ? ".." + std::to_string(to) : "") + " missing)";
    } else if (first && (tag->counter != first->counter || tag->number != last->number + 1)) {
      flush();
    }
    if (!first) first = tag;
    last = tag;
  }
  flush();
  return std::to_string(requests) + (requests == 1 ? " request" : " requests") + (tags.empty() ? "" : ", SEQ" + tags);
}

FileEnd ApplyClaimedFile(ProgramState& s, const PassInputs& pass, RequestProgress& progress, const Claim& claim) {
  const std::string& share = pass.share;
  const std::string path = share + claim.name;
  const std::string station = StationOf(claim.name);
  const std::optional<std::string> read = ReadPostedFile(s, path);
  if (!read) return FileEnd::Waits;
  const std::string& bytes = *read;
  const PostedLines held = Tagged(SplitLines(bytes));
  const std::vector<std::string>& lines = held.text;
  LogRequestEvent(s, "read " + path + (claim.leftover ? " (left over)" : "") + ": " + HeldTags(held));
  if (!IsValidStationName(station)) {
    // No station posts under such a name, and none could be answered.
    LogRequestEvent(s, "deleted " + path + " unread: " + StationNameRefusal(station));
    Settle(s, progress, path);
    return FileEnd::Handled;
  }
  if (!lines.empty() && FirstField(lines[0]) != kRequestFileHeader) {
    TellOlderVersion(s, lines[0]);
    Settle(s, progress, path);
    return FileEnd::Handled;
  }
  const std::size_t done = claim.leftover ? progress.LinesDone(claim.name, bytes) : 0;
  const PostedLines posted = InPostedOrder(held);
  if (!FollowUpDoneLines(s, share, posted.text, done)) return FileEnd::WriteFailed;
  if (!ApplyLines(s, pass, progress, claim.name, bytes, posted, done, share + station + ".req", station))
    return FileEnd::WriteFailed;
  Settle(s, progress, path);
  return FileEnd::Handled;
}

// The lines an earlier Publisher kept for handlers it did not have yet
// (requests.held of the data folder), taken in before the shared files,
// each line once by the same mark as a claimed file.
FileEnd ApplyHeldRequests(ProgramState& s, const PassInputs& pass, RequestProgress& progress) {
  if (!s.fs.FileExists(kHeldRequestsFile)) return FileEnd::Waits;
  const std::optional<std::string> read = ReadPostedFile(s, kHeldRequestsFile);
  if (!read) return FileEnd::Waits;
  const std::size_t done = progress.LinesDone(kHeldRequestsFile, *read);
  const PostedLines posted = InPostedOrder(Tagged(SplitLines(*read)));
  if (!FollowUpDoneLines(s, pass.share, posted.text, done)) return FileEnd::WriteFailed;
  if (!ApplyLines(s, pass, progress, kHeldRequestsFile, *read, posted, done, kHeldRequestsFile, ""))
    return FileEnd::WriteFailed;
  Settle(s, progress, kHeldRequestsFile);
  return FileEnd::Handled;
}

}  // namespace

RequestPassEnd ApplyRequestFiles(ProgramState& s) {
  const std::string share = s.core.sharing.SharedFolder();
  if (share.empty()) return RequestPassEnd::NothingHandled;
  PostersRead posters = ReadUserStatuses(s, share);
  if (!posters.users) {
    if (!posters.refusal.empty() &&
        TellOnceARun(s, "The changes the other stations send wait until this is put right: " + posters.refusal +
                            " Please ask your KVT sharing manager.")) {
      LogRequestEvent(s, "every request file waits: " + posters.refusal);
    }
    return RequestPassEnd::NothingHandled;
  }
  const PassInputs pass{share, std::move(*posters.users)};
  RequestPassEnd end = RequestPassEnd::NothingHandled;
  std::set<std::string> tried;
  const auto firstWaiting = [&] {
    const std::vector<std::string> waiting = s.fs.List(share + "*.req");
    return waiting.empty() ? std::string() : waiting[0];
  };
  Trace(s, "ReqFile=" + firstWaiting());
  RequestProgress progress;
  try {
    progress = RequestProgress::Read(s);
  } catch (const FileError& e) {
    // Without it nothing tells what was applied already.
    if (TellOnceARun(s, "The changes the other stations send wait: " + FileErrorMessage(s, e)))
      LogRequestEvent(s, "every request file waits: " + FileErrorMessage(s, e));
    return RequestPassEnd::NothingHandled;
  }
  try {
    progress.DropStaleClaim(s, share);
  } catch (const FileError& e) {
    Told(s, e);
    return RequestPassEnd::WriteFailed;
  }
  switch (ApplyHeldRequests(s, pass, progress)) {
    case FileEnd::Handled: end = RequestPassEnd::Handled; break;
    case FileEnd::Waits: break;
    case FileEnd::WriteFailed: return RequestPassEnd::WriteFailed;
  }
  while (const std::optional<Claim> claim = NextClaim(s, share, tried)) {
    switch (ApplyClaimedFile(s, pass, progress, *claim)) {
      case FileEnd::Handled:
        end = RequestPassEnd::Handled;
        // Gone: the station's next file, posted meanwhile, may be claimed in this pass too.
        if (!s.fs.FileExists(share + claim->name)) tried.erase(AsciiLower(claim->name));
        Trace(s, "Repeating ReqFile=" + firstWaiting());
        break;
      case FileEnd::Waits: break;
      case FileEnd::WriteFailed: return RequestPassEnd::WriteFailed;
    }
  }
  return end;
}

std::optional<std::string> ReadPostedFile(ProgramState& s, const std::string& path) {
  try {
    return ReadBounded(s.fs, path, kRequestFileLimit);
  } catch (const FileError& e) {
    if (!IsRefusedFile(e)) {
      LogRequestEvent(s, "could not read " + path + ": " + FileErrorMessage(s, e));
      return std::nullopt;
    }
    // No station writes such a file: it goes aside, named, so the station's
    // next file is not held behind it, and the Publisher's user hears once.
    std::string moved;
    try {
      moved = " It was moved aside as " + SetAsideRefused(s, path) + ".";
    } catch (const FileError& failed) {
      moved = " It could not be moved aside (" + FileErrorMessage(s, failed) + ") and waits.";
    }
    const std::string text = "A request file was refused: " + FileErrorMessage(s, e) + moved +
                             " The other stations' changes go on being applied.";
    LogRequestEvent(s, "refused " + path + ": " + FileErrorMessage(s, e) + moved);
    TellOnceARun(s, text);
    return std::nullopt;
  }
}

void LogRequestEvent(ProgramState& s, const std::string& text) {
  AppendPublisherLog(s, YearFolderName(s), RequestEventText(s, text));
}

}  // namespace kvt
