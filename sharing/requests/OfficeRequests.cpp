/*
 * Applies the requests that concern the office rather than one student's entries: new staff codes,
 * the clearing of slips by grade, and log lines. A handler reports through its RequestEffect:
 * Dropped only leaves a note, Refused also answers the station, and an empty effect means done.
 * ReqClear hands its record changes back for the caller to write, while ReqStf and ReqLog make
 * theirs at once, so they first look whether the change is there already.
 */
#include "sharing/requests/OfficeRequests.h"

#include <algorithm>
#include <array>

#include "core/lookup/StaffLookup.h"
#include "core/services/UserTalk.h"
#include "core/settings/StaffCodeAdd.h"
#include "core/windows/WaitWindow.h"
#include "core/services/ToldOnce.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "core/services/SharedFileWrite.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string StaffRefusal(const std::string& code, StaffAddEnd end) {
  switch (end) {
    case StaffAddEnd::NotLettersAndDigits:
      return "The staff code " + code + " was not added: a staff code holds only letters and digits.";
    case StaffAddEnd::TooLong: return "The staff code " + code + " was not added: it is longer than four characters.";
    case StaffAddEnd::NoKeyLeft:
      return "The staff code " + code + " was not added: every staff key of its first letter is in use.";
    default: return "The staff code " + code + " was not added.";
  }
}

}  // namespace

// A payload split in two or more may have had unquoted commas, so the text is cut from the raw
// line instead: in "LOG,d,t,st,u,f,Called, no answer" the sixth unquoted comma follows f, which
// gives "Called, no answer".
std::string WholePayload(const RequestLine& line) {
  if (line.payload.size() <= 1) return PayloadField(line, 0);
  // Unquoted commas: the line's own text after the six leading fields.
  bool quoted = false;
  int commas = 0;
  for (std::size_t at = 0; at < line.text.size(); ++at) {
    if (line.text[at] == '"') quoted = !quoted;
    if (line.text[at] == ',' && !quoted && ++commas == 6) return Trim(line.text.substr(at + 1));
  }
  return PayloadField(line, 0);
}

RequestEffect ReqStf(ProgramState& s, const RequestLine& line) {
  // Lower case from here on, so the lookup, the question and the added code use one spelling.
  const std::string code = AsciiLower(Trim(PayloadField(line, 0)));
  if (code.empty()) return RequestEffect::Dropped("the STF request names no staff code");
  EnsureStaffTableLoaded(s);
  if (StaffKeyOfCode(s.core.StaffTable, code)) return RequestEffect::Dropped("staff code " + code + " is on file");
  // Refused before the question: such a code would later name a file.
  if (!IsStaffCodeText(code)) return RequestEffect::Refused(StaffRefusal(code, StaffAddEnd::NotLettersAndDigits));
  const std::string question = "At " + line.time + " on " + line.date + " " + line.station +
                               " has requested that a new staff code: " + code + " be added from " + line.user +
                               "'s computer station.";
  if (!AskYes(s, question, "New Staff Code: " + code))
    return RequestEffect::Refused(s.core.sharing.NetUserID + " has rejected your request to add staff member:" + code);
  const StaffAdd added = AddStaffCode(s, code);
  switch (added.end) {
    case StaffAddEnd::Added:
    // Either way the code is in the table now, so there is nothing to answer.
    case StaffAddEnd::AlreadyListed: return {};
    case StaffAddEnd::Empty: return RequestEffect::Dropped("the STF request names no staff code");
    default: return RequestEffect::Refused(StaffRefusal(code, added.end));
  }
}

RequestEffect ReqClear(ProgramState& s, const RequestLine& line) {
  const std::string grades = Trim(PayloadField(line, 0));
  if (grades.empty()) return RequestEffect::Dropped("the CLR request names no grade");
  if (!s.ports.printing.clearedStudents) return RequestEffect::Dropped("this program clears no slips");
  RequestEffect effect;
  {
    const WaitWindow wait(s, "Clearing  Slips for Editor: " + line.station, 1);
    // The false marks each as a student record, not an extension record.
    for (auto& [n, bytes] : s.ports.printing.clearedStudents(s, grades)) effect.records.push_back({false, n, bytes});
  }
  // Runs only once the cleared records are on file; left empty when the port is not set.
  if (s.ports.printing.purgeConfirmations) effect.then = s.ports.printing.purgeConfirmations;
  return effect;
}

std::string RequestLogName(int month) {
  static const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
  // Month 9 picks index 8, September; a month outside 1 to 12 falls back to January instead of
  // reading past the array.
  return std::string("Log For ") + kMonths[static_cast<std::size_t>(month < 1 || month > 12 ? 0 : month - 1)] + ".txt";
}

// How far back a log line applied again is looked for.
constexpr std::size_t kRecentLogLines = 200;

RequestEffect ReqLog(ProgramState& s, const RequestLine& line, const std::string& share) {
  // The month is that of the clock, not of the line: a request dated in September and applied in
  // October goes into the October log.
  const std::string path = share + RequestLogName(s.clock->Today().month);
  const std::string entry = line.date + "," + line.time + "," + line.station + "," + line.user + "," + WholePayload(line);
  RefuseLink(s.fs, path);
  std::vector<std::string> lines = SharedLinesOrAside(s, path, kOutsideTextLimit);
  // Applied again after a cut between the log and the mark: the line is
  // there already, the last one or, when another station's file was taken
  // first at the restart, a little before it. A line names its second,
  // station, user and text, so an equal one is this one.
  const std::size_t recent = std::min<std::size_t>(lines.size(), kRecentLogLines);
  // A shorter log is searched whole, since the count is held to its size; of 1000 lines the last
  // 200 are compared.
  if (std::find(lines.end() - static_cast<std::ptrdiff_t>(recent), lines.end(), entry) != lines.end()) return {};
  lines.push_back(entry);
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  ReplaceSharedFile(s, path, bytes);
  return {};
}

}  // namespace kvt
