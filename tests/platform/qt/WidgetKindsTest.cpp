// The kinds the sample form does not hold: popup menus, the drive, folder
// and file lists, the tab strip, images and password boxes.

#include <gtest/gtest.h>

#include <fstream>

#include "BackendTestSupport.h"

namespace kvt::qt::testing {
namespace {

// Holds one control of each kind under test. Add returns a reference to the control it makes; the
// form keeps these as plain pointers and deletes none of them itself.
class KindsForm final : public ui::Form {
 public:
  explicit KindsForm(ui::Host& host) : ui::Form(host, "frmKinds") {
    SetCaption("Kinds");
    Move(0, 0, 7200, 5400);
    drives = &Add<ui::DriveListBox>("drvDrive");
    drives->Move(120, 120, 2400, 315);
    folders = &Add<ui::DirListBox>("dirFolder");
    folders->Move(120, 540, 2400, 1800);
    files = &Add<ui::FileListBox>("filFile");
    files->Move(2640, 120, 2400, 2220);
    tabs = &Add<ui::TabStrip>("tabPages");
    tabs->Move(120, 2520, 4920, 1200);
    tabs->AddTab("&General");
    tabs->AddTab("&History");
    tabs->AddTab("&Notes");
    password = &Add<ui::TextBox>("txtPassword");
    password->Move(120, 3840, 2400, 300);
    password->SetPasswordChar('*');
    menu = &Add<ui::Menu>("mnuPopup");
    menu->SetCaption("Popup");
    menu->SetVisible(false);  // popup menus are hidden top menus
    auto& copy = menu->Add<ui::Menu>("mnuCopy");
    copy.SetCaption("&Copy name");
    // The handler captures this, so the form must stay where it was built for as long as the menu
    // can be clicked.
    copy.OnClick = [this] { ++copied; };
    menu->Add<ui::Menu>("mnuSep").SetCaption("-");
    auto& off = menu->Add<ui::Menu>("mnuOff");
    off.SetCaption("&Delete");
    off.SetEnabled(false);
  }
  ui::DriveListBox* drives;
  ui::DirListBox* folders;
  ui::FileListBox* files;
  ui::TabStrip* tabs;
  ui::TextBox* password;
  ui::Menu* menu;
  int copied = 0;
};

// Members are built in the order they stand: host before form, and root before fs, which maps
// drive c to it. They go in reverse, so the form is gone before its host. The folders and files
// are written in the constructor body, before a test hands fs to a list.
class WidgetKindsTest : public ::testing::Test {
 protected:
  WidgetKindsTest() {
    std::filesystem::create_directories(root / "kvt" / "kvt21");
    std::filesystem::create_directories(root / "kvt" / "kvt20");
    std::ofstream(root / "kvt" / "site.dat") << "x";
    std::ofstream(root / "kvt" / "kvt.dat") << "x";
    std::ofstream(root / "kvt" / "notes.txt") << "x";
  }
  TestHost t{"kinds"};
  QtHost& host = *t.host;
  std::filesystem::path root = FreshFolder("kinds-drive");
  FileSystem fs{{{'c', root}}};
  KindsForm form{host};
};

TEST_F(WidgetKindsTest, FolderAndFileListsShowTheFileSystemAndOpenFolders) {
  fs.ChDir("c:\\kvt");
  form.drives->SetFileSystem(fs);
  form.folders->SetFileSystem(fs);
  form.files->SetFileSystem(fs);
  form.files->SetPattern("*.dat");
  int changes = 0;
  // Attached before Show, so the count of 1 further down also says that showing the form raised no
  // change.
  form.folders->OnChange = [&] { ++changes; };
  form.Show();
  RunEventsFor(10);
  EXPECT_EQ(Probe(host, *form.drives).text, "c:");
  // The rows are the drive's root, the open folder and its two subfolders, counted from 0: row 3
  // is kvt21. Once kvt21 is open, its sibling kvt20 is no longer listed.
  EXPECT_EQ(Probe(host, *form.folders).text, "c:\\\nkvt\nkvt20\nkvt21");
  // notes.txt does not match *.dat, so two of the three files are left.
  EXPECT_EQ(Probe(host, *form.files).text, "kvt.dat\nsite.dat");
  // A double click on a subfolder opens it.
  const auto [x, y] = ItemPoint(host, *form.folders, 3);
  DoubleClick(host, *form.folders, x, y);
  EXPECT_EQ(form.folders->Path(), "c:\\kvt\\kvt21");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Probe(host, *form.folders).text, "c:\\\nkvt\nkvt21");
  // A click on a file makes it the current one.
  int fileClicks = 0;
  form.files->OnClick = [&] { ++fileClicks; };
  const auto [fx, fy] = ItemPoint(host, *form.files, 1);
  Click(host, *form.files, 1, fx, fy);
  EXPECT_EQ(form.files->FileName(), "site.dat");
  EXPECT_EQ(fileClicks, 1);
}

TEST_F(WidgetKindsTest, ATabIsChosenByAClickOnIt) {
  form.Show();
  int clicks = 0;
  form.tabs->OnClick = [&] { ++clicks; };
  EXPECT_EQ(Probe(host, *form.tabs).text, "&General\n&History\n&Notes");
  // Tabs are counted from 1, unlike list rows: 3 is &Notes, and SelectedIndex gives 3 back.
  const auto [x, y] = ItemPoint(host, *form.tabs, 3);
  Click(host, *form.tabs, 1, x, y);
  EXPECT_EQ(form.tabs->SelectedIndex(), 3);
  EXPECT_EQ(clicks, 1);
  form.tabs->SelectTab(2);  // code: Click, and the widget follows
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetKindsTest, PasswordBoxesHideTheirText) {
  form.Show();
  form.password->SetText("secret");
  // Only the widget hides the text; Text() still gives back what was set.
  const WidgetProbe p = Probe(host, *form.password);
  EXPECT_TRUE(p.password);
  EXPECT_EQ(form.password->Text(), "secret");
}

TEST_F(WidgetKindsTest, APopupMenuRunsThePickedItemsClickAndReturns) {
  form.Show();
  std::string seen;
  // PopupMenu returns only once the menu is done with, so the picks are queued before it is
  // called. The lambda may hold seen by reference because it runs while this test is still inside
  // that call.
  Later(host, 30, [&] {
    ChoosePopupItem("&Delete");  // disabled: not taken
    seen = "open";
    ChoosePopupItem("&Copy name");
  });
  form.PopupMenu(*form.menu);
  EXPECT_EQ(seen, "open");
  EXPECT_EQ(form.copied, 1);
}

}  // namespace
}  // namespace kvt::qt::testing
