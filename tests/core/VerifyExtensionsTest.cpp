/*
 * These tests write small extend.dat and RX.dat files, run VerifyExtensions on them and compare
 * both files, the questions asked, the messages told and the text of Log.dat. Records come from
 * Extension, go to disk through Files, which also opens them, and are checked by Run, which yields
 * the reason the program ended or an empty string when it went on. Answers must be set before Run,
 * because the question comes up inside it. RX.dat serves as the mirror: a repair takes the clean
 * record from it, and a mirror that merely differs is rewritten from extend.dat.
 */
#include <gtest/gtest.h>

#include "data/ExtensionRecord.h"
#include "core/records/VerifyExtensions.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

// Starts a log block. The line may go on with text after it, or stand alone with the text on the
// following line, so it carries no line end or trailing blanks itself.
const std::string kDated = "9/15/2021     10:15:00 AM";
const std::string kCont(14, ' ');
const std::string kRule(40, '=');

// Entries first, the other slots free.
std::string Extension(const std::string& slots, const std::string& name) {
  std::string all = slots;
  // Pads with slashes, the mark of a free slot, up to the full width of the slots. Text longer
  // than that would be cut here without notice.
  all.resize(kExtensionSlots * HistoryEntry::kWidth, '/');
  return ExtensionRecord::Make(all, name).Bytes();
}

class Extensions : public ::testing::Test {
 protected:
  void SetUp() override {
    clean = Extension("Do1A1XAB", "Abel Ann");
    foreign = Extension("LoadLibrary Do1A1XAB", "Abel Ann");
    t.Write("Log.dat", "");
  }
  // extend.dat and RX.dat of header + records; extend.dat open.
  void Files(const std::vector<std::string>& extend, const std::vector<std::string>& mirror) {
    // The count in the header includes the header itself, so one extension gives 2. The log lines
    // expected below show the same counting.
    auto join = [](const std::vector<std::string>& records) {
      std::string all = ExtensionHeaderBytes(static_cast<std::uint32_t>(records.size() + 1));
      for (const std::string& r : records) all += r;
      return all;
    };
    t.Write("extend.dat", join(extend));
    // An empty list means that no RX.dat is written at all, not one holding only a header. Tests
    // use this to have the mirror built from nothing.
    if (!mirror.empty()) t.Write("RX.dat", join(mirror));
    t.OpenDataFiles();
  }
  std::string Run() { return folder.Run([this] { VerifyExtensions(t.s()); }); }
  std::string Record(const std::string& path, std::size_t n) {
    // Records count from 1 and the header is record 1, so the first extension is n = 2, one record
    // length into the file. An n too far beyond the end makes substr throw.
    return t.Read(path).substr((n - 1) * ExtensionRecord::kLength, ExtensionRecord::kLength);
  }

  test::TestState t;
  // Must stay declared after t, since it is initialised from it and members are built in the order
  // of declaration.
  test::DataFolder folder{t};
  std::string clean, foreign;
};

TEST(ForeignText, IsLookedForOnlyInTheSlotsAndTheSlash) {
  EXPECT_FALSE(HoldsForeignText(Extension("Do1A1XAB", "Loader Lou")));
  EXPECT_FALSE(HoldsForeignText(Extension("Do1A1XAB", "Loadholt Ann")));
  EXPECT_TRUE(HoldsForeignText(Extension("xxLoadxx", "Abel Ann")));
  // The 102 slashes push the text to offsets 102 to 111 of the slot text, so a search that gave up
  // early in the slots would miss it.
  EXPECT_TRUE(HoldsForeignText(Extension(std::string(102, '/') + "SoundUtils", "Abel Ann")));
}

TEST_F(Extensions, AStudentNamedLoaderIsNoError) {
  Files({Extension("Do1A1XAB", "Loader Lou")}, {});
  EXPECT_EQ(Run(), "");
  EXPECT_TRUE(folder.asked.empty());
  EXPECT_EQ(t.Read("RX.dat"), t.Read("extend.dat")) << "the mirror is built from the clean file";
}

