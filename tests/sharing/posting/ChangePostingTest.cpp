// PostBioChange by role, with a student without an ID and a value with
// leading blanks; the privileges box.

#include <gtest/gtest.h>

#include "sharing/posting/ChangePosting.h"
#include "tests/sharing/requests/RequestFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

class ChangePosting : public RequestTest {};

TEST_F(ChangePosting, EditorsAndContributorsPostOthersKeepTheChangeLocal) {
  struct Row {
    const char* status;
    bool posts;
  };
  for (const Row row : {Row{"edit", true}, Row{"Contributor", true}, Row{"publish", false}, Row{"", false},
                        Row{"subscribe", false}}) {
    // Each row gets its own shared folder, so an amy.req posted for one status cannot be counted
    // for the next.
    Publisher p(MakeTempFolder("case", shareRoot));
    ProgramState& s = p.s();
    s.core.sharing.NetUserStatus = row.status;
    s.core.sharing.NetUserID = "amy";
    s.core.CurrentRecord = p.Record(2);
    // PostBioChange trims the caller's own string, so the blanks are gone from value afterwards,
    // also for a status that posts nothing.
    std::string value = "   555-0100";
    PostBioChange(s, "p", value);
    EXPECT_EQ(value, "555-0100") << row.status;
    // X marks a change that was posted, W one that stayed local.
    EXPECT_EQ(s.core.CurrentRecord.ChangeMark(), row.posts ? 'X' : 'W') << row.status;
    const std::vector<std::string> req = WithoutRequestTags(p.t.LinesIfAny(p.share + "amy.req"));
    // Stops the test here on a wrong count, because req[1] is read next. A posted change gives two
    // lines, with the BIO line second.
    ASSERT_EQ(req.size(), row.posts ? 2u : 0u) << row.status;
    if (row.posts) {
      // The line ends with the field letter, the student's ID in brackets and the new value.
      EXPECT_TRUE(req[1].starts_with("BIO,") && req[1].ends_with(",p[1002]555-0100")) << req[1];
    }
  }
}

TEST_F(ChangePosting, AStudentWithoutAnIdIsNamedByTheWholeNameField) {
  Publisher p(shareRoot);
  ProgramState& s = p.s();
  s.core.sharing.NetUserStatus = "edit";
  s.core.sharing.NetUserID = "amy";
  s.core.CurrentRecord = p.Record(3);
  std::string value = "Cole Catherine";
  PostBioChange(s, "n", value);
  const std::vector<std::string> req = WithoutRequestTags(p.t.Lines(p.share + "amy.req"));
  // With no ID to put in brackets, the old name stands in its place at full field width: "Cole
  // Cat" is 8 characters and 20 blanks bring it to 28. The new name starts right after, so the
  // padding is what separates the two.
  EXPECT_TRUE(req[1].ends_with(",nCole Cat" + std::string(20, ' ') + "Cole Catherine")) << req[1];
}

TEST_F(ChangePosting, ThePrivilegesBoxShowsTheStatusBetweenItsSentences) {
  Publisher p(shareRoot);
  p.s().core.sharing.NetUserStatus = "subscribe";
  WarnPrivileges(p.s());
  ASSERT_EQ(p.folder.told.size(), 1u);
  EXPECT_EQ(p.folder.told[0],
            "You have attempted to make a change or entry that exceeds the privileges of user status:subscribeThis "
            "entry will not be sent through the network.");
  EXPECT_EQ(p.folder.noticeTitles, std::vector<std::string>{"Network Sharing"});
}

}  // namespace
}  // namespace kvt::test
