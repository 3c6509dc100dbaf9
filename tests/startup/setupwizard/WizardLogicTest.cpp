// The set-up wizard's values: the first staff code from a name, the staff
// list and its refusals, the lines of kvt.prv and site.prv read back by a
// later run, NZ.dat per option and the sample student.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StudentRecord.h"
#include "core/settings/SettingsLine.h"
#include "startup/setupwizard/WizardAnswers.h"
#include "startup/setupwizard/WizardStaffCodes.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;
using WizardBoxes = std::array<std::string, kWizardStaffBoxes>;

// The code comes from the last word of the name, lower-cased and cut to four letters: "John Q.
// Public" gives "publ". A title goes even with no space after its period ("Ms.Smith"), while
// "Druscilla" must not be taken for "Dr.". A title alone leaves an empty code.
TEST(WizardStaffCodes, FirstCodeDropsTitlesAndTheGivenName) {
  const struct {
    const char* name;
    const char* code;
  } rows[] = {{"Mrs. Jane Doe", "doe"},      {"Dr. Smith", "smit"},     {"John Q. Public", "publ"},
              {"Druscilla Moss", "moss"},    {"  MR. Bob Jones ", "jone"}, {"Ms.Smith", "smit"},
              {"Madonna", "mado"},           {"Jane Mary Doe", "doe"},  {"O'Brien Sean", "sean"},
              {"Dr.", ""}};
  for (const auto& row : rows) EXPECT_EQ(FirstStaffCode(row.name), row.code) << row.name;
}

TEST(WizardStaffCodes, RefusalsStopAtTheBoxThatConflicts) {
  const struct {
    // A row that names fewer boxes leaves the rest as empty strings, and blank boxes neither
    // conflict with each other nor count as bad input.
    WizardBoxes boxes;
    StaffCodeRefusal refusal;
    // Counted from 0, and the later box of a clashing pair is the one refused: "Smith" and
    // "Smithers" both shorten to "smit", so box 1 is reported. With no refusal it is -1.
    int box;
  } rows[] = {
      {{"Smith", "Smithers"}, StaffCodeRefusal::SameAsEarlier, 1},
      {{"jone", "", "JONES"}, StaffCodeRefusal::SameAsEarlier, 2},
      {{"none"}, StaffCodeRefusal::Reserved, 0},
      {{"smit", "Offi"}, StaffCodeRefusal::Reserved, 1},
      {{"rmvd"}, StaffCodeRefusal::Reserved, 0},
      {{"o'br"}, StaffCodeRefusal::NotLettersAndDigits, 0},
      {{"smit", "jo n"}, StaffCodeRefusal::NotLettersAndDigits, 1},
      // Whole codes are compared: the tail of another code is no conflict.
      {{"smit", "it"}, StaffCodeRefusal::None, -1},
      {{"fi", "off"}, StaffCodeRefusal::None, -1},
      {{"", "", ""}, StaffCodeRefusal::None, -1},
  };
  for (const auto& row : rows) {
    const StaffListResult result = BuildStaffList(row.boxes);
    EXPECT_EQ(result.refusal, row.refusal) << row.boxes[0] << "," << row.boxes[1];
    EXPECT_EQ(result.refusedBox, row.box) << row.boxes[0] << "," << row.boxes[1];
  }
}

TEST(WizardStaffCodes, KeysCountEachLetterAndTheListIsSorted) {
  // Each key is the code's first letter, a running number for that letter and the code. Numbers
  // follow box order, not the alphabet: "smit" comes first and gets s1, "sand" gets s2, and only
  // then are the keys sorted.
  EXPECT_EQ(BuildStaffList({"smit", "sand", "jone"}).lines,
            (Lines{"j1jone", "n1none", "o1offi", "r1rmvd", "s1smit", "s2sand", "zzzzzz"}));
  // A letter of the reserved keys counts on from them; codes are cut to four.
  EXPECT_EQ(BuildStaffList({"Nashville", "  olds ", "sa", "se", "si"}).lines,
            (Lines{"n1none", "n2nash", "o1offi", "o2olds", "r1rmvd", "s1sa", "s2se", "s3si", "zzzzzz"}));
  // Even with every box blank the three reserved codes and the closing "zzzzzz" are written.
  EXPECT_EQ(BuildStaffList({}).lines, (Lines{"n1none", "o1offi", "r1rmvd", "zzzzzz"}));
}

TEST(WizardStaffCodes, RefusalTextsNameTheBox) {
  // The entry is quoted as it was typed, capital included, although the comparison behind the
  // refusal ignores case.
  EXPECT_EQ(StaffRefusalText(StaffCodeRefusal::Reserved, "Offi"),
            "The wizard has detected that the first four letters of your entry: Offi will conflict with a special "
            "combination used by the computer. Please chose another code.");
  EXPECT_NE(StaffRefusalText(StaffCodeRefusal::NotLettersAndDigits, "o'br").find("o'br"), std::string::npos);
}

