// The notes window: which note a request opens (the kind and title
// matrix), a history row's note from the grid, the general note, a private
// note beside a row's, the alert put aside, an entry line's draft, Esc,
// the window's place kept crash-safe and Print through the printing port.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "recordscreen/Video.h"
#include "recordscreen/notes/NoteWindowLogic.h"
#include "recordscreen/windows/frmComments.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

const std::string kNotesWindowRoot = "NotesKVT21\\";
// Ends in a backslash for appending names; Folders cuts it off again before making the folder.
const std::string kNotesWindowFolder = kNotesWindowRoot + "1001\\";

// The window is modal, so a test hands its steps to WhenNotesOpen before the click or call that
// opens it. The steps run while that call is still waiting, and the checks after it see the files
// as closing left them.
class NotesWindowTest : public RecordScreenFixture {
 protected:
  // Shows student 1001 with a single history entry, so grid row 1 has an entry and row 2 has none.
  // Video comes last because it draws what was loaded; it also opens a shared alert that is not
  // held, so such a test sets its steps first.
  frmVideo& Show() {
    frmVideo& w = Screen();
    Load(RecordBuilder().StudentID("1001").History({Inf('B', 1)}).Build());
    s().core.StudentCount = 1;
    s().core.registers.StudentName = "John Doe";
    Video(s());
    return w;
  }
  // The notes window, when it shows modal, handed to the step.
  void WhenNotesOpen(std::function<void(frmComments&)> step) {
    // The step is copied into the handler, which runs after this method has returned. The cast to
    // a reference throws if another form shows under this name.
    t.host().OnModal(frmComments::kName, [step](ui::Form& f) { step(dynamic_cast<frmComments&>(f)); });
  }
  // Without share the folders are relative to the working folder and the shared folder setting is
  // left as it was; a caller that had set it must clear it first.
  void Folders(bool share) {
    const std::string root = share ? "c:\\share\\" : "";
    if (share) s().core.sharing.SetSharedFolder(root);
    // Parents come before children, since each is made by its own MkDir. The check for an existing
    // folder lets one test call this repeatedly.
    for (const std::string& folder : {std::string("c:\\share"), root + "NotesKVT21",
                                      root + kNotesWindowFolder.substr(0, kNotesWindowFolder.size() - 1)}) {
      if (!s().fs.FolderExists(folder)) s().fs.MkDir(folder);
    }
  }
};

TEST_F(NotesWindowTest, WhichNoteARequestOpens) {
  // The fields up to workValue describe the files on disk and the request; those from kindAfter on
  // are what the lookup must answer.
  struct Case {
    const char* what;
    bool share, general, privateNote, deleted;
    NoteKind kind;
    std::string title;
    int workValue;
    NoteKind kindAfter;
    std::string titleAfter, path;
    int workValueAfter;
  };
  const std::string shared = "c:\\share\\" + kNotesWindowFolder;
  // The title is an input as well as a label. With only a general note present, "Private Note:"
  // falls back to the shared note, while "New Private Note:" stays private. An alert sets work
  // value 3 back to 0; a row keeps its 3 and takes its title and file name from the request.
  const Case cases[] = {
      {"alone, general", false, true, false, false, NoteKind::Shared, "Shared Note:", 0, NoteKind::Shared,
       "Shared Note:", kNotesWindowFolder + "General", 0},
      {"private first, only a general note", true, true, false, false, NoteKind::Private, "Private Note:", 0,
       NoteKind::Shared, "Shared Note:", shared + "General", 0},
      {"private first, a private note", true, true, true, false, NoteKind::Private, "Private Note:", 0,
       NoteKind::Private, "Private Note: - Click 'Shared' below to view shared note", "Private\\1001", 0},
      {"Private clicked, none there", true, true, false, false, NoteKind::Private, "New Private Note:", 0,
       NoteKind::Private, "Private Note: - Click 'Shared' to view shared note", "Private\\1001", 0},
      {"the alert over a row", true, false, false, false, NoteKind::Alert, "x", 3, NoteKind::Alert, "Shared Alert:",
       shared + "Alert", 0},
      {"a row", true, true, true, false, NoteKind::Shared, "x", 3, NoteKind::Shared, "B1 ab Infraction Late ",
       shared + "DabB1XAB", 3},
  };
  for (const Case& c : cases) {
    // Clears the share left by the case before, because Folders(false) does not.
    s().core.sharing.SetSharedFolder("");
    Folders(c.share);
    const std::string folder = (c.share ? "c:\\share\\" : "") + kNotesWindowFolder;
    // Each case starts without the general note, alert or deleted note of an earlier one; the
    // private note is handled below.
    for (const char* name : {"General.txt", "Alert.txt", "General.del"}) {
      if (s().fs.FileExists(folder + name)) s().fs.Kill(folder + name);
    }
    if (c.general) t.Write(folder + "General.txt", "General\r\n");
    if (c.privateNote) {
      if (!s().fs.FolderExists("Private")) s().fs.MkDir("Private");
      t.Write("Private\\1001.txt", "Mine\r\n");
    } else if (s().fs.FileExists("Private\\1001.txt")) {
      s().fs.Kill("Private\\1001.txt");
    }
    NoteRequest r{c.workValue, c.kind, c.title, "1001", c.share, "DabB1XAB", "B1 ab Infraction Late "};
    const NoteLookup l = LookUpNote(s(), r);
    EXPECT_EQ(l.kind, c.kindAfter) << c.what;
    EXPECT_EQ(l.title, c.titleAfter) << c.what;
    EXPECT_EQ(l.notePath, c.path) << c.what;
    EXPECT_EQ(l.workValue, c.workValueAfter) << c.what;
    EXPECT_FALSE(l.restoreOffered) << c.what;
  }
  // Builds on the last case, which left the share set and General.txt in place. The .del file
  // beside it is what makes the lookup offer a restore.
  t.Write("c:\\share\\" + kNotesWindowFolder + "General.del", "Old\r\n");
  const NoteLookup restore = LookUpNote(s(), {0, NoteKind::Shared, "Shared Note:", "1001", true, "", ""});
  EXPECT_TRUE(restore.restoreOffered);
}

