/*
 * Builds the text that a template tag stands for. WriteTag picks a helper by the tag's letters;
 * the helper adds finished lines to page.text and returns what the current line goes on with,
 * often nothing. Data meant for one page comes in through page.input, the rest from ProgramState
 * and from files. Two notes go back to the caller in TagPage: removeAfter, the files to delete
 * later, and listsWritten, which tells that the lists found their place.
 */
#include "sharing/web/TemplateTags.h"

#include <algorithm>
#include <optional>

#include "core/lookup/GradeText.h"
#include "core/services/Text.h"
#include "platform/clock/Date.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvRead.h"
#include "sharing/web/HtmlText.h"
#include "core/settings/WebPageNames.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A level without a title gives an empty text instead of a read past the end.
std::string LevelTitle(const ProgramState& s, std::size_t level) {
  const auto& titles = s.core.site.LevelTitles;
  return level < titles.size() ? titles[level] : std::string();
}

// The length is tested first, so a name too short for the position gives no digit rather than a
// bad read.
std::optional<std::size_t> DigitAt(const std::string& text, std::size_t at, char highest) {
  if (at >= text.size() || text[at] < '0' || text[at] > highest) return std::nullopt;
  return static_cast<std::size_t>(text[at] - '0');
}

// Level pages are "QX0L" .. "QX4L", grade pages "GR0" + level + grade.
std::optional<std::size_t> LevelOfPage(const std::string& myFile) {
  // The digit sits at index 2 in QX2L and at index 3 in GR029; both give level 2, and the last
  // character of the second is the grade.
  if (IsLevelPageName(myFile)) return DigitAt(myFile, 2, '4');
  if (IsGradePageName(myFile)) return DigitAt(myFile, 3, '4');
  return std::nullopt;
}

std::string GradeWords(const ProgramState& s, char grade) { return GradeTextOf(s, std::string(1, grade)); }
bool BeginsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }
bool BeginsWithDigit(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// For files a page cannot do without: absence throws and stops the page, where Include and
// NewsKeys carry on.
std::vector<std::string> LinesOf(const ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) throw MissingWebFile(path);
  return ReadLines(s.fs, path);
}

// The students of a list page, one a line; an empty list says so.
std::string StudentLines(TagPage& page, const std::vector<std::string>& students) {
  // Nothing here opens the ordered list that the returned text closes, so the template has to.
  for (const std::string& student : students) page.text.Line("     <LI>" + HtmlEscaped(student));
  if (students.empty()) page.text.Line("<center><h2>There is no one on this list today</h2></center>");
  return "</ol>";
}

std::string Bulletins(TagPage& page) {
  // The link carries the full file name, the words shown only the part before the first dot:
  // Menu.May.pdf shows as Menu. With no files the heading is left out as well.
  const std::vector<std::string> files = page.s.fs.List(page.web + "Bulletins\\*");
  if (files.empty()) return {};
  page.text.Line("<h3>Staff Bullentins:</h3><ul>");
  for (const std::string& file : files) {
    const std::string name = file.substr(0, file.find('.'));
    page.text.Line("<li><a target=\"_blank\" href=\"Bulletins/" + LinkEncoded(file) + "\">" + HtmlEscaped(name) +
                   "</a><br>");
  }
  return "</ul>";
}

std::string GradeLinks(TagPage& page, const std::string& tag) {
  page.text.Line("<UL>");
  // The file name is the tag plus the grade, so GR02 and grade 9 link to GR029.htm, the same stem
  // LevelAndGradePages gives that page.
  for (const char grade : page.s.core.kvt.GradeCodes) {
    std::string words = GradeWords(page.s, grade);
    if (!BeginsWith(words, 'K')) words += " grade";
    page.text.Line("<LI><A target=\"_blank\" href=\"" + LinkEncoded(tag + std::string(1, grade) + ".htm") + "\">" +
                   HtmlEscaped(words) + "</A>");
  }
  page.text.Line("</UL>");
  return "<P>";
}

