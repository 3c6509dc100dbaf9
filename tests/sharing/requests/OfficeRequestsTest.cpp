// The request kinds that change no student's entries, one row a kind
// (the line in, the file changed or the "REJ" out), with the hostile rows:
// a CMT naming a file outside the mirror, a CID onto a folder that
// exists, an STF code that could name a file or finds no key, a LOG text
// holding commas.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sharing/ConnectSharing.h"
#include "sharing/notes/NotesMirror.h"
#include "sharing/requests/HeldRequests.h"
#include "sharing/requests/OfficeRequests.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

// Note and Mirror reach the disk through std::filesystem, while the requests use backslash paths
// that the program resolves to the same files. SharedNotes() lies directly under shareRoot, so it
// only matches p.share for a Publisher built on shareRoot itself, not on a subfolder of it.
class OfficeRequests : public RequestTest {
 protected:
  std::filesystem::path Data(Publisher& p) { return p.t.DataFolder(); }
  std::filesystem::path SharedNotes() { return shareRoot / "NotesKVT21"; }
  void Note(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder);
    // Binary mode keeps the text byte for byte, so it can be compared with what the mirror holds.
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  std::string Log(Publisher& p) { return p.t.Read(PublisherLogPath(p.s())); }
  std::vector<std::string> Mirror(Publisher& p, const std::string& id) {
    std::vector<std::string> names;
    const std::filesystem::path folder = Data(p) / "NetNotes" / id;
    // A missing folder gives an empty list, so an empty result does not tell a removed folder from
    // one without notes.
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // The directory iterator returns names in no set order; sorting lets the tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OfficeRequests, AStaffCodeIsAddedOnYesAndAnsweredOnNo) {
  Publisher p(shareRoot);
  // The answer is set before the pass, which asks its question while it runs.
  p.folder.answers = {ui::MsgResult::Yes};
  p.s().core.sharing.MachineID = "AMY-PC";
  p.Post("amy", "STF", {"kell"});
  p.Pass();
  ASSERT_EQ(p.folder.asked.size(), 1u);
  EXPECT_EQ(p.folder.asked[0].title, "New Staff Code: kell");
  EXPECT_EQ(p.folder.asked[0].prompt,
            "At 10:15:00 AM on 9/15/2021 amy has requested that a new staff code: kell be added from AMY-PC's computer "
            "station.");
  EXPECT_NE(p.t.Read("teacher.dat").find("kell"), std::string::npos);
  EXPECT_TRUE(p.Answers("amy").empty());
  // On file now: no question, no answer.
  p.Post("amy", "STF", {"kell"});
  p.Pass();
  EXPECT_EQ(p.folder.asked.size(), 1u);

  p.folder.answers = {ui::MsgResult::No};
  p.Post("amy", "STF", {"moss"});
  p.Pass();
  // A refusal goes back to the station that asked, under the name of the Publisher's user, front.
  EXPECT_EQ(p.Answers("amy"), std::vector<std::string>{"REJ,front has rejected your request to add staff member:moss"});
  EXPECT_EQ(p.t.Read("teacher.dat").find("moss"), std::string::npos);
}

TEST_F(OfficeRequests, AStaffCodeThatCouldNameAFileOrFindsNoKeyIsRefused) {
  Publisher p(shareRoot);
  // With Yes waiting, a refusal below cannot come from the user's answer.
  p.folder.answers = {ui::MsgResult::Yes};
  // Every key of the letter "a" taken.
  std::string teacher;
  // For c = 'b' this adds "ababbb", and the digit loop adds "a0a000" for '0'. Together they give
  // 36 codes that start with "a", one for each letter and digit in second place.
  for (char c = 'a'; c <= 'z'; ++c) teacher += std::string("a") + c + "a" + c + c + c + "\r\n";
  for (char c = '0'; c <= '9'; ++c) teacher += std::string("a") + c + "a" + c + c + c + "\r\n";
  p.t.Write("teacher.dat", teacher + "zzzzzz\r\n");
  // Emptied after the file is written, so no staff rows from before it stay in memory.
  p.s().core.StaffTable.clear();
  const std::string before = p.t.Read("teacher.dat");
  p.Post("amy", "STF", {"../x"});
  p.Post("amy", "STF", {"abel"});
  p.Pass();
  const std::vector<std::string> answers = p.Answers("amy");
  // The answers come in the order of the posts: "../x" fails on its characters, "abel" because it
  // needs a key under "a".
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0].find("only letters and digits"), std::string::npos);
  EXPECT_NE(answers[1].find("every staff key"), std::string::npos);
  EXPECT_EQ(p.t.Read("teacher.dat"), before);
}

