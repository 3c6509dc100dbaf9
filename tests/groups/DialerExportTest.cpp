// The phone-dialer export: one line a profile, the FixedColumns ID match,
// the hard copy's columns, students not found passed over, the stop at a
// name without a blank, and LastList.txt read back.

#include "groups/export/DialerExport.h"

#include <gtest/gtest.h>

#include "tests/groups/GroupsFixture.h"

namespace kvt::test {
namespace {

TEST(DialerLines, TheFixedColumnsIdMatch) {
  const struct {
    const char* list;
    const char* record;
    bool match;
  } cases[] = {
      {"00123", "123       ", true}, {"123", "00123", true},  {"KVT12", "KVT12     ", true},
      {"KVT12", "KVT13", false},     {"KVT12", "kvt12", false}, {"0", "000", true},
      {"12A", "12", false},          {"", "", false},           {"007", "7 ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedColumnsIdsMatch(c.list, c.record), c.match) << c.list << "/" << c.record;
}

TEST(DialerLines, HardCopyColumns) {
  EXPECT_EQ(HardCopyColumnLength(8), 2);  // four columns of two
  EXPECT_EQ(HardCopyColumnLength(9), 3);  // three columns of three
  EXPECT_EQ(HardCopyColumnLength(1), 1);
  EXPECT_EQ(HardCopyColumnLength(0), 0);
}

TEST(DialerLines, PhoneListLinesAndFields) {
  EXPECT_EQ(PhoneListLine("Adams, Amy", "1001"), "Adams, Amy              1001");
  EXPECT_EQ(PhoneListLine("Wolfeschlegelsteinhausen, Hubert", "9"), "Wolfeschlegelsteinhausen9");
  EXPECT_EQ(IdPartOf(PhoneListLine("Adams, Amy", "1001      ")), "1001      ");
  EXPECT_EQ(DialerField("555,0100\r\n"), "5550100");
}

class DialerExportTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    s().core.dt = "09-15-21";
    School({{.name = "Adams Amy", .flags = "F?????", .consequence = static_cast<std::uint8_t>(1u << 2)},
            {.name = "Baker, Bob", .flags = "M?????"},
            {.name = "Prince", .flags = "??????"}});
    StudentRecord r(s().core.studentFile.Read(1));
    r.SetStudentID("00123");
    s().core.studentFile.Write(1, r.Bytes());
  }
  std::string Line(const std::string& name, const std::string& id) { return PhoneListLine(name, id); }
  DialerResult Export(DialerProfile profile, std::vector<std::string> lines, bool noHeader = true) {
    DialerRequest request;
    request.profile = profile;
    request.lines = std::move(lines);
    request.noHeader = noHeader;
    return WriteDialerExport(s(), request);
  }
  std::vector<std::string> Written() { return t.Lines("..\\PhoneDialer\\studentexport.txt"); }
};

TEST_F(DialerExportTest, OneLineAProfile) {
  const struct {
    DialerProfile profile;
    std::string line;
  } cases[] = {
      {DialerProfile::AlertNow, "Amy Adams,555-0100,Amy,stage 2"},
      {DialerProfile::Standard, "00123     "},
      {DialerProfile::IdList, "00123"},
      {DialerProfile::LevelList, "00123     ,09-15-21,1"},
      {DialerProfile::SchoolMessenger, "00123,Adams,Amy,555-0100      "},
      {DialerProfile::FixedColumns,
       "00123       ADAMS                    AMY            5550100        F  9/15/2021"},
  };
  for (const auto& c : cases) {
    Export(c.profile, {Line("Adams, Amy", "00123     ")});

    EXPECT_EQ(Written(), std::vector<std::string>{c.line}) << static_cast<int>(c.profile);
  }
}

TEST_F(DialerExportTest, CommasInTheRecordNeverAddFields) {
  Export(DialerProfile::AlertNow, {Line("Baker, Bob", "S2")});
  EXPECT_EQ(Written(), std::vector<std::string>{"Bob Baker,555-0100,Bob,stage 1"});
}

TEST_F(DialerExportTest, FixedColumnsFindsAnIdByNumberAndAOneWordName) {
  Export(DialerProfile::FixedColumns, {Line("Adams, Amy", "123"), Line("Prince", "S3")});
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(12, 40), "ADAMS                    AMY            ");
  EXPECT_EQ(lines[0].substr(67, 3), "F  ");
  EXPECT_EQ(lines[1].substr(0, 52), "S3          PRINCE                                  ");
  EXPECT_EQ(lines[1].substr(67, 3), "?  ");
}

TEST_F(DialerExportTest, AStudentNotFoundIsPassedOverNeverGivenAnotherPhone) {
  const DialerResult done = Export(DialerProfile::AlertNow, {Line("Gone, Gus", "S9"), Line("Baker, Bob", "S2")}, false);
  EXPECT_EQ(Written(), (std::vector<std::string>{"Referencecode", "Bob Baker,555-0100,Bob,stage 1"}));
  EXPECT_EQ(done.notFound, std::vector<std::string>{Line("Gone, Gus", "S9")});
}

TEST_F(DialerExportTest, ANameWithoutABlankStopsWithWhatCameBefore) {
  const DialerResult done =
      Export(DialerProfile::SchoolMessenger, {Line("Adams, Amy", "00123"), Line("Prince", "S3"), Line("Baker", "S2")});
  EXPECT_EQ(done.stopMessage, "Prince's name does not include a space. Please correct and then try again.");
  EXPECT_EQ(Written(), std::vector<std::string>{"00123,Adams,Amy,555-0100      "});
  EXPECT_EQ(t.Lines(kLastListFile),
            (std::vector<std::string>{"1", "Referencecode", "studentexport.txt", "---", Line("Adams, Amy", "00123")}));
  EXPECT_EQ(done.printed, std::vector<std::string>{Line("Adams, Amy", "00123").substr(0, 24)});
}

TEST_F(DialerExportTest, TheLastListReadsBack) {
  DialerRequest request;
  request.lines = {Line("Adams, Amy", "00123"), Line("Baker, Bob", "S2")};
  request.header = "";
  request.fileName = "calls.txt";
  WriteDialerExport(s(), request);
  EXPECT_EQ(t.Lines("..\\PhoneDialer\\calls.txt"), (std::vector<std::string>{" ", "00123", "S2"}));
  const std::optional<SavedDialerList> saved = ReadLastList(s());
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->noHeader);
  EXPECT_EQ(saved->header, " ");
  EXPECT_EQ(saved->fileName, "calls.txt");
  EXPECT_EQ(saved->lines, request.lines);
}

}  // namespace
}  // namespace kvt::test