TEST_F(Extensions, TheAnswerDecidesRepairAndLogBlock) {
  struct Case {
    ui::MsgResult answer;
    std::string ended;
    bool repaired;
    std::vector<std::string> block;
  };
  // The same four lines follow every answer, but in a different order: after Yes the name comes
  // last, after No and Cancel it comes before the counts.
  const std::string counts[] = {kCont + "             RXtotal = 2", kCont + "    Extension Number = 2",
                                kCont + "Number of Extensions = 2", kCont + "Abel Ann"};
  const std::vector<Case> cases{
      {ui::MsgResult::Yes, "", true,
       {kDated + "   Found at Start Up", kCont + "GetModuleHandleA Succeeded", kCont + "User selected repair", counts[0],
        counts[1], counts[2], counts[3], kRule}},
      {ui::MsgResult::No, "", false,
       {kDated + "   Found at Start Up", kCont + "GetModuleHandleA Succeeded",
        kCont + "User selected no repair - Email Prompt", counts[3], counts[0], counts[1], counts[2], kRule}},
      {ui::MsgResult::Cancel, "User selected CANCEL - Program terminated", false,
       {kDated + "   Found at Start Up", kCont + "GetModuleHandleA Succeeded",
        kCont + "User selected CANCEL - Program terminated", counts[3], counts[0], counts[1], counts[2], kRule}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ui::ResultName(c.answer));
    t.Write("Log.dat", "");
    folder.asked.clear();
    folder.told.clear();
    // Both files are written anew for each answer, because the Yes round has replaced the foreign
    // record that the next round needs.
    Files({foreign}, {clean});
    folder.answers = {c.answer};
    EXPECT_EQ(Run(), c.ended);
    ASSERT_EQ(folder.asked.size(), 1u);
    EXPECT_EQ(folder.asked[0].buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(folder.asked[0].title, "Abel Ann");
    EXPECT_EQ(Record("extend.dat", 2), c.repaired ? clean : foreign);
    EXPECT_EQ(Record("RX.dat", 2), clean) << "the mirror never takes the foreign text";
    const std::string log = t.Read("Log.dat");
    std::string expected;
    for (const std::string& line : c.block) expected += line + "\r\n";
    // The whole file is compared, so a line too many, a missing one or a changed order fails the
    // test.
    EXPECT_EQ(log, expected);
    const bool mailed = !folder.told.empty() && folder.told.back().find("Please email a copy") == 0;
    EXPECT_EQ(mailed, c.answer == ui::MsgResult::No);
  }
}

TEST_F(Extensions, WithoutAnAnswerTheRecordIsLeftAndReported) {
  folder.answers.clear();  // every question takes the safe answer, No
  Files({foreign}, {clean});
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(Record("extend.dat", 2), foreign);
}

TEST_F(Extensions, NoCleanCopyOrAnEmptyOneAsksForMail) {
  // The foreign record is number 3, counting the header, while the mirror ends at 2. There is no
  // counterpart to repair from, so the check logs this and asks for mail.
  Files({clean, foreign}, {clean});
  EXPECT_EQ(Run(), "");
  std::vector<std::string> log = t.Lines("Log.dat");
  EXPECT_EQ(log, (std::vector<std::string>{kDated, kCont + "Found at Start Up", kCont + "GetModuleHandleA Succeeded",
                                           kCont + "No clean copy exists!", kCont + "             RXtotal = 2",
                                           kCont + "    Extension Number = 3", kCont + "Number of Extensions = 3",
                                           kCont + "Abel Ann", kRule}));
  EXPECT_EQ(folder.told.back(),
            "Please email a copy of the files 'maindata.dat', 'extend.dat' and 'Log.dat' to support@kvt.example ASAP");

  t.Write("Log.dat", "");
  // Here the mirror does have a record 2, but it is all blanks. Copying it would wipe the
  // student's extension, so it is reported as empty instead of being offered for repair.
  Files({foreign}, {std::string(ExtensionRecord::kLength, ' ')});
  EXPECT_EQ(Run(), "");
  log = t.Lines("Log.dat");
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[2], kCont + "RX.dat contains empty extension");
  EXPECT_EQ(log[4], kCont + "Number of extensions =  2");
  EXPECT_EQ(log[6], kCont + "Email prompt");
  EXPECT_TRUE(folder.asked.empty());
}