WizardAnswers LincolnAnswers() {
  // Everything not set below stays at its default, and later tests count on that: the default
  // stage texts produce "12345" and the default infractions fill the site lines.
  WizardAnswers a = DefaultWizardAnswers("4242");
  a.school = "Lincoln High";
  a.name = "Pat Doe";
  a.grades = "9ABC";
  return a;
}

TEST(WizardFiles, KvtLinesHoldTheSchoolTheStagesAndTheGrades) {
  const Lines lines = WizardKvtLines(LincolnAnswers(), "9ABC");
  // A fatal check, because the lines below index straight into the vector and would read past the
  // end of a shorter one.
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "Lincoln High - Pat Doe");
  EXPECT_EQ(lines[1].find(':'), std::string::npos);
  // Stage texts run from index 5 to 10 and photo texts from 11 to 14, so stage n sits at index n +
  // 4.
  EXPECT_EQ((Lines{lines[2], lines[3], lines[4], lines[5], lines[10], lines[11], lines[14]}),
            (Lines{"xxx", "Lincoln High", "Pat Doe", "xxx 1", "xxx 6", "no photos 1", "no photos 4"}));
  // Index 18 holds the numbers of the stages that have a text, and index 19 the grade codes.
  EXPECT_EQ((Lines(lines.begin() + 15, lines.end())),
            (Lines{"yes", "101", "yes", "12345", "9ABC", "no mask", "no", "no", "no", "no mask", "all"}));
  // The reader takes every line where it was written.
  EXPECT_EQ(SettingLinePositions(lines).size(), 26u);
}

TEST(WizardFiles, StageLineAndGradeLineAreNeverEmpty) {
  WizardAnswers a = LincolnAnswers();
  // Stages are numbered from 1 while the array starts at 0, so texts at indexes 0, 1 and 3 give
  // "124".
  a.consequence = {"one", "two", "", "four", "", "", ""};
  EXPECT_EQ(WizardKvtLines(a, "678")[18], "124");
  a.consequence = {};
  // With no stage text the line reads "none", and with no grade chosen it lists all thirteen
  // codes. Either way the reader still finds all 26 lines.
  const Lines none = WizardKvtLines(a, "");
  EXPECT_EQ(none[18], "none");
  EXPECT_EQ(none[19], "K123456789ABC");
  EXPECT_EQ(SettingLinePositions(none).size(), 26u);
}

TEST(WizardFiles, TextsThatWouldBreakALineAreMadeSafe) {
  WizardAnswers a = LincolnAnswers();
  // Written raw, this line break would split the value in two and shift every later line away from
  // its fixed place.
  a.school = "#1 School\r\nRoad";
  a.name = " ";
  a.infraction[3] = "Runs\nin halls";
  const Lines kvt = WizardKvtLines(a, "9");
  EXPECT_EQ(kvt[3], SafeSettingValue("#1 School\r\nRoad"));
  EXPECT_EQ(SettingLinePositions(kvt).size(), 26u);
  const Lines site = WizardSiteLines(a);
  // Infraction items count from 1 and item n stands at index n + 12, so item 3 is here. The line
  // opens with the item number and its demerits, and the break inside the text has become a space.
  EXPECT_EQ(site[15], "33 Runs in halls");
  // A name of blanks only is replaced by "Principal".
  EXPECT_EQ(site[0], "Principal");
}

TEST(WizardFiles, SiteLinesTakeTheInstallationsCodeAndReadBack) {
  WizardAnswers a = LincolnAnswers();
  // Item 8, its demerits and the sixth stage are set by hand so that the read-back below has more
  // than defaults to carry over.
  a.infraction[8] = "Treat the bus driver with respect";
  a.demerits[8] = "3";
  a.consequence[5] = "Parent Meeting";
  const Lines lines = WizardSiteLines(a);
  ASSERT_EQ(lines.size(), 59u);
  EXPECT_EQ(lines[0], "Pat Doe");
  EXPECT_EQ(lines[11], "4242");
  EXPECT_EQ(lines[13], "11 Arrive to class on time");
  EXPECT_EQ(lines[21], "95 Report to detention as assigned.");
  EXPECT_EQ((Lines{lines[22], lines[23], lines[24]}), (Lines{"done", "done", "free"}));
  // Seven consequence texts fill indexes 25 to 31; an unused one stays as an empty line so that
  // "done" keeps its place at 32.
  EXPECT_EQ(lines[25], "15 Minute Lunch Detention");
  EXPECT_EQ(lines[31], "");
  EXPECT_EQ((Lines{lines[32], lines[33], lines[43], lines[53], lines[58]}),
            (Lines{"done", "additional directs", "done", "done", "0"}));

  WizardAnswers back = DefaultWizardAnswers("716");
  TakeSiteRescueLines(lines, back);
  // Both readers fill the same answers: the site lines bring infractions and demerits, these bring
  // school and grades. "K9A" differs from the "9ABC" held in a, so the grades checked below can
  // only come from the written line.
  TakeKvtRescueLines(WizardKvtLines(a, "K9A"), back);
  EXPECT_EQ(back.infraction, a.infraction);
  EXPECT_EQ(back.demerits[8], "3");
  EXPECT_EQ(back.consequence, a.consequence);
  EXPECT_EQ(back.school, "Lincoln High");
  EXPECT_EQ(back.name, "Pat Doe");
  EXPECT_EQ(back.grades, "K9A");
}

