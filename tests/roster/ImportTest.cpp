// The import: students found by ID or name, only the fields allowed
// changed, every line applied whole or not at all, the staff look-up
// table asked once a name, IDs taking their files along, and the report.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/lookup/StaffLookup.h"
#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFolders.h"
#include "platform/fs/FaultPoints.h"
#include "roster/import/ImportData.h"
#include "roster/import/ImportFile.h"
#include "roster/import/StaffLookUp.h"
#include "tests/roster/RosterFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using namespace kvt::roster;

// Columns by letter; the letters in mayChange may change.
ImportPlan PlanOf(const std::string& letters, const std::string& mayChange) {
  ImportPlan plan;
  // The order of the letters is the order of the columns, and a letter found in mayChange gets the
  // flag. PlanOf("npg", "pg") gives n locked, then p and g open to change. A letter that stands
  // only in mayChange adds no column.
  for (const char c : letters) plan.columns.push_back({c, mayChange.find(c) != std::string::npos});
  return plan;
}

class ImportTest : public RosterTest {
 protected:
  // Takes the bytes straight from memory, so no path is there to tell a names file from another: a
  // test that needs plan.namesFile sets it itself before the call.
  ImportOutcome Import(const std::string& bytes, const ImportPlan& plan, LookUpTable table = {}, bool clear = false) {
    // The split lines go into the member because run.lines only points at them. They must stay
    // alive until ImportData returns, and the next call replaces them.
    file_ = SplitImportFile(bytes);
    ImportRun run;
    run.plan = plan;
    run.lines = &file_.lines;
    run.lookUp = std::move(table);
    run.clearClassLists = clear;
    return ImportData(s(), run);
  }
  std::vector<std::string> ProblemTexts(const ImportOutcome& out) {
    std::vector<std::string> texts;
    for (const ImportProblem& p : out.problems) texts.push_back(std::to_string(p.line) + ": " + p.text);
    return texts;
  }
  ImportFile file_;
};

// The writes, syncs, renames and removals of an import changing every
// student do not grow with the students: the student file goes in one
// write, and the exception lines of new IDs in one append.
TEST_F(ImportTest, TheFileWritesOfAnImportDoNotGrowWithTheStudents) {
  // Padding to four digits keeps number order and name order the same: Pupil0002 comes before
  // Pupil0010, where Pupil10 would come before Pupil2. k must stay below 10000, since 4 - n.size()
  // is unsigned and would wrap round for a fifth digit.
  const auto name = [](std::size_t k) {
    const std::string n = std::to_string(k);
    return "Pupil" + std::string(4 - n.size(), '0') + n;  // in name order
  };
  for (const bool newIds : {false, true}) {
    std::vector<std::uint64_t> points;
    for (const std::size_t students : {20u, 200u}) {
      SCOPED_TRACE(std::string(newIds ? "new IDs" : "phones") + " of " + std::to_string(students));
      // gtest runs SetUp once for a test, so each pass of the loop calls it again to begin with
      // the fixture's own school before putting in its 20 or 200 students.
      SetUp();
      std::vector<StudentRecord> records;
      // Without an ID of before, a new one moves no files.
      for (std::size_t k = 1; k <= students; ++k)
        records.push_back(PupilRecord({.name = name(k) + " Pat"}, newIds ? "" : "S" + std::to_string(k)));
      Students(records);
      if (t.Exists(kExceptionsFile)) s().fs.Kill(kExceptionsFile);  // left by the smaller school
      std::string csv;
      // For new IDs a line reads "Pupil0001,Pat,N1" and the student is found by name, as the ID is
      // the value to be changed. For phones it reads "S1,555-1" and the student is found by ID.
      for (std::size_t k = 1; k <= students; ++k)
        csv += newIds ? name(k) + ",Pat,N" + std::to_string(k) + "\r\n"
                      : "S" + std::to_string(k) + ",555-" + std::to_string(k) + "\r\n";
      fault_points::Disarm();
      const ImportOutcome out = Import(csv, newIds ? PlanOf("lfn", "n") : PlanOf("np", "p"));
      // The number is taken right behind the import, ahead of the checks below, because those read
      // files themselves and must not be able to enter the count.
      points.push_back(fault_points::Passed());
      ASSERT_EQ(out.updated, students) << ImportProblemsText(out);
      // A new ID adds one exception line for each student, even here where the ID before was
      // empty. A new phone adds none, so the file must not exist or must be empty.
      EXPECT_EQ(t.LinesIfAny(kExceptionsFile).size(), newIds ? students : 0u);
      EXPECT_EQ(RTrim(OnFile(static_cast<std::uint32_t>(students)).StudentID()),
                newIds ? "N" + std::to_string(students) : "S" + std::to_string(students));
    }
    // Index 0 is the run with 20 students and index 1 the one with 200. Only their equality is
    // asked, so one more fixed write in the import passes, while one more write for each student
    // adds 180 to the difference and fails.
    EXPECT_EQ(points[0], points[1]);
  }
}