TEST_F(NotesWindowTest, AloneTheNotesIconOpensTheGeneralNoteAndClosingSavesIt) {
  Folders(false);
  t.Write(kNotesWindowFolder + "General.txt", "Bus 12\r\n");
  frmVideo& w = Show();
  std::string title;
  bool kindsShown = true;
  WhenNotesOpen([&](frmComments& n) {
    title = n.EventScript.Text();
    kindsShown = n.OptShared.Visible() || n.optPrivate.Visible();
    // The file's closing line end is not shown in the pad; saving puts it back, as the read after
    // closing shows.
    EXPECT_EQ(n.MyNotePad.Text(), "Bus 12");
    // The box is checked while the window is open and must be unchecked again once it has closed.
    EXPECT_EQ(w.CommentOpen.Value(), ui::kChecked);
    n.MyNotePad.SetText("Bus 14");
    n.optAlways.SetValue(true);
    n.UserClose();
  });
  w.NotesButton.UserClick();
  EXPECT_EQ(title, "General Notes:");
  EXPECT_FALSE(kindsShown);
  // Choosing Always moved the note to .axt, so the .txt it was read from must be gone.
  EXPECT_FALSE(s().fs.FileExists(kNotesWindowFolder + "General.txt"));
  EXPECT_EQ(t.Read(kNotesWindowFolder + "General.axt"), "Bus 14\r\n");
  EXPECT_EQ(w.CommentOpen.Value(), ui::kUnchecked);
  EXPECT_TRUE(w.grdVideoExtra.Enabled());
}

TEST_F(NotesWindowTest, TheNotesColumnOpensARowsNoteAndAnEmptyRowOpensNothing) {
  Folders(false);
  frmVideo& w = Show();
  // List(0) is the file name, without extension, of the note for grid row 1.
  const std::string key = w.NotesTable.List(0);
  t.Write(kNotesWindowFolder + key + ".nxt", "Sent to office\r\n");
  std::string title, text;
  bool nextChosen = false;
  WhenNotesOpen([&](frmComments& n) {
    title = n.EventScript.Text();
    text = n.MyNotePad.Text();
    nextChosen = n.optNext.Value();
    n.MyNotePad.SetText("Sent to office; mother called");
    n.UserClose();
  });
  // An empty title after a click shows that the steps never ran, so no window opened.
  w.grdVideoExtra.UserClickCell(1, 6);  // outside the notes column
  EXPECT_TRUE(title.empty());
  w.grdVideoExtra.UserClickCell(2, 8);  // a row without an entry
  EXPECT_TRUE(title.empty());
  EXPECT_FALSE(w.grdVideoExtra.HighLight());
  w.grdVideoExtra.UserClickCell(1, 8);
  // The title joins columns 1, 2, 3 and 6 with a blank after each, the last one included.
  EXPECT_EQ(title, w.grdVideoExtra.Cell(1, 1) + " " + w.grdVideoExtra.Cell(1, 2) + " " + w.grdVideoExtra.Cell(1, 3) +
                       " " + w.grdVideoExtra.Cell(1, 6) + " ");
  EXPECT_EQ(text, "Sent to office");
  EXPECT_TRUE(nextChosen);
  // The .nxt file chose Next on opening, and the edited text goes back under the same extension
  // because the option was not touched.
  EXPECT_EQ(t.Read(kNotesWindowFolder + key + ".nxt"), "Sent to office; mother called\r\n");
}

