#include "entry/batch/CompleteBatch.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StationName.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/TimerControl.h"
#include "core/settings/StationRole.h"
#include "entry/batch/BatchKeys.h"
#include "entry/batch/SharedBatches.h"
#include "entry/lines/NextLine.h"
#include "entry/posting/PostInfractions.h"
#include "entry/posting/PostMinors.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kBatchNoUserName = "Unknown User";

std::string DoneDayCodeOf(ProgramState& s, const std::string& cell) {
  const std::optional<std::string> shortDate = ShortDateText(s, cell);
  if (!shortDate) return std::string(kNoDateCode);
  return DateCode(s, *shortDate);
}

std::string DoneStaffKeyOf(ProgramState& s, const std::string& cell) {
  std::string key = Trim(cell);
  StaffLookup(s, key, kStaffCodeToKey);
  return key;
}

void PurgeStaleBatches(ProgramState& s) {
  const std::string folder = std::string(kEnteredFolder) + "\\";
  for (const std::string& name : s.fs.List(folder + "*.*")) {
    if (StaleBatchFile(name, s.core.dj)) s.fs.Kill(folder + name);
  }
}

std::string NewLocalBatchPath(ProgramState& s) {
  const std::string folder = std::string(kEnteredFolder) + "\\";
  const DateTime now = s.clock->Now();
  const std::string name = BatchFileName(s.core.dj, now.hour, now.minute,
                                         [&](const std::string& n) { return s.fs.FileExists(folder + n); });
  return folder + name;
}

bool BatchStationShares(const ProgramState& s) { return !s.core.sharing.SharedFolder().empty(); }

// from claimed as this station's own to; false when from was gone:
// another station took it first. Only the rename can tell: a look at
// another station's file may answer from a network client's cache, a
// second or two late either way.
bool ClaimUnlessGone(ProgramState& s, const std::string& from, const std::string& to) {
  if (!s.fs.FileExists(from)) return false;
  try {
    s.fs.RenameToOwnName(from, to);
    return true;
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
    return false;
  }
}

// False when to was there already.
bool RenameUnlessTaken(ProgramState& s, const std::string& from, const std::string& to) {
  try {
    s.fs.Rename(from, to);
    return true;
  } catch (const FileError& e) {
    if (e.Number() != ErrFileAlreadyExists) throw;
    return false;
  }
}

// from offered under the first free "+" + user + ".put"; a name the
// rename finds taken (another station's, perhaps not yet seen here) is
// passed over.
void OfferSetAside(ProgramState& s, const std::string& folder, const std::string& from, const std::string& user) {
  std::size_t pluses = 1;
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string to = FreeSetAsideName(s, folder, user, pluses);
    if (RenameUnlessTaken(s, from, folder + to)) return;
    pluses = to.size() - user.size() - 4 + 1;
  }
  throw FileError(ErrFileAlreadyExists, folder + FreeSetAsideName(s, folder, user), FileOp::Rename);
}

}  // namespace

std::optional<int> FirstRowWithBadDate(ProgramState& s, const EntryRows& rows) {
  std::string good;  // rows mostly repeat the date above: each is read once
  for (std::size_t i = 0; i < rows.size() && !rows[i].EndsBatch(); ++i) {
    const std::string& date = rows[i].date;
    if (date.empty() || date == good) continue;
    if (!EntryDateValid(s, date)) return static_cast<int>(i);
    good = date;
  }
  return std::nullopt;
}

std::string SharedBatchFolder(const ProgramState& s) {
  return s.core.sharing.SharedFolder() + (s.entry.MinorEntryMode == 1 ? "Mnr\\" : "Alt\\");
}

std::vector<std::string> SharedBatchUsers(ProgramState& s, const std::string& ending) {
  std::vector<std::string> users;
  for (const std::string& name : s.fs.List(SharedBatchFolder(s) + "*" + ending))
    users.push_back(name.substr(0, name.find('.')));
  std::sort(users.begin(), users.end(),
            [](const std::string& a, const std::string& b) { return AsciiUpper(a) < AsciiUpper(b); });
  return users;
}