std::string GradeHeading(TagPage& page) {
  if (!IsGradePageName(page.myFile)) return {};
  const std::string words = GradeWords(page.s, page.myFile.back());
  // Words beginning with K take a plain plural s; others take Graders, so 9th becomes "9th Graders
  // on" and the level title.
  const std::string joint = BeginsWith(words, 'K') ? "s on " : " Graders on ";
  return HtmlEscaped(words + joint + LevelTitle(page.s, LevelOfPage(page.myFile).value_or(0)));
}

std::string PageLevelTitle(TagPage& page) {
  // A level page gets the level title alone, a grade page also its grade, such as " - 9th Grade".
  // The parts are joined raw and escaped once at the end; escaping them earlier as well would
  // spoil the references.
  const std::optional<std::size_t> level = LevelOfPage(page.myFile);
  if (!level) return {};
  std::string title = LevelTitle(page.s, *level);
  if (IsGradePageName(page.myFile)) {
    const std::string words = GradeWords(page.s, page.myFile.back());
    title += " - " + words;
    if (BeginsWithDigit(words)) title += " Grade";
  }
  return HtmlEscaped(title);
}

std::string Include(TagPage& page, const std::string& tag) {
  const std::string file = page.web + tag + ".txt";
  // An include file is optional: without it the tag leaves nothing and the page is still written.
  if (!page.s.fs.FileExists(file)) return {};
  // The school's own markup, as it wrote it.
  for (const std::string& line : ReadLines(page.s.fs, file)) page.text.Line(line);
  return {};
}

std::string NewsKeys(TagPage& page) {
  const std::string file = page.web + "newsKey.txt";
  if (!page.s.fs.FileExists(file)) return "\"classroom\",\"education\",\"teacher\"";
  const std::vector<std::string> lines = ReadLines(page.s.fs, file);
  // Only the first line of the file counts; an empty file gives no keys, not the default ones.
  return lines.empty() ? std::string() : HtmlEscaped(lines[0]);
}

// Sunday 0 .. Thursday 4; Friday and Saturday 5.
std::string DayItemAddress(const ProgramState& s) {
  std::string base = s.install.dayItemServer;
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Weekday counts from 1 for Sunday, so Saturday is 7 - 1 = 6 and is capped at 5, the number
  // Friday has already.
  const int day = std::min(Weekday(s.clock->Today()) - 1, 5);
  return HtmlEscaped(base + "/data/z" + std::to_string(day));
}

// The name after the "flag." and the day code, without its extension.
std::string FlagTitle(const std::string& file, const std::string& extension) {
  if (file.size() < 7) return {};
  // Five characters of "flag." and two of the day code make 7, so flag.A1Chess.TXT leaves
  // Chess.TXT and then Chess. The extension must be passed in lower case, as only the title is
  // lowered for the comparison.
  std::string title = file.substr(7);
  if (title.size() >= extension.size() && AsciiLower(title.substr(title.size() - extension.size())) == extension)
    title.resize(title.size() - extension.size());
  return title;
}

std::string FlagHeading(TagPage& page) { return HtmlEscaped(FlagTitle(page.input.flagData, ".txt")); }