TEST_F(Extensions, CreatesTheLogAtTheFirstStart) {
  // SetUp has written an empty Log.dat, which must go for this to count as a first start.
  t.s().fs.Kill("Log.dat");
  Files({clean}, {});
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(t.Lines("Log.dat"), (std::vector<std::string>{kDated + "   Log Created at Start Up", kRule}));
}

TEST_F(Extensions, AMirrorThatDiffersAnywhereIsBroughtInLineRecordByRecord) {
  // More records than the mirror is read in at a time, all alike, so a
  // comparison with the wrong record of the mirror would leave an old copy;
  // the old copies sit at the edges of those reads and at the end.
  const std::vector<std::string> extend(1300, clean);
  std::vector<std::string> mirror = extend;
  // Index k is file record k + 2, as the header is record 1 and k counts from 0. Thus 510, 511 and
  // 512 are records 512, 513 and 514, and an old copy lies on both sides of the 512 edge whether
  // or not the header is counted.
  for (const int k : {0, 510, 511, 512, 1023, 1024, 1299}) mirror[static_cast<std::size_t>(k)] = Extension("", "Old copy");
  Files(extend, mirror);
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(t.Read("RX.dat"), t.Read("extend.dat"));
}

TEST_F(Extensions, ForeignTextIsFoundWhereTheMirrorHoldsTheSameRecords) {
  // The mirror alike, so only the search for foreign text can raise the
  // question: a record holding it is asked about wherever it stands in a
  // block read at once; a find in the name copy or across two records is
  // no foreign text.
  std::string crossing = Extension("Do1A1XAB", "Abel Ann");
  // The last two bytes become "Lo" and the next record begins with "ad", so "Load" exists only
  // across the border of the two. A search of a whole block must check that a find lies within one
  // record.
  crossing.replace(crossing.size() - 2, 2, "Lo");  // the next record goes on "ad..."
  const std::string nextStartsAd = Extension("ad1A1XAB", "Abel Ann");
  const std::string atSlashEnd = Extension(std::string(102, '/') + "SoundUtils", "Abel Ann");
  const std::string inNames[] = {Extension("Do1A1XAB", "Loadholt Ann"), Extension("Do1A1XAB", "SoundUtils Al")};
  struct Case {
    const char* what;
    std::size_t at;  // where the odd records go, from 0
    std::vector<std::string> odd;
    bool asked;
  };
  const std::vector<Case> cases{
      {"slots, mid-block", 300, {foreign}, true},
      {"slots, last of a block", 511, {foreign}, true},
      {"slots, first of the next block", 512, {foreign}, true},
      {"slots, the very last record", 699, {foreign}, true},
      {"up to the slash", 40, {atSlashEnd}, true},
      {"in the name copy", 40, {inNames[0], inNames[1]}, false},
      {"across two records", 510, {crossing, nextStartsAd}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.asked.clear();
    folder.answers = {ui::MsgResult::No};
    std::vector<std::string> records(700, clean);
    // The odd records go in side by side, which the crossing pair needs: they land at 510 and 511.
    for (std::size_t k = 0; k < c.odd.size(); ++k) records[c.at + k] = c.odd[k];
    Files(records, records);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(folder.asked.size(), c.asked ? 1u : 0u);
  }
}

TEST_F(Extensions, AHeaderNamingRecordsFarBeyondTheFileStopsAtItsEnd) {
  // The header is 10 characters and 118 blanks, 128 in all. It names 999999999 records where one
  // extension follows, so the loop must end with the file and not with the count.
  t.Write("extend.dat", " 999999999" + std::string(118, ' ') + clean);
  t.OpenDataFiles();
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(t.Read("RX.dat"), t.Read("extend.dat"));
}

}  // namespace
}  // namespace kvt
