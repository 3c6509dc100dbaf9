// Every file the groups windows write, ended (as a kill would end it) and
// failed at each of its writes, syncs, renames and removals in turn, then
// the program started again: flag.dat is its old or its new self, and
// every student is there once, old or new.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "groups/AutoFlag.h"
#include "groups/CustomGroups.h"
#include "groups/FlagChanges.h"
#include "groups/FlagFile.h"
#include "groups/GroupLists.h"
#include "groups/MemberChanges.h"
#include "groups/MemberList.h"
#include "groups/export/CsvDialogSave.h"
#include "groups/export/DialerExport.h"
#include "groups/export/ListRequest.h"
#include "groups/export/SlipMakerExport.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/CrashSweep.h"

namespace kvt::test {
namespace {

// The text files the exports write, beside flag.dat.
const char* const kExportFiles[] = {"Export.txt",         "ExportTitle.txt", "c:\\kvt\\Exported Files\\list.csv",
                                    "htmlDeleteDays.txt", "LastList.txt",    "..\\PhoneDialer\\studentexport.txt"};

// A snapshot of what the sweep compares. Students are kept by name with a list of raw records, so
// a doubled record shows as a list of two and a lost one as a missing name, while a plain count of
// records could hide one behind the other.
struct Folder {
  // Empty when flag.dat is not there, which keeps a missing file apart from one with no lines.
  std::optional<std::vector<std::string>> flags;
  std::map<std::string, std::vector<std::string>> exports;  // file -> its lines, when there
  std::optional<std::vector<std::string>> exceptions;
  std::map<std::string, std::vector<std::string>> students;  // name -> each record of it
  bool operator==(const Folder&) const = default;
};

// The ID is the first three letters of the name, "Abe" for "Abel Ann". The lists handed to the
// deleting and clearing writers name students by that ID, so a changed name here must be matched
// there.
StudentRecord Pupil(const std::string& name, const std::string& flags, const std::string& ethnic,
                    const std::vector<std::string>& history) {
  StudentRecord r = RecordBuilder().Name(name).StudentID(name.substr(0, 3)).Flags(flags).History(history).Build();
  r.SetEthnicCode(ethnic);
  r.SetDemeritCount("9");  // stale: a build puts the standing right
  return r;
}

// Gives the writers something to change: two lower-case "h " codes for the upper-case pass, and F
// in all three registers for the removal. The export files get old contents that differ from the
// new ones, so old and new can be told apart. ExportTitle.txt is left out, so its old state is to
// be absent.
void PrepareFolder(TestState& t) {
  DataFolder(t).Write({Pupil("Abel Ann", "F<????", "h ", {}), Pupil("Best Bo", "MF????", "W ", {Inf('B', 0)}),
                       Pupil("Cole Cy", "F?????", "h ", {Inf('C', 1)}), Marker()});
  WriteLines(t.s().fs, kFlagFile, FlagFileText(DefaultFlagLines()));
  t.s().fs.MkDir("c:\\kvt\\Exported Files");
  WriteLines(t.s().fs, "c:\\kvt\\Exported Files\\list.csv", {"an older list"});
  WriteLines(t.s().fs, "Export.txt", {"Old       "});
  WriteLines(t.s().fs, "htmlDeleteDays.txt", {"3"});
  t.s().fs.MkDir("..\\PhoneDialer");
  WriteLines(t.s().fs, "..\\PhoneDialer\\studentexport.txt", {"an older dialer file"});
  WriteLines(t.s().fs, "LastList.txt", {"0", "Referencecode", "studentexport.txt", "---"});
}

// Only the name and ID columns are filled. The ID is padded to ten characters, and the names carry
// the comma of the member list, unlike the "Abel Ann" on file.
std::vector<MemberRow> ExportedRows() {
  MemberRow a, b;
  a[1] = "Abel, Ann";
  a[3] = "Abe       ";
  b[1] = "Best, Bo";
  b[3] = "Bes       ";
  return {a, b};
}

// The folder as the next start finds it.
Folder Restarted(TestState& t) {
  // The restart comes before the reads, so whatever the next start does to the folder is part of
  // what is judged.
  StartAgain(t);
  Folder f;
  if (t.Exists(kFlagFile)) f.flags = t.Lines(kFlagFile);
  for (const char* file : kExportFiles)
    if (t.Exists(file)) f.exports[file] = t.Lines(file);
  if (t.Exists("exceptions.tmp")) f.exceptions = t.Lines("exceptions.tmp");
  // Names are the key, so the students set up in PrepareFolder must have different names, or two
  // of them would be taken for one student doubled. The end marker is no student and is skipped.
  for (const StudentRecord& r : ReadRecords(t, "maindata.dat"))
    if (!r.IsEndMarker()) f.students[r.NameTrimmed()].push_back(r.Bytes());
  return f;
}

// leastPoints is the fewest cut points the sweep should meet, so that a writer which did no work
// cannot pass unnoticed. The two writers that change a single record lower it to 2.
struct Writer {
  const char* what;
  std::function<void(ProgramState&)> work;
  std::uint64_t leastPoints = 3;  // one record written in place has its one write, ended or failed
};

// A test's parameter is an index into this list, which is built anew on each call, so the order
// must not depend on anything that changes between calls.
std::vector<Writer> Writers() {
  return {
      {"adding a flag", [](ProgramState& s) { AddFlagLine(s, ShownFlagList(ReadFlagLines(s)), "Q-Quiz Team"); }},
      {"removing a flag and its members",
       [](ProgramState& s) {
         // Members go first and the flag's line second, as two separate steps. A cut between them
         // leaves the students new and flag.dat old, which the checks accept because they judge
         // the two apart.
         RemoveFlagMembers(s, 'F');
         RemoveFlagLine(s, ShownFlagList(ReadFlagLines(s)), "F-Female Students");
       }},
      {"the ethnic codes put in upper case", [](ProgramState& s) { EthnicCodeItems(s); }},
      {"ethnic codes merged", [](ProgramState& s) { ConsolidateEthnicCodes(s, "H ", "w "); }},
      {"the slip maker's list and title", [](ProgramState& s) { ExportToSlipMaker(s, "Girls", ExportedRows()); }},
      {"a CSV export",
       [](ProgramState& s) {
         ListToExport list;
         list.rows = ExportedRows();
         ExportMemberList(s, list, "c:\\kvt\\Exported Files\\list.csv");
       }},
      {"a phone-dialer export and its last list",
       [](ProgramState& s) {
         DialerRequest request;
         request.profile = DialerProfile::SchoolMessenger;
         request.lines = {PhoneListLine("Abel, Ann", "Abe"), PhoneListLine("Best, Bo", "Bes")};
         WriteDialerExport(s, request);
       }},
      {"a web list's remembered days", [](ProgramState& s) { SaveWebListName(s, "Girls", 9); }},
      {"a member list built",
       [](ProgramState& s) {
         BuildMemberList(s, {.kind = GroupKind::Flag, .item = "F-Female Students", .takeOutAnalysisMark = true});
       }},
      {"a custom group sampled on a level", [](ProgramState& s) { SampleCustomGroup(s, {"add all QX: 0-All Star"}); }},
      {"a member added to a flag group",
       [](ProgramState& s) {
         StudentOnFile student = ReadStudent(s, 2);
         AddToGroup(s, student, {.kind = GroupKind::Flag, .item = "Q-Quiz Team"}, true);
       },
       2},
      {"a flag put on by automatic flagging",
       [](ProgramState& s) {
         StudentOnFile student = ReadStudent(s, 3);
         AddFlagTo(s, student, 'Q');
       },
       2},
      {"an advisor group filled from a roll",
       [](ProgramState& s) { FillAdvisorFromRoll(s, StudentRecord(s.core.studentFile.Read(1)).RollKey(), "zq"); }},
      {"threshold marks cleared", [](ProgramState& s) { ClearThresholdMarks(s, {{"Abel, Ann", "Abe"}, {"Cole, Cy", "Col"}}, false); }},
      {"listed students deleted", [](ProgramState& s) { DeleteListedStudents(s, {{"Abel, Ann", "Abe"}, {"Cole, Cy", "Col"}}); }},
  };
}

// One test a writer, so the shards spread the sweeps.
class GroupsCrashSafetyOfWriter : public ::testing::TestWithParam<std::size_t> {};

// A finished run gives the new folder and the prepared one gives the old; after each cut the
// restarted folder is held against both. The exceptions.tmp check has force only for a writer
// whose finished run changes that file, since otherwise its last alternative is already true.
TEST_P(GroupsCrashSafetyOfWriter, EveryWriterCutShortLeavesTheOldOrTheNewFolder) {
  const Writer writer = Writers().at(GetParam());
  SCOPED_TRACE(writer.what);
  SweepWriter<Folder>(
      PrepareFolder, [&](TestState& t) { OpenAndRun(t, writer.work); }, Restarted, writer.leastPoints,
      [](const Folder& before, const Folder& after, const Folder& now, const CutPoint& at) {
        const std::string where = at.Where();
        EXPECT_TRUE(now.flags == before.flags || now.flags == after.flags) << where << ": flag.dat";
        for (const char* file : kExportFiles) {
          // A missing file becomes nullopt, so "not there" is a state that can match. For
          // ExportTitle.txt that is the correct old state.
          const auto lines = [&](const Folder& f) {
            return f.exports.count(file) ? std::optional(f.exports.at(file)) : std::nullopt;
          };
          // Each export file is judged alone. A cut between two files of one export may leave one
          // new and the other old, but neither may be partly written.
          EXPECT_TRUE(lines(now) == lines(before) || lines(now) == lines(after)) << where << ": " << file;
        }
        // A deletion's exceptions.tmp lines go with its records.
        EXPECT_TRUE((now.exceptions == before.exceptions && now.students == before.students) ||
                    (now.exceptions == after.exceptions && now.students == after.students) ||
                    after.exceptions == before.exceptions)
            << where << ": exceptions.tmp";
        // Only students found after the restart are looked at here, so a vanished one passes this
        // loop and is caught by the count that follows.
        for (const auto& student : now.students) {
          const std::string& name = student.first;
          const std::vector<std::string>& records = student.second;
          EXPECT_EQ(records.size(), 1u) << where << ": " << name;
          const auto was = [&](const Folder& f) { return f.students.count(name) && f.students.at(name) == records; };
          EXPECT_TRUE(was(before) || was(after)) << where << ": " << name << " is torn";
        }
        // Fewer students are accepted only when the folder equals the finished one, as after a
        // deletion of Abel and Cole. With one of the two gone, neither side holds.
        EXPECT_TRUE(now.students.size() == before.students.size() || now.students == after.students)
            << where << ": a student lost";
        // One commit: the students change all together or not at all.
        EXPECT_TRUE(now.students == before.students || now.students == after.students) << where << ": half done";
      });
}

// The range is taken from the list itself, so an added writer gets its own test with nothing to
// change here.
INSTANTIATE_TEST_SUITE_P(EachWriter, GroupsCrashSafetyOfWriter, ::testing::Range(std::size_t{0}, Writers().size()));

}  // namespace
}  // namespace kvt::test