// exceptions.tmp is appended to, never rewritten: a last line cut short
// keeps its bytes, and the new lines start on lines of their own.
TEST_F(ImportTest, TheExceptionLinesOfNewIdsAreAddedBehindTheFileAsItStands) {
  // The three starts are no file at all, a file that ends on a whole line, and one whose last line
  // lacks its line end. The empty string means that nothing is written, not that an empty file is.
  for (const std::string& old : {std::string(""), std::string("AA,AA,AA\r\n"), std::string("AA,AA,AA\r\nBB,B")}) {
    SCOPED_TRACE(old);
    SetUp();
    if (t.Exists(kExceptionsFile)) s().fs.Kill(kExceptionsFile);
    if (!old.empty()) t.Write(kExceptionsFile, old);
    // Both records are copied before the import runs, because afterwards OnFile would give the new
    // IDs.
    const StudentRecord adams = OnFile(1), cole = OnFile(3);  // the lines name the students as they were
    const ImportOutcome out = Import("Adams,Amy,N1\r\nCole,Cy,N3\r\n", PlanOf("lfn", "n"));
    ASSERT_EQ(out.updated, 2u) << ImportProblemsText(out);
    const std::string added = ExceptionLineText(s().core.dj, adams.StudentID(), adams.Name()) + "\r\n" +
                              ExceptionLineText(s().core.dj, cole.StudentID(), cole.Name()) + "\r\n";
    // Only the third start, ending in "BB,B", needs a line end put in before the new lines. Adding
    // one to a file that already ends in a line feed would leave an empty line in it.
    const bool cut = !old.empty() && !old.ends_with("\n");
    EXPECT_EQ(t.Read(kExceptionsFile), old + (cut ? "\r\n" : "") + added);
  }
}

TEST_F(ImportTest, OnlyTheFieldsAllowedChange) {
  struct Row {
    const char* mayChange;
    const char* phone;
    char grade;
    const char* ethnic;
  };
  // The same five-field line is imported under four plans. With "ge" the phone stays 555-0100
  // although the line carries 555-9999. With "d" only the ignored column is ticked, so nothing
  // changes and the student does not count as updated.
  for (const Row& r : {Row{"p", "555-9999", '7', "H "}, Row{"ge", "555-0100", '8', "B "},
                       Row{"pge", "555-9999", '8', "B "}, Row{"d", "555-0100", '7', "H "}}) {
    SetUp();
    const ImportOutcome out = Import("S2,555-9999,8,B,ignored\r\n", PlanOf("npged", r.mayChange));
    const StudentRecord baker = OnFile(2);
    EXPECT_EQ(RTrim(baker.Phone()), r.phone) << r.mayChange;
    EXPECT_EQ(baker.GradeCode(), r.grade) << r.mayChange;
    EXPECT_EQ(baker.EthnicCode(), r.ethnic) << r.mayChange;
    // The neighbour's record is compared byte for byte, so a value that landed in the wrong record
    // shows up whichever field it hit.
    EXPECT_EQ(OnFile(1).Bytes(), PupilRecord({.name = "Adams Amy", .roll = "ac"}, "S1").Bytes()) << r.mayChange;
    EXPECT_EQ(out.updated, std::string(r.mayChange) == "d" ? 0u : 1u) << r.mayChange;
  }
}

