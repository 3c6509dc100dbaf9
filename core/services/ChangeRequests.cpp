#include "core/services/ChangeRequests.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "core/calendar/SchoolYear.h"
#include "data/StudentRecord.h"
#include "core/lookup/StationName.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/RequestTags.h"
#include "core/services/ToldOnce.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::array<std::string_view, 11> kRequestKinds{"ADD", "BIO", "CID", "CLR", "CMT", "EDI",
                                                         "EVE", "FLG", "LOG", "STF", "TKL"};

std::string PayloadText(const std::vector<std::string>& payload) {
  std::string text;
  for (std::size_t k = 0; k < payload.size(); ++k) {
    if (k > 0) text += ',';
    text += QuoteField(payload[k]);
  }
  return text;
}

std::string WithoutLineBreaks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

// A request file of this station's in the shared folder, bounded: one no
// station writes (a FIFO, a file too large) goes aside, told once.
std::vector<std::string> PostedLines(ProgramState& s, const std::string& path) {
  return SharedLinesOrAside(s, path, kRequestFileLimit);
}

// A file taken back that no station wrote, set aside (told once): its
// place is free for a new one. Read only, so a post writes nothing more.
bool SetAside(ProgramState& s, const std::string& path) {
  try {
    ReadBounded(s.fs, path, kRequestFileLimit);
    return false;
  } catch (const FileError& e) {
    if (!IsRefusedFile(e)) throw;
  }
  PostedLines(s, path);
  return true;
}

// The requests of a request file: its lines after the header, blank
// lines (which hold no field) left out.
void AppendRequests(std::vector<std::string>& out, const std::vector<std::string>& file) {
  for (std::size_t k = 0; k < file.size(); ++k) {
    if (k == 0 && file[k] == kRequestFileHeader) continue;
    if (file[k].find_first_not_of(" \t") == std::string::npos) continue;
    out.push_back(file[k]);
  }
}

// The .req taken back under a name of the station's own before its lines
// are merged: the Publisher may claim it at any moment, and on a share a
// claim and a take-back meeting on one name may both get the file (a kill
// between a rename's link and its removal). Its requests then reach the
// Publisher twice, which their tags make harmless.
bool TakeBack(ProgramState& s, const std::string& from, const std::string& to) {
  try {
    s.fs.Rename(from, to);
    return true;
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound) return false;
    throw;
  }
}

// A taken-back file's lines moved into the .rex. Removed only once the
// .rex holds them: a crash in between repeats requests at worst (their
// tags tell them), never loses them.
void MergeTakenBack(ProgramState& s, const std::string& rex, const std::string& rey) {
  ReplaceLines(s.fs, rex, MergeLeftoverRequests(PostedLines(s, rex), PostedLines(s, rey)));
  s.fs.Kill(rey);
}

// A new .rex, made only where none stands. A take-back that answered
// "not found" may have left its link under the .rex on a share (a rename
// there is a link and a removal, and the Publisher's claim took the .req
// between the two): that file is the Publisher's claim, and writing the
// .rex in place would rewrite what the Publisher is about to read. Its
// lines go along again instead, in a file of the station's own (their
// tags make them harmless).
void StartRequestFile(ProgramState& s, const std::string& rex) {
  const std::error_code made = native_io::WriteFile(s.fs.ForWriting(rex), std::string(kRequestFileHeader) + "\r\n",
                                                    native_io::WriteMode::CreateNew, false);
  if (!made) return;
  // Only a .rex that stands is read back: a failed write of our own header
  // is no request to send.
  if (made != std::errc::file_exists) throw s.fs.ErrorFor(rex, made, FileOp::Write);
  std::vector<std::string> there;
  try {
    there = PostedLines(s, rex);
  } catch (const FileError&) {
    throw s.fs.ErrorFor(rex, made, FileOp::Write);
  }
  ReplaceLines(s.fs, rex, MergeLeftoverRequests(there, {}));
}

// The station's requests end up in the .rex, ready for the new line.
void OpenRequestFile(ProgramState& s, const std::string& req, const std::string& rex, const std::string& rey) {
  if (s.fs.FileExists(rex)) {
    bool merged = false;
    if (s.fs.FileExists(rey)) {
      MergeTakenBack(s, rex, rey);
      merged = true;
    }
    if (s.fs.FileExists(req) && TakeBack(s, req, rey)) {
      MergeTakenBack(s, rex, rey);
      merged = true;
    }
    if (!merged) ReplaceLines(s.fs, rex, MergeLeftoverRequests(PostedLines(s, rex), {}));
  } else if (!s.fs.FileExists(req) || !TakeBack(s, req, rex) || SetAside(s, rex)) {
    StartRequestFile(s, rex);
  }
}

// Whether the request's line is in the file: after a write whose answer
// was an error, the bytes may be there all the same.
bool Holds(ProgramState& s, const std::string& path, const std::string& line) {
  try {
    const std::vector<std::string> lines = SplitLines(ReadBoundedIfThere(s.fs, path, kRequestFileLimit));
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  } catch (const FileError&) {
    return false;
  }
}

void TellLeftInWorkFile(ProgramState& s, const std::string& rex, const std::string& why) {
  const std::string text = "Your change was saved in the shared folder (" + rex +
                           ") but not yet handed to the Publisher" + why +
                           ". It goes along with your next change. Do not enter it again.";
  WriteMasterLog(s, text);
  Tell(s, text, ui::MsgIcon::Exclamation, "Shared Folder");
}