// The member list as a table, read as the list writer writes it (quoted
// fields, line ends inside them): a header line ("Last ...") in bold
// without a number, the members numbered from 1. An empty line is no
// member and gets no row; a line that does not read stops the page.
std::string FlagTable(TagPage& page) {
  const std::string file = page.web + page.input.flagData;
  if (!page.s.fs.FileExists(file)) throw MissingWebFile(file);
  const std::string bytes = ReadAll(page.s.fs, file);
  std::vector<std::vector<std::string>> rows;
  // A view into bytes that shrinks as records are read, so bytes must stay unchanged until the
  // loop ends.
  std::string_view rest = bytes;
  for (std::size_t line = 1; !rest.empty();) {
    std::size_t taken = 0;
    CsvLine read = ReadCsvRecord(rest, ',', {}, &taken);
    if (read.end != CsvLineEnd::Read)
      throw UnreadableWebFile(file + " cannot be read at line " + std::to_string(line) + ": " +
                              std::string(CsvLineProblem(read.end)));
    // A quoted field may hold line ends, so one record can take several lines. Counting them
    // before the empty-line test keeps the line number in the error message right.
    line += taken;
    if (read.fields.size() == 1 && read.fields[0].empty()) continue;
    rows.push_back(std::move(read.fields));
  }
  // The first row sets the width for the whole table: shorter rows are filled with empty cells and
  // longer ones are cut. With no rows the count is 1, so rows[0] is not touched.
  const std::size_t columns = rows.empty() ? 1 : rows[0].size();
  page.text.Line("<center><table border=1 cellpadding=3>");
  long number = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const bool header = k == 0 && rows[0][0].starts_with("Last");
    // The number goes up only for members, so the row after a header is 1, as is the first row
    // when there is no header.
    page.text.Line("<tr><td align=right>" + (header ? std::string("&nbsp;") : " " + std::to_string(++number)) + " </td>");
    std::string row;
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string field = c < rows[k].size() ? HtmlEscaped(rows[k][c]) : std::string();
      row += "<td>" + (header ? "<b>" + field + "</b>" : field) + "</td>";
    }
    page.text.Line(row + "</tr>");
  }
  page.text.Line("</table></center>");
  // Reached only when the whole list was read; a throw above leaves the data file off the removal
  // list.
  page.removeAfter.push_back(page.input.flagData);
  return {};
}

// Links to the other list pages; flag pages of earlier days go.
std::string MoreLinks(TagPage& page) {
  const std::vector<std::string> pages = page.s.fs.List(page.web + "*.htm");
  for (const std::string& file : pages) {
    const std::string lower = AsciiLower(file);
    if (lower == "better.htm") {
      page.text.Line("<li><a target=\"_blank\" href=\"better.htm\">Improved Today</a>");
    } else if (lower == "detention.htm") {
      // A name such as 9th-detention.htm shows the part before the hyphen, "9th grade  Det.
      // Lists". The position found in the lower-case copy fits the file name itself, as lowering
      // keeps the length.
      page.text.Line("<li><a target=\"_blank\" href=\"detention.htm\">Detention Lists</a>");
    } else if (const auto at = lower.find("-detention"); at != std::string::npos) {
      page.text.Line("<li><a target=\"_blank\" href=\"" + LinkEncoded(file) + "\">" + HtmlEscaped(file.substr(0, at)) +
                     " grade  Det. Lists</a>");
    }
  }
  const std::string today = page.s.core.dj;
  for (const std::string& file : pages) {
    if (!AsciiLower(file).starts_with("flag.") || file.size() < 7) continue;
    // The two characters after "flag." are compared as text, so this relies on day codes that sort
    // in day order. An earlier page is put down for removal and gets no link; today's and later
    // ones are linked.
    if (AsciiUpper(file.substr(5, 2)) < today) {
      page.removeAfter.push_back(file);
      continue;
    }
    page.text.Line("<li><A target=\"_blank\" href=\"" + LinkEncoded(file) + "\">" +
                   HtmlEscaped(FlagTitle(file, ".htm")) + "</a>");
  }
  return {};
}

std::string ListLines(TagPage& page) {
  // Without lists the tag writes nothing and listsWritten stays false, so the caller can tell that
  // none went in.
  if (page.input.lists) {
    for (const std::string& line : ListPageLines(*page.input.lists)) page.text.Line(line);
    page.listsWritten = true;
  }
  return {};
}

}  // namespace

void WriteHomePageText(TagPage& page) {
  page.text.Line("<center>");
  page.text.Line("<h3>" + HtmlEscaped(page.s.core.School) + " Notes:</h3></center>");
  page.text.Line("<hr width=50%>");
  const std::string file = page.web + "HomePageText.txt";
  // The heading and rule are already written by now, so a school without notes still gets those.
  if (!page.s.fs.FileExists(file)) return;
  for (const std::string& line : ReadLines(page.s.fs, file)) {
    // Unlike an include file, this one is escaped: markup typed into it shows as text.
    page.text.Line(HtmlEscaped(line));
    page.text.Line("<br>");
  }
}