TEST_F(OfficeRequests, LogLinesGoWholeIntoTheMonthsLogOnce) {
  Publisher p(shareRoot);
  p.s().core.sharing.MachineID = "PC-7";
  p.Post("sue", "LOG", {"Failed attempt, then, a third"});
  p.Post("amy", "TKL", {"Tickle Publisher"});
  // An older station's line, its commas unquoted.
  p.Offer("cy", {"LOG,9/15/2021,10:16:00,cy,cy-PC,no,Moved to room 4, upstairs"});
  p.Pass();
  // The lines come out as amy, cy, sue although sue posted first. The older line keeps its date
  // and time as sent, loses the "no" field and keeps the comma inside its text.
  EXPECT_EQ(p.t.Lines(p.share + "Log For September.txt"),
            (std::vector<std::string>{"9/15/2021,10:15:00 AM,amy,PC-7,Tickle Publisher",
                                      "9/15/2021,10:16:00,cy,cy-PC,Moved to room 4, upstairs",
                                      "9/15/2021,10:15:00 AM,sue,PC-7,Failed attempt, then, a third"}));
  EXPECT_EQ(RequestLogName(1), "Log For January.txt");
  EXPECT_EQ(RequestLogName(12), "Log For December.txt");
}

TEST_F(OfficeRequests, AnEditorsClearingTakesTheOwedMarkOffItsGradesOnly) {
  Publisher p(shareRoot, {RecordBuilder().Name("Able Ann").StudentID("1001").Grade('7').ConsequenceByte(0x09).ChangeMark('W').Build(),
                          RecordBuilder().Name("Baker Bob").StudentID("1002").Grade('9').ConsequenceByte(0x09).ChangeMark('W').Build(),
                          Marker()});
  ConnectSharing(p.s());
  // This replacement for the printing port only returns record numbers with their new bytes; it
  // writes nothing itself. The check on Record(1) therefore shows that the request pass stored
  // them.
  p.s().ports.printing.clearedStudents = [](ProgramState& s, const std::string& grades) {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
      StudentRecord r(s.core.studentFile.Read(n));
      if (grades.find(r.GradeCode()) == std::string::npos) continue;
      // Clears the lowest bit and keeps the others: 0x09 becomes 0x08.
      r.SetConsequenceByte(r.ConsequenceByte() & 0xFE);
      out.emplace_back(n, r.Bytes());
    }
    return out;
  };
  int purged = 0;
  p.s().ports.printing.purgeConfirmations = [&](ProgramState&) { ++purged; };
  p.Post("amy", "CLR", {"78"});
  p.Pass();
  EXPECT_EQ(p.Record(1).ConsequenceByte(), 0x08);
  // Bob is in grade 9, which "78" does not contain, so his byte stays 0x09.
  EXPECT_EQ(p.Record(2).ConsequenceByte(), 0x09);
  EXPECT_EQ(purged, 1);
}

TEST_F(OfficeRequests, ANoteIsMirroredAndTakesThePlaceOfItsKeysOtherExtension) {
  Publisher p(shareRoot);
  Note(SharedNotes() / "1002", "General.txt", "shared");
  // General.nxt and General.txt share the key General, so the incoming note must replace this one
  // and not sit beside it.
  Note(Data(p) / "NetNotes" / "1002", "General.nxt", "old");
  p.Post("amy", "CMT", {"1002", p.share + "NotesKVT21\\1002\\General.txt"});
  p.Pass();
  EXPECT_EQ(Mirror(p, "1002"), std::vector<std::string>{"General.txt"});
  EXPECT_EQ(p.t.Read("NetNotes\\1002\\General.txt"), "shared");
  // Taken out only once the shared tree no longer holds it.
  p.Post("amy", "CMT", {"1002", "KILL1002\\General.txt"});
  p.Pass();
  // The shared tree still has the note, so the KILL request leaves the mirrored copy alone.
  EXPECT_EQ(Mirror(p, "1002"), std::vector<std::string>{"General.txt"});
  std::filesystem::remove(SharedNotes() / "1002" / "General.txt");
  p.Post("amy", "CMT", {"1002", "KILL1002\\General.txt"});
  p.Pass();
  EXPECT_TRUE(Mirror(p, "1002").empty());
}

TEST_F(OfficeRequests, WithoutAMirrorTheWholeSharedTreeIsMirroredFirst) {
  Publisher p(shareRoot);
  // The request below names only 1002. This note reaches the mirror because NetNotes does not
  // exist yet, which makes the pass copy the whole shared tree.
  Note(SharedNotes() / "1001", "Alert.axt", "ann");
  Note(SharedNotes() / "1002", "General.txt", "bob");
  p.Post("amy", "CMT", {"1002", p.share + "NotesKVT21\\1002\\General.txt"});
  p.Pass();
  EXPECT_EQ(Mirror(p, "1001"), std::vector<std::string>{"Alert.axt"});
  EXPECT_EQ(Mirror(p, "1002"), std::vector<std::string>{"General.txt"});
}

