// Option markers made and taken away in the folder each option belongs to.

#include "siteeditor/OptionMarkers.h"

#include <gtest/gtest.h>

#include "platform/fs/FaultPoints.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

class OptionMarkersTest : public SiteEditorTest {};

TEST_F(OptionMarkersTest, AMarkerGoesToItsOwnFolderAndComesAway) {
  s().fs.MkDir("share");
  struct Case {
    const char* sharing;
    MarkerPlace place;
    const char* path;
  };
  // A marker for the data folder ignores the sharing setting. One for the shared folder follows
  // it, and with no shared folder set it goes to the data folder as well.
  for (const Case& c : {Case{"", MarkerPlace::DataFolder, "includeID.txt"},
                        Case{"share\\", MarkerPlace::DataFolder, "includeID.txt"},
                        Case{"", MarkerPlace::SharedFolder, "includeID.txt"},
                        Case{"share\\", MarkerPlace::SharedFolder, "share\\includeID.txt"}}) {
    SCOPED_TRACE(std::string(c.sharing) + " " + c.path);
    s().core.sharing.SetSharedFolder(c.sharing);
    EXPECT_TRUE(SwitchOptionMarker(s(), "includeID.txt", c.place, true, "05"));
    EXPECT_TRUE(s().fs.FileExists(c.path));
    EXPECT_TRUE(OptionMarkerOn(s(), "includeID.txt", c.place));
    EXPECT_TRUE(SwitchOptionMarker(s(), "includeID.txt", c.place, true, "05")) << "already there is no fault";
    // The result is whether the option is on afterwards, not whether the call worked, so switching
    // off returns false even when it succeeds.
    EXPECT_FALSE(SwitchOptionMarker(s(), "includeID.txt", c.place, false, "05"));
    EXPECT_FALSE(s().fs.FileExists(c.path));
    EXPECT_FALSE(SwitchOptionMarker(s(), "includeID.txt", c.place, false, "05")) << "already gone is no fault";
  }
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(OptionMarkersTest, AMarkerThatCannotBeMadeIsToldAndTheStateFollowsTheFile) {
  // The message has to name the option by the label passed in, not by the marker's file name.
  host.AnswerMessage(ui::MsgResult::OK, "The option \"09 - Use QX3/QX4 Threshold markers\" was not changed.");
  fault_points::Arm(1, fault_points::Action::Fail);
  const bool on = SwitchOptionMarker(s(), "ThresholdsOn", MarkerPlace::SharedFolder, true,
                                     "09 - Use QX3/QX4 Threshold markers");
  // Disarmed before the checks, so the file lookup below runs without the fault. The option must
  // read as off, because no file was made.
  fault_points::Disarm();
  EXPECT_FALSE(on);
  EXPECT_FALSE(s().fs.FileExists("ThresholdsOn"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
