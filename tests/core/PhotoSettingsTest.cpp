/*
 * Runs the settings load KVTdata, and the photo sync, link file and counter calls around it, on
 * real files in a test data folder and in a second folder that plays the network share. A test
 * lays out kvt.dat, the link file, photos and a counter on each side, sets the shared folder
 * before the load, then reads back settings and bytes. A shared counter above the local one is
 * what makes the load fetch. The cut tests repeat one operation, breaking it one step later each
 * time, and load again to see what a restart finds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/settings/KVTdata.h"
#include "core/settings/PhotoSettings.h"
#include "core/settings/SettingsDefaults.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmWait.h"
#include "core/records/PhotoLinks.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

// Fixture for the photo tests. It swaps the wait window for one that reports to captions, maxima
// and closed as it unloads, so a test can check a window that is already gone.
class Photos : public test::SettingsTest {
 protected:
  void SetUp() override {
    test::WriteDefaultDataSet(t);
    // The wait window on the headless screen says at its close what it showed.
    t.AttachScreen();
    RegisterSharedWindows(t.s());
    // Registered after the shared windows, under a name they use too, so that this factory is the
    // one that makes the window. The handler may hold the raw pointer because it belongs to the
    // window it points to.
    t.s().forms->Register("frmWait", [this] {
      auto wait = std::make_unique<frmWait>(t.host());
      frmWait* shown = wait.get();
      wait->OnUnload = [this, shown](int&) {
        std::string printed;
        // A text below the top line was printed after a line break.
        for (const auto& run : shown->Surface().Page().texts) {
          // Only the first run can get the line break; later runs are joined on as they are. A
          // single text with y above 0 therefore reads "\r\n Updating student photos ...".
          printed += (printed.empty() && run.y > 0 ? "\r\n" : "") + run.text;
        }
        captions.push_back(printed);
        maxima.push_back(static_cast<std::size_t>(shown->ProgressBar1.Max()));
        ++closed;
      };
      return wait;
    });
  }
  // The unload handler writes to captions, maxima and closed. This body runs before those members
  // are destroyed, so a window still open here can report without touching dead storage.
  ~Photos() override { t.s().forms->DestroyAll(); }
  // Writes past the program's own file layer, in binary, so the bytes and line ends on disk are
  // just the ones given. Parent folders are made as needed and an existing file is replaced.
  void Native(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a missing file fails a comparison
  // with expected text instead of throwing.
  std::string NativeText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // kvt.dat with photos on and the photo folder c:\kvt\<year>\pics.
  void PhotosIn(const std::string& year) {
    std::vector<std::string> lines = DefaultKvtLines({});
    lines[11] = "photos";
    lines[12] = "c:\\kvt\\" + year + "\\pics\\IDlink.txt";
    lines[13] = "c:\\kvt\\" + year + "\\pics";
    WriteLines(t.s().fs, "kvt.dat", lines);
  }
  std::filesystem::path Pics() { return t.DataFolder() / "pics"; }
  std::filesystem::path Shared() { return t.root() / "shared"; }
  KvtSettings& k() { return t.s().core.kvt; }

  std::vector<std::string> captions;
  std::vector<std::size_t> maxima;
  int closed = 0;
};

// A photos folder with a link file in the data folder is enough for the load to switch photos on
// and rewrite entries 11 to 13 of kvt.dat. The line "1001,a.jpg,x" gives the field count 3. The
// second load finds photos already on, so the message count stays at 1.
TEST_F(Photos, CopiedPhotoFolderIsDetectedOnce) {
  Native(t.DataFolder() / "photos" / "IDlink.txt", "1001,a.jpg,x\r\n");
  KVTdata(t.s());
  EXPECT_TRUE(k().Photos);
  EXPECT_EQ(k().PhotoFolder, "c:\\kvt\\kvt21\\Photos\\");
  EXPECT_EQ(k().PhotoLinkFile, "c:\\kvt\\kvt21\\Photos\\IDlink.txt");
  EXPECT_EQ(k().PhotoLinkFields, 3);
  const std::vector<std::string> lines = t.Lines("kvt.dat");
  EXPECT_EQ(lines[11], "photos");
  EXPECT_EQ(lines[12], "c:\\kvt\\kvt21\\Photos\\IDlink.txt");
  EXPECT_EQ(lines[13], "c:\\kvt\\kvt21\\Photos");
  EXPECT_EQ(lines[14], "no photos 4");  // the rest is copied
  EXPECT_EQ(told, std::vector<std::string>{"Your new photos have been detected and linked to your KVT program."});
  KVTdata(t.s());
  EXPECT_EQ(told.size(), 1u);
  EXPECT_TRUE(k().Photos);
}

TEST_F(Photos, LastYearsPhotoPathsMoveToThisYear) {
  PhotosIn("KVT20");
  Native(Pics() / "IDlink.txt", "1001,a.jpg\r\n");
  Native(Pics() / "ratio.txt", "1.25\r\n");
  KVTdata(t.s());
  EXPECT_EQ(k().PhotoFolder, "c:\\kvt\\kvt21\\pics\\");
  EXPECT_EQ(k().PhotoLinkFile, "c:\\kvt\\kvt21\\pics\\IDlink.txt");
  EXPECT_EQ(k().PhotoRatio, 1.25);
  EXPECT_TRUE(k().Photos);
  const std::string once = t.Read("kvt.dat");
  EXPECT_EQ(t.Lines("kvt.dat")[13], "c:\\kvt\\kvt21\\pics");
  KVTdata(t.s());
  EXPECT_EQ(t.Read("kvt.dat"), once);
  EXPECT_TRUE(told.empty());
}

// The year is matched without regard to case, but only as a complete part of the path. "kvt20" at
// the very end counts without a closing backslash, while "kvt20photos" is left alone.
TEST(PhotoYearFolder, OnlyWholeFolderNamesChange) {
  EXPECT_EQ(WithYearFolder("c:\\kvt\\KVT20\\photos\\", "kvt20", "kvt21"), "c:\\kvt\\kvt21\\photos\\");
  EXPECT_EQ(WithYearFolder("c:\\kvt20", "kvt20", "kvt21"), "c:\\kvt21");
  EXPECT_EQ(WithYearFolder("c:\\kvt20photos\\x", "kvt20", "kvt21"), "c:\\kvt20photos\\x");
  EXPECT_EQ(WithYearFolder("", "kvt20", "kvt21"), "");
}

// The trace entry shows that the load went past the photo step: a missing link file costs the
// photos and one message, not the rest of the settings.
TEST_F(Photos, MissingLinkFileTurnsPhotosOffAndTheLoadGoesOn) {
  PhotosIn("kvt21");
  KVTdata(t.s());
  EXPECT_FALSE(k().Photos);
  EXPECT_EQ(told, std::vector<std::string>{"Unable to locate photo link file c:\\kvt\\kvt21\\pics\\IDlink.txt"});
  const std::vector<std::string> trace = Trace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "KVTdata is calling sub OpenFiles"), trace.end());
}

// Neither side has a counter and the share has no photo folder, so the station's photos and link
// file go up and both counters end at 2. The count looks only at the "from your network" caption,
// so a window for the other direction would not upset it.
TEST_F(Photos, FirstSharingStartPushesThePhotos) {
  std::filesystem::create_directories(Shared());
  t.s().core.sharing.SetSharedFolder("c:\\shared");
  PhotosIn("kvt21");
  Native(Pics() / "IDlink.txt", "1001,a.jpg\r\n");
  Native(Pics() / "a.jpg", "A");
  KVTdata(t.s());
  EXPECT_TRUE(k().Photos) << (told.empty() ? "" : told[0]);
  EXPECT_EQ(t.Lines("c:\\shared\\Photoskvt21"), std::vector<std::string>{"2"});
  EXPECT_EQ(t.Lines("Photoskvt21"), std::vector<std::string>{"2"});
  EXPECT_EQ(NativeText(Shared() / "StuPicskvt21" / "a.jpg"), "A");
  EXPECT_EQ(t.Read("c:\\shared\\StuPicskvt21\\IDLink.txt"), "1001,a.jpg\r\n");
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "\r\n Updating student photos from your network"), 1);
}

// Shared counter 5 against local 3 starts the fetch. The photo a.jpg exists on both sides and
// keeps its local bytes, b.jpg is added, but the link file is replaced. Its field count stays 1,
// from "old", although "new,x" would give 2.
TEST_F(Photos, NewerSharedPhotosComeDownWithoutOverwriting) {
  std::filesystem::create_directories(Shared());
  t.s().core.sharing.SetSharedFolder("c:\\shared\\");
  PhotosIn("kvt21");
  Native(Pics() / "IDlink.txt", "old\r\n");
  Native(Pics() / "a.jpg", "local");
  Native(Shared() / "StuPicskvt21" / "a.jpg", "shared");
  Native(Shared() / "StuPicskvt21" / "b.jpg", "B");
  Native(Shared() / "StuPicskvt21" / "IDLink.txt", "new,x\r\n");
  Native(Shared() / "Photoskvt21", "5\r\n");
  Native(t.DataFolder() / "Photoskvt21", "3\r\n");
  KVTdata(t.s());
  EXPECT_EQ(NativeText(Pics() / "a.jpg"), "local");
  EXPECT_EQ(NativeText(Pics() / "b.jpg"), "B");
  EXPECT_EQ(t.Lines("Photoskvt21"), std::vector<std::string>{"5"});
  EXPECT_EQ(t.Lines("c:\\shared\\Photoskvt21"), std::vector<std::string>{"5"});
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\pics\\IDlink.txt"), "new,x\r\n");
  EXPECT_EQ(k().PhotoLinkFields, 1);  // counted before the copy, as the load reads it
}

TEST_F(Photos, ASharedLinkFileThatIsNotWholeOrNamesPathsIsNotTaken) {
  std::filesystem::create_directories(Shared());
  t.s().core.sharing.SetSharedFolder("c:\\shared\\");
  PhotosIn("kvt21");
  // The first file mixes lines of three and two fields, the second names a path that climbs out of
  // the photo folder. Every file is laid out again for each, so the second case does not depend on
  // how the first ended.
  for (const char* bad : {"\"1\",\"a.jpg\",\"7\"\r\n\"2\",\"b.jpg\"\r\n", "\"1\",\"..\\..\\kvt.dat\"\r\n"}) {
    Native(Pics() / "IDlink.txt", "\"9\",\"own.jpg\"\r\n");
    Native(Shared() / "StuPicskvt21" / "IDLink.txt", bad);
    Native(Shared() / "Photoskvt21", "5\r\n");
    Native(t.DataFolder() / "Photoskvt21", "3\r\n");
    KVTdata(t.s());
    EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\pics\\IDlink.txt"), "\"9\",\"own.jpg\"\r\n") << bad;
    // Keeping 3 below the shared 5 is what makes the next load try again; raising it here would
    // hide a later, good link file from this station.
    EXPECT_EQ(t.Lines("Photoskvt21"), std::vector<std::string>{"3"}) << "the next start looks again";
    ASSERT_FALSE(MasterLog().empty());
    EXPECT_NE(MasterLog().back().find("was not taken"), std::string::npos) << MasterLog().back();
  }
  // A station without a link file of its own does not take the bad one either.
  std::filesystem::remove(Pics() / "IDlink.txt");
  KVTdata(t.s());
  EXPECT_FALSE(t.s().fs.FileExists("c:\\kvt\\kvt21\\pics\\IDlink.txt"));
  EXPECT_FALSE(k().Photos);
}

// SharePhotoChanges is given the link lines from before the change and compares them with the file
// now on disk. Here students 1 and 2 changed, so the shared line for "old.jpg" gives way to this
// station's lines, and both counters go from 4 to 5. Only the end state is checked here; the order
// of the steps is covered by PhotosCut.
TEST_F(Photos, SharingAChangedLinkFileCarriesItAndNewPhotosBeforeTheCounters) {
  std::filesystem::create_directories(Shared());
  t.s().core.sharing.SetSharedFolder("c:\\shared\\");
  PhotosIn("kvt21");
  Native(Pics() / "IDlink.txt", "\"1\",\"a.jpg\"\r\n");
  Native(Pics() / "a.jpg", "A");
  Native(Shared() / "Photoskvt21", "4\r\n");
  Native(t.DataFolder() / "Photoskvt21", "4\r\n");
  Native(Shared() / "StuPicskvt21" / "IDLink.txt", "\"1\",\"old.jpg\"\r\n");
  KVTdata(t.s());
  ASSERT_TRUE(k().Photos);
  Native(Pics() / "IDlink.txt", "\"2\",\"b.jpg\"\r\n\"~1\",\"a.jpg\"\r\n");
  Native(Pics() / "b.jpg", "B");
  EXPECT_TRUE(SharePhotoChanges(t.s(), {"\"1\",\"a.jpg\""}));
  EXPECT_EQ(t.Read("c:\\shared\\StuPicskvt21\\IDLink.txt"), "\"2\",\"b.jpg\"\r\n\"~1\",\"a.jpg\"\r\n");
  EXPECT_EQ(NativeText(Shared() / "StuPicskvt21" / "b.jpg"), "B");
  EXPECT_EQ(t.Lines("c:\\shared\\Photoskvt21"), std::vector<std::string>{"5"});
  EXPECT_EQ(t.Lines("Photoskvt21"), std::vector<std::string>{"5"});
  // A station that does not share, or whose shared counter is gone, shares nothing.
  std::filesystem::remove(Shared() / "Photoskvt21");
  EXPECT_FALSE(SharePhotoChanges(t.s(), {}));
  t.s().core.sharing.SetSharedFolder("");
  EXPECT_FALSE(SharePhotoChanges(t.s(), {}));
}

// The link file replaced and cut short at each of its writes, syncs and
// renames, then the program started again: the start finds the old file
// or the new one, never a torn or a missing one.
TEST_F(Photos, ALinkFileReplaceCutShortLeavesTheOldOrTheNewFile) {
  PhotosIn("kvt21");
  const std::string oldBytes = "\"1\",\"a.jpg\",\"7\"\r\n\"2\",\"b.jpg\",\"8\"\r\n";
  const std::vector<std::string> fresh = {"\"3\",\"c.jpg\",\"9\"", "\"~1\",\"a.jpg\",\"7\"", "\"2\",\"b.jpg\",\"8\""};
  std::string newBytes;
  for (const std::string& line : fresh) newBytes += line + "\r\n";
  for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
    // The number n picks the step to break. Once n is past the last step, CutAt returns false: the
    // replace ran to its end, so only the new bytes are accepted and the sweep stops.
    for (std::uint64_t n = 1;; ++n) {
      Native(Pics() / "IDlink.txt", oldBytes);
      KVTdata(t.s());
      ASSERT_TRUE(k().Photos);
      const bool reached = test::CutAt(cut, n, [&] { ReplaceLinkFile(t.s(), fresh); });
      KVTdata(t.s());
      ASSERT_TRUE(k().Photos) << test::CutText(cut, n);
      const std::string now = t.Read("c:\\kvt\\kvt21\\pics\\IDlink.txt");
      EXPECT_TRUE(now == oldBytes || now == newBytes) << test::CutText(cut, n) << ": " << now;
      if (!reached) {
        EXPECT_EQ(now, newBytes);
        break;
      }
    }
  }
}

// A saved link file shared and cut short at each step, then the station
// started again: each copy holds the old or the new lines, and a raised
// shared counter always has the new file beside it.
// Each cut its own test, so gtest's shards spread the sweeps.
class PhotosCut : public Photos, public ::testing::WithParamInterface<test::Cut> {};

TEST_P(PhotosCut, ASharedSaveCutShortNeverRaisesACounterOverAnOldFile) {
  std::filesystem::create_directories(Shared());
  t.s().core.sharing.SetSharedFolder("c:\\shared\\");
  PhotosIn("kvt21");
  const std::string oldBytes = "\"1\",\"a.jpg\"\r\n";
  const std::vector<std::string> fresh = {"\"2\",\"b.jpg\"", "\"~1\",\"a.jpg\""};
  const std::string newBytes = "\"2\",\"b.jpg\"\r\n\"~1\",\"a.jpg\"\r\n";
  const test::Cut cut = GetParam();
  for (std::uint64_t n = 1;; ++n) {
    // Photos already on the share are not overwritten, and a b.jpg left from the pass before would
    // hide a copy that never happened. Each pass therefore starts from an empty shared photo
    // folder.
    std::filesystem::remove_all(Shared() / "StuPicskvt21");
    Native(Pics() / "IDlink.txt", oldBytes);
    Native(Pics() / "a.jpg", "A");
    Native(Pics() / "b.jpg", "B");
    Native(Shared() / "StuPicskvt21" / "IDLink.txt", oldBytes);
    Native(Shared() / "StuPicskvt21" / "a.jpg", "A");
    Native(Shared() / "Photoskvt21", "4\r\n");
    Native(t.DataFolder() / "Photoskvt21", "4\r\n");
    KVTdata(t.s());
    ASSERT_TRUE(k().Photos);
    // The new link file must be in place before the share call, which is handed only the old
    // lines. Both calls sit inside the cut, so n runs through the steps of the local save first
    // and then those of the share.
    const bool reached = test::CutAt(cut, n, [&] {
      ReplaceLinkFile(t.s(), fresh);
      SharePhotoChanges(t.s(), {"\"1\",\"a.jpg\""});
    });
    KVTdata(t.s());
    const std::string what = test::CutText(cut, n);
    ASSERT_TRUE(k().Photos) << what;
    const std::string local = t.Read("c:\\kvt\\kvt21\\pics\\IDlink.txt");
    const std::string shared = t.Read("c:\\shared\\StuPicskvt21\\IDLink.txt");
    EXPECT_TRUE(local == oldBytes || local == newBytes) << what << ": " << local;
    EXPECT_TRUE(shared == oldBytes || shared == newBytes) << what << ": " << shared;
    // Other stations fetch because the counter rose, so 5 over the old file would have them take
    // stale lines and not look again. The reverse, a new file still under counter 4, is allowed.
    if (ReadPhotoCounter(t.s().fs, "c:\\shared\\Photoskvt21") > 4) {
      EXPECT_EQ(shared, newBytes) << what;
    }
    if (!reached) {
      EXPECT_EQ(shared, newBytes);
      EXPECT_EQ(t.Lines("c:\\shared\\Photoskvt21"), std::vector<std::string>{"5"});
      EXPECT_EQ(NativeText(Shared() / "StuPicskvt21" / "b.jpg"), "B");
      break;
    }
  }
}

// The TEST_P above runs only for the cuts listed here, each as a test of its own.
INSTANTIATE_TEST_SUITE_P(EachCut, PhotosCut, test::EachCut(), test::CutName);

// The names run from p10000 to p13004, equal in length so that name order is number order. The
// first 3000 already exist in the target, which leaves p13000 to p13004 to copy at the end of the
// list. The bar's maximum is 3005, the number of source photos and not the five copied. Copying
// into the data folder says "from your network", copying out of it "on your network".
TEST_F(Photos, CaptionNamesTheDirectionAndNoFolderIsTooLarge) {
  // More than 3000 photos, and the missing ones list last.
  const std::filesystem::path source = t.root() / "big";
  std::filesystem::create_directories(source);
  std::filesystem::create_directories(Pics());
  for (int i = 0; i < 3005; ++i) {
    const std::string name = "p" + std::to_string(10000 + i) + ".jpg";
    std::ofstream(source / name) << i;
    if (i < 3000) std::ofstream(Pics() / name) << "kept";
  }
  SyncPhotos(t.s(), source.string() + "\\", "c:\\kvt\\kvt21\\pics\\");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Pics()), {}), 3005);
  EXPECT_EQ(NativeText(Pics() / "p13004.jpg"), "3004");
  EXPECT_EQ(NativeText(Pics() / "p10000.jpg"), "kept");
  Native(t.DataFolder() / "few" / "a.jpg", "A");
  SyncPhotos(t.s(), "c:\\kvt\\kvt21\\few\\", (t.root() / "other").string() + "\\");
  EXPECT_EQ(NativeText(t.root() / "other" / "a.jpg"), "A");
  EXPECT_EQ(captions, (std::vector<std::string>{"\r\n Updating student photos from your network",
                                                "\r\n Updating student photos on your network"}));
  EXPECT_EQ(maxima, (std::vector<std::size_t>{3005, 1}));
  EXPECT_EQ(closed, 2);
  // A source folder that does not exist must not leave an empty target folder behind.
  SyncPhotos(t.s(), "c:\\kvt\\kvt21\\missing\\", "c:\\kvt\\kvt21\\pics2\\");
  EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\kvt21\\pics2"));
}

// The field count is the number of commas plus one, so empty text counts as 1 and "a,b,,c" as 4.
// The ratio is the number at the start of the first line, with 0 when there is no line.
TEST(PhotoLinkFile, FieldsAndRatio) {
  EXPECT_EQ(CountLinkFields(""), 1);
  EXPECT_EQ(CountLinkFields("a,b,,c"), 4);
  EXPECT_EQ(PhotoRatioFrom({}), 0);
  EXPECT_EQ(PhotoRatioFrom({"0.75 wide"}), 0.75);
}

// Empty, non-numeric and negative text all read as 0, and a huge value such as 1e30 is held at
// 1000000000, so that a damaged file still yields a number a long can hold.
TEST(PhotoCounters, DamagedCountersReadSafely) {
  test::TestState t;
  const std::vector<std::pair<std::string, long>> cases{
      {"7\r\n", 7}, {"", 0}, {"abc\r\n", 0}, {"-4\r\n", 0}, {"1e30\r\n", 1000000000}};
  for (const auto& [bytes, value] : cases) {
    t.Write("Photoskvt21", bytes);
    EXPECT_EQ(ReadPhotoCounter(t.s().fs, "Photoskvt21"), value) << bytes;
  }
  WritePhotoCounter(t.s().fs, "Photoskvt21", 12);
  EXPECT_EQ(t.Read("Photoskvt21"), "12\r\n");
}

}  // namespace
}  // namespace kvt