TEST_F(ImportTest, ALineOfAnotherFieldCountIsRefusedWholeAndAnEmptyValueLeavesItsField) {
  // A field missing in the middle would shift every later value into another field.
  const ImportOutcome out = Import("S1,555-1111,8\nS2\nS3,,10\nS1,555-2222,8,x\nS3,555-3333\n\n", PlanOf("npg", "pg"));
  EXPECT_EQ(RTrim(OnFile(1).Phone()), "555-1111");
  EXPECT_EQ(OnFile(1).GradeCode(), '8');
  EXPECT_EQ(OnFile(2).Bytes(), PupilRecord({.name = "Baker Bob"}, "S2").Bytes());
  EXPECT_EQ(RTrim(OnFile(3).Phone()), "555-0100");
  EXPECT_EQ(OnFile(3).GradeCode(), 'A');
  EXPECT_EQ(out.updated, 2u);
  EXPECT_EQ(ProblemTexts(out), (Lines{"2: the line has 1 field where 3 are expected",
                                      "4: the line has 4 fields where 3 are expected",
                                      "5: the line has 2 fields where 3 are expected"}));
  const std::string report = ImportReportText(out);
  EXPECT_TRUE(report.starts_with("Your data has been imported.\n2 records have been updated.")) << report;
  const std::string problems = ImportProblemsText(out);
  EXPECT_NE(problems.find("line 5: the line has 2 fields"), std::string::npos) << problems;
}

TEST_F(ImportTest, TheWizardsFieldCountHoldsForLinesLongerThanItShows) {
  ImportPlan plan = PlanOf("np", "p");
  plan.fields = 3;  // the line shown had a third field the wizard left unnamed
  const ImportOutcome out = Import("S1,555-1111,x\nS2,555-2222\n", plan);
  EXPECT_EQ(RTrim(OnFile(1).Phone()), "555-1111");
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-0100");
  EXPECT_EQ(ProblemTexts(out), (Lines{"2: the line has 2 fields where 3 are expected"}));
}

TEST_F(ImportTest, AHeadingRowAndAByteOrderMarkAreLeftOutAndUtf8NamesStoredAsWindows1252) {
  ImportPlan plan = PlanOf("nlf", "lf");
  plan.namesFile = true;
  const ImportOutcome out = Import("\xEF\xBB\xBF\"StudentID\",Last Name,First Name\r\n"
                                   "S1,N\xC3\xBA\xC3\xB1\x65z,Amy\r\n"  // Núñez in UTF-8
                                   "S2,\xE4\xB8\xAD,Bob\r\n",             // a character Windows-1252 lacks
                                   plan);
  // The e is written \x65 because a hex escape in C++ takes every hex digit that follows: "\xF1ez"
  // would be read as the one escape \xF1e. The z is no hex digit and can stand as it is.
  EXPECT_EQ(OnFile(1).NameTrimmed(), "N\xFA\xF1\x65z Amy");
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Baker Bob");
  EXPECT_EQ(out.updated, 1u);
  EXPECT_EQ(ProblemTexts(out), (Lines{"3: field 2 holds a character the data files cannot hold"}));
}

// A value cut to its field's width is stored cut, as the field holds it,
// with no word: only a refused line is listed.
TEST_F(ImportTest, ANameWithAMarkOfTheStudentFileIsRefusedAndAValueCutToItsWidth) {
  ImportPlan plan = PlanOf("nlfpe", "lfpe");
  plan.namesFile = true;
  const ImportOutcome out = Import("S1,Adams+,Amy,555-0100,H\n"
                                   "S2,Baker,Sean \"Sonny\",555-0100 ext. 12345,Hispanic\n"
                                   "S3,Coleman-Fitzgerald-Worthington,Cy,555-0100,H\n"
                                   "S1,zzz,zzz,555-0100,H\n",
                                   plan);
  EXPECT_EQ(OnFile(1).Bytes(), PupilRecord({.name = "Adams Amy", .roll = "ac"}, "S1").Bytes());
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Baker Sean");
  // The phone field holds 14 characters, and "555-0100 ext. " is exactly that long with its last
  // blank. The value is compared untrimmed so that the place of the cut shows.
  EXPECT_EQ(OnFile(2).Phone(), "555-0100 ext. ");
  EXPECT_EQ(OnFile(2).EthnicCode(), "Hi");
  // Last and first name share one field of 28 characters. The last name alone has 30, so it loses
  // its final two and nothing of "Cy" is left.
  EXPECT_EQ(OnFile(3).NameTrimmed(), "Coleman-Fitzgerald-Worthingt");
  EXPECT_EQ(ProblemTexts(out),
            (Lines{"1: the name Adams+ Amy holds a \"+\", which marks a deleted student",
                   "4: the name zzz zzz is one the student file keeps for itself"}));
}

