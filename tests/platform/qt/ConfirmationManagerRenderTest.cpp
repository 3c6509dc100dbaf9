// The confirmation-slip manager in a real window on the sample school,
// left as a picture (qt-output/confirmation-manager.png) for a person to
// look at.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "core/records/StudentFile.h"
#include "core/settings/SharedFolder.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "printing/confirmations/frmConfirmationManager.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Writes one slip file for each of six students, opens the manager over them, then checks the
// window's title and saves its picture. The inner block makes the program state end before its
// folder is deleted.
TEST(ConfirmationManagerRender, ShowsAPageOfQueuedSlips) {
  TestHost t{"confirmation-manager"};
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-confirmations");
  {
    std::unique_ptr<ProgramState> state = StartSampleSchool(*t.host, root);
    ProgramState& s = *state;
    const std::string folder = ConfirmationsFolder(s);
    // The folder name ends in a separator, so its last character is dropped both for the check and
    // for the creation.
    if (!s.fs.FolderExists(folder.substr(0, folder.size() - 1))) s.fs.MkDir(folder.substr(0, folder.size() - 1));
    const char states[] = {'1', '3', '2', '0', '1', '1'};
    for (std::uint32_t n = 1; n <= 6; ++n) {
      // Makes student n current, because the slip's file is named after that record's ID with the
      // padding trimmed.
      ReadCurrentRecord(s, n);
      const std::string id = RTrim(s.core.CurrentRecord.StudentID());
      ASSERT_FALSE(id.empty());
      const std::string count = states[n - 1] == '3' ? " 1" : "0";
      // For n = 1 the line starts Dab1D2ABD1|0|After-school detention and ends with Mr. Smith;
      // even n end with Main Office.
      WriteLines(s.fs, folder + id + ".txt",
                 {std::string("Dab1D2AB") + "D" + states[n - 1] + "|" + count +
                  "|After-school detention|09-13-21|Disrespectful language toward a substitute teacher|" +
                  (n % 2 ? "Mr. Smith" : "Main Office")});
    }
    // The loop leaves the sixth student current; this clears the number before the manager opens.
    s.core.CurrentRecordNo = 0;
    ASSERT_TRUE(ShowConfirmationManager(s));
    RunEventsFor(20);
    frmConfirmationManager& w = s.forms->Loaded<frmConfirmationManager>();
    const WindowProbe window = ProbeWindow(*t.host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "Confirmation Slip Print Queue Manager");
    ASSERT_TRUE(SavedPicture(*t.host, w, "confirmation-manager.png"));
    s.forms->DestroyAll();
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace kvt::qt::testing
