// The bettered list: its groups and numbering, the former level and the
// phone column, pages of a long list, better.tmp gone afterwards, and the
// same list handed to the web renderer as plain data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "printing/bettered/BetteredList.h"
#include "printing/queue/QueueLine.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Writes better.tmp by hand, runs PrintBetteredList and compares the printed page with the plain
// data handed to the web renderer. The constructor replaces the two sharing ports, so the web page
// lands in `rendered` and each publishing raises `published`; nothing is really rendered. Tests
// store their pupils first, then the lines that point to them by record number, and print last,
// since printing removes the file.
class BetteredListTest : public PrintingTest {
 protected:
  BetteredListTest() {
    s().core.School = "Hill School";
    s().core.sharing.WebEngineOn = true;
    s().ports.sharing.renderListPage = [this](ProgramState&, const std::string& page, const WebListPage& content) {
      rendered.emplace_back(page, content);
      return true;
    };
    s().ports.sharing.publishWeb = [this](ProgramState&) { ++published; };
  }

  void Pupil(std::uint32_t n, const std::string& name) {
    StudentRecord r = RecordBuilder().Name(name).StudentID("S" + std::to_string(n)).Build();
    // Adding 10 keeps the ending at two digits for the numbers used here: pupil 1 gets 555-0111
    // and pupil 80 gets 555-0190.
    r.SetPhone("555-01" + std::to_string(10 + n));
    Put(n, r);
  }
  // One better.tmp line: the level now, the worst level's digit, then the record tag, so Line('1',
  // '2', 1) is "121001". The two digits run in opposite directions: a first digit of 1 is level
  // One, while a second digit of 1 is level Four and 2 is level Three.
  std::string Line(char now, char worst, std::uint32_t n) { return std::string{now, worst} + RecordTag(n); }

  std::string Text(std::size_t page) {
    return RenderTextGrid(t.host().PrintedDocuments().at(0).pages.at(page).drawing);
  }

  std::vector<std::pair<std::string, WebListPage>> rendered;
  int published = 0;
};

