// Two stations keeping their notes mirrors in step over one shared folder
// at the same moment, a local one and the private network share (each
// station on its own mount): one replaces a shared note again and again as
// the note editor saves it while the other synchronises again and again;
// and both put a note only they hold up at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/records/NoteFiles.h"
#include "platform/fs/FileError.h"
#include "sharing/notes/NotesMirror.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

constexpr int kNoteVersions = 30;

// Version n of the note: its number on every line and in its last, lengths
// far apart, so a cut copy, an empty one or one of two versions mixed is
// none of them.
std::string NoteVersion(int n) {
  const std::string tag = "version " + std::to_string(n);
  std::string text = tag + " begins";
  for (int line = 0; line < 40 + (n * 37) % 400; ++line) text += "\r\n" + tag + " line " + std::to_string(line);
  return text + "\r\n" + tag + " ends";
}

// As the note editor saves a shared note of student id.
void SaveSharedNote(Station& st, const std::string& id, const std::string& name, const std::string& text) {
  NoteToSave note;
  note.folder = NotesRoot(st.s()) + id + "\\";
  note.name = name;
  note.text = text;
  note.studentId = id;
  SaveNote(st.s(), note);
}

// The number of the version bytes are, whole; 0 for anything else.
int VersionIn(const std::string& bytes) {
  for (int n = 1; n <= kNoteVersions; ++n)
    if (bytes == NoteVersion(n) + "\r\n") return n;
  return 0;
}

std::string NoteBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct NoteStations {
  explicit NoteStations(const SharedFolder& folder) : share(folder) {
    front.Join(share.front, true);
    back.Join(share.back, false);
  }
  fs::path Mirror(Station& st, const std::string& id, const std::string& name) {
    return st.t.DataFolder() / kNotesMirror / id / name;
  }
  // The notes tree as the server holds it.
  fs::path Tree() {
    const std::string root = NotesRoot(front.s());
    return share.server / root.substr(share.front.size(), root.size() - share.front.size() - 1);
  }
  fs::path Shared(const std::string& id, const std::string& name) { return Tree() / id / name; }
  SharedFolder share;
  Station front{"FRONT-PC"}, back{"BACK-PC"};
};

