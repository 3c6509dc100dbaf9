/*
 * Posts requests from one station to a shared folder and checks what stands there afterwards, also
 * when the post is cut short, fails or meets the Publisher halfway. PostRequest gathers requests
 * in a .rex file and hands them over by renaming it to .req; the Publisher claims a .req by
 * renaming it to .rxx. Each request line follows a tag line, and PubLog.kvt21.txt keeps a log of
 * the posts. The fault tests repeat one post with the fault at point 1, 2, 3 and so on until a
 * round no longer reaches its point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/ChangeRequests.h"
#include "core/services/RequestTags.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FieldInput.h"
#include "tests/support/FaultRun.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

class ChangeRequestsTest : public ::testing::Test {
 protected:
  // The share must exist as a real folder before a post. Message boxes are answered OK at once and
  // their texts kept in told, so a test can tell a refusal in silence from one that was announced.
  ChangeRequestsTest() {
    std::filesystem::create_directories(t.root() / "share");
    sharing().SetSharedFolder("c:\\share\\");
    sharing().NetUserID = "OFFICE2";
    sharing().MachineID = "mary";
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      told.push_back(q.prompt);
      return std::optional<ui::MsgResult>(ui::MsgResult::OK);
    });
  }
  SharingValues& sharing() { return t.s().core.sharing; }
  // The file as a reader of an earlier version takes it: the tag lines
  // are passed over.
  std::string Shared(const std::string& name) {
    std::string out;
    for (const std::string& line : t.Lines("c:\\share\\" + name))
      if (!ParseRequestTag(line)) out += line + "\r\n";
    return out;
  }
  std::vector<std::string> SharedLines(const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& line : t.Lines("c:\\share\\" + name))
      if (!ParseRequestTag(line)) out.push_back(line);
    return out;
  }
  bool SharedExists(const std::string& name) { return t.Exists("c:\\share\\" + name); }

  TestState t;
  std::vector<std::string> told;
};

// The test clock stands still unless a test advances it, so posts carry this same stamp. The
// request line has a comma between date and time where the log has a space.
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
    // A refused post may have left its other files beside the link, so all three names are cleared
    // for the next round. Removing a link leaves its target alone.
    for (const char* name : {"OFFICE2.req", "OFFICE2.rex", "PubLog.kvt21.txt"}) stdfs::remove(share / name);
  }
  // The target does not exist, so a write that followed the link would create it; that is what the
  // last check looks for.
  stdfs::create_symlink(t.root() / "planted.txt", share / "OFFICE2.rex");  // dangling
  EXPECT_THROW(PostRequest(t.s(), "LOG", "OFFICE2", "line"), FileError);
  EXPECT_FALSE(stdfs::exists(t.root() / "planted.txt"));
}

TEST_F(ChangeRequestsTest, FirstPostMakesTheFileAndTheNextAppends) {
  PostRequest(t.s(), "LOG", "OFFICE2", "Failed attempt to change password");
  EXPECT_EQ(Shared("OFFICE2.req"),
            std::string("Request\r\nLOG,") + kStamp + ",OFFICE2,mary,no,Failed attempt to change password\r\n");
  // The payload ends in a space, so it is written in quotes to keep that space. The field before
  // it is yes for STF and TKL, and no for the other types posted in these tests.
  PostRequest(t.s(), "STF", "OFFICE2", "lee ");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nLOG,") + kStamp +
                                       ",OFFICE2,mary,no,Failed attempt to change password\r\nSTF," + kStamp +
                                       ",OFFICE2,mary,yes,\"lee \"\r\n");
  // The working file has become the .req by its rename, so nothing is left under the old name.
  EXPECT_FALSE(SharedExists("OFFICE2.rex"));
  EXPECT_EQ(Shared("PubLog.kvt21.txt"),
            std::string("9/15/2021 10:15:00 AM - OFFICE2 - posted REQ >> LOG,") + kStamp +
                ",OFFICE2,mary,no,Failed attempt to change password\r\n" +
                "9/15/2021 10:15:00 AM - OFFICE2 - posted REQ >> STF," + kStamp + ",OFFICE2,mary,yes,\"lee \"\r\n");
}

TEST_F(ChangeRequestsTest, TickleWritesItsOwnPayloadAndLogsThePassedOne) {
  // The passed text reaches only the log; the request line carries the fixed words Tickle
  // Publisher instead.
  PostRequest(t.s(), "TKL", "OFFICE2", "anything");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nTKL,") + kStamp + ",OFFICE2,mary,yes,Tickle Publisher\r\n");
  EXPECT_EQ(Shared("PubLog.kvt21.txt"),
            std::string("9/15/2021 10:15:00 AM - OFFICE2 - posted REQ >> TKL,") + kStamp + ",OFFICE2,mary,yes,anything\r\n");
}

TEST_F(ChangeRequestsTest, SeveralValuesStayTheirOwnFields) {
  PostRequest(t.s(), "ADD", "OFFICE2",
              {"Smith, John" + std::string(17, ' '), "9", "555-0100      ", "1001      ", "smi", "none", "W?????"});
  const std::vector<std::string> lines = SharedLines("OFFICE2.req");
  ASSERT_EQ(lines.size(), 2u);
  // Six fields come before the payload: type, date, time, station, machine and yes or no. The
  // seven values follow, which makes 13, and the comma and the padding in the name must survive
  // the split.
  const std::vector<std::string> fields = SplitFields(lines[1]);
  EXPECT_EQ(fields, (std::vector<std::string>{"ADD", "9/15/2021", "10:15:00 AM", "OFFICE2", "mary", "no",
                                              "Smith, John" + std::string(17, ' '), "9", "555-0100      ",
                                              "1001      ", "smi", "none", "W?????"}));
}

TEST_F(ChangeRequestsTest, PayloadCannotForgeFieldsOrRequests) {
  // The line break would start a second request and the quotes would end the field early. The post
  // drops the break, turns double quotes into single ones and quotes the field, so the commas stay
  // inside it: 7 fields, one request, one log line.
  const std::string forged = "Bad, \"quote\"\r\nSTF,9/15/2021,10:15:00 AM,OFFICE2,mary,yes,evil";
  sharing().MachineID = "ma,ry";
  sharing().NetUserID = "OFFICE2";
  PostRequest(t.s(), "LOG", "OFFICE2", forged);
  const std::vector<std::string> lines = SharedLines("OFFICE2.req");
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> fields = SplitFields(lines[1]);
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[4], "ma,ry");
  EXPECT_EQ(fields[6], "Bad, 'quote'STF,9/15/2021,10:15:00 AM,OFFICE2,mary,yes,evil");
  const std::vector<std::string> log = t.Lines("c:\\share\\PubLog.kvt21.txt");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ChangeRequestsTest, MissingBackslashIsAddedToTheSharingPath) {
  sharing().SetSharedFolder("c:\\share");
  PostRequest(t.s(), "CLR", "OFFICE2", "9");
  // The post writes the completed path back into the sharing values, so later users of the folder
  // see the backslash too.
  EXPECT_EQ(sharing().SharedFolder(), "c:\\share\\");
  EXPECT_TRUE(SharedExists("OFFICE2.req"));
}

TEST_F(ChangeRequestsTest, RefusedPostsWriteNothing) {
  // An empty station is refused without a message. Refused posts return and do not throw, so
  // callers get no exception to catch.
  PostRequest(t.s(), "LOG", "", "x");
  EXPECT_TRUE(told.empty());
  PostRequest(t.s(), "XYZ", "OFFICE2", "x");
  for (const std::string& station : std::vector<std::string>{"..\\kvt21\\maindata", "a.b", "c:x", "a,b", "NUL", std::string(21, 'a')}) {
    PostRequest(t.s(), "LOG", station, "x");
  }
  EXPECT_EQ(told.size(), 6u);
  // Not even the log may be there: a request is checked before anything is written.
  EXPECT_TRUE(std::filesystem::is_empty(t.root() / "share"));
  EXPECT_FALSE(t.Exists("c:\\kvt\\kvt21\\maindata.req"));
}

TEST_F(ChangeRequestsTest, PostWhileThePublisherReadsStartsAFreshFile) {
  // A .rxx is a file the Publisher has claimed and may be reading, so the post must neither add to
  // it nor merge it into the new .req.
  t.Write("c:\\share\\OFFICE2.rxx", "Request\r\nEVE,old\r\n");
  PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAB[1001]");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nEVE,") + kStamp + ",OFFICE2,mary,no,Do1A1XAB[1001]\r\n");
  EXPECT_EQ(Shared("OFFICE2.rxx"), "Request\r\nEVE,old\r\n");
}

TEST_F(ChangeRequestsTest, InterruptedPostIsTakenUpAgain) {
  // A .rex left behind means a post that was never handed over. Its request goes ahead of the new
  // one, so the order of posting is kept.
  t.Write("c:\\share\\OFFICE2.rex", "Request\r\nEVE,older\r\n");
  PostRequest(t.s(), "CLR", "OFFICE2", "9");
  EXPECT_EQ(Shared("OFFICE2.req"), std::string("Request\r\nEVE,older\r\nCLR,") + kStamp + ",OFFICE2,mary,no,9\r\n");
  EXPECT_FALSE(SharedExists("OFFICE2.rex"));

  // Interrupted while the file was being made, with a newer file beside it.
  t.Write("c:\\share\\OFFICE2.rex", "");
  PostRequest(t.s(), "CLR", "OFFICE2", "A");
  const std::vector<std::string> lines = SharedLines("OFFICE2.req");
  // The header, EVE,older, the first CLR and the new one: the empty .rex adds no line and must not
  // cost the waiting .req its requests.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Request");
  EXPECT_EQ(lines[1], "EVE,older");
  EXPECT_EQ(SplitFields(lines[3]).back(), "A");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(t.root() / "share")) {
    files.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"OFFICE2.req", "PubLog.kvt21.txt"}));
}

// A .req beside a cut-short post's .rex, claimed by the Publisher at each
// step of the post: each request ends in exactly one of the claimed file
// and the new .req.
TEST_F(ChangeRequestsTest, AClaimDuringTheMergeLeavesEachRequestInOneFile) {
  // Each round puts the claim one file operation later. The round whose point lies beyond the last
  // operation never runs the callback, and that ends the loop.
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    for (const char* name : {"OFFICE2.req", "OFFICE2.rex", "OFFICE2.rey", "OFFICE2.rxx"})
      if (SharedExists(name)) t.s().fs.Kill("c:\\share\\" + std::string(name));
    t.Write("c:\\share\\OFFICE2.rex", "Request\r\nEVE,cut short\r\n");
    t.Write("c:\\share\\OFFICE2.req", "Request\r\nEVE,waiting\r\n");
    bool claimed = false;
    fault_points::ArmCall(n, [&] {
      if (SharedExists("OFFICE2.req")) t.s().fs.Rename("c:\\share\\OFFICE2.req", "c:\\share\\OFFICE2.rxx");
      // Set even when there was no .req to claim, since it says that point n was reached, not that
      // a file was taken.
      claimed = true;
    });
    PostRequest(t.s(), "CLR", "OFFICE2", "9");
    fault_points::Disarm();
    if (!claimed) break;
    std::vector<std::string> all;
    // The search for a comma starts behind the one after the type, so CLR,9/15/2021,10:15:00 AM is
    // cut to CLR,9/15/2021, while EVE,waiting has no second comma and stays whole.
    for (const char* name : {"OFFICE2.rxx", "OFFICE2.req"})
      if (SharedExists(name))
        for (const std::string& line : t.Lines("c:\\share\\" + std::string(name)))
          if (line != "Request" && !ParseRequestTag(line)) all.push_back(line.substr(0, line.find(',', 4)));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"CLR,9/15/2021", "EVE,cut short", "EVE,waiting"}));
    EXPECT_FALSE(SharedExists("OFFICE2.rey"));
  }
}

TEST_F(ChangeRequestsTest, EachRequestGoesWithATagOfTheStationsOwnNumbering) {
  PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAB[1001]");
  t.clock().Advance(1);
  PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAC[1001]");
  const std::vector<std::string> lines = t.Lines("c:\\share\\OFFICE2.req");
  ASSERT_EQ(lines.size(), 5u);
  const std::optional<RequestTag> first = ParseRequestTag(lines[1]), second = ParseRequestTag(lines[3]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->counter, second->counter);
  EXPECT_LT(first->number, second->number);
  EXPECT_EQ(t.Read(kRequestCounterFile), second->counter + "\t" + std::to_string(second->number) + "\r\n");
  // A data folder put back from a back-up still numbers above what it posted.
  t.Write(kRequestCounterFile, first->counter + "\t7\r\n");
  // The counter file now says 7, yet the next number must be above the second one and the counter
  // name must stay the same.
  t.clock().Advance(1);
  PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAD[1001]");
  const std::optional<RequestTag> third = ParseRequestTag(t.Lines("c:\\share\\OFFICE2.req")[5]);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->counter, first->counter);
  EXPECT_GT(third->number, second->number);
}

// Where the request's tag stands on the share, if anywhere.
int CopiesOnShare(TestState& t, const std::string& payload) {
  // The payload is the last field and needs no quotes, so the end of the line identifies the
  // request. The log is not searched, as its lines end with the same payload.
  int copies = 0;
  for (const char* name : {"OFFICE2.req", "OFFICE2.rex", "OFFICE2.rey"}) {
    const std::string path = "c:\\share\\" + std::string(name);
    if (!t.Exists(path)) continue;
    for (const std::string& line : t.Lines(path))
      if (line.ends_with(payload)) ++copies;
  }
  return copies;
}

// A write failing at each point of a post beside a waiting request: the
// post says it failed exactly when nothing of it is on the share, and the
// waiting request is never lost.
TEST_F(ChangeRequestsTest, APostFailsOnlyWhenNothingOfItIsOnTheShare) {
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    for (const char* name : {"OFFICE2.req", "OFFICE2.rex", "OFFICE2.rey"})
      if (SharedExists(name)) t.s().fs.Kill("c:\\share\\" + std::string(name));
    PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAB[1001]");
    bool failed = false;
    // False when the post has fewer than n fault points, which ends the loop.
    const bool reached = FailsAtFaultPoint(n, [&] {
      try {
        PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAC[1001]");
      } catch (const FileError&) {
        failed = true;
      }
    });
    if (!reached) break;
    EXPECT_EQ(failed, CopiesOnShare(t, "Do1A1XAC[1001]") == 0);
    // At least one, not exactly one: a post cut short in its merge may leave the waiting request
    // in two of the files.
    EXPECT_GE(CopiesOnShare(t, "Do1A1XAB[1001]"), 1);
    // What the failure left, the next post hands over.
    told.clear();
    PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAD[1001]");
    EXPECT_FALSE(SharedExists("OFFICE2.rex"));
    // A request reported as failed must not turn up later, because the caller may post it again
    // and it would then count twice. One reported as posted must be there exactly once.
    EXPECT_EQ(CopiesOnShare(t, "Do1A1XAC[1001]"), failed ? 0 : 1);
  }
}

// The hand-over's rename done, its answer an error all the same.
TEST_F(ChangeRequestsTest, AHandOverWhoseAnswerWasLostIsAPostDone) {
  int lost = 0;
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    for (const char* name : {"OFFICE2.req", "OFFICE2.rex"})
      if (SharedExists(name)) t.s().fs.Kill("c:\\share\\" + std::string(name));
    const std::filesystem::path rex = t.root() / "share" / "OFFICE2.rex", req = t.root() / "share" / "OFFICE2.req";
    bool reached = false, answerLost = false;
    fault_points::ArmCall(n, [&] {
      reached = true;
      // Acts only at the moment just before the hand-over: the .rex holds the request and no .req
      // exists. At other points the operation simply fails with EIO, and the round is skipped
      // below.
      if (!std::filesystem::exists(rex) || std::filesystem::exists(req) ||
          t.Read("c:\\share\\OFFICE2.rex").find("Do1A1XAB") == std::string::npos)
        return;
      std::filesystem::rename(rex, req);
      answerLost = true;
    }, EIO);
    bool failed = false;
    try {
      PostRequest(t.s(), "EVE", "OFFICE2", "Do1A1XAB[1001]");
    } catch (const FileError&) {
      failed = true;
    }
    fault_points::Disarm();
    if (!reached) break;
    if (!answerLost) continue;
    ++lost;
    // The rename reported an error, but the request has arrived. The post has to find that out and
    // neither throw, show a message nor write a second copy.
    EXPECT_FALSE(failed);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(CopiesOnShare(t, "Do1A1XAB[1001]"), 1);
    EXPECT_FALSE(SharedExists("OFFICE2.rex"));
  }
  // Without this the test would pass even if no round ever met the hand-over.
  EXPECT_GE(lost, 1);
}

// The first list is the older one. Blank lines and the second header are dropped, and a missing
// header is supplied, so two empty lists still give a file with its header.
TEST(MergeLeftoverRequests, OlderFirstOneHeader) {
  EXPECT_EQ(MergeLeftoverRequests({"Request", "EVE,a", "", "FLG,b"}, {"Request", "CLR,c"}),
            (std::vector<std::string>{"Request", "EVE,a", "FLG,b", "CLR,c"}));
  EXPECT_EQ(MergeLeftoverRequests({"EVE,a"}, {}), (std::vector<std::string>{"Request", "EVE,a"}));
  EXPECT_EQ(MergeLeftoverRequests({}, {}), (std::vector<std::string>{"Request"}));
}

}  // namespace
}  // namespace kvt::test
