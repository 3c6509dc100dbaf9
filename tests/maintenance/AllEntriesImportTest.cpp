// The import of all entries: a start date moved by some days re-dates
// every entry, its note and its time-and-location line; every way out
// before the write leaves each history and the start date as they were;
// paths from the file never reach another student's note; students not in
// the file land in the skipped-data file; the clip date.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/RecordsTogether.h"
#include "maintenance/allentries/ImportFinish.h"
#include "maintenance/allentries/StartDateChange.h"
#include "platform/text/ByteText.h"
#include "tests/maintenance/AllEntriesSchool.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

// It searches the prompts of OK-only boxes, which the school keeps in told. Questions with other
// buttons are recorded by title in asked, so their wording cannot be found here.
bool Told(const AllEntriesSchool& school, const std::string& text) {
  return std::any_of(school.told.begin(), school.told.end(),
                     [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

// The export file with every line passed through change (an empty result
// drops the line).
void EditExport(AllEntriesSchool& school, const std::function<std::string(const std::string&)>& change) {
  // The lines are gathered first because the file written at the end is the one being read. A line
  // that is already empty also drops out if change hands it back as it is.
  std::vector<std::string> lines;
  for (const std::string& line : school.t.Lines(school.exportFile)) {
    std::string changed = change(line);
    if (!changed.empty()) lines.push_back(changed);
  }
  WriteLines(school.s().fs, school.exportFile, lines);
}

// Only the first occurrence is replaced, and a text without from comes back unchanged. That lets
// one edit run over the whole export and touch just the lines it fits.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(AllEntriesImport, AStartDateThreeDaysEarlierRedatesEntriesNotesAndTimeAndLocationLines) {
  AllEntriesSchool school;
  // The export was written with the start at 8/8/2021, so a start three days earlier puts each
  // entry three days further on in the school's count. The call alone leaves NZ.dat and
  // StartUpDate as they were; the new date reaches NZ.dat when the import succeeds.
  ChangeStartDate(school.s(), "8/5/2021");
  ASSERT_EQ(school.Import(), ImportEnd::Imported);

  // Direct assignments keep their consequence, whatever the export wrote.
  EXPECT_EQ(school.Entries(1), Later(kFirstHistory, 3));
  // This history of 30 entries runs on into extension records, so the comparison also shows that
  // the chain was rebuilt whole and in order.
  EXPECT_EQ(school.Entries(2), Later(SecondHistory(), 3));
  EXPECT_TRUE(school.Entries(3).empty());
  EXPECT_EQ(StudentRecord(school.s().core.studentFile.Read(1)).DataSince(), "AB");
  // Record 4 is the end marker behind the three students, and rebuilding their histories must
  // leave it in place.
  EXPECT_TRUE(StudentRecord(school.s().core.studentFile.Read(4)).IsEndMarker());

  // The second student's note belongs to index 3 of the history. Index 0 is the direct assignment
  // and index 1 is 5 days old, so index 3 is Inf('D', 7): 'A' + 7 % 4 gives 'D'.
  const struct {
    std::string id, entry, text;
  } notes[] = {{"1001", Inf('B', 2), "late again\r\n"},
               {"1001", Direct('2', 4), "referred\r\n"},
               {"1002", SecondHistory()[3], "second\r\n"}};
  for (const auto& n : notes) {
    // A note's file name is made from its entry, date included, so re-dating the entry has to move
    // the file. The old name must be gone and the new one must hold the same text.
    EXPECT_FALSE(school.t.Exists(NoteOf(n.id, n.entry))) << n.entry;
    EXPECT_EQ(school.t.Read(NoteOf(n.id, Later(n.entry, 3))), n.text) << n.entry;
  }
  // Each line went on top in turn: the student's oldest first.
  EXPECT_EQ(school.t.Lines(kTnLFile), (std::vector<std::string>{Later(Minor('T', 3), 3) + "\t9:10\tHall",
                                                                 Later(Inf('B', 2), 3) + "\t8:05\tGym"}));
  // This file shares the folder with the students' own time-and-location files but belongs to no
  // student, so replacing theirs must not take it away.
  EXPECT_TRUE(school.t.Exists("TnLkvt21\\TnL-Times.txt"));

  EXPECT_EQ(school.t.Lines("NZ.dat"), std::vector<std::string>{"8/5/2021"});
  for (const char* gone : {"NZ.old", kImportMarker, kRecordsJournal}) EXPECT_FALSE(school.t.Exists(gone)) << gone;
  // Each exported line finds its student here, and then no skipped-data file is made at all.
  EXPECT_FALSE(school.t.Exists(SkippedDataPath(school.exportFile)));
  EXPECT_TRUE(Told(school, "The data has been imported"));
}

TEST(AllEntriesImport, WithoutAChangeOfStartEveryHistoryComesBackAsItWas) {
  AllEntriesSchool school;
  ASSERT_EQ(school.Import(), ImportEnd::Imported);
  // The school answers Yes to "Caution..." by default, which clears the old entries first. That is
  // why the history comes back once and not doubled.
  EXPECT_EQ(school.Entries(1), kFirstHistory);
  EXPECT_EQ(school.Entries(2), SecondHistory());
  EXPECT_EQ(school.t.Read(NoteOf("1001", Direct('2', 4))), "referred\r\n");
  // The school wrote the infraction's line above the minor's. The import reads them in that order
  // but puts each on top of the last, so they come out reversed.
  EXPECT_EQ(school.t.Lines(kTnLFile),
            (std::vector<std::string>{Minor('T', 3) + "\t9:10\tHall", Inf('B', 2) + "\t8:05\tGym"}));
}

TEST(AllEntriesImport, KeepingTheEntriesPutsTheImportedOnesInFront) {
  AllEntriesSchool school;
  // No to the first question keeps the present entries, and No to the second means going on. Yes
  // to the second would abandon the import, as the test of the ways out shows.
  school.answers["Caution..."] = ui::MsgResult::No;
  school.answers["Warning..."] = ui::MsgResult::No;
  ASSERT_EQ(school.Import(), ImportEnd::Imported);
  // The export was taken from this same history, so the seven imported entries equal the seven
  // kept ones and the result is the list twice over, 14 entries.
  std::vector<std::string> twice = kFirstHistory;
  twice.insert(twice.end(), kFirstHistory.begin(), kFirstHistory.end());
  EXPECT_EQ(school.Entries(1), twice);
  // Here the two halves can be told apart: the imported pair is on top in reversed order, and the
  // kept pair follows in the order the school wrote it.
  EXPECT_EQ(school.t.Lines(kTnLFile),
            (std::vector<std::string>{Minor('T', 3) + "\t9:10\tHall", Inf('B', 2) + "\t8:05\tGym",
                                      Inf('B', 2) + "\t8:05\tGym", Minor('T', 3) + "\t9:10\tHall"}));
}

// What labels the trace, arrange sets up the one thing that stops the import, and clip makes the
// import ask for an earliest date.
struct ImportWayOut {
  const char* what;
  std::function<void(AllEntriesSchool&)> arrange;
  bool clip = false;
};

TEST(AllEntriesImport, EveryWayOutLeavesEachHistoryAndTheStartDate) {
  // The clip dates are measured from the new start, 8/5/2021. 7/15 is 21 days before it and ends
  // the import without a question being answered, while 7/31 is 5 days before it and brings up a
  // question, answered No here. The last test has the import go through at 20 days.
  const ImportWayOut ways[] = {
      {"Cancel to clearing", [](AllEntriesSchool& c) { c.answers["Caution..."] = ui::MsgResult::Cancel; }},
      {"stop and re-think",
       [](AllEntriesSchool& c) {
         c.answers["Caution..."] = ui::MsgResult::No;
         c.answers["Warning..."] = ui::MsgResult::Yes;
       }},
      {"no file chosen", [](AllEntriesSchool& c) { c.chosen = std::string(); }},
      {"an empty file", [](AllEntriesSchool& c) { c.t.Write(c.exportFile, ""); }},
      {"a line that does not read",
       [](AllEntriesSchool& c) { EditExport(c, [](const std::string& l) { return Replaced(l, ",Abel,", ",\"Ab\"el,"); }); }},
      {"a missing file", [](AllEntriesSchool& c) { c.chosen = c.exportFile + ".gone"; }},
      {"no clip date", [](AllEntriesSchool& c) { c.t.host().AnswerInput(""); }, true},
      {"a clip date that is no date", [](AllEntriesSchool& c) { c.t.host().AnswerInput("soon"); }, true},
      {"a clip date 21 days early", [](AllEntriesSchool& c) { c.t.host().AnswerInput("7/15/2021"); }, true},
      {"a clip date 5 days early, No",
       [](AllEntriesSchool& c) {
         c.t.host().AnswerInput("7/31/2021");
         c.answers["Current Start-Up Date: 8/5/2021"] = ui::MsgResult::No;
       },
       true},
  };
  for (const ImportWayOut& way : ways) {
    SCOPED_TRACE(way.what);
    AllEntriesSchool school;
    const std::string tnl = school.t.Read(kTnLFile);
    ChangeStartDate(school.s(), "8/5/2021");
    // This comes after the change of start, so each way out happens with a new start date waiting
    // and would show if that date were written too soon.
    way.arrange(school);
    EXPECT_EQ(school.Import(way.clip), ImportEnd::Abandoned);
    // The bytes were taken at the end of the school's constructor, so even a rewrite that changes
    // one student slightly would show.
    EXPECT_EQ(school.t.Read("maindata.dat"), school.studentsBefore);
    // The student file has four records with this history in place, so the extension records lie
    // outside it and the history is walked as well.
    EXPECT_EQ(school.Entries(2), SecondHistory());
    EXPECT_EQ(school.t.Lines("NZ.dat"), std::vector<std::string>{"8/8/2021"});
    EXPECT_EQ(school.s().core.StartUpDate, "8/8/2021");
    EXPECT_FALSE(school.t.Exists("NZ.old"));
    EXPECT_TRUE(school.t.Exists(NoteOf("1001", Inf('B', 2))));
    EXPECT_EQ(school.t.Read(kTnLFile), tnl);
  }
}

TEST(AllEntriesImport, APathFromTheFileNeverReachesAnotherStudentsNote) {
  AllEntriesSchool school;
  const std::string mine = NoteOf("1001", Inf('B', 2)), direct = NoteOf("1001", Direct('2', 4));
  // Another student's note under the same key, and a path out of the tree.
  const std::string theirs = NoteOf("1002", Inf('B', 2));
  school.t.Write(theirs, "not yours\r\n");
  // The text searched for begins with "][", which ties each replacement to the place in the line
  // where the note's path stands. One infraction now points at student 1002's note, and the direct
  // assignment at a path that climbs three folders.
  EditExport(school, [&](const std::string& l) {
    return Replaced(Replaced(l, "][" + mine, "][" + theirs), "][" + direct, "][..\\..\\..\\referral.txt");
  });
  // The file outside really exists, so the test cannot pass merely because the path led to
  // nothing.
  school.t.Write("c:\\referral.txt", "outside\r\n");
  // With the student's own note removed, the import has to report it as missing. Falling back on
  // the path in the file would find the one outside.
  school.s().fs.Kill(direct);
  ChangeStartDate(school.s(), "8/5/2021");
  ASSERT_EQ(school.Import(), ImportEnd::Imported);

  // The start moved, yet this note keeps its name as well as its text: it was not taken along as
  // the first student's.
  EXPECT_EQ(school.t.Read(theirs), "not yours\r\n");
  EXPECT_EQ(school.t.Read(NoteOf("1001", Later(Inf('B', 2), 3))), "late again\r\n");
  EXPECT_EQ(school.t.Read("c:\\referral.txt"), "outside\r\n");
  // The note that is not there is named by its own path, not the file's.
  EXPECT_EQ(school.t.Lines(MissedNotesPath(school.exportFile)), std::vector<std::string>{direct});
  EXPECT_TRUE(Told(school, "KVT is unable to locate some of the notes that it is trying to import"));
  // A note that cannot be found does not hold back its entry, which is imported and re-dated with
  // the others.
  EXPECT_EQ(school.Entries(1), Later(kFirstHistory, 3));
}

TEST(AllEntriesImport, LinesOfStudentsNotInTheFileGoToTheSkippedDataFileUnchanged) {
  AllEntriesSchool school;
  std::vector<std::string> strays;
  EditExport(school, [&](const std::string& l) {
    if (l.rfind("1003,", 0) != 0) return l;
    // What is left after four characters begins with the comma, so the third line has an empty ID.
    // The first two are duplicates with an ID no student has. The edit can return just one line
    // for each it gets, so the other two are appended below.
    strays = {"9999" + l.substr(4), "9999" + l.substr(4), l.substr(4)};
    return strays[0];
  });
  std::vector<std::string> lines = school.t.Lines(school.exportFile);
  lines.insert(lines.end(), strays.begin() + 1, strays.end());
  WriteLines(school.s().fs, school.exportFile, lines);
  // The marker's bytes are kept to show that a line with an empty or unknown ID is neither written
  // into that record nor given a new one; the count must stay at 4.
  const std::string marker = school.s().core.studentFile.Read(4);
  ASSERT_EQ(school.Import(), ImportEnd::Imported);

  // Both copies of the duplicate line are expected, in file order and with their text untouched.
  EXPECT_EQ(school.t.Lines(SkippedDataPath(school.exportFile)), strays);
  EXPECT_EQ(school.s().core.studentFile.Read(4), marker);
  EXPECT_EQ(school.s().core.studentFile.RecordCount(), 4u);
  EXPECT_TRUE(Told(school, "Please check the file: " + SkippedDataPath(school.exportFile) +
                               " for records that could not be matched.\r\n(on this computer in the folder /"));
  EXPECT_EQ(school.Entries(1), kFirstHistory);
}

// The file comes in record order, so the student after the last one found
// is looked at first; each line still goes to the first student of its ID.
TEST(AllEntriesImport, EachStudentsLinesGoToTheFirstRecordOfTheirId) {
  // The third student has no entries in the plain school. These two make it visible which record
  // that student's lines end up in.
  const std::vector<std::string> third = {Inf('C', 12), Minor('T', 14)};
  const struct {
    const char* what;
    std::function<void(AllEntriesSchool&)> arrange;
    std::vector<std::vector<std::string>> expected;  // records 1 to 3
    bool secondFirst = false;                          // the lines of 1002 moved before those of 1001
  } cases[] = {
      {"in record order", [](AllEntriesSchool&) {}, {kFirstHistory, SecondHistory(), third}},
      {"a later record holding the first one's ID",
       [](AllEntriesSchool& c) {
         // Records 1 and 3 now share an ID and are both exported under it. The import gives all
         // those lines to record 1 and leaves record 3 empty.
         StudentOnFile student = ReadStudent(c.s(), 3);
         student.record.SetStudentID("1001");
         WriteStudent(c.s(), student);
       },
       {[&] {
          // Record 3's lines come later in the file and each import goes in front, so its entries
          // stand before those of record 1.
          std::vector<std::string> both = third;
          both.insert(both.end(), kFirstHistory.begin(), kFirstHistory.end());
          return both;
        }(),
        SecondHistory(),
        {}}},
      {"a deleted student between two",
       [](AllEntriesSchool& c) {
         // The name of the end marker in record 2 marks a deleted student. Its history must come
         // out empty, and the search must still get past it to record 3.
         StudentOnFile student = ReadStudent(c.s(), 2);
         student.record.SetName(kEndMarkerName);
         WriteStudent(c.s(), student);
       },
       {kFirstHistory, {}, third}},
      {"the second student's lines first", [](AllEntriesSchool&) {}, {kFirstHistory, SecondHistory(), third}, true},
  };
  for (const auto& c : cases) {
    AllEntriesSchool school;
    school.Put(3, third);
    c.arrange(school);
    // The export made by the constructor knows nothing of the third history or of what arrange
    // changed, so it is written again.
    ExportAllEntries(school.s(), school.exportFile);
    if (c.secondFirst) {
      std::vector<std::string> lines = school.t.Lines(school.exportFile), second;
      // The predicate also collects: for a line of 1002 it copies the line into second and then
      // yields true, so the line is saved before it is erased. For other lines the && stops before
      // the copy.
      std::erase_if(lines, [&](const std::string& l) { return l.rfind("1002,", 0) == 0 && (second.push_back(l), true); });
      const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("1001,", 0) == 0; });
      lines.insert(first, second.begin(), second.end());
      WriteLines(school.s().fs, school.exportFile, lines);
    }
    ASSERT_EQ(school.Import(), ImportEnd::Imported) << c.what;
    for (std::uint32_t k = 1; k <= 3; ++k) EXPECT_EQ(school.Entries(k), c.expected[k - 1]) << c.what << ", record " << k;
  }
}

