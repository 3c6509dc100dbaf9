// A new Publisher's notes and time-and-location files go into the shared
// folder: local versions win, nothing is lost when a write fails or the
// process dies on the way, and a note that could not go stays local.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "startup/YearNames.h"
#include "startup/sharingsetup/PassNotes.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// Local notes of two students; the shared folder holds an older version
// of one of them under another print option, and a note of its own.
void PassNotesFixture(test::TestState& t, int& synchs) {
  SetYearNames(t.s());
  FileSystem& fs = t.s().fs;
  // Parents stand before their children, so a subfolder is made only once the folder above it is
  // there.
  for (const char* folder : {"c:\\share", "c:\\share\\NotesKVT21", "c:\\share\\NotesKVT21\\123", "Noteskvt21",
                             "Noteskvt21\\123", "Noteskvt21\\456"}) {
    fs.MkDir(folder);
  }
  // Same stem as the shared D4AB.txt but another extension, so a plain copy would leave both
  // versions side by side; the older one has to be removed separately.
  t.Write("Noteskvt21\\123\\D4AB.nxt", "local note, print next\r\n");
  t.Write("Noteskvt21\\123\\General.txt", "general note\r\n");
  t.Write("Noteskvt21\\456\\T9CD.txt", "another student's note\r\n");
  t.Write("c:\\share\\NotesKVT21\\123\\D4AB.txt", "older shared version\r\n");
  t.Write("c:\\share\\NotesKVT21\\123\\D5XX.txt", "only shared\r\n");
  t.s().core.sharing.SetSharedFolder("c:\\share\\");
  // The counter is captured by reference and must outlive every call made through this port.
  t.s().ports.sharing.synchComments = [&synchs](ProgramState&) { ++synchs; };
}

// Keys are paths below the notes folder, so one key builds both the local and the shared path. The
// texts must match what the fixture writes.
const std::map<std::string, std::string> kPassLocalNotes = {
    {"123\\D4AB.nxt", "local note, print next\r\n"},
    {"123\\General.txt", "general note\r\n"},
    {"456\\T9CD.txt", "another student's note\r\n"},
};

TEST(PassNotes, LocalVersionsWinAndTheLocalNotesGo) {
  test::TestState t;
  int synchs = 0;
  PassNotesFixture(t, synchs);
  const HandOver done = PassNotes(t.s());
  EXPECT_EQ(done.moved, 3);
  EXPECT_TRUE(done.kept.empty());
  for (const auto& [name, text] : kPassLocalNotes) EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\" + name), text) << name;
  EXPECT_FALSE(t.Exists("c:\\share\\NotesKVT21\\123\\D4AB.txt"));
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\123\\D5XX.txt"), "only shared\r\n");
  // The student subfolders and the notes folder itself go too, once every note has been passed on.
  EXPECT_FALSE(t.s().fs.FolderExists("Noteskvt21"));
  // One synch serves the whole hand-over, not one per note.
  EXPECT_EQ(synchs, 1);
}

TEST(PassNotes, NothingToDoWithoutLocalNotes) {
  test::TestState t;
  SetYearNames(t.s());
  t.s().core.sharing.SetSharedFolder("c:\\share\\");
  int synchs = 0;
  t.s().ports.sharing.synchComments = [&synchs](ProgramState&) { ++synchs; };
  EXPECT_EQ(PassNotes(t.s()).moved, 0);
  // Without local notes even the shared folder is not created, although sharing is switched on.
  EXPECT_FALSE(t.s().fs.FolderExists("c:\\share"));
  EXPECT_EQ(synchs, 0);
}

// Each note is whole in the shared folder or still local, whichever
// change failed or wherever the process died.
void ExpectNoNoteLost(test::TestState& t, std::uint64_t n) {
  for (const auto& [name, text] : kPassLocalNotes) {
    const std::string local = "Noteskvt21\\" + name;
    const std::string shared = "c:\\share\\NotesKVT21\\" + name;
    // A torn copy in the shared folder is acceptable as long as the local note is still whole;
    // having both whole is fine too.
    const bool whole = (t.Exists(local) && t.Read(local) == text) || (t.Exists(shared) && t.Read(shared) == text);
    EXPECT_TRUE(whole) << name << " at point " << n;
  }
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\123\\D5XX.txt"), "only shared\r\n");
  // The older shared version goes only once the new one is whole there.
  const std::string newer = "c:\\share\\NotesKVT21\\123\\D4AB.nxt";
  // While the .nxt is missing or incomplete, the old .txt is the only readable shared version and
  // must still be there.
  if (!t.Exists(newer) || t.Read(newer) != kPassLocalNotes.at("123\\D4AB.nxt")) {
    EXPECT_TRUE(t.Exists("c:\\share\\NotesKVT21\\123\\D4AB.txt")) << "point " << n;
  }
}