TEST_F(ImportTest, NumericIdsMatchWithoutTheirLeadingZerosOthersOnlyAsTheyStand) {
  Students({PupilRecord({.name = "Adams Amy"}, "458"), PupilRecord({.name = "Baker Bob"}, "4F2"),
            PupilRecord({.name = "Cole Cy"}, "0")});
  // 00458 is all digits and finds the ID 458. 004F2 holds a letter, so its zeros count and it
  // finds nobody, and 4f2 differs from 4F2 by case. Only the fourth line is meant to reach Baker.
  const ImportOutcome out = Import("00458,1\n004F2,2\n4f2,3\n4F2,4\n00,5\n", PlanOf("np", "p"));
  EXPECT_EQ(RTrim(OnFile(1).Phone()), "1");
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "4");
  EXPECT_EQ(RTrim(OnFile(3).Phone()), "555-0100");  // "00" is not the ID "0"
  EXPECT_EQ(ProblemTexts(out), Lines{}) << "an ID no student holds is passed over";
}

// A quote left open runs on into the next line, as RFC 4180 reads it: the
// record of both lines is refused and named by both, and no student of
// either line is touched.
TEST_F(ImportTest, ALineThatDoesNotReadIsListedAndNothingOfItApplied) {
  const ImportOutcome out = Import("S2,\"555-9999,8\nS3,555-7777,\"8\"x\nS1,555-1111,7\n", PlanOf("npg", "pg"));
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-0100");
  EXPECT_EQ(RTrim(OnFile(3).Phone()), "555-0100");
  EXPECT_EQ(RTrim(OnFile(1).Phone()), "555-1111");
  EXPECT_EQ(ProblemTexts(out), (Lines{"1: text follows a closing quote"}));
  EXPECT_EQ(out.updated, 1u);
  EXPECT_EQ(ImportReportText(out), "Your data has been imported.\n1 records have been updated.")
      << "the closing message names no line";
  EXPECT_EQ(ImportProblemsText(out), "Not imported, or not in full:\nlines 1 to 2: text follows a closing quote");
  const ImportOutcome none = Import("S2,\"555-9999\n", PlanOf("np", "p"));
  EXPECT_EQ(ImportProblemsText(none), "Not imported, or not in full:\nline 1: a quote is not closed");
}

TEST(ImportValues, GradesAndFlagPlaces) {
  // Grades are stored as one character: 0 becomes K, 9 stays 9, and 10 to 14 become A to E. No
  // value means that the text is no grade. "007" is refused as well, so the text is not just
  // turned into a number.
  for (const auto& [value, grade] : std::vector<std::pair<std::string, std::optional<char>>>{
           {"0", 'K'}, {"9", '9'}, {"10", 'A'}, {"14", 'E'}, {"15", std::nullopt}, {"-1", std::nullopt},
           {"k", 'K'}, {"KG", 'K'}, {"x", std::nullopt}, {"007", std::nullopt}})
    EXPECT_EQ(ImportedGradeCode(value), grade) << value;
  const std::string slips(6, kSlipGivenMark);
  // A sex flag goes into the last free place of the six, a group flag into the first. A flag that
  // is already there gives the register back unchanged, which is a success; no value means only
  // that there was no free place.
  EXPECT_EQ(WithSexFlag("??????", 'F'), "?????F");
  EXPECT_EQ(WithSexFlag("?????F", 'F'), "?????F");
  EXPECT_EQ(WithSexFlag("ABCDEW", 'F'), std::nullopt);  // no flag is replaced
  EXPECT_EQ(WithSexFlag(slips, 'F'), std::nullopt);     // a slip-given place is not free
  // Places 3 to 6 hold slip marks, so the last free place is the second, and M goes there rather
  // than to the end.
  EXPECT_EQ(WithSexFlag("??" + slips.substr(2), 'M'), "?M" + slips.substr(2));
  EXPECT_EQ(WithGroupFlag("??????", 'w'), "w?????");
  EXPECT_EQ(WithGroupFlag("?????W", 'W'), "?????W");
  EXPECT_EQ(WithGroupFlag("ABCDEF", 'W'), std::nullopt);
}