// A note's print option is the user's to choose: a row's note saved with
// Next reopens with Next chosen.
TEST_F(NotesWindowTest, ARowsNoteSavedWithNextReopensWithNextChosen) {
  Folders(false);
  frmVideo& w = Show();
  const std::string key = w.NotesTable.List(0);
  WhenNotesOpen([&](frmComments& n) {
    n.MyNotePad.SetText("Parent to call back");
    // Goes through the click handler as a user would, where other tests set the value directly.
    n.optNext.UserClick();
    n.UserClose();
  });
  w.grdVideoExtra.UserClickCell(1, 8);
  EXPECT_EQ(t.Read(kNotesWindowFolder + key + ".nxt"), "Parent to call back\r\n");
  // The option must decide the extension on the first save too, with no .txt left beside the .nxt.
  EXPECT_FALSE(t.Exists(kNotesWindowFolder + key + ".txt"));
  bool nextChosen = false, frameShown = false;
  WhenNotesOpen([&](frmComments& n) {
    nextChosen = n.optNext.Value();
    frameShown = n.Frame1.Visible();
    n.UserClose();
  });
  w.grdVideoExtra.UserClickCell(1, 8);
  EXPECT_TRUE(frameShown);
  EXPECT_TRUE(nextChosen);
}

TEST_F(NotesWindowTest, PrivateClickedOverARowSavesThePrivateNoteAndLeavesTheRows) {
  Folders(true);
  s().core.sharing.NetUserID = "joe";
  frmVideo& w = Show();
  const std::string key = w.NotesTable.List(0);
  const std::string rowNote = "c:\\share\\" + kNotesWindowFolder + key + ".txt";
  t.Write(rowNote, "Row note\r\n");
  std::string titleAfterClick;
  WhenNotesOpen([&](frmComments& n) {
    EXPECT_EQ(n.MyNotePad.Text(), "Row note");
    // Switches the open window from the row's note to the student's private note. There is none
    // yet, so the pad must come up empty and not carry the row's text over.
    n.optPrivate.UserClick();
    titleAfterClick = n.EventScript.Text();
    EXPECT_EQ(n.MyNotePad.Text(), "");
    n.MyNotePad.SetText("Only here");
    n.UserClose();
  });
  w.grdVideoExtra.UserClickCell(1, 8);
  EXPECT_EQ(titleAfterClick, "Private Note:");
  // The private note lies outside the share and is named by student ID, not by row. The test makes
  // no Private folder itself, so saving must cope with that.
  EXPECT_EQ(t.Read("Private\\1001.txt"), "Only here\r\n");
  EXPECT_EQ(t.Read(rowNote), "Row note\r\n");
}

TEST_F(NotesWindowTest, AnAlertPutAsideIsHeldForThisStationOrDroppedForAllOnThePublisher) {
  Folders(true);
  s().core.sharing.HostName = "OFFICE1";
  s().core.sharing.NetUserID = "joe";
  const std::string alert = "c:\\share\\" + kNotesWindowFolder + "Alert.txt";
  t.Write(alert, "Allergic\r\n");
  // Answers Yes to a yes/no question and OK to the rest, so that cancelling the alert goes
  // through, and still records each message.
  t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
    notices.push_back(q.title + "|" + q.prompt);
    return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::OK);
  });
  bool cancelShown = false;
  // Has to be set before Show, which opens the alert while it draws the student.
  WhenNotesOpen([&](frmComments& n) {
    EXPECT_EQ(n.EventScript.Text(), "Shared Alert:");
    EXPECT_EQ(n.MyNotePad.Text(), "Allergic");
    cancelShown = n.CancelAlert.Visible();
    n.CancelAlert.UserClick();
  });
  Show();  // the alert opens by itself
  EXPECT_TRUE(cancelShown);
  // The entry is host name plus user ID, the same form the alert check looks for.
  EXPECT_EQ(ReadLines(s().fs, "c:\\share\\" + kNotesWindowFolder + "HoldList.dat"), std::vector<std::string>{"OFFICE1joe"});
  EXPECT_EQ(t.Read(alert), "Allergic\r\n") << "opened and closed unchanged";
  EXPECT_TRUE(s().fs.FileExists("c:\\share\\" + kNotesWindowFolder + "held.dat"));

  // A main window whose caption makes this station the publisher. It is registered, fetched and
  // loaded so that the notes window can find it open.
  class MainWindow : public ui::Form {
   public:
    explicit MainWindow(ui::Host& h) : ui::Form(h, "frmMain") { SetCaption("KVT Publisher"); }
  };
  s().forms->Register("frmMain", [this] { return std::make_unique<MainWindow>(t.host()); });
  s().forms->Get("frmMain").Load();
  WhenNotesOpen([](frmComments& n) { n.CancelAlert.UserClick(); });
  // Opened directly, because the hold just written would keep Video from showing the alert to this
  // user here.
  s().recordScreen.seams.showSharedAlert(s());
  EXPECT_FALSE(s().fs.FileExists(alert)) << "cancelled for every user";
}

