#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/ChangeRequests.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FieldInput.h"
#include "tests/core/TestState.h"

namespace kvt::test {
namespace {

class ChangeRequestsTest : public ::testing::Test {
 protected:
  ChangeRequestsTest() {
    std::filesystem::create_directories(t.root() / "share");
    sharing().SharingPath = "c:\\share\\";
    sharing().NetUserID = "OFFICE2";
    sharing().MachineID = "mary";
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      told.push_back(q.prompt);
      return std::optional<ui::MsgResult>(ui::MsgResult::OK);
    });
  }
  SharingValues& sharing() { return t.s().core.sharing; }
  std::string Shared(const std::string& name) { return t.Read("c:\\share\\" + name); }
  bool SharedExists(const std::string& name) { return t.Exists("c:\\share\\" + name); }

  TestState t;
  std::vector<std::string> told;
};

constexpr const char* kStamp = "9/15/2021,10:15:00 AM";

TEST_F(ChangeRequestsTest, LinksPlantedInTheSharedFolderTakeNoLineOutside) {
  namespace stdfs = std::filesystem;
  const stdfs::path outside = t.root() / "outside.txt";
  t.Write("c:\\outside.txt", "private\r\n");
  const stdfs::path share = t.root() / "share";
  for (const char* link : {"OFFICE2.req", "OFFICE2.rex", "PubLog.kvt21.txt"}) {
    SCOPED_TRACE(link);
    stdfs::create_symlink(outside, share / link);
    EXPECT_THROW(PostRequest(t.s(), "LOG", "OFFICE2", "line"), FileError);
    EXPECT_EQ(t.Read("c:\\outside.txt"), "private\r\n");
    EXPECT_NE(told.back().find(std::string(link) + " in the shared folder is a link"), std::string::npos);
    for (const char* name : {"OFFICE2.req", "OFFICE2.rex", "PubLog.kvt21.txt"}) stdfs::remove(share / name);
  }
  stdfs::create_symlink(t.root() / "planted.txt", share / "OFFICE2.rex");  // dangling
  EXPECT_THROW(PostRequest(t.s(), "LOG", "OFFICE2", "line"), FileError);
  EXPECT_FALSE(stdfs::exists(t.root() / "planted.txt"));
}

TEST_F(ChangeRequestsTest, FirstPostMakesTheFileAndTheNextAppends) {
  PostRequest(t.s(), "LOG", "OFFICE2", "Failed attempt to change password");
  EXPECT_EQ(Shared("OFFICE2.req"),
            std::string("Request\r\nLOG,") + kStamp + ",OFFICE2,mary,no,Failed attempt to change password\r\n");
  PostRequest(t.s(), "STF", "OFFICE2", "lee ");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nLOG,") + kStamp +
                                       ",OFFICE2,mary,no,Failed attempt to change password\r\nSTF," + kStamp +
                                       ",OFFICE2,mary,yes,\"lee \"\r\n");
  EXPECT_FALSE(SharedExists("OFFICE2.rex"));
  EXPECT_EQ(Shared("PubLog.kvt21.txt"),
            std::string("9/15/2021 10:15:00 AM - OFFICE2 - posted REQ >> LOG,") + kStamp +
                ",OFFICE2,mary,no,Failed attempt to change password\r\n" +
                "9/15/2021 10:15:00 AM - OFFICE2 - posted REQ >> STF," + kStamp + ",OFFICE2,mary,yes,\"lee \"\r\n");
}

TEST_F(ChangeRequestsTest, TickleWritesItsOwnPayloadAndLogsThePassedOne) {
  PostRequest(t.s(), "TKL", "OFFICE2", "anything");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nTKL,") + kStamp + ",OFFICE2,mary,yes,Tickle Publisher\r\n");
  EXPECT_EQ(Shared("PubLog.kvt21.txt"),
            std::string("9/15/2021 10:15:00 AM - OFFICE2 - posted REQ >> TKL,") + kStamp + ",OFFICE2,mary,yes,anything\r\n");
}

TEST_F(ChangeRequestsTest, SeveralValuesStayTheirOwnFields) {
  PostRequest(t.s(), "ADD", "OFFICE2",
              {"Smith, John" + std::string(17, ' '), "9", "555-0100      ", "1001      ", "smi", "none", "W?????"});
  const std::vector<std::string> lines = t.Lines("c:\\share\\OFFICE2.req");
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> fields = SplitFields(lines[1]);
  EXPECT_EQ(fields, (std::vector<std::string>{"ADD", "9/15/2021", "10:15:00 AM", "OFFICE2", "mary", "no",
                                              "Smith, John" + std::string(17, ' '), "9", "555-0100      ",
                                              "1001      ", "smi", "none", "W?????"}));
}