TEST_F(BetteredListTest, GroupsByLevelNumberedFromOneWithTheFormerLevel) {
  Pupil(1, "Able Ann");
  Pupil(2, "Baker Bob");
  Pupil(3, "Cole Cy");
  // Written out of order: the list sorts the file first.
  WriteLines(s().fs, kBetterFile, {Line('3', '1', 3), Line('1', '2', 1), Line('1', '1', 2)});
  ShowOnScreen();
  // Sorted, the lines are 111002, 121001 and 311003, which gives Baker, Able and then Cole in a
  // group of his own.
  PrintBetteredList(s());
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  const std::string page = Text(0);
  const std::string dump = DumpPage(t.host().PrintedDocuments()[0].pages[0].drawing);
  EXPECT_NE(page.find("Our Quorin Level is up today"), std::string::npos) << page;
  EXPECT_NE(dump.find("|Up to Quorin Level 1:|"), std::string::npos) << dump;
  EXPECT_NE(dump.find("|Up to Quorin Level 3:|"), std::string::npos) << dump;
  // Baker (worst digit 1: level Four) before Able (2: Three) in level One;
  // Cole numbered from 1 again in level Three.
  const std::size_t baker = dump.find("|Baker, Bob|"), able = dump.find("|Able, Ann|"), cole = dump.find("|Cole, Cy|");
  ASSERT_NE(baker, std::string::npos);
  EXPECT_LT(baker, able);
  EXPECT_LT(able, cole);
  EXPECT_NE(dump.find("T 740,"), std::string::npos);
  EXPECT_NE(dump.find("|from Quorin Level  4|"), std::string::npos) << dump;
  EXPECT_NE(dump.find("|from Quorin Level  3|"), std::string::npos) << dump;
  // Numbering that ran on through the groups would give Cole 3, since level One ends at 2.
  EXPECT_EQ(dump.find("| 3.|"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("555-01"), std::string::npos) << "no phone without option p\n" << dump;
  EXPECT_EQ(dump.find("|page"), std::string::npos) << "one page: no number";
  // The list uses up its file, so the same students are not listed again by the next printing.
  EXPECT_FALSE(s().fs.FileExists(kBetterFile));
  ExpectScreenStudentKept();

  // The web page gets the same groups, order and notes as the paper, as separate fields.
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(rendered[0].first, "better");
  const WebListPage& web = rendered[0].second;
  EXPECT_EQ(web.heading, "Students who have recently improved their Quorin Level");
  ASSERT_EQ(web.lists.size(), 2u);
  EXPECT_EQ(web.lists[0].title, "Up to Quorin Level 1:");
  ASSERT_EQ(web.lists[0].rows.size(), 2u);
  EXPECT_EQ(web.lists[0].rows[0].name, "Baker, Bob");
  EXPECT_EQ(web.lists[0].rows[0].note, "from Quorin Level  4");
  EXPECT_EQ(web.lists[1].title, "Up to Quorin Level 3:");
  EXPECT_EQ(web.lists[1].rows.at(0).name, "Cole, Cy");
  EXPECT_EQ(published, 1);
}

TEST_F(BetteredListTest, PhoneWithOptionPAndNoWebPageWithoutTheEngine) {
  Pupil(1, "Able Ann");
  // The letter p among the special requests is what adds the phone column; the first test has no
  // such letter and finds no number on the page.
  s().core.kvt.SpecialRequest = "p";
  s().core.sharing.WebEngineOn = false;
  WriteLines(s().fs, kBetterFile, {Line('2', '1', 1)});
  PrintBetteredList(s());
  const std::string dump = DumpPage(t.host().PrintedDocuments().at(0).pages.at(0).drawing);
  EXPECT_NE(dump.find("T 7000,"), std::string::npos) << dump;
  EXPECT_NE(dump.find("555-0111"), std::string::npos) << dump;
  EXPECT_TRUE(rendered.empty());
  EXPECT_EQ(published, 0);
}

TEST_F(BetteredListTest, NothingWithoutTheFileAndLinesNamingNoStudentPassedOver) {
  // With no better.tmp there is neither a document nor a web page. The count of one further down
  // relies on this run adding nothing to `rendered`.
  PrintBetteredList(s());
  EXPECT_TRUE(t.host().PrintedDocuments().empty());
  EXPECT_TRUE(rendered.empty());

  Pupil(1, "Able Ann");
  // Of the four lines just the first names a student on file: "14x" is too short for a record tag,
  // "111999" points to record 999 and the last to record 7, and neither record was stored.
  WriteLines(s().fs, kBetterFile, {Line('1', '1', 1), "14x", "111999", Line('1', '1', 7)});
  PrintBetteredList(s());
  ASSERT_EQ(rendered.size(), 1u);
  ASSERT_EQ(rendered[0].second.lists.size(), 1u);
  EXPECT_EQ(rendered[0].second.lists[0].rows.size(), 1u);
}

TEST_F(BetteredListTest, EveryPageOfALongListIsNumbered) {
  std::vector<std::string> lines;
  for (std::uint32_t n = 1; n <= 80; ++n) {
    // Adding 100 gives the names equal length, Pupil101 to Pupil180, so name order and record
    // order agree and Pupil180 belongs on the last page.
    Pupil(n, "Pupil" + std::to_string(100 + n) + " Ann");
    lines.push_back(Line('1', '2', n));
  }
  WriteLines(s().fs, kBetterFile, lines);
  PrintBetteredList(s());
  const auto& pages = t.host().PrintedDocuments().at(0).pages;
  // At least two pages, not an exact count, so a change in the rows per page does not break the
  // test. The number must also stand on page 1, which a one-page list leaves without one.
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t k = 0; k < pages.size(); ++k)
    EXPECT_NE(DumpPage(pages[k].drawing).find("page  " + std::to_string(k + 1)), std::string::npos) << k;
  EXPECT_NE(DumpPage(pages.back().drawing).find("Pupil180"), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
