// flag.dat: the default file, what a reader makes of a short file, adding
// and removing a flag, and the request an Editor sends for a new flag.

#include "groups/FlagFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "groups/FlagChanges.h"
#include "tests/groups/GroupsFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

class FlagFileTest : public GroupsTest {};

TEST_F(FlagFileTest, AMissingFileIsWrittenAsTheDefaultAndListedWithTheLockedLine) {
  ASSERT_FALSE(t.Exists("flag.dat"));
  // The shown list and the file differ in two ways. "+-Locked on QX4" is put in for showing only,
  // and the shown lines are sorted, so "O-Off Track" moves ahead of "W-Withdrawn Students". The
  // file keeps six lines in their default order, which is why its count says " 6" while seven are
  // shown.
  EXPECT_EQ(ShownFlagList(ReadFlagLines(s())),
            (Lines{"!-7 day kids", "+-Locked on QX4", "?-whole school", "F-Female Students", "M-Male Students",
                   "O-Off Track", "W-Withdrawn Students"}));
  EXPECT_EQ(t.Lines("flag.dat"), (Lines{" 6", "!-7 day kids", "?-whole school", "F-Female Students",
                                         "M-Male Students", "W-Withdrawn Students", "O-Off Track"}));
}

TEST_F(FlagFileTest, ReadsExactlyTheCountedLines) {
  // shortFile is expected true only where a readable count promises more lines than follow, as
  // with 4 against 2. An empty file or a count that is no number yields no lines and is not
  // reported as short.
  const struct {
    const char* what;
    Lines file;
    Lines read;
    bool shortFile;
  } cases[] = {
      {"lines after the count are not read", {" 2", "a-Alpha, and more", "b-Beta", "c-Gamma"},
       {"a-Alpha, and more", "b-Beta"}, false},
      {"spaces around the count", {"  1  ", "a-Alpha"}, {"a-Alpha"}, false},
      {"fewer lines than the count", {" 4", "a-Alpha", "b-Beta"}, {"a-Alpha", "b-Beta"}, true},
      {"an empty file", {}, {}, false},
      {"a count that is no number", {"x", "a-Alpha"}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FlagFileLines read = ParseFlagFile(c.file);
    EXPECT_EQ(read.lines, c.read);
    EXPECT_EQ(read.shorterThanCount, c.shortFile);
  }
}

TEST_F(FlagFileTest, AShortFileIsSaidInTheMasterLog) {
  WriteLines(s().fs, "flag.dat", {" 3", "a-Alpha"});
  EXPECT_EQ(ReadFlagLines(s()), Lines{"a-Alpha"});
  const Lines log = t.LinesIfAny(MasterLogPath(s()));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("flag.dat holds fewer flag lines than its count: 1 read"), std::string::npos);
}

TEST_F(FlagFileTest, AnAddedFlagRewritesTheFileFromTheShownListInOrder) {
  // The rewrite starts from the shown list, so the locked line now goes to disk as well: six
  // default lines, the locked line and the new flag make " 8". The returned list must equal the
  // file below its count, or the window and the disk would disagree.
  const Lines list = AddFlagLine(s(), ShownFlagList(ReadFlagLines(s())), "Q-Quiz Team");
  const Lines file = t.Lines("flag.dat");
  EXPECT_EQ(file, (Lines{" 8", "!-7 day kids", "+-Locked on QX4", "?-whole school", "F-Female Students",
                         "M-Male Students", "O-Off Track", "Q-Quiz Team", "W-Withdrawn Students"}));
  EXPECT_EQ(Lines(file.begin() + 1, file.end()), list);
  EXPECT_TRUE(FlagLetterRegistered(list, 'Q'));
  EXPECT_FALSE(FlagLetterRegistered(list, 'q'));  // letters are case-sensitive
}

TEST_F(FlagFileTest, OnlyEditorsAndContributorsPostTheNewFlag) {
  std::filesystem::create_directories(t.root() / "share");
  SharingValues& sharing = s().core.sharing;
  sharing.SetSharedFolder("c:\\share\\");
  sharing.NetUserID = "OFFICE2";
  sharing.MachineID = "mary";
  const struct {
    const char* status;
    bool posts;
  } cases[] = {{"", false}, {"Editor", true}, {"contrib", true}, {"Publisher", false}, {"Subscriber", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The last case's request is removed first; left in place, it would make a status that posts
    // nothing look as if it had posted.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    sharing.NetUserStatus = c.status;
    AddFlagLine(s(), DefaultFlagLines(), "Q-Quiz Team");
    ASSERT_EQ(t.Exists("c:\\share\\OFFICE2.req"), c.posts);
    if (!c.posts) continue;
    const Lines lines = WithoutRequestTags(t.Lines("c:\\share\\OFFICE2.req"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "FLG,9/15/2021,10:15:00 AM,OFFICE2,mary,no,+Q-Quiz Team");
  }
}

TEST_F(FlagFileTest, RemovingAFlagWithItsMembersFreesTheFirstPlaceOfEachRegister) {
  School({{.name = "Adams Amy", .flags = "FM????"},
          {.name = "Baker Bob", .flags = "M?F?F?"},
          {.name = "Cole Cy", .flags = "M?????"}});
  // Cole is on screen and has no F, which shows that the student is kept through both a pass that
  // changes nothing and a pass that rewrites the others.
  ReadCurrentRecord(s(), 3);
  EXPECT_EQ(RemoveFlagMembers(s(), 'Q'), 0u);
  EXPECT_EQ(s().core.CurrentRecordNo, 3u) << "a pass that changed nothing leaves the screen its student";
  EXPECT_EQ(RemoveFlagMembers(s(), 'F'), 2u);
  EXPECT_EQ(OnFile(1).FlagRegister(), "?M????");
  EXPECT_EQ(OnFile(2).FlagRegister(), "M???F?");
  EXPECT_EQ(OnFile(3).FlagRegister(), "M?????");
  // The file was written anew under the buffer: its student is read again.
  EXPECT_EQ(ShownStudent(s()).recordNo, 3u);
  EXPECT_EQ(ShownStudent(s()).record, OnFile(3));

  // The default list as shown has seven lines, the locked one among them, so taking out F leaves
  // the " 6" checked below.
  const Lines list = RemoveFlagLine(s(), ShownFlagList(DefaultFlagLines()), "F-Female Students");
  EXPECT_FALSE(FlagLetterRegistered(list, 'F'));
  EXPECT_EQ(t.Lines("flag.dat").front(), " 6");
}

}  // namespace
}  // namespace kvt::test
