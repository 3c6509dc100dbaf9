// Which stations may do what: the one test of a station whose student
// file is the whole truth, and the Auto Fill role.

#include <gtest/gtest.h>

#include "core/settings/StationRole.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {
namespace {

// Each row is asked twice, once with the caption handed in and once with it taken from the
// registered main window, and both forms must agree.
TEST(StationRole, OnlyThePublisherOrALoneStationKnowsEveryStudent) {
  TestState t;
  t.AttachScreen();
  t.s().forms->Register("frmMain", [&t] { return std::make_unique<TestMainWindow>(t.host()); });
  ui::Form& main = t.s().forms->Get<TestMainWindow>("frmMain");
  struct Row {
    const char* sharing;
    const char* status;
    const char* caption;
    bool knows;
  };
  // Without a shared folder the station is alone and knows everyone. With one, "Publish" is enough
  // under the plain caption "KVT", an empty status leaves the caption to decide, and "Edit" is not
  // outweighed by the caption "Publisher".
  for (const Row row : {Row{"", "", "KVT", true}, Row{"c:\\shared\\", "publish", "KVT - Publisher", true},
                        Row{"c:\\shared\\", "Publish", "KVT", true}, Row{"c:\\shared\\", "Edit", "KVT - Editor", false},
                        Row{"c:\\shared\\", "Edit", "Publisher", false},
                        Row{"c:\\shared\\", "", "KVT - Publisher", true},
                        Row{"c:\\shared\\", "", "KVT - Subscriber", false},
                        Row{"c:\\shared\\", "contribute", "KVT - Contributor", false}}) {
    SCOPED_TRACE(std::string(row.status) + " " + row.caption);
    t.s().core.sharing.SetSharedFolder(row.sharing);
    t.s().core.sharing.NetUserStatus = row.status;
    EXPECT_EQ(KnowsEveryStudent(t.s(), row.caption), row.knows);
    main.SetCaption(row.caption);
    EXPECT_EQ(KnowsEveryStudent(t.s()), row.knows) << "on the main window's caption";
  }
  // The window was made on t's host, so the forms go while t is still whole; main must not be used
  // after this.
  t.s().forms.reset();
}

// The status has to match in full and in case: "publish" and "Publisher" are both refused.
TEST(StationRole, AdvisorGroupsAreFilledOnlyOnAPublishStationOrOneWithoutStatus) {
  for (const auto& [status, may] : {std::pair{"Publish", true}, std::pair{"", true}, std::pair{"publish", false},
                                    std::pair{"Publisher", false}, std::pair{"Edit", false},
                                    std::pair{"Subscribe", false}, std::pair{"contribute", false}}) {
    SharingValues sharing;
    sharing.NetUserStatus = status;
    EXPECT_EQ(MayFillAdvisorGroup(sharing), may) << status;
  }
}

}  // namespace
}  // namespace kvt::test
