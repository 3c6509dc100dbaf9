/*
 * Turns the waiting lines of callhome.dat into printed report pages and a closing checklist.
 * PrintContactHome runs the page routine inside a print job; that routine sorts the file, parses
 * it into requests, and makes each request's student current so that the standing update and day
 * report work on that student. Requests that got a report page are collected for the checklist,
 * the others for a log entry and a final message. The file is cleared only after the checklist,
 * since both parts are built from its lines.
 */
#include "entry/contacthome/ContactHomePrint.h"

#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/MasterLog.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/PortCalls.h"
#include "core/services/SortFile.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/standing/Standing.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kContactHomeFile = "callhome.dat";
constexpr const char* kCounselorAlert = "Counselor Alert";
constexpr double kChecklistBoxX = 720;
constexpr double kChecklistCodeX = 1440;
constexpr double kChecklistNameX = 2160;

// The 4-character code of a key, or "!" + key + "!".
std::string ContactHomeStaffCode(ProgramState& s, const std::string& key) {
  std::string text = key;
  // StaffLookup rewrites the string it is given, so it works on a copy and the caller's key stays
  // as it was.
  StaffLookup(s, text, kStaffKeyToCode);
  return text;
}

// Makes the student of the request current; false when nobody has the name.
bool FindContactHomeStudent(ProgramState& s, const ContactHomeRequest& r) {
  const std::string name = SwappedNameOrder(SwappedNameOrder(r.name));
  const StudentSearch found = SearchStudent(s, name, /*silent=*/true);
  if (found.end != SearchEnd::Found) return false;
  // Read from the current record after the search succeeded, so it holds the name on file and not
  // the text of the request.
  s.core.LastSearchedName = SwappedNameOrder(s.core.CurrentRecord.Name());
  return true;
}

}  // namespace

std::vector<ContactHomeRequest> ContactHomeRequests(const std::vector<std::string>& lines) {
  std::vector<ContactHomeRequest> out;
  const std::string* before = nullptr;
  for (const std::string& line : lines) {
    if (line == kContactHomeEndLine) break;
    // Only neighbours are compared, so duplicates drop out only when the lines come sorted. For
    // example "..Doe, Jan" twice and then "zzzzz" gives one request with key ".." and name "Doe,
    // Jan".
    if (before && *before == line) continue;
    before = &line;
    // The length test keeps substr(2) from throwing on a line shorter than two characters; such a
    // line becomes a request with an empty name.
    out.push_back({line.substr(0, 2), line.size() > 2 ? line.substr(2) : std::string()});
  }
  return out;
}

// Each "\r" starts a new line of the message. With 10, false and false it reads "You have referred
// this student for discipline many times in the last 10 days." followed by the request to contact
// the home.
std::string ContactHomeMessage(long days, bool slipWording, bool taggedCodes) {
  std::string m = slipWording ? "You have issued several detention slips to this student in the last"
                              : "You have referred this student for discipline many times in the last";
  m += " " + std::to_string(days) + " days.";
  if (taggedCodes) m += "\r(Or cited a tagged infraction)";
  return m + "\rPlease contact his/her home and discuss the situation.";
}

bool ConfirmClearContactHome(ProgramState& s) {
  if (Ask(s, "List will be empty and rebuilt with your next entries", ui::MsgButtons::OKCancel,
          ui::MsgIcon::None, "Are you sure?") != ui::MsgResult::OK)
    return false;
  RunStep(s, s.ports.printing.clearContactHome);
  return true;
}

