#include "core/services/ChangeRequests.h"

#include <array>

#include "core/calendar/SchoolYear.h"
#include "data/StudentRecord.h"
#include "core/lookup/StationName.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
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

// The requests of a request file: its lines after the header, blank
// lines (which hold no field) left out.
void AppendRequests(std::vector<std::string>& out, const std::vector<std::string>& file) {
  for (std::size_t k = 0; k < file.size(); ++k) {
    if (k == 0 && file[k] == kRequestFileHeader) continue;
    if (file[k].find_first_not_of(" \t") == std::string::npos) continue;
    out.push_back(file[k]);
  }
}

// The station's requests end up in the .rex, ready for the new line.
void OpenRequestFile(ProgramState& s, const std::string& req, const std::string& rex) {
  if (s.fs.FileExists(rex)) {
    const bool both = s.fs.FileExists(req);
    const std::vector<std::string> merged =
        MergeLeftoverRequests(ReadLines(s.fs, rex), both ? ReadLines(s.fs, req) : std::vector<std::string>{});
    ReplaceLines(s.fs, rex, merged);
    // Killed only once the .rex holds its requests: a crash in between
    // repeats requests at worst, never loses them.
    if (both) s.fs.Kill(req);
  } else if (s.fs.FileExists(req)) {
    s.fs.Rename(req, rex);
  } else {
    WriteLines(s.fs, rex, {kRequestFileHeader});
  }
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
  return s.core.sharing.SharingPath + "PubLog." + YearFolderName(s) + ".txt";
}

std::vector<std::string> MergeLeftoverRequests(const std::vector<std::string>& leftover,
                                               const std::vector<std::string>& current) {
  std::vector<std::string> merged{kRequestFileHeader};
  AppendRequests(merged, leftover);
  AppendRequests(merged, current);
  return merged;
}

void PostRequest(ProgramState& s, const std::string& kind, const std::string& station,
                 const std::vector<std::string>& payload) {
  std::string& sharingPath = s.core.sharing.SharingPath;
  if (!sharingPath.empty() && sharingPath.back() != '\\') sharingPath += '\\';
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
  const std::string log = PublisherLogPath(s);
  for (const std::string& file : {req, rex, log}) {
    // A link planted in the shared folder would take the request (or the
    // file it points to) somewhere else.
    if (s.fs.IsLink(file)) RefuseLinkedFile(s, file);
  }
  OpenRequestFile(s, req, rex);
  AppendLine(s.fs, rex, RequestLineText(kind, date, time, station, user, written));
  s.fs.Rename(rex, req);

  // The log shows the payload passed, also for TKL.
  AppendLine(s.fs, log,
             WithoutLineBreaks(date + " " + time + " - " + s.core.sharing.NetUserID + " - posted REQ >> ") +
                 RequestLineText(kind, date, time, station, user, payload));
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