TEST(AllEntriesImport, AClipDateLeavesOutEarlierEntriesAndTheirTimeAndLocationLines) {
  AllEntriesSchool school;
  school.t.host().AnswerInput("9/13/2021", "Enter the earliest dates to import");
  ASSERT_EQ(school.Import(true), ImportEnd::Imported);
  // The cut falls between the entry two days old, which stays, and the one three days old. In the
  // second history only the entry one day old is recent enough, as the next is five days old.
  EXPECT_EQ(school.Entries(1), std::vector<std::string>{Inf('B', 2)});
  EXPECT_EQ(school.Entries(2), std::vector<std::string>{Direct('3', 1)});
  EXPECT_EQ(school.t.Lines(kTnLFile), std::vector<std::string>{Inf('B', 2) + "\t8:05\tGym"});
}

TEST(AllEntriesImport, AClipDateDaysBeforeTheStartMovesTheStartThere) {
  // From the start, 8/8/2021, the first answer is 5 days back and the second 20: 12 days from 7/19
  // to the end of July and 8 in August.
  for (const char* answer : {"8/3/2021", "7/19/2021"}) {
    SCOPED_TRACE(answer);
    AllEntriesSchool school;
    school.t.host().AnswerInput(answer);
    // The title names the start still in force. Without this entry the school would answer Cancel.
    school.answers["Current Start-Up Date: 8/8/2021"] = ui::MsgResult::Yes;
    ASSERT_EQ(school.Import(true), ImportEnd::Imported);
    const int days = std::string(answer) == "8/3/2021" ? 5 : 20;
    // The start moved back, so the entries are re-dated by the same number of days, and none is
    // left out because the clip date lies before all of them.
    EXPECT_EQ(school.Entries(1), Later(kFirstHistory, days));
    EXPECT_EQ(school.t.Lines("NZ.dat"), std::vector<std::string>{answer});
    EXPECT_FALSE(school.t.Exists("NZ.old"));
  }
}

}  // namespace
}  // namespace kvt::test
