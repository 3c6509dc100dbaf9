// Pages of one kind each: flag member tables, the MORE links, the lists the
// printing hands over, and what a missing or unwritable file does.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/CsvText.h"
#include "programs/ProgramFolder.h"
#include "sharing/web/WebEngine.h"
#include "sharing/web/WebPage.h"
#include "tests/sharing/web/WebFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Templates and data files go into the fixture's web folder, a page is rendered, and the tests
// check its text, the reported outcome and the files left behind. RenderPage returns a result with
// the page's name and any problem, while RenderListPage returns only success and tells the user of
// trouble, which the fixture collects in told. Rendering can also delete files, such as a used
// member list or an old flag page, so several tests check what remains in the folder. Nbsp builds
// the padding expected in the printed lists.
std::string Nbsp(int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += "&nbsp;";
  return text;
}

TEST_F(WebFixture, FlagTableHasABoldHeaderNumberedRowsAndEmptyCellsForMissingFields) {
  Template("flag.txt", {"<h1>][FLGG</h1>", "][FLAG"});
  // The heading line sets the number of columns, here three, so "Jones" alone gets two empty
  // cells. The empty lines are skipped without using up a number: Smith is 1 and Jones 2.
  Template("flag.AKTeam & 'A'.txt", {"Last,First,Grade", "", "Smith,<Ann>,7", "", "Jones"});
  PageInput input;
  // The data file names the page: only .txt becomes .htm. The heading tag leaves out "flag." and
  // the two characters AK, giving "Team & 'A'", escaped.
  input.flagData = "flag.AKTeam & 'A'.txt";
  const PageOutcome outcome = RenderPage(s(), "flag", input);
  ASSERT_EQ(outcome.result, PageResult::Written);
  EXPECT_EQ(outcome.page, "flag.AKTeam & 'A'.htm");
  EXPECT_EQ(Page("flag.AKTeam & 'A'.htm"),
            (Lines{"<h1>", "Team &amp; &#39;A&#39;</h1>", "", "<center><table border=1 cellpadding=3>",
                   "<tr><td align=right>&nbsp; </td>", "<td><b>Last</b></td><td><b>First</b></td><td><b>Grade</b></td></tr>",
                   "<tr><td align=right> 1 </td>", "<td>Smith</td><td>&lt;Ann&gt;</td><td>7</td></tr>",
                   "<tr><td align=right> 2 </td>", "<td>Jones</td><td></td><td></td></tr>", "</table></center>", ""}))
      << "an empty line, an older list's after the headings too, is no member";
  EXPECT_FALSE(InWeb("flag.AKTeam & 'A'.txt")) << "the member list goes once its page is written";
}