TEST_F(ImportTest, FlagsGoIntoFreePlacesAndAFullRegisterIsLeftAsItIs) {
  Students({PupilRecord({.name = "Adams Amy", .flags = "??????"}, "S1"),
            PupilRecord({.name = "Baker Bob", .flags = "ABCDEW"}, "S2"),
            PupilRecord({.name = "Cole Cy", .flags = "W?????"}, "S3")});
  ImportPlan plan = PlanOf("nsz", "sz");
  plan.flagCase = FlagCase::Upper;
  const std::string file = "S1,female,m\nS2,male,m\nS3,f,w\n";
  const ImportOutcome out = Import(file, plan);
  EXPECT_EQ(OnFile(1).FlagRegister(), "M????F");
  EXPECT_EQ(OnFile(2).FlagRegister(), "ABCDEW");
  EXPECT_EQ(OnFile(3).FlagRegister(), "W????F");
  EXPECT_EQ(ProblemTexts(out), Lines{}) << "a full register is left as it is";
  // Importing the same file again must find each flag in place, or the register full, and count no
  // update. A flag added a second time would use up another free place at every import.
  const ImportOutcome again = Import(file, plan);
  EXPECT_EQ(again.updated, 0u);
}

TEST(ImportStart, TheChecksBeforeAnythingIsAskedOrWritten) {
  struct Row {
    const char* letters;
    const char* mayChange;
    const char* message;  // "" when the import may start
    bool closes;
  };
  // Ticking only an ignored column counts as ticking nothing. "lfnr" and "nlfr" hold the same
  // columns, yet with r to be changed only the one that begins with the ID may start.
  for (const Row& r : {Row{"npg", "", kNothingChecked, false}, Row{"npg", "d", kNothingChecked, false},
                       Row{"lnp", "p", "The Wizard can not understand why you have included a last name and not a first.\n"
                                       "Please try again.\nIf you are including Student ID numbers you can mark this "
                                       "one as 'ignore this'", true},
                       Row{"fp", "p", "The Wizard can not understand why you have included a first name and not a last.\n"
                                      "Please try again.", true},
                       Row{"lfnr", "r", kNeedsIdFirst, false}, Row{"nlfrp", "p", "", false},
                       Row{"nlfr", "r", "", false}}) {
    const std::optional<StartRefusal> refused = CheckImportStart(PlanOf(r.letters, r.mayChange));
    EXPECT_EQ(refused ? refused->message : "", r.message) << r.letters << " " << r.mayChange;
    if (refused) {
      // Half a name closes the wizard, whereas the refusals for nothing ticked and for an ID that
      // is not first leave it open.
      EXPECT_EQ(refused->closesWizard, r.closes) << r.letters;
    }
  }
}

TEST_F(ImportTest, TheLookUpAsksEachStaffNameOnceAndANewCodeJoinsTheStaffTable) {
  const std::string file = "S1\tSmith, Jo\tJones\nS2\tSmith, Jo\tJones\nS3\t\tJones\n";
  file_ = SplitImportFile(file);
  // The staff names hold a comma without quotes, so the file must be split at the Tab. Split at
  // the comma, "Smith, Jo" would fall into two fields.
  ASSERT_EQ(file_.separator, '\t');
  t.host().AnswerInput("SMIJ ", "Enter the code for Smith, Jo");
  t.host().AnswerInput("jone", "Enter the code for Jones");
  LookUpTable table;
  ASSERT_EQ(BuildLookUp(s(), PlanOf("nra", "ra"), file_.lines, table), LookUpEnd::Complete);
  // The lines hold five staff values in two columns, but only two different names. Both columns
  // share one table, so Jones, met in each line, is asked for once.
  EXPECT_EQ(t.host().Inputs().size(), 2u);
  // The answer was typed as "SMIJ " and is kept as "smij", without the blank and in lower case.
  // The student record later holds the key of that code and not the code itself, which is why the
  // key is fetched here.
  const std::optional<std::string> key = StaffKeyOfCode(s().core.StaffTable, "smij");
  ASSERT_TRUE(key);
  const Lines teachers = t.Lines("teacher.dat");
  EXPECT_NE(std::find(teachers.begin(), teachers.end(), *key + "smij"), teachers.end());
  const LookUpTable saved = ReadLookUpFile(s().fs);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].name, "Smith, Jo");
  EXPECT_EQ(saved[0].code, "smij");
  // The name is quoted in the saved file because of its comma, which would otherwise end the field
  // early when the table is read back.
  EXPECT_EQ(t.Lines("LookUp.tmp").front(), "\"Smith, Jo\",smij");

  Import(file, PlanOf("nra", "ra"), table);
  EXPECT_EQ(OnFile(1).RollKey(), *key);
  EXPECT_EQ(OnFile(1).AdvisorKey(), "ac");
  EXPECT_EQ(OnFile(3).RollKey(), "ab");  // an empty staff value leaves the roll teacher
}

