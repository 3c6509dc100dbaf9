// Each tag in a one-line template, rendered into its page: the exact lines,
// with hostile names, titles and file names escaped.

#include <filesystem>
#include <string>
#include <vector>

#include "sharing/web/HtmlText.h"
#include "sharing/web/WebPage.h"
#include "tests/sharing/web/WebFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Each case writes its line to tags.txt in the fixture's web folder, lets RenderPage turn it into
// tags.htm, and compares the page with the expected lines. The school, level title, bulletins and
// include files are set up alike for each case, so one expected text can rest on a value set far
// from it. A tag starts a new page line, which is why a template line beginning with a tag gives
// an empty first line. The grade and level cases work the same way, with a page name and a list
// handed over beside the template.
struct TagCase {
  const char* what;
  std::string line;  // the template's one line
  Lines page;        // the page it gives
};

class TemplateTags : public WebFixture, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TemplateTags, OneLineTemplateGivesTheseLines) {
  const TagCase& c = GetParam();
  s().core.School = "Hill & <Dale> \"High\"";
  // "][QX12" picks its title by its last character, so 2 reads LevelTitles[2]. Both "Level <Two>"
  // and the school's name must come out escaped.
  s().core.site.LevelTitles[2] = "Level <Two>";
  s().install.dayItemServer = "http://info.example/";
  std::filesystem::create_directories(t.root() / "web" / "Bulletins");
  // The link keeps the whole file name, percent-encoded, while its text stops at the first dot:
  // ".v2.pdf" is missing from the text and "<now>" stays, escaped.
  t.Write("c:\\web\\Bulletins\\Tom's \"trip\" <now>.v2.pdf", "x");
  t.Write("c:\\web\\Bulletins\\Agenda.doc", "x");
  // An include file goes into the page unescaped, apostrophe and tags as written, whereas the home
  // page text below is escaped.
  Template("INS3.txt", {"<b>the school's own markup</b>"});
  Template("HomePageText.txt", {"Picture day <Friday> & more"});
  Template("tags.txt", {c.line});
  ASSERT_EQ(RenderPage(s(), "tags").result, PageResult::Written) << c.what;
  EXPECT_EQ(Page("tags.htm"), c.page) << c.what;
}

// A tag is "][" and four characters in either case. "a][ZZZZb" gives "a" and "b", so an unknown
// tag is swallowed with its four characters, and a cut-off "][DA" leaves just the line break.
// "][EXITdropped" loses the rest of its line and, with no lists, adds no line after "a". In the
// grade links, "][GR03" and the grade codes K7 make GR03K.htm and GR037.htm.
INSTANTIATE_TEST_SUITE_P(
    Tags, TemplateTags,
    ::testing::Values(
        TagCase{"text around a tag", "<p>][DATE</p>", {"<p>", "9/15/2021</p>"}},
        TagCase{"two tags on a line", "][DATE ][TIME", {"", "9/15/2021 ", "10:15 AM"}},
        TagCase{"lower case", "][date|", {"", "9/15/2021|"}},
        TagCase{"unknown tag", "a][ZZZZb", {"a", "b"}},
        TagCase{"short tag at the end", "a][DA", {"a", ""}},
        TagCase{"no tag", "<p>plain</p>", {"<p>plain</p>"}},
        TagCase{"school", "][SCHO", {"", "Hill &amp; &lt;Dale&gt; &quot;High&quot;"}},
        TagCase{"news without its file", "][NEWS", {"", "\"classroom\",\"education\",\"teacher\""}},
        TagCase{"level title by its last character", "][QX12", {"", "Level &lt;Two&gt;", ""}},
        TagCase{"level title of a letter", "][QXAB", {"", "All Star", ""}},
        TagCase{"no such level", "][QX09", {"", ""}},
        TagCase{"grade links",
                "][GR03",
                {"", "<UL>", "<LI><A target=\"_blank\" href=\"GR03K.htm\">Kindergarten</A>",
                 "<LI><A target=\"_blank\" href=\"GR037.htm\">7th grade</A>", "</UL>", "<P>"}},
        TagCase{"bulletins",
                "][BULL",
                {"", "<h3>Staff Bullentins:</h3><ul>",
                 "<li><a target=\"_blank\" href=\"Bulletins/Agenda.doc\">Agenda</a><br>",
                 "<li><a target=\"_blank\" href=\"Bulletins/Tom%27s%20%22trip%22%20%3Cnow%3E.v2.pdf\">"
                 "Tom&#39;s &quot;trip&quot; &lt;now&gt;</a><br>",
                 "</ul>"}},
        TagCase{"include file, as the school wrote it", "][INS3", {"", "<b>the school's own markup</b>", ""}},
        TagCase{"include file not there", "][INS4", {"", ""}},
        TagCase{"home page text",
                "][TEXT",
                {"", "<center>", "<h3>Hill &amp; &lt;Dale&gt; &quot;High&quot; Notes:</h3></center>",
                 "<hr width=50%>", "Picture day &lt;Friday&gt; &amp; more", "<br>", "<br>"}},
        TagCase{"day item on a Wednesday", "][WDAY", {"", "http://info.example/data/z3"}},
        TagCase{"level title off a level page", "][QUOR.", {"", "."}},
        TagCase{"exit without lists", "a][EXITdropped", {"a"}}),
    [](const ::testing::TestParamInfo<TagCase>& paramInfo) { return "case" + std::to_string(paramInfo.index); });