// The page shows what the list writer wrote: quoted fields whole, quotes
// inside them, a line end inside a field, every text escaped.
TEST_F(WebFixture, FlagTableReadsTheMembersAsTheListWriterWroteThem) {
  Template("flag.txt", {"][FLAG"});
  // Each member tries one hazard of the list format: quotes, a leading equals sign, a comma, a
  // line end, and bytes above 127. The literal is split before "ez" because e is a hex digit and
  // would otherwise be taken into the \xf1 escape.
  const std::vector<std::string> members[] = {
      {"O'Hara", " \"Sonny\" Mary", "1001"},
      {"=HYPERLINK(\"x\")Bob", " Amy", "1002"},
      {"Cole, Jr", " <script>alert(1)</script>", "555\r\n0101"},
      {"N\xfa\xf1" "ez", "", "1004"},
  };
  // The list writer's layout: the heading line, an empty line, the members.
  std::string file = "Last Name,First Name,Stu. ID\r\n\r\n";
  // The fields go through CsvField, as a bare comma in "Cole, Jr" would split the name over two
  // cells.
  for (const auto& fields : members) file += CsvField(fields[0]) + "," + CsvField(fields[1]) + "," + CsvField(fields[2]) + "\r\n";
  t.Write("c:\\web\\flag.XXTeam.txt", file);
  PageInput input;
  input.flagData = "flag.XXTeam.txt";
  ASSERT_EQ(RenderPage(s(), "flag", input).result, PageResult::Written);
  // The page is read as one text, not as lines, because the line end inside "555\r\n0101" is kept
  // in its cell.
  const std::string page = t.Read("c:\\web\\flag.XXTeam.htm");
  for (const char* cells : {" 1 </td>\r\n<td>O&#39;Hara</td><td> &quot;Sonny&quot; Mary</td><td>1001</td>",
                            "<td>=HYPERLINK(&quot;x&quot;)Bob</td><td> Amy</td><td>1002</td>",
                            "<td>Cole, Jr</td><td> &lt;script&gt;alert(1)&lt;/script&gt;</td><td>555\r\n0101</td>",
                            "<td>N\xfa\xf1" "ez</td><td></td><td>1004</td>"})
    EXPECT_NE(page.find(cells), std::string::npos) << cells << "\n" << page;
  EXPECT_NE(page.find("<tr><td align=right> 4 </td>"), std::string::npos);
  // Four members give four numbers: neither the empty line after the headings nor the line end
  // inside a field counts as a row.
  EXPECT_EQ(page.find("<tr><td align=right> 5 </td>"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

// A whole page from a school's template declaring UTF-8, left as
// web-output/flag-members.htm beside the test program for a person, tidy
// or a browser to look at.
TEST_F(WebFixture, AMemberPageFromATemplateDeclaringUtf8) {
  // The template declares UTF-8, but the names below hold single bytes such as \xf1, which are not
  // valid UTF-8 there. The declaration therefore has to change with the page.
  Template("flag.txt", {"<!DOCTYPE html>", "<html lang=\"en\">", "<head>", "<meta charset=\"utf-8\">",
                        "<title>][FLGG</title>", "</head>", "<body>", "<h1>][FLGG</h1>", "][FLAG", "</body>", "</html>"});
  std::string file = "Last Name,First Name,Stu. ID\r\n\r\n";
  // These lines are quoted by hand: a field with quotes is enclosed in quotes and its inner ones
  // doubled, so \"\"\"Sonny\"\" Mary\" reads as "Sonny" Mary.
  for (const std::string& line : {std::string("O'Hara,\"\"\"Sonny\"\" Mary\",1001"), std::string("\"=HYPERLINK(\"\"x\"\")Bob\",Amy,1002"),
                                  std::string("N\xfa\xf1" "ez,Jos\xe9,1003"), std::string("\"<script>alert(1)</script>\",Eve,1004")})
    file += line + "\r\n";
  t.Write("c:\\web\\flag.XXChess & Go.txt", file);
  PageInput input;
  input.flagData = "flag.XXChess & Go.txt";
  ASSERT_EQ(RenderPage(s(), "flag", input).result, PageResult::Written);
  const std::string page = t.Read("c:\\web\\flag.XXChess & Go.htm");
  EXPECT_NE(page.find("<meta charset=\"windows-1252\">"), std::string::npos) << page;
  EXPECT_EQ(page.find("utf-8"), std::string::npos) << page;
  EXPECT_NE(page.find("<td>N\xfa\xf1" "ez</td><td>Jos\xe9</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("<td>&quot;Sonny&quot; Mary</td>"), std::string::npos) << page;
  const std::filesystem::path out = ProgramFolder() / "web-output";
  std::filesystem::create_directories(out);
  std::filesystem::copy_file(s().fs.Resolve("c:\\web\\flag.XXChess & Go.htm"), out / "flag-members.htm",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(WebFixture, AFlagListThatDoesNotReadIsNamedAndKept) {
  Template("flag.txt", {"][FLAG"});
  Template("flag.XXTeam.txt", {"Last Name,First Name", "Adams,Amy", "\"Baker,Bob"});
  PageInput input;
  input.flagData = "flag.XXTeam.txt";
  const PageOutcome outcome = RenderPage(s(), "flag", input);
  EXPECT_EQ(outcome.result, PageResult::Failed);
  EXPECT_NE(outcome.problem.find("flag.XXTeam.txt cannot be read at line 3: a quote is not closed"), std::string::npos)
      << outcome.problem;
  EXPECT_FALSE(InWeb("flag.XXTeam.htm"));
  // The list is removed only after a written page, so it is still there for another try.
  EXPECT_TRUE(InWeb("flag.XXTeam.txt"));
}

// The pages are Windows-1252 bytes: a template's own declaration says so,
// and a template without one gets it in its head.
TEST_F(WebFixture, PagesDeclareTheirCharacterSet) {
  // Without a declaration the engine adds one right after the head tag, else after the html tag,
  // else as a first line of its own. "<header>" must not pass for a head, nor the word charset in
  // a keywords meta for a declaration. A declaration already there changes only in its value:
  // "CHARSET=UTF-8" becomes "CHARSET=windows-1252", the rest keeping its case.
  const struct {
    const char* what;
    Lines templateLines, page;
  } cases[] = {
      {"a meta charset of UTF-8",
       {"<html><head><meta charset=\"utf-8\"><title>][SCHO</title></head>"},
       {"<html><head><meta charset=\"windows-1252\"><title>", "N\xfa\xf1" "ez High</title></head>"}},
      {"an http-equiv of UTF-8, upper case",
       {"<HEAD>", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=UTF-8\">", "</HEAD>"},
       {"<HEAD>", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=windows-1252\">", "</HEAD>"}},
      {"no declaration, a head",
       {"<!DOCTYPE html>", "<html lang=en><head><title>x</title></head>"},
       {"<!DOCTYPE html>", "<html lang=en><head>" + std::string(kCharsetMeta) + "<title>x</title></head>"}},
      {"no head, an html tag", {"<html>", "<body>x</body></html>"}, {"<html>" + std::string(kCharsetMeta), "<body>x</body></html>"}},
      {"a header element is no head", {"<header>x</header>"}, {kCharsetMeta, "<header>x</header>"}},
      {"a meta without a charset", {"<head><meta name=\"keywords\" content=\"charset\">"},
       {"<head>" + std::string(kCharsetMeta) + "<meta name=\"keywords\" content=\"charset\">"}},
  };
  s().core.School = "N\xfa\xf1" "ez High";
  for (const auto& c : cases) {
    Template("kvtnews.txt", c.templateLines);
    ASSERT_EQ(RenderPage(s(), "kvtnews").result, PageResult::Written) << c.what;
    // RawPage is needed here, as Page drops the very line that the header case expects.
    Lines page = RawPage("kvtnews.htm");
    if (!page.empty() && page.back().empty()) page.pop_back();
    EXPECT_EQ(page, c.page) << c.what;
  }
}

TEST_F(WebFixture, FlagPagesNeedAPlainDataFileName) {
  Template("flag.txt", {"][FLAG"});
  // The name must be "flag.", a name and ".txt", without a folder part. The three cases lack the
  // name, climb out with backslashes, and use a forward slash.
  for (const std::string data : {"flag.txt", "..\\kvt\\kvt21\\flag.txt", "sub/flag.AKx.txt"}) {
    PageInput input;
    input.flagData = data;
    EXPECT_EQ(RenderPage(s(), "flag", input).result, PageResult::NotHere) << data;
  }
  // The one file left is the template, so no page was written under some other name either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.root() / "web"), {}), 1);
}

TEST_F(WebFixture, MoreLinksTheListPagesAndDropsFlagPagesOfEarlierDays) {
  // A flag page carries its day code right after "flag.", so its age is read from its name and not
  // from the file's date.
  const std::string today = s().core.dj;
  const std::string yesterday = DayCodeOf(DayNumber(today) - 1);
  for (const std::string& name : std::vector<std::string>{"better.htm", "detention.htm", "7th - 8th-detention." + today + ".htm", "Index.htm",
                                 "flag." + yesterday + "Old.htm", "flag." + today + "Chess & Go.htm"})
    t.Write("c:\\web\\" + name, "x");
  Template("tags.txt", {"<ul>][MORE</ul>"});
  ASSERT_EQ(RenderPage(s(), "tags").result, PageResult::Written);
  // List pages come first, then today's flag pages. The special names get titles of their own,
  // such as "Improved Today" for better.htm. In a flag link the ampersand is %26 in the address
  // and &amp; in the text.
  EXPECT_EQ(Page("tags.htm"),
            (Lines{"<ul>", "<li><a target=\"_blank\" href=\"7th%20-%208th-detention." + today +
                               ".htm\">7th - 8th grade  Det. Lists</a>",
                   "<li><a target=\"_blank\" href=\"better.htm\">Improved Today</a>",
                   "<li><a target=\"_blank\" href=\"detention.htm\">Detention Lists</a>",
                   "<li><A target=\"_blank\" href=\"flag." + today + "Chess%20%26%20Go.htm\">Chess &amp; Go</a>",
                   "</ul>"}));
  // Writing the links is also what deletes the flag pages of earlier days; Index.htm is neither
  // linked nor deleted.
  EXPECT_FALSE(InWeb("flag." + yesterday + "Old.htm"));
  EXPECT_TRUE(InWeb("flag." + today + "Chess & Go.htm"));
  EXPECT_TRUE(InWeb("Index.htm"));
}

TEST_F(WebFixture, HandedListsAreEscapedIntoTheTemplateAtItsExitTag) {
  // The lists take the place of the exit tag and of the rest of its line, and the template then
  // goes on, with later tags such as the date still filled in.
  Template("detention.txt", {"<html><body>", "<p>][EXIT rest of the line", "<p>after ][DATE", "</body></html>"});
  WebListPage lists;
  lists.lists.push_back(WebList{"List for Stage <1>", {}});
  WebListRow row;
  row.name = "O'Neil<b>, Sam";
  row.staffCode = "smit";
  row.gradeText = "7th";
  row.levelTitle = "Level One";
  lists.lists[0].rows.push_back(row);
  // push_back copied the row, so only the name and the underline change for the second student.
  row.name = "Ng, Al";
  row.underlined = true;
  lists.lists[0].rows.push_back(row);
  lists.legend = "Underlined Names Indicate Direct Administrative Assignment";
  ASSERT_TRUE(RenderListPage(s(), "detention", lists));
  // Names are padded to 33 characters, counted before escaping and without the underline tags:
  // "O'Neil<b>, Sam" has 14 and gets 19, "Ng, Al" has 6 and gets 27. The charset declaration
  // shares its line with the html tag here, so Page does not drop it.
  EXPECT_EQ(Page("detention.htm"),
            (Lines{"<html>" + std::string(kCharsetMeta) + "<body>", "<p>", "<hr><h3>List for Stage &lt;1&gt;</h3><tt><ol>",
                   "<li>O&#39;Neil&lt;b&gt;, Sam" + Nbsp(19) + "smit&nbsp;7th grade Level One",
                   "<li><u>Ng, Al</u>" + Nbsp(27) + "smit&nbsp;7th grade Level One", "</ol></tt>",
                   "<P><HR><CENTER>Underlined Names Indicate Direct Administrative Assignment</CENTER>", "<p>after ",
                   "9/15/2021", "</body></html>"}));
  EXPECT_TRUE(told.empty());
}

TEST_F(WebFixture, NoPageOffThePublisherOrWithoutAWebFolder) {
  // The template is in place, so only the caption or the web folder can be what stops the page.
  Template("better.txt", {"][EXIT"});
  Main().SetCaption("KVT version date: 08-09-21 - Editor");
  EXPECT_FALSE(RenderListPage(s(), "better", {}));
  EXPECT_FALSE(InWeb("better.htm"));
  // The caption is put back first, so that the second refusal comes from the empty web path alone.
  Main().SetCaption("KVT version date: 08-09-21 - Publisher");
  s().core.sharing.WebPath.clear();
  EXPECT_FALSE(RenderListPage(s(), "better", {}));
  EXPECT_FALSE(s().core.sharing.WebEngineOn) << "no web folder switches the engine off";
  EXPECT_FALSE(InWeb("better.htm"));
  EXPECT_TRUE(told.empty());
}

TEST_F(WebFixture, AMissingTemplateIsToldAndLeavesEveryOtherFileInPlace) {
  for (const std::string name : {"Index.txt", "Index.htm", "NewsKey.txt", "menu.txt", "my own.htm"})
    t.Write("c:\\web\\" + name, "kept " + name);
  EXPECT_FALSE(RenderListPage(s(), "better", {}));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("better.txt is missing"), std::string::npos) << told[0];
  // The same five files and no more: the failed page leaves neither a page nor a new template
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.root() / "web"), {}), 5);
  for (const std::string name : {"Index.txt", "Index.htm", "NewsKey.txt", "menu.txt", "my own.htm"})
    EXPECT_EQ(t.Read("c:\\web\\" + name), "kept " + name);
  // The message to the user also goes into the program's log.
  EXPECT_NE(t.Read("c:\\kvt\\Master.kvt21.log").find("better.txt is missing"), std::string::npos);
}

TEST_F(WebFixture, AMissingTemplateComesBackFromTheSeedFolder) {
  std::filesystem::create_directories(t.root() / "kvt" / "html");
  t.Write("c:\\kvt\\html\\better.txt", "<h1>seed</h1>\r\n][EXIT\r\n");
  ASSERT_TRUE(RenderListPage(s(), "better", {}));
  // The seed is copied into the web folder unchanged, and the page is then rendered from it in the
  // same call.
  EXPECT_EQ(t.Read("c:\\web\\better.txt"), "<h1>seed</h1>\r\n][EXIT\r\n");
  EXPECT_EQ(Page("better.htm"), (Lines{"<h1>seed</h1>", ""}));
}

TEST_F(WebFixture, AMissingListFileWritesNoPage) {
  Template("KVThtmlQUOR.txt", {"][QXST"});
  // No QX1L.web exists in the data folder. The old page must survive, so the list has to be found
  // missing before the page is replaced.
  t.Write("c:\\web\\KVThtmlQX1L.htm", "yesterday's");
  EXPECT_EQ(RenderPage(s(), "QX1L").result, PageResult::MissingFile);
  EXPECT_EQ(t.Read("c:\\web\\KVThtmlQX1L.htm"), "yesterday's");
}

TEST_F(WebFixture, APageIsNeverWrittenThroughALink) {
  Template("tags.txt", {"new"});
  t.Write("c:\\elsewhere.txt", "not the web's");
  // The page's own name is a link to a file outside the web folder; writing through it would
  // overwrite that file, so the page fails instead.
  std::filesystem::create_symlink(t.root() / "elsewhere.txt", t.root() / "web" / "tags.htm");
  EXPECT_EQ(RenderPage(s(), "tags").result, PageResult::Failed);
  EXPECT_EQ(t.Read("c:\\elsewhere.txt"), "not the web's");
}

}  // namespace
}  // namespace kvt::test