TEST_F(ImportTest, ACodeConflictIsAskedAndAnIllegalCodesCancelStopsTheLookUp) {
  file_ = SplitImportFile("S1,Smith\nS2,Jones\nS3,Brown\n");
  t.host().AnswerInput("smit", "Enter the code for Smith");
  t.host().AnswerInput("smit", "Enter the code for Jones");
  // The No to sharing Smith's code brings the question for Jones back, and the second answer fails
  // on its hyphen. Cancel at that box ends the look-up as Stopped, so Brown is never asked about.
  t.host().AnswerMessage(ui::MsgResult::No, "already being used with Smith");
  t.host().AnswerInput("jo-n", "Enter the code for Jones");
  t.host().AnswerMessage(ui::MsgResult::Cancel, "contains an illegal character");
  LookUpTable table;
  EXPECT_EQ(BuildLookUp(s(), PlanOf("nr", "r"), file_.lines, table), LookUpEnd::Stopped);
  // No answer left over means that each scripted question really came up.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(ReadLookUpFile(s().fs).size(), 0u);  // saved before Smith's row, as each code is
  // The saved table is offered at the next import.
  table.clear();
  WriteLookUpFile(s().fs, {{"Smith", "smit"}});
  t.host().AnswerMessage(ui::MsgResult::Yes, "A partial staff look up table has been found");
  // Yes takes Smith's code from the saved file, so the first name asked for is Jones. Cancelling
  // the input box itself ends as Unanswered, a different end from the Stopped of the message box
  // above. The table was cleared before, so its one row comes from the file.
  t.host().CancelInput("Enter the code for Jones");
  EXPECT_EQ(BuildLookUp(s(), PlanOf("nr", "r"), file_.lines, table), LookUpEnd::Unanswered);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(OnFile(1).RollKey(), "ac");  // the look-up writes no student
}

TEST_F(ImportTest, TheClassListsAreClearedOnlyWithTheImportsOwnWrite) {
  // The last argument asks for the class lists to be cleared. Only Adams is in the file and gets
  // the key of smit. Baker and Cole, whom no line names, lose their roll teacher in the same
  // import and are counted too, which makes three updates.
  const ImportOutcome out = Import("S1,Smith\n", PlanOf("nr", "r"), {{"Smith", "smit"}}, true);
  EXPECT_EQ(OnFile(1).RollKey(), "ab");
  EXPECT_EQ(OnFile(2).RollKey(), "n1");
  EXPECT_EQ(OnFile(3).RollKey(), "n1");
  EXPECT_EQ(OnFile(2).AdvisorKey(), "ac");  // the file has no advisor column
  EXPECT_EQ(out.updated, 3u);
}

class ImportIdTest : public ImportTest {
 protected:
  // Only Baker's ID, S2, gets a notes folder here, and the exceptions file begins with one line,
  // so a test can tell an added line from the one that was there. A test that needs another
  // student's folder makes it itself.
  void SetUp() override {
    ImportTest::SetUp();
    Share("Editor");
    std::filesystem::create_directories(t.root() / "share" / "NotesKVT21" / "S2");
    t.Write("c:\\share\\NotesKVT21\\S2\\General.txt", "a note\r\n");
    t.Write("exceptions.tmp", "AA,AA,AA\r\n");
  }
};

TEST_F(ImportIdTest, ANewIdTakesTheNotesAlongWithItsRequestAndExceptionLine) {
  const ImportOutcome out = Import("Baker,Bob,1002,555-9999\n", PlanOf("lfnp", "np"));
  // The streamed text is evaluated only when the check fails. front() is therefore called only on
  // a list that has an entry.
  EXPECT_TRUE(out.problems.empty()) << ProblemTexts(out).front();
  EXPECT_EQ(RTrim(OnFile(2).StudentID()), "1002");
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-9999");
  // The folder is named by the ID, so it has to move with it: the note is read under 1002, and S2
  // must be gone. The request and the exception line below still carry the old ID, by which the
  // student was known before.
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\1002\\General.txt"), "a note\r\n");
  EXPECT_FALSE(s().fs.FolderExists("c:\\share\\NotesKVT21\\S2"));
  EXPECT_FALSE(t.Exists("IdRename.redo"));
  EXPECT_EQ(Requests(), (Lines{"CID:S2|1002"}));
  EXPECT_EQ(t.Lines("exceptions.tmp"), (Lines{"AA,AA,AA", s().core.dj + "," + Padded("S2", 10) + "," + Padded("Baker Bob", 28)}));
}