// Keywords from newsKey.txt are escaped, quotes included, unlike the built-in ones, which keep
// their quotes. No day item server is set here, so the last tag adds only an empty line.
TEST_F(WebFixture, NewsKeysAndTheDayItemFollowTheirSettings) {
  Template("tags.txt", {"][NEWS][WDAY"});
  Template("newsKey.txt", {"\"safety\",<script>"});
  RenderPage(s(), "tags");
  EXPECT_EQ(Page("tags.htm"), (Lines{"", "&quot;safety&quot;,&lt;script&gt;", ""}));
}

// A missing folder and an empty one must give the same page, without the heading or an empty list.
TEST_F(WebFixture, BulletinsWithoutFilesWriteNothing) {
  Template("tags.txt", {"][BULL"});
  RenderPage(s(), "tags");
  EXPECT_EQ(Page("tags.htm"), (Lines{"", ""}));
  std::filesystem::create_directories(t.root() / "web" / "Bulletins");
  RenderPage(s(), "tags");
  EXPECT_EQ(Page("tags.htm"), (Lines{"", ""}));
}

TEST(HtmlText, EscapesMarkupAndEncodesLinks) {
  // The byte \xe9 passes unchanged, as the pages are Windows-1252.
  EXPECT_EQ(HtmlEscaped("a&b<c>d\"e'f\xe9"), "a&amp;b&lt;c&gt;d&quot;e&#39;f\xe9");
  // Slashes and backslashes are encoded too, so a name stays one path segment; dots are kept.
  EXPECT_EQ(LinkEncoded("../a b/c\\d.htm"), "..%2Fa%20b%2Fc%5Cd.htm");
  EXPECT_EQ(LinkEncoded("javascript:x"), "javascript%3Ax");
}

// Grade and level pages: the titles of the page's level and grade.
struct ListPageCase {
  std::string myFile;
  std::string page;
  Lines lines;
};

class GradeAndLevelPages : public WebFixture, public ::testing::WithParamInterface<ListPageCase> {};

TEST_P(GradeAndLevelPages, TitlesOfThePage) {
  const ListPageCase& c = GetParam();
  // Level 3 serves all the cases: in GR037 the 3 is the level and the 7 the grade, in QX3L the 3
  // is the level.
  s().core.site.LevelTitles[3] = "Quorin Level Three";
  Template("GradeList.txt", {"][QUOR|][GRQX|][GLST"});
  Template("KVThtmlQUOR.txt", {"][QUOR|][QXST"});
  // A level page reads its names from this list file, a grade page takes them from gradeLines.
  // Each case gets both, so a mix-up would show the wrong student.
  WriteLines(s().fs, "QX3L.web", {"Able, <Ann>"});
  const std::vector<std::string> students = {"Baker, Bob"};
  PageInput input;
  // The input holds a pointer, so the list must outlive the RenderPage call.
  input.gradeLines = &students;
  ASSERT_EQ(RenderPage(s(), c.myFile, input).result, PageResult::Written);
  EXPECT_EQ(Page(c.page), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GradeAndLevelPages,
    ::testing::Values(
        ListPageCase{"GR037", "GR037.htm",
                     {"", "Quorin Level Three - 7th Grade|", "7th Graders on Quorin Level Three|",
                      "     <LI>Baker, Bob", "</ol>"}},
        ListPageCase{"GR03K", "GR03K.htm",
                     {"", "Quorin Level Three - Kindergarten|", "Kindergartens on Quorin Level Three|",
                      "     <LI>Baker, Bob", "</ol>"}},
        ListPageCase{"QX3L", "KVThtmlQX3L.htm", {"", "Quorin Level Three|", "     <LI>Able, &lt;Ann&gt;", "</ol>"}}));

// The sentence replaces the names, but the closing "</ol>" is still written.
TEST_F(WebFixture, AnEmptyListSaysSo) {
  Template("GradeList.txt", {"][GLST"});
  const std::vector<std::string> none;
  PageInput input;
  input.gradeLines = &none;
  RenderPage(s(), "GR01K", input);
  EXPECT_EQ(Page("GR01K.htm"), (Lines{"", "<center><h2>There is no one on this list today</h2></center>", "</ol>"}));
}

}  // namespace
}  // namespace kvt::test