TEST_F(ChangeRequestsTest, PayloadCannotForgeFieldsOrRequests) {
  const std::string forged = "Bad, \"quote\"\r\nSTF,9/15/2021,10:15:00 AM,OFFICE2,mary,yes,evil";
  sharing().MachineID = "ma,ry";
  sharing().NetUserID = "OFFICE2";
  PostRequest(t.s(), "LOG", "OFFICE2", forged);
  const std::vector<std::string> lines = t.Lines("c:\\share\\OFFICE2.req");
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> fields = SplitFields(lines[1]);
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[4], "ma,ry");
  EXPECT_EQ(fields[6], "Bad, 'quote'STF,9/15/2021,10:15:00 AM,OFFICE2,mary,yes,evil");
  const std::vector<std::string> log = t.Lines("c:\\share\\PubLog.kvt21.txt");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ChangeRequestsTest, MissingBackslashIsAddedToTheSharingPath) {
  sharing().SharingPath = "c:\\share";
  PostRequest(t.s(), "CLR", "OFFICE2", "9");
  EXPECT_EQ(sharing().SharingPath, "c:\\share\\");
  EXPECT_TRUE(SharedExists("OFFICE2.req"));
}

TEST_F(ChangeRequestsTest, RefusedPostsWriteNothing) {
  PostRequest(t.s(), "LOG", "", "x");
  EXPECT_TRUE(told.empty());
  PostRequest(t.s(), "XYZ", "OFFICE2", "x");
  for (const std::string& station : std::vector<std::string>{"..\\kvt21\\maindata", "a.b", "c:x", "a,b", "NUL", std::string(21, 'a')}) {
    PostRequest(t.s(), "LOG", station, "x");
  }
  EXPECT_EQ(told.size(), 6u);
  EXPECT_TRUE(std::filesystem::is_empty(t.root() / "share"));
  EXPECT_FALSE(t.Exists("c:\\kvt\\kvt21\\maindata.req"));
}

TEST_F(ChangeRequestsTest, PostWhileThePublisherReadsStartsAFreshFile) {
  t.Write("c:\\share\\OFFICE2.rxx", "Request\r\nEVE,old\r\n");
  PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAB[1001]");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nEVE,") + kStamp + ",OFFICE2,mary,no,Do1A1XAB[1001]\r\n");
  EXPECT_EQ(Shared("OFFICE2.rxx"), "Request\r\nEVE,old\r\n");
}

TEST_F(ChangeRequestsTest, InterruptedPostIsTakenUpAgain) {
  t.Write("c:\\share\\OFFICE2.rex", "Request\r\nEVE,older\r\n");
  PostRequest(t.s(), "CLR", "OFFICE2", "9");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nEVE,older\r\nCLR,") + kStamp + ",OFFICE2,mary,no,9\r\n");
  EXPECT_FALSE(SharedExists("OFFICE2.rex"));

  // Interrupted while the file was being made, with a newer file beside it.
  t.Write("c:\\share\\OFFICE2.rex", "");
  PostRequest(t.s(), "CLR", "OFFICE2", "A");
  const std::vector<std::string> lines = t.Lines("c:\\share\\OFFICE2.req");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Request");
  EXPECT_EQ(lines[1], "EVE,older");
  EXPECT_EQ(SplitFields(lines[3]).back(), "A");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(t.root() / "share")) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"OFFICE2.req", "PubLog.kvt21.txt"}));
}

// A .req beside a cut-short post's .rex, claimed by the Publisher at each
// step of the post: each request ends in exactly one of the claimed file
// and the new .req.
TEST_F(ChangeRequestsTest, AClaimDuringTheMergeLeavesEachRequestInOneFile) {
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    for (const char* name : {"OFFICE2.req", "OFFICE2.rex", "OFFICE2.rey", "OFFICE2.rxx"})
      if (SharedExists(name)) t.s().fs.Kill("c:\\share\\" + std::string(name));
    t.Write("c:\\share\\OFFICE2.rex", "Request\r\nEVE,cut short\r\n");
    t.Write("c:\\share\\OFFICE2.req", "Request\r\nEVE,waiting\r\n");
    bool claimed = false;
    fault_points::ArmCall(n, [&] {
      if (SharedExists("OFFICE2.req")) t.s().fs.Rename("c:\\share\\OFFICE2.req", "c:\\share\\OFFICE2.rxx");
      claimed = true;
    });
    PostRequest(t.s(), "CLR", "OFFICE2", "9");
    fault_points::Disarm();
    if (!claimed) break;
    std::vector<std::string> all;
    for (const char* name : {"OFFICE2.rxx", "OFFICE2.req"})
      if (SharedExists(name))
        for (const std::string& line : t.Lines("c:\\share\\" + std::string(name)))
          if (line != "Request") all.push_back(line.substr(0, line.find(',', 4)));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"CLR,9/15/2021", "EVE,cut short", "EVE,waiting"}));
    EXPECT_FALSE(SharedExists("OFFICE2.rey"));
  }
}

TEST(MergeLeftoverRequests, OlderFirstOneHeader) {
  EXPECT_EQ(MergeLeftoverRequests({"Request", "EVE,a", "", "FLG,b"}, {"Request", "CLR,c"}),
            (std::vector<std::string>{"Request", "EVE,a", "FLG,b", "CLR,c"}));
  EXPECT_EQ(MergeLeftoverRequests({"EVE,a"}, {}), (std::vector<std::string>{"Request", "EVE,a"}));
  EXPECT_EQ(MergeLeftoverRequests({}, {}), (std::vector<std::string>{"Request"}));
}

}  // namespace
}  // namespace kvt::test
