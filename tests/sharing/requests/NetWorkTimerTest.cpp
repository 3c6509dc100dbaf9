// The network timer's tick and CheckForRequests around the request pass:
// when they act, what they leave, and how publishing follows.

#include <gtest/gtest.h>

#include "core/services/TimerControl.h"
#include "sharing/ConnectSharing.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

class NetWorkTimer : public RequestTest {
 protected:
  void Connect(Publisher& p) {
    ConnectSharing(p.s());
    p.s().ports.sharing.publishNow = [this](ProgramState&) { ++published; };
    p.s().ports.sharing.publishWeb = [this](ProgramState&) { ++webPublished; };
  }
  int published = 0, webPublished = 0;
};

TEST_F(NetWorkTimer, IdleTimeIsMeasuredAcrossMidnight) {
  Publisher p(shareRoot);
  Connect(p);
  p.t.clock().Set({Date{2021, 9, 15}, 23, 59, 50});
  StampLastActivity(p.s());
  p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  p.t.clock().Advance(29);  // 00:00:19, 29 s idle
  p.s().ports.sharing.netWorkTimerTick(p.s());
  EXPECT_EQ(p.SharedFiles("amy.req").size(), 1u);
  p.t.clock().Advance(1);
  p.s().ports.sharing.netWorkTimerTick(p.s());
  EXPECT_EQ(p.Record(2).HistorySlot(1).Text(), "Bo1B12AG");
  EXPECT_EQ(published, 1);
  EXPECT_EQ(webPublished, 0);
  // The tick stamped the time: the next acts 30 s later at the earliest.
  EXPECT_FALSE(NetWorkTimerActs(p.s()));
  p.t.clock().Advance(30);
  EXPECT_TRUE(NetWorkTimerActs(p.s()));
}

TEST_F(NetWorkTimer, OnlyAPublishStatusAppliesOnTheTimer) {
  for (const char* status : {"Pub", "edit", "network on"}) {
    SCOPED_TRACE(status);
    Publisher p(MakeTempFolder("kvt-share", shareRoot));
    Connect(p);
    p.s().core.sharing.NetUserStatus = status;
    p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
    p.t.clock().Advance(60);
    p.s().ports.sharing.netWorkTimerTick(p.s());
    EXPECT_EQ(p.SharedFiles("amy.req").size(), 1u);
    // Called directly, any status holding "pub" applies them.
    p.s().ports.sharing.checkForRequests(p.s());
    EXPECT_EQ(p.SharedFiles("amy.req").empty(), std::string(status) == "Pub");
  }
}

TEST_F(NetWorkTimer, AnOpenRecordKeepsEveryFileWaiting) {
  Publisher p(shareRoot);
  Connect(p);
  p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  p.s().recordScreen.shown.student.recordNo = 2;
  CheckForRequests(p.s());
  EXPECT_EQ(p.SharedFiles("amy.req").size(), 1u);
  EXPECT_EQ(published, 0);
}

TEST_F(NetWorkTimer, TwoFilesArePublishedOnceAndPublishingStartsNoSecondPass) {
  Publisher p(shareRoot);
  Connect(p);
  p.s().core.sharing.WebPath = "c:\\web\\";
  p.s().ports.sharing.publishNow = [&](ProgramState& s) {
    ++published;
    // As publishing does while files wait; one posted meanwhile waits for the next pass.
    p.Post("cy", "FLG", {">[1001]??C???"});
    CheckForRequests(s);
  };
  p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  p.Post("cy", "FLG", {">[1002]??D???"});
  CheckForRequests(p.s());
  EXPECT_EQ(published, 1);
  EXPECT_EQ(webPublished, 1);
  EXPECT_EQ(p.Record(2).FlagRegister(), "??D???");
  EXPECT_EQ(p.SharedFiles("cy.req").size(), 1u);
  EXPECT_EQ(p.s().core.CurrentRecordNo, 0u);
}

TEST_F(NetWorkTimer, ABumpedPublisherEnds) {
  Publisher p(shareRoot);
  Connect(p);
  WriteLines(p.s().fs, p.share + "front.off", {"amy"});
  const std::optional<std::string> end = EndReason([&] { CheckForRequests(p.s()); });
  EXPECT_TRUE(end.has_value());
  EXPECT_EQ(p.folder.told, (std::vector<std::string>{"A user at amy has bumped you off as Publisher. KVT is shutting down."}));
  EXPECT_FALSE(p.t.Exists(p.share + "front.off"));
  // Still holding the seat: the marker only goes.
  WriteLines(p.s().fs, p.share + "front.off", {"amy"});
  WriteLines(p.s().fs, p.share + "front.pub", {"HOST"});
  EXPECT_FALSE(EndReason([&] { CheckForRequests(p.s()); }).has_value());
  EXPECT_FALSE(p.t.Exists(p.share + "front.off"));
}

}  // namespace
}  // namespace kvt::test
