// The imports, the exports and the request pass in one program linked as
// KVT is, with every library KVT links: a type defined twice under one name
// keeps one library's members for both, which a test program linking one
// subsystem never meets (AddressSanitizer sees the other layout's writes).

#include <gtest/gtest.h>

#include "groups/export/ListRequest.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "roster/import/ImportData.h"
#include "roster/import/ImportFile.h"
#include "sharing/web/WebEngine.h"
#include "tests/core/UiStateFixture.h"
#include "tests/maintenance/AllEntriesSchool.h"
#include "tests/roster/RosterFixture.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

class WholeProgramRoster : public RosterTest {};

TEST_F(WholeProgramRoster, TheDemographicImportChangesTheFieldsAllowed) {
  const roster::ImportFile file = roster::SplitImportFile("S2,555-9999\r\nS3,555-8888\r\n");
  ASSERT_EQ(file.lines.size(), 2u);
  roster::ImportRun run;
  run.plan.columns = {{'n', false}, {'p', true}};
  run.lines = &file.lines;
  const roster::ImportOutcome out = roster::ImportData(s(), run);
  EXPECT_EQ(out.end, roster::ImportEnd::Done);
  EXPECT_EQ(out.updated, 2u);
  EXPECT_TRUE(out.problems.empty());
  EXPECT_EQ(RTrim(StudentRecord(s().core.studentFile.Read(2)).Phone()), "555-9999");
  EXPECT_EQ(RTrim(StudentRecord(s().core.studentFile.Read(3)).Phone()), "555-8888");
}

TEST(WholeProgramAllEntries, TheExportOfAllEntriesImportsBackWhole) {
  AllEntriesSchool school;
  const std::vector<std::string> first = school.Entries(1), second = school.Entries(2);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(school.t.Read(school.exportFile).find("Abel"), std::string::npos);
  ASSERT_EQ(school.Import(), maintenance::ImportEnd::Imported);
  EXPECT_EQ(school.Entries(1), first);
  EXPECT_EQ(school.Entries(2), second);
}

TEST(WholeProgramGroups, TheMemberListIsWrittenAsCsv) {
  TestState t;
  t.host().AnswerMessage(ui::MsgResult::No, "Include column headings?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your file has been stored at:");
  ListToExport list;
  list.caption = "Math Club";
  list.kind = GroupKind::AllRolls;
  list.chosen[2] = true;
  MemberRow row;
  row[1] = "Adams, Amy";
  row[2] = "555-0100";
  row[3] = "1001";
  list.rows = {row};
  EXPECT_EQ(ExportMemberList(t.s(), list, "c:\\kvt\\out.csv"), ExportEnd::Written);
  EXPECT_NE(t.Read("c:\\kvt\\out.csv").find("Adams"), std::string::npos);
}

// The web list as the member list writes it, turned into its page by the
// web engine through the sharing port: the empty line under the headings
// is no member, and each member is one numbered row.
TEST(WholeProgramGroups, TheWebListBecomesAPageOfItsMembers) {
  TestState t;
  // The pages are the Publisher's.
  t.AttachScreen();
  t.s().forms->Register("frmMain", [&t] { return std::make_unique<TestMainWindow>(t.host()); });
  t.s().forms->Get<TestMainWindow>("frmMain").SetCaption("KVT - Publisher");
  t.s().fs.MkDir("c:\\web");
  t.Write("c:\\web\\flag.txt", "][FLAG\r\n");
  t.s().core.sharing.WebPath = "c:\\web\\";
  t.s().core.sharing.WebEngineOn = true;
  t.s().ports.sharing.renderFlagPage = RenderFlagPage;
  t.s().ports.sharing.publishWeb = [](ProgramState&) {};
  t.host().AnswerMessage(ui::MsgResult::OK, "Your list will be posted by the Web Page Engine");
  ListToExport list;
  list.caption = "Math Club";
  list.kind = GroupKind::Flag;
  list.chosen[3] = true;
  list.rows.resize(2);
  list.rows[0][1] = "Adams, Amy";
  list.rows[0][3] = "1001";
  list.rows[1][1] = "Baker, Bob";
  list.rows[1][3] = "1002";
  ASSERT_EQ(ExportMemberList(t.s(), list, "c:\\web\\flag.XXMathClub.txt"), ExportEnd::Written);
  const std::string page = t.Read("c:\\web\\flag.XXMathClub.htm");
  EXPECT_NE(page.find("<td><b>Last Name</b></td><td><b>First Name</b></td><td><b>Stu. ID</b></td>"), std::string::npos)
      << page;
  EXPECT_NE(page.find(" 1 </td>\r\n<td>Adams</td><td> Amy</td><td>1001</td>"), std::string::npos) << page;
  EXPECT_NE(page.find(" 2 </td>\r\n<td>Baker</td><td> Bob</td><td>1002</td>"), std::string::npos) << page;
  EXPECT_EQ(page.find(" 3 </td>"), std::string::npos) << page;
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  t.s().forms.reset();
}

class WholeProgramRequests : public RequestTest {};

TEST_F(WholeProgramRequests, APostedEventReachesTheHistory) {
  Publisher p(shareRoot);
  p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(2).HistorySlot(1).Text(), "Bo1B12AG");
  EXPECT_TRUE(p.SharedFiles("*.req").empty());
}

}  // namespace
}  // namespace kvt::test