TEST_F(OfficeRequests, ANoteRequestNamesNoFileOutsideTheMirror) {
  struct Row {
    const char* what;
    std::vector<std::string> payload;
  };
  const Row rows[] = {
      {"an ID leaving the folder", {"..", "KILL..\\General.txt"}},
      {"an ID holding a separator", {"10\\..\\..", "x\\General.txt"}},
      {"an absolute note path", {"1002", "/etc/passwd"}},
      {"a name that is no note key", {"1002", "KILL1002\\maindata.dat"}},
      {"a name of a dot alone", {"1002", "KILL1002\\..txt"}},
  };
  for (const Row& row : rows) {
    Publisher p(MakeTempFolder("case", shareRoot));
    const std::filesystem::path data = Data(p);
    // keep.txt and maindata.dat lie in the data folder, above NetNotes, where an ID such as ".."
    // would lead.
    p.t.Write("keep.txt", "kept");
    // Having a mirror already keeps the first copy of the whole shared tree out of this test.
    Note(data / "NetNotes" / "1002", "General.txt", "mirror");
    const std::string before = p.t.Read("maindata.dat");
    p.Post("amy", "CMT", row.payload);
    p.Pass();
    EXPECT_EQ(p.t.Read("maindata.dat"), before) << row.what;
    EXPECT_EQ(p.t.Read("keep.txt"), "kept") << row.what;
    EXPECT_EQ(p.t.Read("NetNotes\\1002\\General.txt"), "mirror") << row.what;
    // A refused request is not dropped silently: the Publisher log names its kind and sender.
    EXPECT_NE(Log(p).find("CMT from amy"), std::string::npos) << row.what;
  }
}

TEST_F(OfficeRequests, ANewIdTakesTheNotesFolderAndJoinsOneThatExistsWithoutWritingOverANote) {
  Publisher p(shareRoot);
  Note(Data(p) / "NetNotes" / "1001", "General.txt", "old id");
  p.Post("amy", "CID", {"1001", "2001"});
  p.Pass();
  EXPECT_EQ(Mirror(p, "2001"), std::vector<std::string>{"General.txt"});
  // Nobody held 2001 yet, so the whole folder moved and nothing stays under the old ID.
  EXPECT_FALSE(std::filesystem::exists(Data(p) / "NetNotes" / "1001"));

  // 2001 now holds a General.txt of its own, so this note clashes while Alert.axt does not. Only
  // the alert moves over; both General.txt files keep their place and text.
  Note(Data(p) / "NetNotes" / "1002", "General.txt", "bob's");
  Note(Data(p) / "NetNotes" / "1002", "Alert.axt", "bob's alert");
  p.Post("amy", "CID", {"1002", "2001"});
  p.Post("amy", "CID", {"1001", "../x"});
  p.Pass();
  EXPECT_EQ(Mirror(p, "2001"), (std::vector<std::string>{"Alert.axt", "General.txt"}));
  EXPECT_EQ(p.t.Read("NetNotes\\2001\\General.txt"), "old id");
  EXPECT_EQ(Mirror(p, "1002"), std::vector<std::string>{"General.txt"}) << "the clash stays where it was";
  EXPECT_NE(Log(p).find("Student ID conflict in renaming"), std::string::npos);
  EXPECT_NE(Log(p).find("can name no folder"), std::string::npos);
}

TEST_F(OfficeRequests, LinesAnEarlierPassHeldAreTakenInBeforeTheSharedFilesAndOnce) {
  Publisher p(shareRoot);
  // Writes the held file as an earlier pass would leave it, the header first and then the request
  // line.
  WriteLines(p.s().fs, kHeldRequestsFile,
             {kRequestFileHeader, RequestText("LOG", "sue", {"held first"})});
  p.s().core.sharing.MachineID = "PC-7";
  p.Post("amy", "LOG", {"posted later"});
  EXPECT_EQ(p.Pass(), RequestPassEnd::Handled);
  // The held file must be gone after the first pass, or the next one would log sue's line again.
  EXPECT_FALSE(p.t.Exists(kHeldRequestsFile));
  p.Pass();
  // Sue's held line comes before amy's, the reverse of the order by station name seen in the log
  // test above. The second pass added nothing.
  EXPECT_EQ(p.t.Lines(p.share + "Log For September.txt"),
            (std::vector<std::string>{"09-15-2021,10:15:00,sue,sue-PC,held first",
                                      "9/15/2021,10:15:00 AM,amy,PC-7,posted later"}));
}

}  // namespace
}  // namespace kvt::test
