/*
 * Prints one note under a student's report heading. PrintNoteText runs the page routine as a print
 * job, which prints the heading, breaks the text with NotePrintLines and sends it line by line.
 */
#include "printing/reports/NotePrintout.h"

#include <limits>

#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "platform/print/Printer.h"
#include "printing/reports/ReportNotes.h"
#include "printing/reports/StudentReport.h"
#include "printing/standing/StandingOfRecord.h"
#include "data/StudentOnFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> NotePrintLines(const std::string& text, double width,
                                        const std::function<double(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::string paragraph;
  const auto flush = [&] {
    const std::vector<std::string> wrapped =
        WrapNoteText(paragraph, width, measure, std::numeric_limits<std::size_t>::max());
    // An empty paragraph wraps to no lines, so a blank one is added to keep the gap: "A", CR LF,
    // CR LF, "B" gives "A", "" and "B".
    if (wrapped.empty()) lines.emplace_back();
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    paragraph.clear();
  };
  for (const char ch : text) {
    if (ch == '\n') continue;
    if (ch == '\r') {
      flush();
    } else {
      paragraph += ch;
    }
  }
  // The text after the last CR has no CR of its own to flush it. Empty text therefore still gives
  // one blank line.
  flush();
  return lines;
}

static void PrintNoteTextPages(ProgramState& s, StudentRecord& record, const std::string& title,
                               const std::string& text) {
  Printer& p = s.host->printer();
  std::string heading = title;
  PrintStudentReport(s, record, heading);
  const auto measure = [&p](const std::string& t) { return p.TextWidth(t); };
  for (const std::string& line : NotePrintLines(text, s.core.kvt.PageWidth, measure)) {
    PrintLine(p, line);
    // Tested after the line is printed, so the line that passes PageBottom stays on the old page
    // and the next one starts below two blank lines.
    if (p.CurrentY > s.core.kvt.PageBottom) {
      p.NewPage();
      PrintLine(p, " ");
      PrintLine(p, " ");
    }
  }
  p.EndDoc();
}

bool PrintNoteText(ProgramState& s, StudentOnFile student, const std::string& title, const std::string& text) {
  // The bytes are copied before the job because printing the heading can change the record;
  // WriteWhenChanged compares against this copy, also when the job did not print.
  const std::string asGiven = student.record.Bytes();
  const bool printed = PrintJob(s, PrintTitle{title}, [&] { PrintNoteTextPages(s, student.record, title, text); });
  WriteWhenChanged(s, student, asGiven);
  return printed;
}

}  // namespace kvt