std::string FreeSetAsideName(ProgramState& s, const std::string& folder, const std::string& user, std::size_t pluses) {
  std::string plus(pluses, '+');
  while (s.fs.FileExists(folder + plus + user + ".put")) plus += "+";
  return plus + user + ".put";
}

bool ExportUserAllowed(ProgramState& s) {
  SharingValues& sharing = s.core.sharing;
  if (sharing.NetUserID.empty()) sharing.NetUserID = kBatchNoUserName;
  // The user ID names the shared files: a name with path characters or
  // wildcards would write elsewhere or claim another user's batch.
  return CheckStationName(s, sharing.NetUserID);
}

ExportResult ExportBatchLines(ProgramState& s, const std::vector<std::string>& lines) {
  if (!ExportUserAllowed(s)) return {entry::ExportEnd::Refused, std::nullopt};
  const std::string user = s.core.sharing.NetUserID;
  // An empty batch offers the Publisher nothing to load.
  if (lines.empty()) return {};
  const std::string folder = SharedBatchFolder(s);
  MakeFolderUnlessThere(s.fs, folder);
  const std::string put = folder + user + ".put";
  // The work file is this station's own: the same user ID may export
  // from two machines at once.
  const std::string wrkName = user + "." + LoaderTag(s) + ".wrk";
  const std::string wrk = folder + wrkName;
  // A .wrk left by an export cut short is kept whole as a batch of its
  // own rather than mixed with the offered one; one whose hand-over was
  // cut after the link is offered already, or posted (and emptied). One a
  // replace set aside and was cut before its new bytes took the name (a
  // share without links steps aside first) goes back before it is looked
  // for, or the next replace would write over what it held.
  FinishCutReplace(s.fs, wrk);
  if (s.fs.FileExists(wrk)) {
    if (s.fs.FileLen(wrk) == 0 || HeldUnderAnotherName(s, folder, wrkName))
      s.fs.Kill(wrk);
    else
      OfferSetAside(s, folder, wrk, user);
  }
  std::vector<std::string> pending;
  // The rename claims the offered batch; the Publisher's loading renames
  // it too, so only one of them gets it: gone, there is nothing to add to.
  if (ClaimUnlessGone(s, put, wrk)) {
    DropClaimsOfTheSameFile(s, folder, wrkName);
    pending = ReadBoundedLines(s.fs, wrk, kRequestFileLimit);
    if (pending.size() > kMaxPendingBatchLines) {
      OfferSetAside(s, folder, wrk, user);
      pending.clear();
    }
  }
  pending.insert(pending.end(), lines.begin(), lines.end());
  ReplaceLines(s.fs, wrk, pending);
  // From here the lines are in the batch: a failed hand-over leaves them
  // in the work file, which the next export offers before anything else.
  try {
    // Another export of the same user ID may have offered its batch meanwhile.
    if (!RenameUnlessTaken(s, wrk, put)) OfferSetAside(s, folder, wrk, user);
  } catch (const FileError& e) {
    return {entry::ExportEnd::NotOffered, e};
  }
  return {};
}

PostingBatch MakePostingBatch(ProgramState& s, const EntryRows& rows, bool withTimesAndLocations) {
  // A date the row above had is read once, not on every row.
  std::optional<std::pair<std::string, std::string>> lastDay;
  const auto dayCodeOf = [&](const std::string& cell) {
    if (!lastDay || lastDay->first != cell) lastDay.emplace(cell, DoneDayCodeOf(s, cell));
    return lastDay->second;
  };
  const BatchKeys built =
      BuildBatchKeys(rows, dayCodeOf, [&](const std::string& cell) { return DoneStaffKeyOf(s, cell); });
  PostingBatch batch;
  batch.keys = built.keys;
  batch.noteStack = built.noteStack;
  batch.includeTimesAndLocations = withTimesAndLocations;
  int ordinal = 0;
  for (const EntryRow& row : rows) {
    if (row.student.empty() && row.code.empty()) break;
    if (!row.IsFullLine()) continue;
    batch.times[++ordinal] = {row.time, row.location};
  }
  return batch;
}

