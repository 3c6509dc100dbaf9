/*
 * Lists, exports and prints how many of the chosen consequences each student received.
 * StudentConsequenceCounts does the counting for one record; BuildStuConsList sums it per student
 * for the sorted list, and StuConsCsvLines writes the single counts as fields. StuConsLinesOf
 * turns the list into display lines, and the printed report takes lines of that form, not rows, so
 * the count, blank and name order and the lone blank used as separator must stay the same in both.
 */
#include "analysis/consequences/StudentConsequences.h"

#include <algorithm>

#include "analysis/ExportLines.h"
#include "analysis/HistoryWalk.h"
#include "analysis/ReportScan.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/StudentNames.h"
#include "core/records/HistoryChain.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kLeastCountFields = 16;
// Each pair is the right edge of a count and the left edge of its name.
constexpr double kPairs[3][2] = {{1000, 1200}, {4500, 4700}, {8000, 8200}};

bool KindCounted(StuConsKinds kinds, char kind) {
  switch (kinds) {
    case StuConsKinds::AdminOnly: return kind == 'A';
    case StuConsKinds::InfractionsOnly: return kind == 'D';
    case StuConsKinds::Both: return kind == 'A' || kind == 'D';
  }
  return false;
}

std::string ZeroPadded3(long n) {
  std::string t = std::to_string(n);
  return t.size() < 3 ? std::string(3 - t.size(), '0') + t : t;
}

}  // namespace

// Boxes count from 1, so box 1 is kConsequenceCodes[0]; a number outside 1 to 16 gives the
// once-only step '!'.
char BoxConsequence(int box) {
  if (box >= 1 && box <= 16) return kConsequenceCodes[static_cast<std::size_t>(box - 1)];
  return '!';
}

std::vector<long> StudentConsequenceCounts(ProgramState& s, const StudentRecord& r, const StuConsOptions& o,
                                           StuConsWalk walk) {
  std::vector<long> counts(o.consequences.size(), 0);
  // Shared by both walks, so list and export differ only in how the history is walked, not in what
  // counts. The callbacks never end a walk: entries outside the window are passed over, not taken
  // as the end.
  const auto count = [&](const HistoryEntry& e) {
    if (!KindCounted(o.kinds, e.Kind())) return;
    const std::string day = e.DayCode();
    if (day > o.window.toCode || day < o.window.fromCode) return;
    const char c = e.Text()[4] == '@' ? '1' : e.Text()[4];
    for (std::size_t k = 0; k < o.consequences.size(); ++k)
      if (o.consequences[k] == c) counts[k] += 1;
  };
  if (walk == StuConsWalk::List) {
    WalkAnalysisHistory(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      count(e);
      return EntrySeen::Examined;
    });
  } else {
    WalkHistoryChain(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e, const EntryPlace&) {
      count(e);
      return true;
    });
  }
  return counts;
}

std::vector<StuConsRow> BuildStuConsList(ProgramState& s, const StuConsOptions& o) {
  std::vector<StuConsRow> rows;
  ScanReportStudents(s, "Scanning Student Data", [&](std::uint32_t n, const StudentRecord& r) {
    if (!HoldsChar(o.grades, r.GradeCode())) return true;
    long total = 0;
    for (const long c : StudentConsequenceCounts(s, r, o, StuConsWalk::List)) total += c;
    if (total > 0) rows.push_back({total, r.Name(), n, RTrim(r.StudentID())});
    return true;
  });
  // Names compare byte by byte, so capitals come before small letters; equal names with equal
  // counts stay in record order.
  std::stable_sort(rows.begin(), rows.end(), [](const StuConsRow& a, const StuConsRow& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.storedName < b.storedName;
  });
  return rows;
}

StuConsLines StuConsLinesOf(const std::vector<StuConsRow>& rows, bool split) {
  StuConsLines out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Counts 3, 3, 1 with split give four lines and rowOf 0, 1, -1, 2: the lone blank falls where
    // the count drops, and -1 says that the line has no row. This needs rows sorted with the
    // highest count first.
    if (split && i > 0 && rows[i].count < rows[i - 1].count) {
      out.lines.emplace_back(" ");
      out.rowOf.push_back(-1);
    }
    out.lines.push_back(ZeroPadded3(rows[i].count) + " " + CommaForm(rows[i].storedName));
    out.rowOf.push_back(static_cast<int>(i));
  }
  return out;
}