[[noreturn]] void RefuseLinkedFile(ProgramState& s, const std::string& file) {
  const std::string text = "The request was not posted: " + file +
                           " in the shared folder is a link to another place. Please ask the person who looks after "
                           "the shared folder to delete it.";
  WriteMasterLog(s, text);
  Tell(s, text, ui::MsgIcon::Exclamation, "Shared Folder");
  throw FileError(ErrPathFileAccess, file);
}

}  // namespace

bool IsRequestKind(std::string_view kind) {
  for (std::string_view k : kRequestKinds) {
    if (k == kind) return true;
  }
  return false;
}

std::string RequestLineText(const std::string& kind, const std::string& date, const std::string& time,
                            const std::string& station, const std::string& user,
                            const std::vector<std::string>& payload) {
  const bool flagged = kind == "STF" || kind == "TKL";
  return QuoteField(kind) + "," + QuoteField(date) + "," + QuoteField(time) + "," + QuoteField(station) + "," +
         QuoteField(user) + "," + (flagged ? "yes" : "no") + "," + PayloadText(payload);
}

std::string PublisherLogPath(const ProgramState& s) {
  return s.core.sharing.SharedFolder() + "PubLog." + YearFolderName(s) + ".txt";
}

std::vector<std::string> MergeLeftoverRequests(const std::vector<std::string>& leftover,
                                               const std::vector<std::string>& current) {
  std::vector<std::string> merged{kRequestFileHeader};
  AppendRequests(merged, leftover);
  AppendRequests(merged, current);
  return merged;
}

namespace {

// An SMB client answers "Disk not ready" to every open of a name for some
// seconds after it was removed while another client held it (a delete
// pending on the server): on a share that is a moment to wait out, as a
// busy file is, before a post is told failed. Only steps that leave
// nothing of the request on the share when they fail are tried again.
// The file layer waits out each call's own moment; this bounds the whole
// step, however many calls it makes.
void WaitingOutAShareOutage(ProgramState& s, const std::function<void()>& step) {
  constexpr auto kBetween = std::chrono::milliseconds(100);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  const bool share = ListingMayLag(s.fs, s.core.sharing.SharedFolder());
  for (;;) {
    try {
      step();
      return;
    } catch (const FileError& e) {
      if (!share || e.Number() != ErrDiskNotReady || std::chrono::steady_clock::now() >= deadline) throw;
    }
    std::this_thread::sleep_for(kBetween);
  }
}

}  // namespace

void PostRequest(ProgramState& s, const std::string& kind, const std::string& station,
                 const std::vector<std::string>& payload) {
  const std::string& sharingPath = s.core.sharing.SharedFolder();
  if (station.empty() || !IsRequestKind(kind)) return;
  if (!CheckStationName(s, station)) return;

  const DateTime now = s.clock->Now();
  const std::string date = s.dates.ShortDate(now.date);
  const std::string time = s.dates.LongTime(now.hour, now.minute, now.second);
  const std::string& user = s.core.sharing.MachineID;
  const std::vector<std::string> written = kind == "TKL" ? std::vector<std::string>{kTicklePayload} : payload;

  const std::string base = sharingPath + station;
  const std::string req = base + ".req";
  const std::string rex = base + ".rex";
  const std::string rey = base + ".rey";
  const std::string log = PublisherLogPath(s);
  for (const std::string& file : {req, rex, rey, log}) {
    // A link planted in the shared folder would take the request (or the
    // file it points to) somewhere else.
    if (s.fs.IsLink(file)) RefuseLinkedFile(s, file);
  }
  // Nothing of the request is on the share until the .rex holds it: any
  // failure before goes to the caller as a post that did not happen.
  const std::string tagLine = RequestTagText(TakeRequestTag(s));
  const std::string line = RequestLineText(kind, date, time, station, user, written);
  WaitingOutAShareOutage(s, [&] {
    OpenRequestFile(s, req, rex, rey);
    try {
      AppendLine(s.fs, rex, tagLine + "\r\n" + line);
    } catch (const FileError&) {
      if (!Holds(s, rex, line)) throw;
    }
  });
  // From here the request is on the share: what follows fails no post.
  try {
    RenameOntoFreeName(s, rex, req);
  } catch (const FileError& e) {
    // Gone: handed over, the rename's answer lost on the way.
    if (s.fs.FileExists(rex)) TellLeftInWorkFile(s, rex, ": " + FileErrorMessage(s, e));
  }
  try {
    // The log shows the payload passed, also for TKL. Several stations
    // append to it: under its lock, so no two lines land on one end.
    AppendSharedLine(s.fs, log, s.core.sharing.HostName, s.core.sharedLockWait,
                     WithoutLineBreaks(date + " " + time + " - " + s.core.sharing.NetUserID + " - posted REQ >> ") +
                         RequestLineText(kind, date, time, station, user, payload));
  } catch (const FileError& e) {
    WriteMasterLog(s, "The post was not written to " + log + ": " + FileErrorMessage(s, e));
  }
}

void PostRequest(ProgramState& s, const std::string& kind, const std::string& station, const std::string& payload) {
  PostRequest(s, kind, station, std::vector<std::string>{payload});
}

std::string RequestStudentText(const StudentRecord& record) {
  const std::string id = RTrim(record.StudentID());
  if (Trim(id).empty()) return record.Name();
  return "[" + id + "]";
}

}  // namespace kvt