static ContactHomePrintEnd PrintContactHomePages(ProgramState& s) {
  const TimersPaused pause(s);
  const std::size_t count = ReadLines(s.fs, kContactHomeFile).size();
  // The raw line count is tested, duplicates and end line included: 21 lines bring up the warning,
  // which then speaks of 20 call homes.
  if (count > kContactHomeWarnAbove) {
    const ui::MsgResult answer =
        Ask(s,
            "Warning: there are " + std::to_string(count - 1) + " call homes. " +
                "It would be better to clear the call home list " + "and print again tomorrow. " +
                "Would you like to clear them now?",
            ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, "KVT Print Call Home Requests");
    if (answer == ui::MsgResult::Yes) ConfirmClearContactHome(s);
    // Only No goes on to print. Yes stops here too, even when the second question inside
    // ConfirmClearContactHome is declined and the list stays.
    if (answer != ui::MsgResult::No) return ContactHomePrintEnd::Stopped;
  }
  WaitWindow wait(s, "Printing Contact Home Requests", count);
  // Sorting must come before the lines are read again below, because ContactHomeRequests finds
  // duplicates only when they are adjacent.
  SortFile(s, kContactHomeFile);
  s.printing.ReportWindowDays = s.core.site.CallHomeDays;
  const std::vector<ContactHomeRequest> requests = ContactHomeRequests(ReadLines(s.fs, kContactHomeFile));
  const bool slipWording = s.fs.FileExists(kCallHomeSlipWordingMarker);
  Printer& p = s.host->printer();

  // These point into requests, which must therefore stay alive and unchanged until the checklist
  // is done.
  std::vector<const ContactHomeRequest*> printed;
  std::vector<std::string> skipped;
  {
    const StudentPass pass(s);
    // Each request's student is lent the buffer for its day report.
    const KeptRecordBuffer kept(s);
    std::size_t done = 0;
    for (const ContactHomeRequest& r : requests) {
      wait.Progress(++done);
      if (!FindContactHomeStudent(s, r)) {
        skipped.push_back(RTrim(r.name));
        WriteMasterLog(s, "Contact home requests: no student named " + RTrim(r.name) + " (" + r.key + ")");
        continue;
      }
      // The large heading depends on the request's key, while the message further down is replaced
      // according to the looked-up code "....". The font goes back to 12 at once so the rest of
      // the page is not enlarged.
      if (r.key == "..") {
        p.Font.size = 14;
        PrintLine(p, kCounselorAlert);
        p.Font.size = 12;
      }
      std::string message = ContactHomeMessage(s.core.site.CallHomeDays, slipWording, !s.core.site.CallHomeCodes.empty());
      const std::string code = ContactHomeStaffCode(s, r.key);
      PrintLine(p, code);
      if (code == "....") message = kCounselorAlert;
      UpdateStanding(s);
      RunStep(s, s.ports.printing.printDayReport, ShownStudent(s), message);
      // Reached only when the student was found, so the checklist names just the requests that
      // have a report page.
      printed.push_back(&r);
    }
  }

  RunStep(s, s.ports.printing.printCallHomeHeader);
  ContactHomePrintEnd end = ContactHomePrintEnd::NothingPrinted;
  int page = 1;
  if (printed.empty()) {
    PrintLine(p, "NO CALL HOME REQUESTS TODAY ");
  } else {
    // Never set back to false after a page break, because the row that caused the break is printed
    // on the new page straight away.
    bool pageHasLine = false;
    for (const ContactHomeRequest* r : printed) {
      // A new page only for a line to come, so no page holds its heading alone.
      if (pageHasLine && p.CurrentY > s.core.kvt.PageBottom) {
        PrintPageFooter(s, p, page, false);
        ++page;
        RunStep(s, s.ports.printing.printCallHomeHeader);
      }
      pageHasLine = true;
      s.core.registers.StudentName = r->name;
      NameLastComma(s);
      p.CurrentX = kChecklistBoxX;
      PrintText(p, "[  ]");
      p.CurrentX = kChecklistCodeX;
      PrintText(p, ContactHomeStaffCode(s, r->key));
      p.CurrentX = kChecklistNameX;
      PrintLine(p, s.core.registers.StudentName);
    }
    end = ContactHomePrintEnd::Printed;
  }
  // A checklist of one page passes 0 instead of a page number; one that ran to three pages passes
  // 3.
  PrintPageFooter(s, p, page > 1 ? page : 0, true);
  // Only a list the printer took is cleared.
  if (end == ContactHomePrintEnd::Printed) RunStep(s, s.ports.printing.clearContactHome);
  wait.Close();
  // If at least one request printed, the skipped ones left the list along with it, so this message
  // and the master log are where their names remain. If none printed, the list still holds them.
  if (!skipped.empty()) {
    std::string names;
    for (const std::string& n : skipped) names += "\r" + n;
    Tell(s, "These requests were not printed: no student of that name is in the student file." + names,
         ui::MsgIcon::Exclamation, "KVT Print Call Home Requests");
  }
  return end;
}

ContactHomePrintEnd PrintContactHome(ProgramState& s) {
  // Stays NotPrinted unless the page routine runs through to its return, so a job that breaks off
  // is reported as not printed.
  ContactHomePrintEnd end = ContactHomePrintEnd::NotPrinted;
  PrintJob(s, PrintTitle{"Contact Home"}, [&] { end = PrintContactHomePages(s); });
  return end;
}

}  // namespace kvt
