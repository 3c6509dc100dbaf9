// The one role test and what the posting does with it: an Editor marks
// each record it posts "E" and lists the student in MyWork.txt, for
// infraction and minor lines alike; no other role does.

#include <gtest/gtest.h>

#include "core/settings/StationRole.h"
#include "entry/posting/PostInfractions.h"
#include "entry/posting/PostMinors.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

struct RoleRow {
  const char* status;
  bool editor, publisher;
};

// The role words as the log-on, sharing.txt and the configuration loader
// leave them.
const RoleRow kRoles[] = {{"Edit", true, false},        {"edit", true, false},       {"Publish", false, true},
                          {"publish", false, true},     {"contribute", false, false}, {"Staff", false, false},
                          {"network on", false, false}, {"", false, false}};

TEST(StationRole, TheRoleWordsFirstThreeLetters) {
  for (const RoleRow& row : kRoles) {
    SharingValues sharing;
    sharing.NetUserStatus = row.status;
    EXPECT_EQ(IsEditorStation(sharing), row.editor) << row.status;
    EXPECT_EQ(IsPublisherStation(sharing), row.publisher) << row.status;
  }
}

class PostingByRole : public PostingTest {};

TEST_F(PostingByRole, OnlyAnEditorMarksAndListsWhatItPosts) {
  for (const RoleRow& row : kRoles) {
    Students({});
    if (t.Exists("MyWork.txt")) s().fs.Kill("MyWork.txt");
    core().sharing.NetUserStatus = row.status;
    PostingBatch infractions;
    infractions.keys = {Key(1, "C", 0)};
    EncodeDetentions(s(), infractions);
    s().entry.MinorEntryMode = 1;
    PostingBatch minors;
    minors.keys = {Key(2, "T", 0)};
    EncodeTimeouts(s(), minors);
    s().entry.MinorEntryMode = 0;
    const char mark = row.editor ? 'E' : Record(3).ChangeMark();
    EXPECT_EQ(Record(1).ChangeMark(), mark) << row.status;
    EXPECT_EQ(Record(2).ChangeMark(), mark) << row.status;
    const std::vector<std::string> listed =
        row.editor ? std::vector<std::string>{"1001      ", "1002      "} : std::vector<std::string>{};
    EXPECT_EQ(t.LinesIfAny("MyWork.txt"), listed) << row.status;
  }
}

}  // namespace
}  // namespace kvt::test