void ANoteReplacedWhileTheOtherSynchronises(const SharedFolder& share) {
  NoteStations two(share);
  SaveSharedNote(two.front, "1001", "General", NoteVersion(1));
  ASSERT_TRUE(fs::exists(two.Shared("1001", "General.txt"))) << "the test looks at the shared note where it lies";

  std::atomic<bool> written{false};
  // What the server holds never goes back to an older version: no older
  // copy is put up over a newer one.
  std::vector<std::string> wentBack;
  std::thread watcher([&] {
    int newest = 1;
    while (!written) {
      const int n = VersionIn(NoteBytes(two.Shared("1001", "General.txt")));
      if (n && n < newest) wentBack.push_back("the server held " + std::to_string(n) + " after " + std::to_string(newest));
      newest = std::max(newest, n);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  std::vector<std::string> writeFailures;
  std::thread writer([&] {
    for (int n = 2; n <= kNoteVersions; ++n) {
      try {
        SaveSharedNote(two.front, "1001", "General", NoteVersion(n));
      } catch (const FileError& e) {
        writeFailures.push_back("version " + std::to_string(n) + ": " + e.what());
      }
    }
    written = true;
  });
  const fs::path mirror = two.Mirror(two.back, "1001", "General.txt");
  std::vector<std::string> notWhole;
  int synchs = 0, newest = 0;
  // At least a few synchronisations inside the writes, however the two threads are scheduled.
  while (!written || synchs < 3) {
    SynchComments(two.back.s());
    ++synchs;
    if (!fs::exists(mirror)) continue;
    const std::string held = NoteBytes(mirror);
    const int n = VersionIn(held);
    if (!n) notWhole.push_back("after synchronisation " + std::to_string(synchs) + ": " + held.substr(0, 80));
    if (n && n < newest) notWhole.push_back("version " + std::to_string(n) + " after " + std::to_string(newest));
    newest = std::max(newest, n);
  }
  writer.join();
  watcher.join();
  EXPECT_EQ(writeFailures, std::vector<std::string>{});
  EXPECT_EQ(notWhole, std::vector<std::string>{});
  EXPECT_EQ(wentBack, std::vector<std::string>{});
  EXPECT_EQ(two.back.told, std::vector<std::string>{}) << "nothing failed";
  EXPECT_EQ(two.front.told, std::vector<std::string>{});
  const std::string last = NoteVersion(kNoteVersions) + "\r\n";
  EXPECT_EQ(NoteBytes(two.Shared("1001", "General.txt")), last) << "no older copy was put up over the last";
  // The other station's mount may show the last version a little later.
  EXPECT_TRUE(Eventually([&] {
    SynchComments(two.back.s());
    return NoteBytes(mirror) == last;
  }));
  EXPECT_EQ(two.back.told, std::vector<std::string>{});
}

// Each round both stations hold a note of one student the other lacks and
// put it up at the same moment.
void NotesPutUpAtOnce(const SharedFolder& share) {
  NoteStations two(share);
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    const std::string id = std::to_string(2001 + round);
    fs::create_directories(two.Tree() / id);
    for (Station* st : {&two.front, &two.back}) {
      fs::create_directories(two.Mirror(*st, id, ""));
      std::ofstream(two.Mirror(*st, id, st->s().core.sharing.HostName.substr(0, 4) + ".txt"), std::ios::binary)
          << "from " << st->s().core.sharing.HostName << " in round " << round;
    }
  }
  for (Station* st : {&two.front, &two.back})
    ASSERT_TRUE(Eventually([&] { return st->s().fs.List(NotesRoot(st->s()), ListKind::Folders).size() == kRounds; }));
  // Every round's notes up at once: the threads start together.
  std::atomic<int> ready{0};
  const auto synch = [&](Station& st) {
    ++ready;
    while (ready < 2) std::this_thread::yield();
    SynchComments(st.s());
  };
  std::thread a([&] { synch(two.front); });
  std::thread b([&] { synch(two.back); });
  a.join();
  b.join();
  for (int round = 0; round < kRounds; ++round) {
    const std::string id = std::to_string(2001 + round);
    for (const char* name : {"FRON", "BACK"}) {
      EXPECT_EQ(NoteBytes(two.Shared(id, std::string(name) + ".txt")),
                std::string("from ") + (name[0] == 'F' ? "FRONT-PC" : "BACK-PC") + " in round " + std::to_string(round))
          << id;
    }
  }
  // And each station then takes the other's down.
  for (Station* st : {&two.front, &two.back}) {
    EXPECT_TRUE(Eventually([&] {
      SynchComments(st->s());
      for (int round = 0; round < kRounds; ++round) {
        const std::string id = std::to_string(2001 + round);
        if (!fs::exists(two.Mirror(*st, id, "FRON.txt")) || !fs::exists(two.Mirror(*st, id, "BACK.txt"))) return false;
      }
      return true;
    })) << st->s().core.sharing.HostName;
  }
  EXPECT_EQ(two.front.told, std::vector<std::string>{});
  EXPECT_EQ(two.back.told, std::vector<std::string>{});
}

// What the other station's mount shows in the gap of a replace: the note
// gone, its work or aside file beside it. The mirror's older copy stays
// down; only a note the tree truly lacks goes up.
TEST(NotesStations, AMirrorNoteGoesUpOnlyWhereNoReplaceOfItIsUnderWay) {
  const struct {
    const char* beside;  // in the shared folder, "" for nothing
    bool putUp;
  } cases[] = {{"General.txt.tmp", false}, {"General.txt.aside", false}, {"General.txt.FRONT-PC.wrk", false},
               {"", true}, {"Alert.txt.tmp", true}, {"General.txtx", true}};
  for (const auto& c : cases) {
    NoteStations two(SharedFolder::Local());
    fs::create_directories(two.Tree() / "1001");
    if (*c.beside) std::ofstream(two.Shared("1001", c.beside), std::ios::binary) << "version 9";
    fs::create_directories(two.Mirror(two.back, "1001", ""));
    std::ofstream(two.Mirror(two.back, "1001", "General.txt"), std::ios::binary) << "version 8";
    SynchComments(two.back.s());
    EXPECT_EQ(fs::exists(two.Shared("1001", "General.txt")), c.putUp) << c.beside;
    EXPECT_EQ(two.back.told, std::vector<std::string>{}) << c.beside;
  }
}

TEST(NotesStations, OverALocalFolderEveryMirroredCopyIsOneWholeVersion) {
  ANoteReplacedWhileTheOtherSynchronises(SharedFolder::Local());
}

TEST(NotesStations, OverTheNetworkShareEveryMirroredCopyIsOneWholeVersion) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  ANoteReplacedWhileTheOtherSynchronises(SharedFolder::OnShare(folder));
}

TEST(NotesStations, OverALocalFolderNotesPutUpAtOnceAllReachTheSharedTree) {
  NotesPutUpAtOnce(SharedFolder::Local());
}

TEST(NotesStations, OverTheNetworkShareNotesPutUpAtOnceAllReachTheSharedTree) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  NotesPutUpAtOnce(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
