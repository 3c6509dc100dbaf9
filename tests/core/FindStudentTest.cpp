/*
 * Runs the student search over small student files and checks three things after it: the record
 * number, the registers and the names in the file. A search can start from typed text through the
 * registers, from the ask box, or from the forms that return a value and leave the choice of the
 * current student to the caller. "xxx" in a register and record number 0 stand for nobody. Windows
 * open inside the search call, so a test sets their driver or answer before it searches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lookup/LookupWindows.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/lookup/NameOrder.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "platform/text/ByteText.h"
#include "core/windows/frmDuplicateNames.h"
#include "tests/core/LookupFixture.h"

namespace kvt::test {
namespace {

using FindStudentTest = LookupTest;

TEST_F(FindStudentTest, OneStudentFoundByEveryFormOfTheName) {
  Students({Student("Smith John", "1001")});
  for (const std::string typed : {"Smith John", "smith john", "SMITH JOHN", "smith, john", "Smith, John  "}) {
    // Cleared each time, so that the match of the spelling before cannot pass for this one.
    core().CurrentRecordNo = 0;
    Find(typed);
    EXPECT_EQ(core().CurrentRecordNo, 1u) << typed;
    // The registers hold the name as searched ("SMITH JOHN" stays so).
    EXPECT_TRUE(SameStudentName(core().registers.StudentName, "John Smith")) << typed;
    EXPECT_TRUE(SameStudentName(core().registers.AskAnswer, "Smith John")) << typed;
    EXPECT_EQ(core().LastSearchedName, core().registers.StudentName) << typed;
  }
  // Small letters come back capitalised: StudentName takes the display form, first name first, and
  // AskAnswer the stored form, last name first.
  Find("smith john");
  EXPECT_EQ(core().registers.StudentName, "John Smith");
  EXPECT_EQ(core().registers.AskAnswer, "Smith John");
}

TEST_F(FindStudentTest, AskBoxTakesCommaFormOrDisplayForm) {
  Students({Student("Adams Amy", "1000"), Student("Smith John", "1001"), Student("Young Zed", "1002")});
  AttachScreen();
  // With a comma the last name comes first. Without one the last word is taken as the last name,
  // so "John Smith" is looked up as "Smith John".
  for (const std::string typed : {"smith, john", "Smith, John", "John Smith", "  john smith  "}) {
    core().CurrentRecordNo = 0;
    Ask(typed);
    EXPECT_EQ(core().CurrentRecordNo, 2u) << typed;
    EXPECT_EQ(CurrentName(), "Smith John") << typed;
  }
  // Without a comma the answer is the display form: "John Smith" stored.
  host.OnModal("frmSpellCheck", [](ui::Form& w) { w.FindAs<ui::CommandButton>("cmdCancel")->UserClick(); });
  Ask("Smith John");
  // The loop above left record 2 here, so the 0 comes from the failed search itself.
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_NE(host.Inputs().back().request.prompt.find("Student's name or id number: "), std::string::npos);
}

TEST_F(FindStudentTest, AskBoxProposesTheLastNameSearched) {
  Students({Student("Smith John", "1001")});
  AttachScreen();
  Ask("John Smith");
  // An empty answer chooses nobody, but the box has by then proposed the name of the search before
  // it.
  Ask("");
  EXPECT_EQ(host.Inputs().back().request.defaultText, "John Smith");
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  // "xxx" marks that nobody was found and must not be proposed as a name.
  core().LastSearchedName = "xxx";
  Ask("");
  EXPECT_EQ(host.Inputs().back().request.defaultText, "");
}

TEST_F(FindStudentTest, SitesOwnWordsRetitleTheAskBox) {
  Students({Student("Smith John", "1001")});
  AttachScreen();
  // This switch puts the site's own word in place of "Student", both in the prompt and in the
  // title.
  core().sharing.ModSetActive = true;
  core().StudentWord = "Camper";
  host.AnswerInput("");
  // The title is passed by reference and comes back replaced, so "Find" must be gone after the
  // call.
  std::string title = "Find";
  AskForStudent(s(), title);
  EXPECT_EQ(title, "View Camper Record");
  EXPECT_EQ(host.Inputs().back().request.prompt, "Camper's name or ID number: ");
}

TEST_F(FindStudentTest, ZeroIsANameAndLeadingDigitsAnId) {
  Students({Student("Smith John", "0123"), Student("Zero Kid", "0")});
  AttachScreen();
  // Several digits make an ID, and the leading zero counts: "0123" is compared as text with the
  // stored ID.
  Ask("0123");
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  EXPECT_EQ(core().registers.AskAnswer, "0123");

  bool shortName = false;
  host.OnModal("frmShortName", [&](ui::Form& w) {
    shortName = true;
    EXPECT_EQ(w.Caption(), "Tell me more about \"0\"");
    w.FindAs<ui::CommandButton>("cmdCancel")->UserClick();
  });
  // A lone "0" is taken as a name although a student has the ID "0". As a name it is too short, so
  // the window asking for more opens, and cancelling it chooses nobody.
  Ask("0");
  EXPECT_TRUE(shortName);
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_EQ(host.Beeps(), 2);
}

TEST_F(FindStudentTest, KvtIdsAreUpperCasedBeforeTheScan) {
  Students({Student("Smith John", "KVT17"), Student("Young Zed", "kvt18")});
  AttachScreen();
  // The box turns this into KVT17 before it compares, which matches the first student.
  Ask("kvt17");
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  // A marker value: an ID that is not found through the box must leave StudentName as it was.
  core().registers.StudentName = "unchanged";
  // This becomes KVT18, and the file holds kvt18 in small letters, so the box cannot find that
  // student. The message still shows the ID as typed.
  Ask("kvt18");
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_EQ(core().registers.StudentName, "unchanged");
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_EQ(folder.told[0], "Student kvt18 not found");
  EXPECT_EQ(folder.noticeTitles[0], "Sorry ..." + std::string(21, ' '));
  // FindStudent compares IDs with their letter case.
  Find("kvt18");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().registers.StudentName, "Zed Young");
}

TEST_F(FindStudentTest, UnknownIdFindsNobodyWithoutAMessage) {
  Students({Student("Smith John", "1001")});
  // Text that starts with a digit is searched as an ID, so no spelling window is offered for it.
  Find("9999");
  EXPECT_EQ(core().registers.StudentName, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_TRUE(folder.told.empty());
}

TEST_F(FindStudentTest, EmptyNameIsRefused) {
  Students({Student("Smith John", "1001")});
  // A student is made current first, to show that a refused empty name keeps the current record,
  // where a failed search would set it to 0.
  ReadCurrentRecord(s(), 1);
  Find("");
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_EQ(folder.told[0], "No name was entered");
  EXPECT_EQ(folder.noticeTitles[0], "Please Note:");
  EXPECT_EQ(core().CurrentRecordNo, 1u);
}

TEST_F(FindStudentTest, ProbeFindsEveryStudentOfALargerFile) {
  // Qualified with the namespace because the fixture has a Students of its own that writes the
  // file, while this one only builds the records.
  std::vector<StudentRecord> students = kvt::test::Students(37);
  Students(students);
  // Every position is searched, the first and the last included, since a halving that is off by
  // one tends to miss at the ends.
  for (std::uint32_t k = 1; k <= 37; ++k) {
    const std::string name = students[k - 1].NameTrimmed();
    Find(name);
    EXPECT_EQ(core().CurrentRecordNo, k) << name;
  }
}

// The name search halves over the copy of every name the open student
// file keeps: after each kind of write that changes a name or the order,
// every student is found where the file holds it, and the halving reads
// one record (its check of where it landed), not one a probe.
TEST_F(FindStudentTest, TheNameSearchFollowsEveryChangeOfNameOrOrder) {
  Students({Student("Adams Amy", "1"), Student("Brown Bo", "2"), Student("Cole Cy", "3"), Student("Zz Top", "4")});
  // Searched once before anything is counted, so that reading in the copy does not add to the
  // reads measured below. The name sorts before every student and so lands at 1.
  EXPECT_EQ(NamePosition(s(), "Aaron Al"), 1u);  // the copy read from the file
  // The names are taken by value because the end marker is added to them before they are compared
  // with the file.
  const auto expectInPlace = [&](std::vector<std::string> names, const std::string& after, bool copyKept = true) {
    EXPECT_EQ(core().StudentCount, names.size()) << after;
    // Told by the write itself, before any search could find it stale.
    for (std::uint32_t k = 1; copyKept && k <= names.size(); ++k)
      EXPECT_EQ(RTrim(std::string(core().studentFile.Column().Field(k))), names[k - 1]) << after;
    for (std::uint32_t k = 1; k <= names.size(); ++k) {
      const std::string& name = names[k - 1];
      // The counter runs on for as long as the file is open, so the difference gives the reads of
      // this one search.
      const std::uint64_t before = core().studentFile.RecordsRead();
      EXPECT_EQ(NamePosition(s(), name), k) << after << ": " << name;
      EXPECT_LE(core().studentFile.RecordsRead() - before, 1u) << after << ": " << name;
      const StudentSearch found = LookUpStudent(s(), name, {true, true});
      EXPECT_TRUE(found.student && found.student->recordNo == k) << after << ": " << name;
    }
    EXPECT_EQ(NamePosition(s(), "Aaron Al"), 1u) << after;
    names.push_back("zzz zzz");
    EXPECT_EQ(FileNames(), names) << after;
  };
  expectInPlace({"Adams Amy", "Brown Bo", "Cole Cy", "Zz Top"}, "the first search");

  StudentOnFile bo = ReadStudent(s(), 2);
  bo.record.SetName("Brown Bob");
  WriteStudent(s(), bo);
  expectInPlace({"Adams Amy", "Brown Bob", "Cole Cy", "Zz Top"}, "a rename in place");

  bo.record.SetName("Young Bo");
  WriteStudent(s(), bo);
  // WriteStudent leaves the record at its number even when the new name breaks the order. "Young
  // Bo" at 2 belongs behind "Cole Cy", and this call moves it to 3.
  MoveIntoNameOrder(s(), 2);
  expectInPlace({"Adams Amy", "Cole Cy", "Young Bo", "Zz Top"}, "a rename moved into its place");

  // This name is special: when it is missing, the search makes a student for it and puts it in its
  // place in the order, here between "Young Bo" and "Zz Top".
  EXPECT_EQ(LookUpStudent(s(), "Zyyy Test", {true, true}).end, SearchEnd::PlaceholderMade);
  expectInPlace({"Adams Amy", "Cole Cy", "Young Bo", "Zyyy Test", "Zz Top"}, "a placeholder made");

  std::vector<StudentRecord> records = folder.Records();
  records.erase(records.begin() + 2);
  core().studentFile.ReplaceContents(s().fs, RecordBytes(records));
  // StudentCount is kept apart from the file, so it has to be set by hand once a student is taken
  // out. It does not count the end marker.
  core().StudentCount = 4;
  expectInPlace({"Adams Amy", "Cole Cy", "Zyyy Test", "Zz Top"}, "the file rewritten whole");

  // The records are written just as listed here, so the end marker has to be given too.
  folder.Write({Student("Able Al", "5"), Student("Cole Cy", "3"), Marker()});
  t.OpenDataFiles();
  core().StudentCount = 2;
  expectInPlace({"Able Al", "Cole Cy"}, "the file opened again");

  // Changed beneath the handle where the search lands: the copy is read afresh.
  RecordFile beside(s().fs, "maindata.dat", StudentRecord::kLength);
  // Written through a second handle, so the open student file is not told and its copy still has
  // "Cole Cy" at 2.
  beside.Write(2, Student("Dunn Dee", "6").Bytes());
  // The old copy leads to record 2, where the check finds "Dunn Dee" instead. After the fresh read
  // the answer is still 2, now as the place where "Cole Cy" would go.
  EXPECT_EQ(NamePosition(s(), "Cole Cy"), 2u);
  expectInPlace({"Able Al", "Dunn Dee"}, "a record changed beneath the handle", false);
}

// The position of a name by halving over the records the file holds now
// (a record past its end has a name of NUL bytes): what NamePosition must
// answer however it finds the name.
std::uint32_t HalvedPosition(const std::vector<StudentRecord>& records, std::uint32_t j, const std::string& name) {
  const NameKey key = MakeNameKey(name);
  const auto at = [&](std::uint32_t k) {
    // A name of NUL bytes sorts before any real name, so a try past the end moves the search to
    // the right.
    return k <= records.size() ? records[k - 1].Name() : std::string(StudentField::Name.width, '\0');
  };
  // The answer may be j + 1, the place behind the last counted student, for a name that sorts
  // after all of them.
  std::uint32_t low = 1, high = j + 1;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (CompareNameKey(at(mid), key) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

// After each write that renames, moves, adds, removes or puts a student
// out of order, every name of the file (each also in capitals, and each
// with a letter more, which no student has) lands where a halving over
// the file lands.
TEST_F(FindStudentTest, EveryNameLandsWhereAHalvingOfTheFileLands) {
  // In name order: some names a letter longer, two of one name, one in
  // small letters.
  std::vector<StudentRecord> students = kvt::test::Students(40);
  // Students 1, 5, 9 and so on up to 37 get the longer name, which still sorts in the same place.
  for (std::uint32_t k = 0; k < students.size(); k += 4) students[k].SetName(students[k].NameTrimmed() + "x");
  // Students 15 and 16 now share a name, and a search for it must land on the first of them.
  students[15].SetName(students[14].Name());
  students[22].SetName(AsciiLower(students[22].NameTrimmed()));
  Students(students);
  const auto rename = [&](std::uint32_t k, const std::string& name, bool move) {
    StudentOnFile r = ReadStudent(s(), k);
    r.record.SetName(name);
    WriteStudent(s(), r);
    if (move) MoveIntoNameOrder(s(), k);
  };
  const auto nameAt = [&](std::uint32_t k) { return ReadStudent(s(), k).record.NameTrimmed(); };
  struct Step {
    const char* what;
    std::function<void()> write;
  };
  // The steps run in this order on one file, each starting from what the one before left behind. A
  // record number in a step means the file as it is by then, so adding or moving a step changes
  // what the later ones test.
  const std::vector<Step> steps = {
      {"the file as opened", [] {}},
      {"a rename in place that keeps the order", [&] { rename(6, nameAt(6) + "a", false); }},
      {"a rename in place that breaks the order", [&] { rename(3, "Zulu Zed", false); }},
      {"that student moved into its place", [&] { MoveIntoNameOrder(s(), 3); }},
      {"a second student of a name, moved beside the first", [&] { rename(9, nameAt(20), true); }},
      {"a name's letter case changed", [&] { rename(12, AsciiUpper(nameAt(12)), false); }},
      {"a student renamed away from a run of one name", [&] { rename(19, "Bbb Moved", true); }},
      {"a placeholder made after the last student",
       [&] { EXPECT_EQ(LookUpStudent(s(), "Zyyy Test", {true, true}).end, SearchEnd::PlaceholderMade); }},
      {"a record written past the file's end",
       [&] { core().studentFile.Write(core().StudentCount + 4, Student("Aab Beyond", "X1").Bytes()); }},
      {"the file rewritten whole without one student",
       [&] {
         std::vector<StudentRecord> records = folder.Records();
         records.erase(records.begin() + 10);
         core().studentFile.ReplaceContents(s().fs, RecordBytes(records));
         // The count goes down with the record taken out, since rewriting the file does not change
         // it here.
         --core().StudentCount;
       }},
      {"the count short of the file's students", [&] { core().StudentCount -= 3; }},
      {"a first student renamed to sort last", [&] { rename(1, "Zzzy Last", false); }},
  };
  for (const Step& step : steps) {
    step.write();
    // Read again after each write, so that the expected place comes from the file and not from the
    // copy under test.
    const std::vector<StudentRecord> records = folder.Records();
    // This is the count the search goes by. It may differ from the number of records, which
    // includes the end marker and, after the write past the end, the records behind it.
    const std::uint32_t j = core().StudentCount;
    std::vector<std::string> asked = {"Aaa Aaa", "Zzzz Zzzz", std::string(kEndMarkerName)};
    for (const StudentRecord& r : records) {
      const std::string name = r.NameTrimmed();
      // Skips the nameless records in the gap that a write past the end leaves, as nobody can ask
      // for them.
      if (name.empty() || name[0] == '\0') continue;
      for (const std::string& form : {name, AsciiUpper(name), name + "b"}) asked.push_back(form);
    }
    for (const std::string& name : asked)
      EXPECT_EQ(NamePosition(s(), name), HalvedPosition(records, j, name)) << step.what << ": " << name;
  }
}

TEST_F(FindStudentTest, NamesBetweenZAndLowerAFollowTheFileOrder) {
  // "Smith_" sorts after "SmithZ" upper-cased, before it lower-cased.
  Students({Student("Smith Zed", "1"), Student("Smith_ Ann", "2"), Student("Smithe Bo", "3")});
  Find("Smith_ Ann");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
}

TEST_F(FindStudentTest, SilentCheckMissLeavesNoRecordToWriteBack) {
  Students({Student("Smith John", "1001")});
  AttachScreen();  // a spelling window would fail: no driver
  ReadCurrentRecord(s(), 1);
  // This value makes the search silent: a name that is not found opens no window and gives no
  // message.
  core().registers.WorkValue = "dataCheck";
  Find("Nobody Here");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  // With record number 0 there is nothing to write to. Had the number stayed at 1, the write could
  // have changed a student the search never found.
  WriteCurrentRecord(s());
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Smith John", "zzz zzz"}));
}

TEST_F(FindStudentTest, NeverLandsOnTheEndMarker) {
  Students({Student("Smith John", "1001")});
  core().registers.WorkValue = "dataCheck";
  // The marker's name is in the file but stands for no student, so asking for it has to end as a
  // miss, here a silent one.
  Find("zzz zzz");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

TEST_F(FindStudentTest, PlaceholderIsMadeInItsPlace) {
  Students({Student("Adams Amy", "1"), Student("Young Zed", "2")});
  Find("zyyy test");
  EXPECT_EQ(core().StudentCount, 3u);
  // The new student goes behind "Young Zed" and in front of the end marker, which stays last.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Adams Amy", "Young Zed", "Zyyy Test", "zzz zzz"}));
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  const StudentRecord made = folder.Records()[2];
  // A grade code that the grade text words as "grade unknown".
  EXPECT_EQ(made.GradeCode(), '^');
  EXPECT_EQ(made.FlagRegister(), "W     ");
  EXPECT_EQ(made.EthnicCode(), "  ");
  // An unused history is filled with slashes, not blanks.
  EXPECT_EQ(made.History(), std::string(176, '/'));
  // Found from now on, not made twice.
  Find("Zyyy Test");
  EXPECT_EQ(core().StudentCount, 3u);
  EXPECT_EQ(core().CurrentRecordNo, 3u);
}

// The lookup's own form leaves the record buffer the screen's: a
// placeholder moved in front of the screen's student takes its number
// along.
TEST_F(FindStudentTest, TheValueFormLeavesTheScreensStudentWhereTheFileHasIt) {
  Students({Student("Adams Amy", "1"), Student("Zzyzx Zed", "2")});
  ReadCurrentRecord(s(), 2);
  // "Zyyy" sorts before "Zzyzx", so the new record takes number 2 and pushes the student on the
  // screen to 3. CurrentRecordNo must follow, or a later write of the buffer would land on the new
  // student.
  const StudentSearch made = LookUpStudent(s(), "Zyyy Test", {});
  EXPECT_EQ(made.end, SearchEnd::PlaceholderMade);
  ASSERT_TRUE(made.student);
  EXPECT_EQ(made.student->recordNo, 2u);
  EXPECT_EQ(made.student->record.NameTrimmed(), "Zyyy Test");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Adams Amy", "Zyyy Test", "Zzyzx Zed", "zzz zzz"}));
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Zzyzx Zed");

  // A name, an ID and a miss: none of the three may touch the current record.
  for (const char* typed : {"Adams Amy", "1", "Nobody Here"}) {
    const StudentSearch found = LookUpStudent(s(), typed, {true, true});
    EXPECT_EQ(found.student.has_value(), std::string(typed) != "Nobody Here") << typed;
    EXPECT_EQ(core().CurrentRecordNo, 3u) << typed;
    EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Zzyzx Zed") << typed;
  }
}

TEST_F(FindStudentTest, PlaceholderNeverOverwritesAStudentBehindAStaleCount) {
  Students({Student("Adams Amy", "1"), Student("Young Zed", "2")});
  // The count says 1 while the file holds two students. A placeholder written by the count alone
  // would land on record 2 and wipe out "Young Zed".
  core().StudentCount = 1;
  Find("Zyyy Test");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Adams Amy", "Young Zed", "Zyyy Test", "zzz zzz"}));
}

// The search gives back how it ended; the register routine passes the
// same on and leaves AskAnswer alone where the search settled nothing.
TEST_F(FindStudentTest, SearchEndsAndTheRegistersItLeaves) {
  Students({Student("Adams Amy", "1000"), Student("Smith John", "1001"), Student("Young Zed", "1002")});
  // One table serves both forms, first the search that returns its result and then the register
  // routine, so that the two cannot drift apart.
  struct Row {
    const char* typed;
    bool silent;
    SearchEnd end;
    std::uint32_t recordNo;
    const char* name;
    const char* askAnswer;  // after FindStudent, "kept" when left alone
  };
  const Row rows[] = {
      {"smith john", false, SearchEnd::Found, 2, "John Smith", "Smith John"},
      {"1002", false, SearchEnd::Found, 3, "Zed Young", "Young Zed"},
      {"9999", false, SearchEnd::NothingFound, 0, "xxx", "xxx"},
      {"doe jane", false, SearchEnd::NothingFound, 0, "xxx", "xxx"},  // no screen: nobody chosen
      {"doe jane", true, SearchEnd::MissedSilently, 0, "Doe Jane", "kept"},
      {"", false, SearchEnd::NoName, 0, "", "kept"},
      {"zyyy test", false, SearchEnd::PlaceholderMade, 4, "Zyyy Test", "kept"},
  };
  for (const Row& r : rows) {
    // Needed because an empty name leaves the number alone, and the number of the row before would
    // show in its place.
    core().CurrentRecordNo = 0;
    const StudentSearch found = SearchStudent(s(), r.typed, r.silent);
    EXPECT_EQ(found.end, r.end) << r.typed;
    EXPECT_EQ(found.student ? found.student->recordNo : 0u, r.recordNo) << r.typed;
    EXPECT_EQ(core().CurrentRecordNo, r.recordNo) << r.typed;
    EXPECT_EQ(found.name, r.name) << r.typed;
    // The stored name is compared only where a student was found, since the other rows hold "xxx"
    // or "kept", which describe the register.
    if (r.end == SearchEnd::Found) {
      EXPECT_TRUE(SameStudentName(found.storedName, r.askAnswer)) << r.typed;
    }
  }
  ASSERT_EQ(folder.told, (std::vector<std::string>{"No name was entered"}));
  folder.told.clear();

  for (const Row& r : rows) {
    if (r.end == SearchEnd::PlaceholderMade) continue;  // made once above
    // A value the search never gives, so a register left alone can be told from one that was set.
    core().registers.AskAnswer = "kept";
    // The register routine has no argument for silence and reads it from WorkValue.
    core().registers.WorkValue = r.silent ? "dataCheck" : "";
    Find(r.typed);
    EXPECT_EQ(core().registers.StudentName, r.name) << r.typed;
    EXPECT_TRUE(SameStudentName(core().registers.AskAnswer, r.askAnswer)) << r.typed << ": " << core().registers.AskAnswer;
  }
}

// Three students of one name, one of another, in the order check's order.
class SameNamesTest : public LookupTest {
 protected:
  void SetUp() override {
    std::vector<StudentRecord> students{Student("Adams Amy", "1")};
    // The students of one name take the records from 2 on, with IDs from L0, so option i of the
    // chooser is record i + 2.
    for (int k = 0; k < count; ++k) {
      students.push_back(RecordBuilder().Name("Lee Ann").StudentID("L" + std::to_string(k)).Grade('7').RollKey("aa")
                             .ChangeMark('W').Build());
    }
    // The last of the run gets a different roll key, for which the chooser shows no teacher, while
    // "aa" shows as "smi".
    students.back().SetRollKey("n1");
    students.push_back(Student("Young Zed", "9"));
    Students(students);
    AttachScreen();
  }
  frmDuplicateNames* window = nullptr;
  // A member, so that a derived fixture can ask for a longer run before this SetUp writes the
  // file.
  int count = 3;
};

TEST_F(SameNamesTest, ChooserListsThemWithGradeIdAndTeacher) {
  std::vector<std::string> captions;
  std::string label, caption;
  host.OnModal("frmDuplicateNames", [&](ui::Form& w) {
    auto& d = dynamic_cast<frmDuplicateNames&>(w);
    for (int i = 0; i < 12; ++i) {
      if (d.DupeOption(i).Visible()) captions.push_back(d.DupeOption(i).Caption());
    }
    label = d.Label1.Caption();
    caption = d.Caption();
    // The third option, which is record 4 with the ID L2.
    d.DupeOption(2).UserClick();
    d.cmdOK.UserClick();
  });
  Find("lee ann");
  EXPECT_EQ(captions, (std::vector<std::string>{"Ann Lee 7th  [L0]   smi", "Ann Lee 7th  [L1]   smi",
                                                "Ann Lee 7th  [L2]   "}));
  EXPECT_EQ(label, "We have found  3 students with the name you are seeking.");
  EXPECT_EQ(caption, "Duplicate Names - Ann Lee");
  EXPECT_EQ(core().CurrentRecordNo, 4u);
  // IDs are stored padded with blanks to ten characters.
  EXPECT_EQ(core().CurrentRecord.StudentID(), "L2        ");
  EXPECT_EQ(core().registers.StudentName, "Ann Lee");
}

TEST_F(SameNamesTest, OkWithoutAChoiceTakesTheFirst) {
  host.OnModal("frmDuplicateNames", [&](ui::Form& w) { dynamic_cast<frmDuplicateNames&>(w).cmdOK.UserClick(); });
  Find("Lee Ann");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().CurrentRecord.StudentID(), "L0        ");
}

TEST_F(SameNamesTest, IdSearchNeverAsks) {
  // An ID names one student, so the chooser stays closed although three share the name.
  Find("L1");  // no driver: the chooser would fail the test
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().registers.StudentName, "Ann Lee");
}

TEST_F(SameNamesTest, CancelWithTheEntryWindowOpenLeavesNoStudent) {
  // Makes the search believe that the entry window is open, which changes both what a cancel
  // leaves and how the chosen name is written.
  s().ports.entry.entryWindowShown = [](ProgramState&) { return true; };
  host.OnModal("frmDuplicateNames", [&](ui::Form& w) { dynamic_cast<frmDuplicateNames&>(w).cmdCancel.UserClick(); });
  Find("Lee Ann");
  EXPECT_EQ(core().registers.StudentName, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  // The driver stays in force for each further window, so the same cancel answers this search and
  // the direct call below it.
  EXPECT_EQ(SearchStudent(s(), "Lee Ann", false).end, SearchEnd::NothingFound);
  const SameNameChoice none = ChooseAmongSameNames(s(), ReadStudent(s(), 3), "Lee Ann");
  EXPECT_FALSE(none.student);
  EXPECT_EQ(none.name, "xxx");

  host.OnModal("frmDuplicateNames", [&](ui::Form& w) {
    auto& d = dynamic_cast<frmDuplicateNames&>(w);
    d.DupeOption(1).UserClick();
    d.cmdOK.UserClick();
  });
  Find("Lee Ann");
  // With the entry window open the ID is put in front of the name, so that students of one name
  // can be told apart. Without it StudentName is plain "Ann Lee".
  EXPECT_EQ(core().registers.StudentName, "[L1] Ann Lee");
  EXPECT_EQ(core().CurrentRecordNo, 3u);
}

TEST_F(SameNamesTest, ChooserStartsAtTheFirstOfTheRun) {
  std::string first;
  host.OnModal("frmDuplicateNames", [&](ui::Form& w) {
    auto& d = dynamic_cast<frmDuplicateNames&>(w);
    first = d.DupeOption(0).Caption();
    EXPECT_EQ(d.FirstDuplicateNo, 2u);
    EXPECT_FALSE(d.DupeOption(3).Visible());
    d.cmdOK.UserClick();
  });
  // The window chooses as a value: the record screen's student stays.
  ReadCurrentRecord(s(), 1);
  // Called with the last student of the run, record 4. The window must go back to record 2 for its
  // first option, and OK without a choice takes that one.
  const SameNameChoice chosen = ChooseAmongSameNames(s(), ReadStudent(s(), 4), "Lee Ann");
  EXPECT_EQ(first, "Ann Lee 7th  [L0]   smi");
  ASSERT_TRUE(chosen.student);
  EXPECT_EQ(chosen.student->recordNo, 2u);
  EXPECT_EQ(chosen.student->record.StudentID(), "L0        ");
  // The name comes back in the form it was passed in, not turned round for display.
  EXPECT_EQ(chosen.name, "Lee Ann");
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Adams Amy");
  EXPECT_TRUE(core().DuplicateCheckOn);
}

class ThirteenNamesTest : public SameNamesTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which builds and writes the students from it.
    count = 13;
    SameNamesTest::SetUp();
  }
};

TEST_F(ThirteenNamesTest, OnlyTwelveAreOffered) {
  // Starts at -1, so that a window that never opened differs from one that shows no options.
  int shown = -1;
  std::string label;
  host.OnModal("frmDuplicateNames", [&](ui::Form& w) {
    auto& d = dynamic_cast<frmDuplicateNames&>(w);
    shown = 0;
    for (int i = 0; i < 12; ++i) shown += d.DupeOption(i).Visible() ? 1 : 0;
    label = d.Label1.Caption();
    // The last of the twelve options is L11. The thirteenth student, L12, cannot be reached from
    // this window.
    d.DupeOption(11).UserClick();
    d.cmdOK.UserClick();
  });
  Find("Lee Ann");  // the probe lands inside the run; the list starts at its first
  EXPECT_EQ(shown, 12);
  // The text counts the students offered, not the thirteen in the file.
  EXPECT_EQ(label, "We have found  12 students with the name you are seeking.");
  EXPECT_EQ(core().CurrentRecord.StudentID(), "L11       ");
}

}  // namespace
}  // namespace kvt::test
