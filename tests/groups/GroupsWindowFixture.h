/*
 * Sets up a running groups window for tests that act by clicks and read back what the controls,
 * the files and the message host then hold. SetUp must attach the screen and connect the groups
 * before a window is opened, and it registers the main window whose timer the tests watch. Open,
 * Choose and Share bring about a situation; Items, ListedNames and LastMessage read the result.
 */
#pragma once
// The groups window on a screen, with a main window whose timers the
// groups windows pause, the staff file smit and jone*, and three students.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/services/PortCalls.h"
#include "core/settings/StaffFile.h"
#include "groups/ConnectGroups.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "tests/core/UiStateFixture.h"
#include "tests/groups/GroupsFixture.h"

namespace kvt::test {

class GroupsWindowTest : public GroupsTest {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    GroupsTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    ConnectGroups(s());
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(t.host()); });
    // The window belongs to the forms collection, so this pointer ends with it in TearDown.
    main = &s().forms->Get<TestMainWindow>("frmMain");
    main->Show();
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      opened.push_back(student.record.NameTrimmed());
    };
    // This turns round the keys of the base fixture: here ab is jone* and ac is smit. A student
    // with roll "ac" is therefore in smit's group.
    WriteLines(s().fs, "teacher.dat", {"abjone*", "acsmit", "zzzzzz"});
    LoadStaffTable(s());
    School({{.name = "Adams Amy", .flags = "F?????", .roll = "ac"},
            {.name = "Baker Bob", .flags = "M?????", .roll = "ab"},
            {.name = "Cole Cy", .flags = "W?????", .roll = "ac"}});
  }
  // The windows go while the host and this fixture, which their callbacks refer to, still exist.
  void TearDown() override { s().forms.reset(); }
  frmFlags& Open() {
    OpenWindow(s(), s().ports.groups.showFlags);
    return s().forms->Get<frmFlags>();
  }
  Lines Items(const frmFlags& w) {
    Lines items;
    for (int k = 0; k < w.ListFlags.ListCount(); ++k) items.push_back(w.ListFlags.List(k));
    return items;
  }
  void Choose(frmFlags& w, const std::string& item) {
    // The text must match exactly, padding included. Without a match the test is failed and
    // nothing is clicked.
    for (int k = 0; k < w.ListFlags.ListCount(); ++k)
      if (w.ListFlags.List(k) == item) return w.ListFlags.UserClickItem(k);
    ADD_FAILURE() << item << " is not listed";
  }
  void Share(const std::string& status) {
    std::filesystem::create_directories(t.root() / "share");
    SharingValues& sharing = s().core.sharing;
    sharing.SetSharedFolder("c:\\share\\");
    sharing.NetUserID = "OFFICE2";
    sharing.MachineID = "mary";
    sharing.NetUserStatus = status;
  }
  bool NetworkOn() const { return main->NetWorkTimer.Enabled(); }
  std::string LastMessage() { return t.host().Messages().empty() ? "" : t.host().Messages().back().request.prompt; }
  frmListMembers& List() { return s().forms->Get<frmListMembers>(); }
  Lines ListedNames() {
    Lines names;
    frmListMembers& l = List();
    // The grid can have more rows than members, so the first empty name ends the list. Row 0 is
    // passed over.
    for (int row = 1; row < l.gridMembers.Rows() && !l.gridMembers.Cell(row, 1).empty(); ++row)
      names.push_back(l.gridMembers.Cell(row, 1));
    return names;
  }

  TestMainWindow* main = nullptr;
  Lines opened;
};

}  // namespace kvt::test