std::string PostingStoppedText(ProgramState& s, const DoneResult& result) {
  std::string slips;
  for (const PostedLine& line : result.posted.lines) {
    if (line.outcome == LineOutcome::NotPosted) slips += (slips.empty() ? "" : ", ") + std::to_string(line.ordinal);
  }
  std::string text = slips.empty() ? "The entries were posted, but a file could not be written. "
                                    : "The entries were not all posted. ";
  if (result.posted.failure) text += FileErrorMessage(s, *result.posted.failure);
  if (slips.empty()) return text;
  text += "\r\rNot posted: slip " + slips + ", counted from the top of the list.";
  return text +
         "\r\rThe slips before them are on the students' records. KVT finishes a change cut short at its next "
         "start: close KVT, mend the problem, start KVT again and enter the slips not posted once more.";
}

std::string ExportNotOfferedText(ProgramState& s, const FileError& e) {
  return "The entries are saved for the Publisher's Computer, but they could not be handed to it yet. " +
         FileErrorMessage(s, e) +
         "\r\rDo not enter them again: your next Export hands them over with its own entries.";
}

DoneResult CompleteBatch(ProgramState& s, const EntryRows& rows, const std::string& dateBox,
                         bool withTimesAndLocations, const std::vector<std::string>& loadedBatches) {
  DoneResult result;
  if (!EntryDateValid(s, dateBox)) {
    result.end = DoneEnd::DateBoxInvalid;
    return result;
  }
  if (const std::optional<int> bad = FirstRowWithBadDate(s, rows)) {
    result.end = DoneEnd::RowDateInvalid;
    result.badRow = *bad;
    result.badDate = rows[static_cast<std::size_t>(*bad)].date;
    return result;
  }
  StopTimers(s);
  TODAY(s);
  MakeFolderUnlessThere(s.fs, kEnteredFolder);
  PurgeStaleBatches(s);
  const std::vector<std::string> lines = BatchLines(rows, withTimesAndLocations);
  const bool editor = IsEditorStation(s.core.sharing);
  if (editor && !ExportUserAllowed(s)) {
    result.end = DoneEnd::ExportRefused;
    return result;
  }
  // On an Editor the lines go to the shared batch only; the local file
  // stays empty, as the Publisher posts them for everyone. The local file
  // first: a failure there leaves nothing exported for a second "Done"
  // to export again.
  if (!(BatchStationShares(s) && lines.empty())) {
    result.localFile = NewLocalBatchPath(s);
    ReplaceLines(s.fs, result.localFile, editor ? std::vector<std::string>{} : lines);
  }
  if (editor) result.exportNotOffered = ExportBatchLines(s, lines).failure;
  PostingBatch batch = MakePostingBatch(s, rows, withTimesAndLocations);
  batch.claimedSlips = ClaimedSlipsOf(s, rows, loadedBatches);
  result.posted = s.entry.MinorEntryMode == 1 ? EncodeTimeouts(s, batch) : EncodeDetentions(s, batch);
  if (result.posted.failure) {
    // The claimed batches go back without the slips that posted.
    result.end = DoneEnd::WriteFailed;
    return result;
  }
  // Only what this window loaded: another station's loaded batch waits
  // for its own "Done" or "Cancel".
  try {
    RemoveClaimedBatches(s, loadedBatches);
  } catch (const FileError& e) {
    // Every slip is posted and marked: the claims go at the next opening.
    result.posted.failure = e;
    result.end = DoneEnd::WriteFailed;
  }
  return result;
}

}  // namespace kvt
