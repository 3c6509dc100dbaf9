/*
 * Turns the lines of better.tmp into a numbered print-out and, from the same rows, a WebListPage.
 * PrintBetteredList passes the page routine to PrintJob; that routine sorts the file, finds each
 * line's student through BetterRecordOf and fills a printed row and a web row together. A line's
 * first character is its group, its second gives the former level and its last four the record.
 * The file is deleted after the loop, so another run prints nothing until it exists again.
 */
#include "printing/bettered/BetteredList.h"

#include <vector>

#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "core/services/PageHelpers.h"
#include "core/services/PortCalls.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "core/services/SortFile.h"
#include "state/ProgramState.h"
#include "state/ports/WebListPage.h"

namespace kvt {
namespace {

constexpr double kBetterNumberEnd = 700;
constexpr double kBetterNameAt = 740;
constexpr double kBetterFromAt = 4000;
constexpr double kBetterPhoneAt = 7000;

// The record a line names: its last four characters less 1000; 0 when
// they are no record of the file.
std::uint32_t BetterRecordOf(const ProgramState& s, const std::string& line) {
  // Six characters leave the group and level characters outside the four-digit tag, so the caller
  // may read line[0] and line[1] of an accepted line.
  if (line.size() < 6) return 0;
  const std::string tag = line.substr(line.size() - 4);
  for (char ch : tag)
    if (ch < '0' || ch > '9') return 0;
  const long n = std::stol(tag) - 1000;
  // "1001" is record 1, while "1000" gives 0 and is refused. The upper bound keeps ReadStudent
  // within the student count.
  if (n < 1 || static_cast<std::uint32_t>(n) > s.core.StudentCount) return 0;
  return static_cast<std::uint32_t>(n);
}

}  // namespace

static void PrintBetteredListPages(ProgramState& s) {
  if (!s.fs.FileExists(kBetterFile)) return;
  CoreState& c = s.core;
  const std::string& word = s.core.LevelWord;
  Printer& p = s.host->printer();
  PrintSetup(s, p);
  PrintInOpenWait(s, "Printing those who have bettered their " + word);
  // The loop opens a group only when the first character rises, so the lines must be in ascending
  // order before they are read.
  SortFile(s, kBetterFile);
  const std::vector<std::string> lines = ReadLines(s.fs, kBetterFile);
  SetSimplex(s, p);

  WebListPage web;
  web.heading = "Students who have recently improved their " + word;
  p.Font.size = 14;
  PrintCentred(s, p, "Our " + word + " is up today");
  PrintCentred(s, p, c.dt);
  p.Font.size = 12;
  PrintLine(p, std::string(90, '_'));

  const bool phone = HoldsChar(c.kvt.SpecialRequest, 'p');
  char group = '0';
  long number = 0;
  int pages = 0;
  for (const std::string& line : lines) {
    const std::uint32_t n = BetterRecordOf(s, line);
    if (n == 0) {
      WriteMasterLog(s, "better.tmp names no student: " + line);
      continue;
    }
    if (line[0] > group) {
      group = line[0];
      number = 0;
      const std::string title = "Up to " + word + " " + std::string(1, group) + ":";
      PrintLine(p, " ");
      PrintLine(p, title);
      web.lists.push_back(WebList{title, {}});
    }
    const StudentRecord r = ReadStudent(s, n).record;
    const std::string numberText = " " + std::to_string(++number) + ".";
    // Right-aligns the number: a text 180 wide starts at 520 and ends at 700.
    p.CurrentX = kBetterNumberEnd - p.TextWidth(numberText);
    PrintText(p, numberText);
    WebListRow row;
    row.name = CommaForm(r.Name());
    p.CurrentX = kBetterNameAt;
    PrintText(p, row.name);
    // A '2' here gives 5 - 2 = 3, printed as "from" level 3. Results outside 1 to 4 leave the note
    // out.
    const int former = 5 - (line[1] - '0');
    if (former >= 1 && former < 5) {
      row.note = "from " + word + "  " + std::to_string(former);
      p.CurrentX = kBetterFromAt;
      PrintText(p, row.note);
    }
    p.CurrentX = kBetterPhoneAt;
    PrintLine(p, phone ? r.Phone() : std::string());
    // A line whose first character is not above '0' opens no group, so there may be no web list
    // yet to take the row.
    if (!web.lists.empty()) web.lists.back().rows.push_back(row);
    if (p.CurrentY > c.kvt.PageBottom) PrintPageFooter(s, p, ++pages, false);
  }
  s.fs.Kill(kBetterFile);
  // The last footer is number pages + 1 after full pages, but 0 when everything fitted on one
  // page.
  PrintPageFooter(s, p, pages > 0 ? pages + 1 : 0, true);
  // Publishing follows only a render step that yields true; false is the fallback result.
  if (c.sharing.WebEngineOn && RunStepOr(s, s.ports.sharing.renderListPage, false, std::string(kBetterPage), web))
    RunStep(s, s.ports.sharing.publishWeb);
}

bool PrintBetteredList(ProgramState& s) {
  return PrintJob(s, PrintTitle{"Bettered List"}, [&] { PrintBetteredListPages(s); });
}

}  // namespace kvt