TEST_F(ImportIdTest, AnIdThatNamesNoFileOrIsAnothersIsRefusedAndItsStudentLeftAlone) {
  const ImportOutcome out = Import("Baker,Bob,..\\up,555-9999\nCole,Cy,S1,555-8888\nAdams,Amy,CON,555-7777\n",
                                   PlanOf("lfnp", "np"));
  for (std::uint32_t k = 1; k <= 3; ++k) EXPECT_EQ(RTrim(OnFile(k).Phone()), "555-0100") << k;
  EXPECT_EQ(RTrim(OnFile(2).StudentID()), "S2");
  EXPECT_EQ(ProblemTexts(out), (Lines{"1: the ID ..\\up cannot be a student ID", "2: the ID S1 is used by Adams Amy",
                                      "3: the ID CON cannot be a student ID"}));
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\NotesKVT21\\S2"));
  EXPECT_EQ(Requests(), Lines{});
  EXPECT_EQ(t.Lines("exceptions.tmp"), Lines{"AA,AA,AA"});
}

TEST_F(ImportIdTest, SeveralNewIdsGoInOneMarkerThatTheNextStartFinishesInOrder) {
  std::filesystem::create_directories(t.root() / "share" / "NotesKVT21" / "S3");
  const ImportOutcome out = Import("Baker,Bob,1002\nCole,Cy,1003\n", PlanOf("lfn", "n"));
  EXPECT_EQ(out.updated, 2u);
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\NotesKVT21\\1002"));
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\NotesKVT21\\1003"));
  EXPECT_EQ(Requests(), (Lines{"CID:S2|1002", "CID:S3|1003"}));
  // A marker left with both renames, the first already made: the start makes the second.
  std::filesystem::rename(t.root() / "share" / "NotesKVT21" / "1003", t.root() / "share" / "NotesKVT21" / "S3");
  const StudentFolderPlaces places = StudentFolderPlacesOf(s());
  t.Write(kIdRenameMarker, IdRenameMarkerText(places, "S2", "1002", FolderClash::Refuse) +
                               IdRenameMarkerText(places, "S3", "1003", FolderClash::Refuse));
  // The first rename finds S2 gone and 1002 already there. Even with FolderClash::Refuse this must
  // count as done and not keep the second rename from being made; only then may the marker go.
  FinishStudentFolderRenames(s());
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\NotesKVT21\\1002"));
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\NotesKVT21\\1003"));
  EXPECT_FALSE(s().fs.FolderExists("c:\\share\\NotesKVT21\\S3"));
  EXPECT_FALSE(t.Exists(kIdRenameMarker));
}

TEST_F(ImportTest, TheNamesFileRenamesWithAnExceptionLine) {
  ImportPlan plan = PlanOf("nlf", "lf");
  plan.namesFile = true;
  const ImportOutcome out = Import("S2,Baker ton,Robert James\n", plan);
  // The blank inside the last name is dropped and only the first word of the given names is kept,
  // so "Baker ton" and "Robert James" become "Bakerton Robert".
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Bakerton Robert");
  EXPECT_EQ(t.Lines("exceptions.tmp"), (Lines{s().core.dj + "," + Padded("S2", 10) + "," + Padded("Baker Bob", 28)}));
  // The flag is expected after a rename even though Bakerton still sorts between Adams and Cole.
  EXPECT_TRUE(s().core.CheckOrderPending);
  EXPECT_EQ(out.updated, 1u);
}

TEST_F(ImportTest, StudentsAreFoundByNameAndNobodyIsMadeForANameNotThere) {
  // Names match without regard to case, so "cole,cy" finds Cole Cy. The two unknown names must
  // neither add a record nor be listed.
  const ImportOutcome out = Import("cole,cy,1\nNobody,Here,2\nZyyy,Temp,3\n", PlanOf("lfp", "p"));
  EXPECT_EQ(RTrim(OnFile(3).Phone()), "1");
  EXPECT_EQ(s().core.StudentCount, 3u);
  EXPECT_EQ(ProblemTexts(out), Lines{}) << "a name not found is passed over";
}