TEST(PassNotes, AFailedOrCutCopyLosesNoNote) {
  bool sawKept = false;
  // Each round puts the fault one point further on, until a run finishes without reaching point n;
  // by then every point has been tried.
  for (std::uint64_t n = 1;; ++n) {
    test::TestState failing;
    int synchs = 0;
    PassNotesFixture(failing, synchs);
    HandOver done;
    // Here one change fails and PassNotes carries on, so its result can be checked as well.
    const bool reached = test::FailsAtFaultPoint(n, [&] { done = PassNotes(failing.s()); });
    ExpectNoNoteLost(failing, n);
    for (const std::string& kept : done.kept) {
      sawKept = true;
      // Kept entries are local paths; each must still exist and be named in the master log.
      EXPECT_TRUE(failing.Exists(kept)) << kept;
      EXPECT_NE(failing.Read(MasterLogPath(failing.s())).find("PassNotes kept the local note " + kept),
                std::string::npos);
    }
    // A fresh state, because the failing run has already moved files in its own. This one stops at
    // the point, as if the process had died.
    test::TestState cut;
    PassNotesFixture(cut, synchs);
    test::EndsAtFaultPoint(n, [&] { PassNotes(cut.s()); });
    ExpectNoNoteLost(cut, n);
    // Leaving only after both checks means the final round, which no fault disturbed, is checked
    // too.
    if (!reached) break;
    // Stops the test if the fault points never run out.
    ASSERT_LT(n, 200u);
  }
  // Without this the checks on kept notes could pass simply because no note was ever kept.
  EXPECT_TRUE(sawKept);
}

void PassTnLFixture(test::TestState& t) {
  SetYearNames(t.s());
  for (const char* folder : {"c:\\share", "c:\\share\\TnLkvt21", "TnLkvt21"}) t.s().fs.MkDir(folder);
  // Student 123 has a file on both sides with line B in common, so the merge has one line to drop
  // and one to add.
  t.Write("c:\\share\\TnLkvt21\\123.txt", "A\r\nB\r\n");
  t.Write("c:\\share\\TnLkvt21\\789.txt", "only shared\r\n");
  t.Write("c:\\share\\TnLkvt21\\Refresh.1.dat", "report\r\n");
  t.Write("TnLkvt21\\123.txt", "B\r\nC\r\n");
  t.Write("TnLkvt21\\456.txt", "new student\r\n");
  t.s().core.sharing.SetSharedFolder("c:\\share\\");
}

TEST(PassTnL, LocalLinesFirstThenTheLinesOnlyTheSharedFileHad) {
  test::TestState t;
  PassTnLFixture(t);
  const HandOver done = PassTnL(t.s());
  EXPECT_EQ(done.moved, 2);
  EXPECT_EQ(t.Lines("c:\\share\\TnLkvt21\\123.txt"), (Lines{"B", "C", "A"}));
  EXPECT_EQ(t.Lines("c:\\share\\TnLkvt21\\456.txt"), (Lines{"new student"}));
  EXPECT_EQ(t.Lines("c:\\share\\TnLkvt21\\789.txt"), (Lines{"only shared"}));
  EXPECT_EQ(t.Lines("c:\\share\\TnLkvt21\\Refresh.1.dat"), (Lines{"report"}));
  // The full listing also shows that no temporary file stays behind.
  EXPECT_EQ(t.s().fs.List("c:\\share\\TnLkvt21\\"),
            (Lines{"123.txt", "456.txt", "789.txt", "Refresh.1.dat"}));
  // Unlike the notes, the local time-and-location files remain after the hand-over.
  EXPECT_EQ(t.Lines("TnLkvt21\\123.txt"), (Lines{"B", "C"}));
}

TEST(PassTnL, MergeKeepsOrderAndRepeatsOnlyWhatIsNew) {
  // B is dropped because the local lines have it. Both A lines stay: shared lines are compared
  // with the local ones only, not with each other.
  EXPECT_EQ(MergedTnLLines({"B", "C"}, {"A", "B", "D", "A"}), (Lines{"B", "C", "A", "D", "A"}));
  EXPECT_EQ(MergedTnLLines({}, {"A"}), (Lines{"A"}));
  // Lines match only when identical, so a different case or a trailing blank makes a new line.
  EXPECT_EQ(MergedTnLLines({"a"}, {"A", "a "}), (Lines{"a", "A", "a "}));
}

// The shared student file is its old lines or the merged ones, never torn.
TEST(PassTnL, AFailedOrCutMergeLeavesTheSharedFileWhole) {
  for (std::uint64_t n = 1;; ++n) {
    test::TestState failing;
    PassTnLFixture(failing);
    const bool reached = test::FailsAtFaultPoint(n, [&] { PassTnL(failing.s()); });
    test::TestState cut;
    PassTnLFixture(cut);
    test::EndsAtFaultPoint(n, [&] { PassTnL(cut.s()); });
    for (test::TestState* t : {&failing, &cut}) {
      const Lines shared = t->Lines("c:\\share\\TnLkvt21\\123.txt");
      // Anything else, such as B alone, would mean the file was being overwritten in place when
      // the fault struck.
      EXPECT_TRUE(shared == (Lines{"A", "B"}) || shared == (Lines{"B", "C", "A"})) << "point " << n;
      EXPECT_EQ(t->Lines("TnLkvt21\\123.txt"), (Lines{"B", "C"}));
      // The new student's file may not have arrived yet, but if it is there it must be complete.
      if (t->Exists("c:\\share\\TnLkvt21\\456.txt")) {
        EXPECT_EQ(t->Lines("c:\\share\\TnLkvt21\\456.txt"), (Lines{"new student"}));
      }
    }
    if (!reached) break;
    ASSERT_LT(n, 200u);
  }
}

}  // namespace
}  // namespace kvt