// The tests run from the particular to the general: QXST has to come before the QX prefix test
// near the end, which would otherwise take it for a level title. Letters are compared as they are,
// so a lower-case tag gives nothing.
std::string WriteTag(TagPage& page, const std::string& tag) {
  ProgramState& s = page.s;
  if (tag == "BULL") return Bulletins(page);
  if (tag == "DATE") return s.dates.ShortDate(s.clock->Today());
  if (tag == "EXIT") return ListLines(page);
  if (tag == "FLAG") return FlagTable(page);
  if (tag == "FLGG") return FlagHeading(page);
  if (tag.size() == 4 && tag.starts_with("GR0") && tag[3] >= '0' && tag[3] <= '4') return GradeLinks(page, tag);
  // A page rendered without grade lines is treated as an empty list and says that no one is on it.
  if (tag == "GLST") return StudentLines(page, page.input.gradeLines ? *page.input.gradeLines : std::vector<std::string>{});
  if (tag == "GRQX") return GradeHeading(page);
  // Reads the list file that LevelAndGradePages writes, so PublishWeb must run that step before
  // the level pages.
  if (tag == "QXST") return StudentLines(page, LinesOf(s, LevelListFile(page.myFile)));
  if (tag.size() == 4 && tag.starts_with("INS") && tag[3] >= '1' && tag[3] <= '8') return Include(page, tag);
  if (tag == "MORE") return MoreLinks(page);
  if (tag == "NEWS") return NewsKeys(page);
  if (tag == "SCHO") return HtmlEscaped(s.core.School);
  if (tag == "TEXT") {
    WriteHomePageText(page);
    return "<br>";
  }
  if (tag == "QUOR") return PageLevelTitle(page);
  if (tag == "TIME") {
    const DateTime now = s.clock->Now();
    return DateFormat::MediumTime(now.hour, now.minute);
  }
  if (tag == "WDAY") return DayItemAddress(s);
  if (tag.starts_with("QX")) {
    // The last character read as a number; a letter reads as 0.
    const std::size_t level = tag.size() == 4 ? DigitAt(tag, 3, '9').value_or(0) : 0;
    if (level < s.core.site.LevelTitles.size()) page.text.Line(HtmlEscaped(LevelTitle(s, level)));
  }
  return {};
}

std::vector<std::string> ListPageLines(const WebListPage& lists) {
  std::vector<std::string> lines;
  if (!lists.heading.empty()) lines.push_back("<h2>" + HtmlEscaped(lists.heading) + "</h2>");
  for (const WebList& list : lists.lists) {
    lines.push_back("<hr><h3>" + HtmlEscaped(list.title) + "</h3><tt><ol>");
    for (const WebListRow& row : list.rows) {
      std::string line = "<li>" + (row.underlined ? "<u>" + HtmlEscaped(row.name) + "</u>" : HtmlEscaped(row.name));
      if (!row.staffCode.empty()) {
        // Pads the name to 33 columns so the staff codes line up in the fixed-width text: a name
        // of 20 characters gets 13 spaces, one of 33 or more gets none. The raw name is counted,
        // because an escaped character is still shown as one.
        for (std::size_t n = row.name.size(); n < 33; ++n) line += "&nbsp;";
        line += HtmlEscaped(row.staffCode);
      }
      if (!row.gradeText.empty()) line += "&nbsp;" + HtmlEscaped(row.gradeText) + " grade ";
      if (!row.levelTitle.empty()) line += HtmlEscaped(row.levelTitle);
      if (!row.note.empty()) line += "&nbsp;&nbsp;" + HtmlEscaped(row.note);
      lines.push_back(line);
    }
    lines.push_back("</ol></tt>");
  }
  if (!lists.legend.empty()) lines.push_back("<P><HR><CENTER>" + HtmlEscaped(lists.legend) + "</CENTER>");
  return lines;
}

}  // namespace kvt