std::vector<std::string> StuConsCsvLines(ProgramState& s, const StuConsOptions& o,
                                         const std::vector<std::string>& boxCaptions) {
  const CsvFormulas f = ExportFormulas(s.install);
  std::string heading = "Last Name,First Name,Grade,";
  for (std::size_t k = 0; k < boxCaptions.size(); ++k) heading += (k == 0 ? "" : ",") + QuotedCsvField(boxCaptions[k], f);
  std::vector<std::string> lines = {heading};
  // Pads each line to at least 16 count fields: with 3 consequences chosen, a line has 3 numbers
  // and 13 empty fields.
  const std::size_t fields = std::max(kLeastCountFields, o.consequences.size());
  ScanReportStudents(s, "Exporting Student Data", [&](std::uint32_t, const StudentRecord& r) {
    // Unlike the list, a student with no counted entry gets a line too, with zeros.
    if (!HoldsChar(o.grades, r.GradeCode())) return true;
    const std::string name = CommaForm(r.Name());
    const std::size_t comma = name.find(", ");
    // Without a comma the whole name goes into the last name field and the first name stays empty.
    const std::string last = comma == std::string::npos ? name : name.substr(0, comma);
    const std::string first = comma == std::string::npos ? std::string() : name.substr(comma + 1);
    std::string line =
        CsvField(last, f) + "," + CsvField(first, f) + "," + CsvField(GradeTextOf(s, std::string(1, r.GradeCode())), f);
    const std::vector<long> counts = StudentConsequenceCounts(s, r, o, StuConsWalk::Export);
    for (std::size_t k = 0; k < fields; ++k) line += "," + (k < counts.size() ? std::to_string(counts[k]) : "");
    lines.push_back(std::move(line));
    return true;
  });
  return lines;
}

bool ExportStuCons(ProgramState& s, const std::string& path, const std::vector<std::string>& lines) {
  return WriteExportLines(s, path, lines);
}

static void PrintStuConsReportPages(ProgramState& s, const std::vector<std::string>& lines, const StuConsPrintTexts& texts) {
  Printer& p = s.host->printer();
  const auto heading = [&] {
    PrintTopMargin(p);
    PrintSetup(s, p);
  };
  heading();
  p.Font.size = Val(s.core.kvt.HeaderFontSize);
  PrintCentred(s, p, "KVT Student/Consequence Report");
  p.Font.size = Val(s.core.kvt.SlipFontSize);
  const char* what = texts.kinds == StuConsKinds::AdminOnly         ? "Administrative Assignments Only"
                     : texts.kinds == StuConsKinds::InfractionsOnly ? "Infraction Slip Entries Only"
                                                                    : "Both Infraction Slip and Administrative Assignment Entries";
  PrintCentred(s, p, what);
  PrintCentred(s, p, "From: " + texts.from + " to: " + texts.to);
  PrintRuleLine(s, p);
  PrintLine(p, "");
  for (const std::string& title : texts.titles) {
    p.CurrentX = 1200;
    PrintLine(p, title);
  }
  PrintLine(p, "");
  PrintRuleLine(s, p);
  PrintLine(p, "");
  double top = p.CurrentY;
  int pair = 0, page = 1;
  for (const std::string& line : lines) {
    const std::size_t blank = line.find(' ');
    const bool separator = line == " ";
    // Undoes the zero padding: a line beginning with 007 prints as 7. The blank that ends the
    // count also marks where the name begins.
    const std::string count = separator ? std::string(" ") : " " + std::to_string(static_cast<long>(Val(line.substr(0, blank))));
    p.CurrentX = kPairs[pair][0] - p.TextWidth(count);
    PrintText(p, count);
    p.CurrentX = kPairs[pair][1];
    PrintLine(p, separator || blank == std::string::npos ? std::string() : line.substr(blank + 1));
    // Tested after each line: above this height the pair goes on, below it the next pair starts
    // back at top, and after the third a new page begins.
    if (p.CurrentY <= s.core.kvt.PageBottom - 256) continue;
    if (++pair < 3) {
      p.CurrentY = top;
      continue;
    }
    PrintPageFooter(s, p, page++, false);
    heading();
    // Later pages repeat neither the report's heading nor its titles, so their columns start at
    // another height than on the first page and top must be taken again.
    top = p.CurrentY;
    pair = 0;
  }
  // page is the number of the page being printed, so 1 here means the report never broke, and 0 is
  // passed instead.
  PrintPageFooter(s, p, page > 1 ? page : 0, true);
}

bool PrintStuConsReport(ProgramState& s, const std::vector<std::string>& lines, const StuConsPrintTexts& texts) {
  return PrintJob(s, PrintTitle{"Student Consequences"}, [&] { PrintStuConsReportPages(s, lines, texts); });
}

}  // namespace kvt
