// SynchComments: the mirror and the shared notes tree end holding the
// same notes; a shared note takes the place of the mirror's notes of its
// key; names that could lead elsewhere are left alone.

#include <gtest/gtest.h>

#include <fstream>

#include "sharing/notes/NotesMirror.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

class SynchCommentsTest : public RequestTest {
 protected:
  // Makes the folder too, so a test can place a note on either side in one call. Binary mode keeps
  // the text byte for byte.
  void Note(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // Sorted because directory_iterator gives no fixed order. A missing folder gives an empty list
  // as well, so an empty result alone does not prove that the folder exists.
  std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SynchCommentsTest, BothSidesEndWithTheSameNotes) {
  Publisher p(shareRoot);
  const std::filesystem::path shared = shareRoot / "NotesKVT21", mirror = p.t.DataFolder() / "NetNotes";
  Note(shared / "1002", "General.txt", "shared");
  // Same key as the shared General.txt but another extension. The shared note wins, and this one
  // must vanish from the mirror without being copied up.
  Note(mirror / "1002", "General.nxt", "local, same key");
  Note(mirror / "1002", "Do1A1XAF.cxt", "only local");
  // The name ends in .tmp, so it is no note: it is cleared from the mirror and never reaches the
  // shared tree.
  Note(mirror / "1002", "General.txt.tmp", "left by a cut-short copy");
  Note(shared / "1001", "Alert.axt", "ann");
  Note(mirror / "9999", "General.txt", "a folder only the mirror has");
  SynchComments(p.s());
  EXPECT_EQ(Names(mirror / "1002"), (std::vector<std::string>{"Do1A1XAF.cxt", "General.txt"}));
  EXPECT_EQ(p.t.Read("NetNotes\\1002\\General.txt"), "shared");
  EXPECT_EQ(Names(shared / "1002"), (std::vector<std::string>{"Do1A1XAF.cxt", "General.txt"}));
  EXPECT_EQ(Names(mirror / "1001"), std::vector<std::string>{"Alert.axt"});
  EXPECT_FALSE(std::filesystem::exists(shared / "9999")) << "a folder only the mirror has is not copied up";
}

TEST_F(SynchCommentsTest, NamesThatCouldLeadElsewhereAreLeftAlone) {
  Publisher p(shareRoot);
  const std::filesystem::path shared = shareRoot / "NotesKVT21";
  Note(shared / "1002", "maindata.dat", "not a note");
  Note(shared / "CON", "General.txt", "a device name");
  std::filesystem::create_directories(shareRoot / "elsewhere");
  // A linked folder with a valid student number must not be followed, so no 1003 appears in the
  // mirror.
  std::filesystem::create_directory_symlink(shareRoot / "elsewhere", shared / "1003");
  SynchComments(p.s());
  EXPECT_EQ(Names(p.t.DataFolder() / "NetNotes"), std::vector<std::string>{"1002"});
  // Folder 1002 is mirrored, as the line above shows, but maindata.dat in it is not taken.
  EXPECT_TRUE(Names(p.t.DataFolder() / "NetNotes" / "1002").empty());
}

// A note that cannot be taken (a link in the mirror) is told once; the
// other notes are kept in step all the same.
TEST_F(SynchCommentsTest, AFailedStepIsToldOnceAndTheRestGoesOn) {
  Publisher p(shareRoot);
  const std::filesystem::path shared = shareRoot / "NotesKVT21", mirror = p.t.DataFolder() / "NetNotes";
  Note(shareRoot / "outside", "secret.txt", "not a note of this school");
  Note(shared / "1001", "General.txt", "shared");
  std::filesystem::create_directories(mirror / "1002");
  std::filesystem::create_symlink(shareRoot / "outside" / "secret.txt", mirror / "1002" / "General.txt");
  std::filesystem::create_directories(mirror / "1003");
  std::filesystem::create_symlink(shareRoot / "outside" / "secret.txt", mirror / "1003" / "Alert.axt");
  // Both folders must exist in the shared tree. A folder only the mirror has is not copied up, so
  // without them the links would never be tried and nothing would fail.
  std::filesystem::create_directories(shared / "1002");
  std::filesystem::create_directories(shared / "1003");
  // One answer is queued for two failing links, in 1002 and 1003, as the notice comes once for the
  // whole run.
  p.t.host().AnswerMessage(ui::MsgResult::OK, "could not be kept in step");
  SynchComments(p.s());
  EXPECT_EQ(p.t.host().PendingAnswers(), 0u);
  EXPECT_EQ(p.t.Read("NetNotes\\1001\\General.txt"), "shared");
  EXPECT_TRUE(Names(shared / "1002").empty()) << "a link's target is never copied up";
}

TEST(NoteFileName, OnlyANoteKeyWithANoteExtension) {
  // The case of the extension does not matter: "x.CXT" passes like a lower-case one.
  for (const char* good : {"General.txt", "Alert.axt", "Do1A1XAF.nxt", "x.CXT", "Old.del"}) EXPECT_TRUE(IsNoteFileName(good)) << good;
  // The key may not be empty, hold a dot or a backslash, or be a device name such as CON.
  // "General.txt.tmp" fails although a note extension stands inside it.
  for (const char* bad : {"General", "General.doc", "a.b.txt", ".txt", "..txt", "CON.txt", "x\\y.txt", "General.txt.tmp"})
    EXPECT_FALSE(IsNoteFileName(bad)) << bad;
}

}  // namespace
}  // namespace kvt::test