TEST_F(NotesWindowTest, AnEntryLinesDraftComesBackAsItsPathOrCancel) {
  Folders(false);
  Screen();
  const RecordScreenPort::LineNote line{"Comments for: Doe John", "ab - Late", "1001", "Left early"};
  std::string caption;
  WhenNotesOpen([&](frmComments& n) {
    caption = n.Caption();
    EXPECT_TRUE(n.Frame1.Visible());
    EXPECT_EQ(n.MyNotePad.Text(), "Left early");
    // The option becomes the draft's marker, 1001A.tmp.next, not its extension.
    n.optNext.SetValue(true);
    n.UserClose();
  });
  const std::string path = s().ports.recordScreen.showLineNote(s(), line);
  EXPECT_EQ(caption, "Comments for: Doe John");
  EXPECT_EQ(path, kNotesWindowFolder + "1001A.tmp");
  EXPECT_EQ(t.Read(path), "Left early\r\n");
  EXPECT_TRUE(s().fs.FileExists(path + ".next"));
  WhenNotesOpen([](frmComments& n) {
    // Blanks alone give back "cancel" in place of a path, although the line came with text.
    n.MyNotePad.SetText("  ");
    n.UserClose();
  });
  EXPECT_EQ(s().ports.recordScreen.showLineNote(s(), line), "cancel");
}

TEST_F(NotesWindowTest, EscResetsThePlaceAndClosingKeepsIt) {
  Folders(false);
  frmVideo& w = Show();
  WhenNotesOpen([](frmComments& n) {
    // Move takes left, top, width, height.
    n.Move(300, 400, 9000, 7000);
    n.cmdCancel.Press();
    EXPECT_TRUE(n.Visible()) << "Esc does not close";
    EXPECT_EQ(n.Width(), 5400);
    EXPECT_EQ(n.Height(), 5400);
    n.Move(600, 700, 6000, 4000);
    n.UserClose();
  });
  w.NotesButton.UserClick();
  // The file's order is top, left, height, width, so Move(600, 700, 6000, 4000) is stored as 700,
  // 600, 4000, 6000. The earlier Move to 300, 400 leaves no trace because Esc undid it.
  EXPECT_EQ(ReadLines(s().fs, kNoteWindowSettings), (std::vector<std::string>{"700", "600", "4000", "6000"}));
  WhenNotesOpen([](frmComments& n) {
    EXPECT_EQ(n.Top(), 700);
    EXPECT_EQ(n.Width(), 6000);
    n.UserClose();
  });
  w.NotesButton.UserClick();
}

TEST_F(NotesWindowTest, TheWindowsPlaceCutShortKeepsTheOldOrTheNew) {
  WriteNoteWindowPlace(s(), {700, 600, 4000, 6000});
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    // The old place is whole on disk before each cut. The loop ends with the first n that no write
    // reaches.
    reached = EndsAtFaultPoint(n, [&] { WriteNoteWindowPlace(s(), {100, 200, 3000, 5000}); });
    const auto place = ReadNoteWindowPlace(s());
    ASSERT_TRUE(place) << "point " << n;
    // Compares the first and the last stored value, so a file with some old and some new lines
    // fails.
    EXPECT_TRUE((place->top == 700 && place->width == 6000) || (place->top == 100 && place->width == 5000))
        << "point " << n;
    // Puts the old place back, or the next pass would start from the new one and prove nothing.
    WriteNoteWindowPlace(s(), {700, 600, 4000, 6000});
  }
}

TEST_F(NotesWindowTest, AStudentWithoutAnIdGetsNoWindow) {
  frmVideo& w = Screen();
  Load(RecordBuilder().StudentID("").Build());
  Video(s());
  // Drops what showing the student may have reported, so the count of one covers the click alone.
  notices.clear();
  w.NotesButton.UserClick();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("does not have a student number."), std::string::npos);
  // The window may never have been created; the first test keeps Visible from being called on a
  // null pointer.
  EXPECT_FALSE(s().forms->Existing(frmComments::kName) && s().forms->Existing(frmComments::kName)->Visible());
}

}  // namespace
}  // namespace kvt::test
