// Where KVTKeyward finds its data: KVTpath.txt (redirect followed, never
// made), MultiDir.txt's chooser, kvt.dat and sharing.txt of the folder
// chosen; each missing piece gives its box and ends the program.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "keyward/KeywardStart.h"
#include "tests/keyward/KeywardRun.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

// What the access key window showed, copied out while it is open, because the checks run after
// Start has returned. If the window does not open, the fields keep their defaults: shown is false
// and the texts are empty, which matches the empty school in the "not installed" cases.
struct KeySeen {
  bool shown = false;
  std::string school, currentDir;
  bool okEnabled = false;
};

TEST(KeywardStart, FindsItsDataAsTheMainProgramPointsToIt) {
  const struct {
    const char* what;
    std::function<void(KeywardRun&)> arrange;
    bool keyShown;
    std::string school;      // Label2 of the key window
    std::string currentDir;  // its currentDir
    std::string ended;       // "" = the main window opened
  } cases[] = {
      {"the plain set-up", [](KeywardRun&) {}, true, "Synthetic High School", "c:\\share", ""},
      {"no KVTpath.txt", [](KeywardRun& r) { fs::remove(r.ProgramFolder() / "KVTpath.txt"); }, false, "", "",
       "not installed"},
      {"a data folder that is not there",
       [](KeywardRun& r) { WriteText(r.ProgramFolder() / "KVTpath.txt", "c:\\gone\r\n"); }, false, "", "",
       "not installed"},
      {"a redirected pointer",
       [](KeywardRun& r) {
         // The word Redirect on the first line makes the second line the path of another pointer
         // file, and that file names the data folder. Drive c: stands for run.root here, so
         // c:\pointers\mine.txt is the file written on the next line.
         WriteText(r.ProgramFolder() / "KVTpath.txt", "Redirect\r\nc:\\pointers\\mine.txt\r\n");
         WriteText(r.root / "pointers" / "mine.txt", "c:\\data\r\n");
       },
       true, "Synthetic High School", "c:\\share", ""},
      {"a redirect to nothing",
       [](KeywardRun& r) { WriteText(r.ProgramFolder() / "KVTpath.txt", "Redirect\r\nc:\\pointers\\none.txt\r\n"); },
       false, "", "", "not installed"},
      {"MultiDir.txt: the folder chosen is used",
       [](KeywardRun& r) {
         // A line of MultiDir.txt holds a display name, a # and a folder. Once c:\north is chosen,
         // its own kvt.dat gives the school name and its own sharing.txt the share, so neither
         // value may come from c:\data.
         WriteText(r.DataFolder() / "MultiDir.txt", "North campus#c:\\north\r\n");
         WriteText(r.root / "north" / "kvt.dat", "North High\r\n");
         WriteText(r.root / "north" / "sharing.txt", "Publish,c:\\north-share\r\n");
       },
       true, "North High", "c:\\north-share", ""},
      {"no kvt.dat: only Cancel", [](KeywardRun& r) { fs::remove(r.DataFolder() / "kvt.dat"); }, true,
       kRunMainProgramFirst, "c:\\share", "Cancel"},
      {"no sharing.txt", [](KeywardRun& r) { fs::remove(r.DataFolder() / "sharing.txt"); }, true,
       "Synthetic High School", "Current Directory", "no sharing.txt"},
  };
  for (const auto& c : cases) {
    KeywardRun run("c:\\share");
    // Both shares exist in each case, so a case that ends early does so because of what arrange
    // changed and not for want of a share folder.
    fs::create_directories(run.root / "share");
    fs::create_directories(run.root / "north-share");
    // Must come after the run has laid out its folders and before Start reads them; several cases
    // work by removing a file that is already there.
    c.arrange(run);
    KeySeen seen;
    run.host.OnModal("frmMultiDir", [](ui::Form& f) { f.FindAs<ui::CommandButton>("LaunchDir", 0)->UserClick(); });
    run.host.OnModal("frmKeywardAccessKey", [&](ui::Form& f) {
      seen.shown = true;
      seen.school = f.FindAs<ui::Label>("Label2")->Caption();
      seen.currentDir = f.FindAs<ui::Label>("currentDir")->Caption();
      auto* ok = f.FindAs<ui::CommandButton>("Command1");
      seen.okEnabled = ok->Enabled();
      // Without kvt.dat the OK button is disabled and Cancel is the way out, so that case expects
      // the ending "Cancel".
      if (!seen.okEnabled) f.FindAs<ui::CommandButton>("Command2")->UserClick();
      f.FindAs<ui::TextBox>("AccessKey")->UserSetValue(kTestAccessKey);
      ok->UserClick();
    });
    run.answers["Keep only its digest"] = ui::MsgResult::No;
    const bool opened = run.Start();
    EXPECT_EQ(seen.shown, c.keyShown) << c.what;
    EXPECT_EQ(seen.school, c.school) << c.what;
    if (c.keyShown) {
      EXPECT_EQ(seen.currentDir, c.currentDir) << c.what;
    }
    // Start's result and the ending text must agree: an empty c.ended means that the main window
    // opened and that the run recorded no ending.
    EXPECT_EQ(opened, c.ended.empty()) << c.what;
    EXPECT_EQ(run.ended.value_or(""), c.ended) << c.what;
    EXPECT_EQ(run.Told(kInstallFirst), c.ended == "not installed") << c.what;
    // The message must name the folder twice, as c:\data and as the real path on this computer, so
    // the expected text is built from run.root, which the case table cannot know.
    if (c.ended == "no sharing.txt") {
      EXPECT_TRUE(run.Told(SharingMissingText("c:\\data", "\r\n(on this computer in the folder " +
                                                                (run.root / "data").string() + ")")))
          << c.what;
      EXPECT_TRUE(run.Told("click on Utilities and then on Sharing Setup.")) << c.what;
    }
    // The pointer is read, never made or changed.
    EXPECT_EQ(fs::exists(run.ProgramFolder() / "KVTpath.txt"), std::string(c.what) != "no KVTpath.txt") << c.what;
  }
}

}  // namespace
}  // namespace kvt::test
