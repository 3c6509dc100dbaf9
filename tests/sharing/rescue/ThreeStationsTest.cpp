// Three stations over one shared folder, a local one and the private
// network share: the Publisher refuses one of the Editor's requests and
// publishes; the Editor sees the refusal and, taking the publication,
// rescues a student the Publisher never had; the third station is called
// and answers; the Publisher takes the student in and every station ends
// with it. And the Editor stopped at every point of its rescue: the
// Publisher's file never holds half a record.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/records/StudentIds.h"
#include "sharing/ConnectSharing.h"
#include "tests/sharing/rescue/RescueFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PrivateShare.h"

namespace kvt::test {
namespace {

struct Mounts {
  std::string publisher, editor, third;
};

std::vector<StudentRecord> Settled() {
  std::vector<StudentRecord> school = SmallSchool();
  school.pop_back();  // the marker
  return school;
}

int CountOf(const std::string& bytes, const std::string& name) {
  int n = 0;
  for (std::size_t at = 0; at + StudentRecord::kLength <= bytes.size(); at += StudentRecord::kLength)
    if (StudentRecord(std::string_view(bytes).substr(at, StudentRecord::kLength)).NameTrimmed() == name) ++n;
  return n;
}

void PublisherOf(Publisher& p) {
  p.t.Write("sharing.txt", "Publish," + p.share + "\r\n");
  ConnectSharing(p.s());
  p.s().ports.sharing.publishWeb = [](ProgramState&) {};
}

void RescueAcrossStations(const Mounts& m) {
  Publisher p(std::filesystem::path(m.publisher.substr(0, m.publisher.size() - 1)));
  PublisherOf(p);
  std::vector<StudentRecord> amys = Settled();
  amys.push_back(Pending("Dunn Dee", "1004"));  // her ADD never reached the Publisher
  Rescuer amy(m.editor, "amy", amys);
  Rescuer cy(m.third, "cy", Settled(), "BC3");
  for (Rescuer* r : {&amy, &cy}) {
    ConnectSharing(r->s());
    r->SignOn();
  }
  PostRequest(amy.s(), "FLG", "amy", ">[7777]??C???");
  ASSERT_TRUE(Eventually([&] { return p.SharedFiles("amy.req").size() == 1; }));
  CheckForRequests(p.s());  // refuses the flag, publishes: amy.tkl, cy.tkl

  // A tick the share's cache fails is done again at the next one.
  ASSERT_TRUE(Eventually([&] {
    CheckForAck(amy.s());
    return p.SharedFiles("1004.sos").size() == 1;
  }));
  EXPECT_EQ(amy.folder.told.size(), 1u);
  CheckForRequests(p.s());  // cy is called: the Publisher waits a pass
  EXPECT_TRUE(p.t.Exists("hold.sos"));
  EXPECT_TRUE(Eventually([&] {
    CheckForAck(cy.s());
    return p.SharedFiles("cy.*") == std::vector<std::string>{"cy.act"};
  }));
  ASSERT_TRUE(Eventually([&] {
    CheckForRequests(p.s());
    return StudentWithId(p.s(), "1004") != 0;
  }));
  for (Rescuer* r : {&amy, &cy}) {
    EXPECT_TRUE(Eventually([&] {
      CheckForAck(r->s());
      return CountOf(r->t.Read("maindata.dat"), "Dunn Dee") == 1;
    })) << r->s().core.sharing.NetUserID;
  }
  EXPECT_EQ(CountOf(p.t.Read("maindata.dat"), "Dunn Dee"), 1);
  EXPECT_EQ(amy.folder.told.size(), 1u) << "the refusal is shown once";
  EXPECT_TRUE(cy.folder.told.empty());
  EXPECT_TRUE(p.folder.told.empty());
}

TEST(ThreeStations, OverALocalFolderTheRescuedStudentReachesEveryStation) {
  const std::filesystem::path root = MakeTempFolder("kvt-share");
  const std::string share = root.string() + "\\";
  RescueAcrossStations({share, share, share});
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

TEST(ThreeStations, OverTheNetworkShareTheRescuedStudentReachesEveryStation) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  RescueAcrossStations({share.server.string() + "\\", share.stationA.string() + "\\", share.stationB.string() + "\\"});
}

// The Editor stopped at each write and rename of its rescue, then started
// again (its start runs DDRS once more): the Publisher's file holds the
// student once and whole, or not yet while the rescue waits.
TEST(ThreeStations, AnEditorStoppedMidRescueLeavesNoHalfRecordWithThePublisher) {
  const std::filesystem::path root = MakeTempFolder("kvt-share");
  StudentRecord dee = Pending("Dunn Dee", "1004");
  dee.SetPhone("555-0144");
  bool reachedEnd = false;
  for (std::uint64_t n = 1; n < 100 && !reachedEnd; ++n) {
    const std::filesystem::path folder = MakeTempFolder("run", root);
    const std::string share = folder.string() + "\\";
    Publisher p(folder);
    PublisherOf(p);
    p.s().ports.sharing.publishNow = [](ProgramState&) {};
    std::vector<StudentRecord> amys = Settled();
    amys.push_back(dee);
    Rescuer amy(share, "amy", amys);
    amy.SignOn();
    p.t.Write(share + "cy.act", "CY-PC\r\n");
    PublishIds(share, p.s().fs, {"1001", "1002"});
    reachedEnd = !EndsAtFaultPoint(n, [&] { DDRS(amy.s()); });
    CheckForRequests(p.s());  // a torn or unfinished file is never taken
    EXPECT_EQ(StudentWithId(p.s(), "1004"), 0u) << "killed at fault point " << n;
    DDRS(amy.s());
    p.s().fs.Kill(share + "cy.pgg");  // cy answered
    CheckForRequests(p.s());
    CheckForRequests(p.s());
    const std::uint32_t at = StudentWithId(p.s(), "1004");
    ASSERT_NE(at, 0u) << "killed at fault point " << n;
    StudentRecord expected = dee;
    expected.SetChangeMark('W');
    EXPECT_EQ(p.Record(at), expected) << n;
    EXPECT_EQ(CountOf(p.t.Read("maindata.dat"), "Dunn Dee"), 1) << n;
    EXPECT_TRUE(p.SharedFiles("1004.*").empty()) << n;
  }
  EXPECT_TRUE(reachedEnd);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace kvt::test