TEST_F(ImportTest, AWriteThatFailsLeavesEveryRecordAndSaysNothingWasImported) {
  ImportOutcome out;
  // The outcome is declared outside the lambda so that it can be checked after the run. Both lines
  // are good in themselves, yet the count must be 0, because the write they share failed.
  ASSERT_TRUE(FailsAtFaultPoint(1, [&] { out = Import("S1,1\nS2,2\n", PlanOf("np", "p")); }));
  EXPECT_EQ(out.end, ImportEnd::WriteFailed);
  EXPECT_EQ(out.updated, 0u);
  EXPECT_TRUE(ImportReportText(out).starts_with("Nothing was imported")) << ImportReportText(out);
}

TEST(ImportFileSplit, ByteOrderMarksHeadingsAndCharacterSets) {
  struct Row {
    std::string bytes;
    // 0 stands for no heading row. The first line of data then has the number 1, and with a
    // heading it has 2, which the check headingLine + 1 below covers for both.
    std::size_t headingLine;
    std::vector<std::string> firstValues;
    std::vector<std::size_t> unconverted;  // the values a fault keeps out
  };
  const Row rows[] = {
      {"\xEF\xBB\xBF\"StudentID\",\"Last Name\",Phone\r\nS1,Adams,555\r\n", 1, {"S1", "Adams", "555"}, {}},
      {"\xEF\xBB\xBFS1,Adams\r\n", 0, {"S1", "Adams"}, {}},
      {"ID,Grade,Sex\nS1,7,F\n", 1, {"S1", "7", "F"}, {}},
      {"Roll,Sam\n", 0, {"Roll", "Sam"}, {}},                  // one heading word is a name
      {"Student ID,Grade 7\n", 0, {"Student ID", "Grade 7"}, {}},  // a digit: data
      {"S1,N\xC3\xBA\xC3\xB1\x65z\n", 0, {"S1", "N\xFA\xF1\x65z"}, {}},  // UTF-8
      {"S1,N\xFA\xF1\x65z\n", 0, {"S1", "N\xFA\xF1\x65z"}, {}},            // Windows-1252 already
      {"S1,O\xE2\x80\x99Hara \xE2\x82\xAC\n", 0, {"S1", "O\x92Hara \x80"}, {}},
      {"S1,\xE4\xB8\xAD\n", 0, {"S1", "\xE4\xB8\xAD"}, {1}},
      {"\xEF\xBB\xBFS1,\xFA\n", 0, {"S1", "\xFA"}, {1}},  // marked UTF-8, yet not
  };
  for (const Row& r : rows) {
    const ImportFile f = SplitImportFile(r.bytes);
    EXPECT_EQ(f.headingLine, r.headingLine) << r.bytes;
    ASSERT_FALSE(f.lines.empty()) << r.bytes;
    EXPECT_EQ(f.lines[0].values, r.firstValues) << r.bytes;
    EXPECT_EQ(f.lines[0].number, r.headingLine + 1) << r.bytes;
    // Collects the places of the faulty values, counted from 0, so {1} means the second field.
    // Such a value keeps its raw bytes. The byte FA alone is read as Windows-1252 in a file
    // without a mark, but is a fault behind a UTF-8 mark.
    std::vector<std::size_t> faulted;
    for (std::size_t k = 0; k < f.lines[0].faults.size(); ++k)
      if (f.lines[0].faults[k] != CsvValueFault::None) faulted.push_back(k);
    EXPECT_EQ(faulted, r.unconverted) << r.bytes;
  }
}

TEST(ImportFileSplit, LineEndsQuotesAndBlanks) {
  // Blanks around a value are dropped, also those outside its quotes, and the comma inside the
  // quotes does not split. Both kinds of line end are mixed on purpose. The empty third line stays
  // in the list as a blank one, and the last line feed starts no fifth line.
  const ImportFile f = SplitImportFile("S1, \"Smith, Jo\" , 7 \nS2,x\r\n\r\nS3\n");
  EXPECT_EQ(f.separator, ',');
  ASSERT_EQ(f.lines.size(), 4u);
  EXPECT_EQ(f.lines[0].values, (std::vector<std::string>{"S1", "Smith, Jo", "7"}));
  EXPECT_EQ(f.lines[1].values, (std::vector<std::string>{"S2", "x"}));
  EXPECT_TRUE(f.lines[2].Blank());
  EXPECT_EQ(f.lines[3].number, 4u);
}

}  // namespace
}  // namespace kvt::test