TEST(WizardFiles, ShortOrOddRescueCopiesFillWhatTheyHold) {
  WizardAnswers a = DefaultWizardAnswers("716");
  // The school is taken from index 3. The name belongs at index 4, which this copy does not reach,
  // so it ends up empty.
  TakeKvtRescueLines({"x - y", "x", "xxx", "Oak School"}, a);
  EXPECT_EQ(a.school, "Oak School");
  EXPECT_EQ(a.name, "");
  // Twenty lines end exactly at index 19, the grade line, so the copy is short but still holds its
  // grades.
  Lines kvt(20, "x");
  kvt[19] = "6Z7:6";  // Z names no box, ":" and its repeat neither
  TakeKvtRescueLines(kvt, a);
  EXPECT_EQ(a.grades, "67");
  Lines site = WizardSiteLines(LincolnAnswers());
  site.resize(15);  // items 1 and 2 only
  WizardAnswers b = DefaultWizardAnswers("716");
  // Item 3 would stand at index 15, just past the cut, so reading must leave this text alone.
  b.infraction[3] = "kept";
  TakeSiteRescueLines(site, b);
  EXPECT_EQ(b.infraction[2], "Come to class with all necessary materials");
  EXPECT_EQ(b.infraction[3], "kept");
}

TEST(WizardFiles, DemeritBoxesMustHoldOneDigit) {
  WizardAnswers a = LincolnAnswers();
  EXPECT_FALSE(BadDemeritItem(a));
  for (const char* bad : {"", "10", "x"}) {
    // Empty, two digits and a letter are each refused, and the result is the number of the
    // offending item.
    a.demerits[4] = bad;
    EXPECT_EQ(BadDemeritItem(a), 4) << bad;
  }
}

TEST(WizardFiles, StartDatePerOption) {
  // A January start falls in the year after the one passed in, a December start in the same year.
  // The August option yields no line at all.
  EXPECT_EQ(StartDateLine(SchoolYearSpan::JanDec, 2021), "JAN 1, 2022");
  EXPECT_EQ(StartDateLine(SchoolYearSpan::DecNov, 2021), "DEC 1, 2021");
  EXPECT_FALSE(StartDateLine(SchoolYearSpan::AugJul, 2021));
  // Only the month word decides when reading back, in upper or lower case; a date without a known
  // one, such as "8/8/2021", falls back to August.
  EXPECT_EQ(SpanOfStartDate("AUG 1"), SchoolYearSpan::AugJul);
  EXPECT_EQ(SpanOfStartDate("jan 1, 2022"), SchoolYearSpan::JanDec);
  EXPECT_EQ(SpanOfStartDate("Dec 1, 2021"), SchoolYearSpan::DecNov);
  EXPECT_EQ(SpanOfStartDate("8/8/2021"), SchoolYearSpan::AugJul);
}

TEST(WizardFiles, GradeBoxesAndCodes) {
  std::array<bool, kWizardGradeBoxes> ticked{};
  // Box 0 is K, boxes 1 to 9 are their own digits and 10 to 12 are A to C, so these three ticks
  // read "K6C".
  ticked[0] = ticked[6] = ticked[12] = true;
  EXPECT_EQ(GradesOfTickedBoxes(ticked), "K6C");
  EXPECT_EQ(BoxOfGradeCode('A'), 10);
  EXPECT_FALSE(BoxOfGradeCode('D'));
}

TEST(WizardFiles, SampleStudentAndEndMarker) {
  const std::string bytes = SampleStudentFile('9');
  // Two records lie end to end. The size must hold before the cuts below, since substr throws when
  // its start lies past the end.
  ASSERT_EQ(bytes.size(), 2 * StudentRecord::kLength);
  const StudentRecord sample(bytes.substr(0, StudentRecord::kLength));
  const StudentRecord end(bytes.substr(StudentRecord::kLength));
  EXPECT_EQ(sample.NameTrimmed(), "Student Sample");
  EXPECT_TRUE(end.IsEndMarker());
  // The end marker carries the same field values as the sample, including the grade passed in.
  for (const StudentRecord* r : {&sample, &end}) {
    EXPECT_EQ(r->RollKey(), "n1");
    EXPECT_EQ(r->AdvisorKey(), "n1");
    EXPECT_EQ(r->FlagRegister(), "??????");
    EXPECT_EQ(r->GradeCode(), '9');
    EXPECT_EQ(r->SpareCode(), "AA");
    EXPECT_EQ(r->ConsequenceByte(), 0);
    EXPECT_EQ(r->LevelMarks(), "..4");
    EXPECT_EQ(r->History(), std::string(176, '/'));
  }
}

}  // namespace
}  // namespace kvt
