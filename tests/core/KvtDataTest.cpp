/*
 * Checks how kvt.dat is loaded into the program's settings, one setting to a numbered line. Most
 * tests take the lines a new installation gets, change one or a few, write the file and run
 * KVTdata on it, then read the settings, the trace, the messages told and the log. They cover how
 * single lines are read, a missing or blank postal line, a waiting kvt.new, a file that cannot be
 * opened and files too damaged to use. The tests at the end call the damage finder, the print
 * preset and the postal repair directly.
 */
#include <gtest/gtest.h>

#include "core/settings/FullNetworking.h"
#include "core/settings/KVTdata.h"
#include "core/settings/KvtFile.h"
#include "core/settings/KvtFileDamage.h"
#include "core/settings/SettingsDefaults.h"
#include "tests/core/SettingsFixture.h"

namespace kvt {
namespace {

// Write the file first and then Load. The state is kept between loads within a test, so a second
// Load runs over the settings of the first.
class KvtLoad : public test::SettingsTest {
 protected:
  void SetUp() override { test::WriteDefaultDataSet(t); }
  // kvt.dat as the wizard writes it with physical line n (from 1) replaced.
  void WriteWith(std::size_t n, const std::string& value) {
    // Starts from the default lines on each call, so a change made by an earlier call is gone
    // unless it is made again.
    std::vector<std::string> lines = DefaultKvtLines({});
    lines[n - 1] = value;
    t.Write("kvt.dat", Joined(lines));
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }
  // Refers to the live settings, so the same call shows new values after another Load.
  KvtSettings& k() { return t.s().core.kvt; }
  void Load() { KVTdata(t.s()); }
};

TEST_F(KvtLoad, DefaultFileGivesTheWizardsSettings) {
  Load();
  EXPECT_EQ(t.s().core.School, "Sample School - Office");
  EXPECT_EQ(k().SpecialRequest, "x");
  EXPECT_EQ(k().ContactKinds, DefaultContactKinds());
  EXPECT_FALSE(k().Photos);
  EXPECT_EQ(k().SlipFontSize, "7");
  EXPECT_EQ(k().PostalCode, "No Zip Code");
  // Digit d of such a line sets the bit worth 2 to the power d. Digits 1 to 7 give 2 + 4 + 8 + 16
  // + 32 + 64 + 128 = 254.
  EXPECT_EQ(k().DefaultConsequenceMask, 254);
  EXPECT_EQ(k().GradeCodes, "678");
  EXPECT_EQ(k().ShortWindowGrades, "");
  EXPECT_EQ(k().AutoReportMask, 0);
  EXPECT_EQ(k().PrintDemerits, "no");
  EXPECT_FALSE(k().ShowTotalDemerits);
  EXPECT_EQ(k().CreditMask, 0);
  EXPECT_EQ(k().SignatureMode, 1);
  EXPECT_EQ(k().PageWidth, 11400);
  EXPECT_EQ(k().PageBottom, 14370);
  // The opening of the data files writes its own lines in between.
  const std::vector<std::string> trace = Trace();
  // The ranges below take 3 lines from the front and 4 from the back, so a shorter trace must stop
  // the test here.
  ASSERT_GE(trace.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 3),
            (std::vector<std::string>{"SpecialRequest$=x", "Photos=False", "KVTdata is calling sub OpenFiles"}));
  EXPECT_EQ(std::vector<std::string>(trace.end() - 4, trace.end()),
            (std::vector<std::string>{"Returned to KVTdata from sub OpenFiles", std::string(38, '='),
                                      "Testing to see if we are an Editor", "Skip test network folder is not there"}));
  EXPECT_TRUE(told.empty());
}

// Loads one file per row with a single line changed, and checks just the setting that line feeds.
TEST_F(KvtLoad, LineTable) {
  struct Case {
    std::size_t line;
    std::string value;
    std::function<void(const KvtSettings&)> check;
  };
  const std::vector<Case> cases{
      {2, "options:k~", [](const KvtSettings& s) { EXPECT_EQ(s.SpecialRequest, "k~"); }},
      {2, "a:b:c", [](const KvtSettings& s) { EXPECT_EQ(s.SpecialRequest, "b:c"); }},
      {12, "color", [](const KvtSettings& s) { EXPECT_EQ(s.SlipFontSize, "11"); }},
      {12, "dunvarre", [](const KvtSettings& s) { EXPECT_EQ(s.SlipFontSize, "11"); }},
      {12, "hp", [](const KvtSettings& s) { EXPECT_EQ(s.SlipFontSize, "13"); }},
      {12, "rev", [](const KvtSettings& s) { EXPECT_EQ(s.SlipFontSize, "13"); }},
      {12, "overhead", [](const KvtSettings& s) { EXPECT_EQ(s.SlipFontSize, "7"); }},
      {19, "1357", [](const KvtSettings& s) { EXPECT_EQ(s.DefaultConsequenceMask, 170); }},
      {19, "none", [](const KvtSettings& s) { EXPECT_EQ(s.DefaultConsequenceMask, 0); }},
      {20, "K12345:12", [](const KvtSettings& s) {
         // The colon parts the line: the grades stand before it, and those with the short window
         // behind it.
         EXPECT_EQ(s.GradeCodes, "K12345");
         EXPECT_EQ(s.ShortWindowGrades, "12");
       }},
      {20, "K12345", [](const KvtSettings& s) {
         // Without a colon the second list is empty. The row before left 12 in the same settings,
         // so this also shows that a load clears it.
         EXPECT_EQ(s.GradeCodes, "K12345");
         EXPECT_EQ(s.ShortWindowGrades, "");
       }},
      {21, "37", [](const KvtSettings& s) { EXPECT_EQ(s.AutoReportMask, 136); }},
      {22, "yes:yes", [](const KvtSettings& s) {
         // The two words are separate settings. With a single yes the second one is false, as the
         // next row checks.
         EXPECT_EQ(s.PrintDemerits, "yes");
         EXPECT_TRUE(s.ShowTotalDemerits);
       }},
      {22, "yes", [](const KvtSettings& s) { EXPECT_FALSE(s.ShowTotalDemerits); }},
      {23, "YES", [](const KvtSettings& s) { EXPECT_EQ(s.FreshStartOn, "yes"); }},
      {25, "235", [](const KvtSettings& s) { EXPECT_EQ(s.CreditMask, 44); }},
      {25, "off", [](const KvtSettings& s) { EXPECT_EQ(s.CreditMask, 0); }},
      {25, "no mask", [](const KvtSettings& s) { EXPECT_EQ(s.CreditMask, 0); }},
      {25, "2f3", [](const KvtSettings& s) { EXPECT_EQ(s.CreditMask, 0); }},
      {26, "yes", [](const KvtSettings& s) { EXPECT_EQ(s.SignatureMode, -1); }},
      {26, "no", [](const KvtSettings& s) { EXPECT_EQ(s.SignatureMode, 0); }},
      {17, "101", [](const KvtSettings& s) { EXPECT_EQ(s.PostalCode, "No Zip Code"); }},
      {17, "90210", [](const KvtSettings& s) { EXPECT_EQ(s.PostalCode, "90210"); }},
  };
  for (const Case& c : cases) {
    WriteWith(c.line, c.value);
    Load();
    SCOPED_TRACE("line " + std::to_string(c.line) + " " + c.value);
    c.check(k());
  }
}

TEST_F(KvtLoad, ContactKindsTakeTheDefaultsOnlyForXxxOrMain) {
  WriteWith(3, "Conference");
  Load();
  EXPECT_EQ(k().ContactKinds[0], "Conference");
  EXPECT_EQ(k().ContactKinds[8], "xxx 6");
  WriteWith(3, "see domain office");
  Load();
  EXPECT_EQ(k().ContactKinds, DefaultContactKinds());
}

TEST_F(KvtLoad, TildeTakesThePageBottomFromThePrinter) {
  WriteWith(2, "x:k~");
  Load();
  EXPECT_EQ(k().PageBottom, 15120 - 1226);
  WriteWith(2, "x:k");
  Load();
  EXPECT_EQ(k().PageBottom, 14370);
}

TEST_F(KvtLoad, MissingLinesRepeatTheLastLinePresent) {
  std::vector<std::string> lines = DefaultKvtLines({});
  lines.resize(20);  // ends with the grade line "678"
  t.Write("kvt.dat", Joined(lines));
  Load();
  EXPECT_EQ(k().GradeCodes, "678");
  EXPECT_EQ(k().AutoReportMask, 192);  // "678": stages 6 and 7
  EXPECT_EQ(k().PrintDemerits, "678");
  EXPECT_EQ(k().FreshStartOn, "678");
  EXPECT_EQ(k().CreditMask, 192);
  EXPECT_EQ(k().SignatureMode, 0);
}

TEST_F(KvtLoad, CommentAndIndentedLinesArePassedOver) {
  std::vector<std::string> lines = DefaultKvtLines({});
  lines[18] = "1357";
  lines[19] = "678:7";
  lines.insert(lines.begin() + 14, {"# typed by hand", "  indented after a comment", ""});
  lines.insert(lines.begin(), "   Padded School  ");
  // Removes the default name, now second, so the padded one takes its place and the count stays
  // right.
  lines.erase(lines.begin() + 1);
  t.Write("kvt.dat", Joined(lines));
  Load();
  EXPECT_EQ(t.s().core.School, "Padded School");
  EXPECT_EQ(k().PostalCode, "No Zip Code");
  EXPECT_EQ(k().DefaultConsequenceMask, 170);
  EXPECT_EQ(k().ShortWindowGrades, "7");
}

// A load has to build its masks from nothing. Two loads of 235 give 44 both times, and the default
// file after them brings the mask back to 0 and the list back to empty.
TEST_F(KvtLoad, ReloadingGivesTheSameMasks) {
  std::vector<std::string> lines = DefaultKvtLines({});
  lines[19] = "678:6";
  lines[24] = "235";
  t.Write("kvt.dat", Joined(lines));
  Load();
  Load();
  EXPECT_EQ(k().CreditMask, 44);
  EXPECT_EQ(k().ShortWindowGrades, "6");
  WriteWith(20, "678");
  Load();
  EXPECT_EQ(k().CreditMask, 0);
  EXPECT_EQ(k().ShortWindowGrades, "");
}

// Full Networking is line 1's mark with sharing.txt beside it; the school's
// name is shown without the mark, which School keeps for a rewrite of the line.
TEST_F(KvtLoad, FullNetworkingIsTheMarkOfLineOneWithSharingTxt) {
  struct Case {
    const char* line1;
    bool sharingTxt;
    const char* status;
  };
  const Case cases[] = {
      {"FullNetworking:Lincoln High", true, "network on"},
      {"FullNetworking:Lincoln High", false, ""},    // the mark alone networks nothing
      {"Lincoln High", true, ""},                   // Simple Networking
      {"fullnetworking:Lincoln High", true, ""},    // the mark as the installation spells it
      {"Lincoln High FullNetworking:", true, ""},   // in front only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    // A status already set survives a load, so without this the first case's result would show up
    // in the second.
    t.s().core.sharing.NetUserStatus.clear();
    WriteWith(1, c.line1);
    // The file stays on the disk from case to case, so it has to be removed where a case wants it
    // absent.
    if (c.sharingTxt) t.Write("sharing.txt", "Edit,c:\\share\\\r\n");
    else if (t.Exists("sharing.txt")) t.s().fs.Kill("sharing.txt");
    Load();
    EXPECT_EQ(t.s().core.sharing.NetUserStatus, c.status);
    EXPECT_EQ(t.s().core.School, c.line1);
    EXPECT_EQ(SchoolNameShown(t.s()), std::string(c.line1).starts_with("FullNetworking:") ? "Lincoln High" : c.line1);
  }
  t.s().core.sharing.NetUserStatus = "publish";
  WriteWith(1, "FullNetworking:Lincoln High");
  Load();
  EXPECT_EQ(t.s().core.sharing.NetUserStatus, "publish") << "a status set stays";
  // The mark comes from the installation's own settings. Once that is NET~, the old mark is
  // ordinary text and is shown.
  t.s().install.fullNetworkingMark = "NET~";
  EXPECT_EQ(SchoolNameShown(t.s()), "FullNetworking:Lincoln High") << "another installation's mark is part of the name";
}

TEST_F(KvtLoad, WaitingKvtNewIsTakenOver) {
  const std::string old = t.Read("kvt.dat");
  t.Write("kvt.old", "stale\r\n");
  std::vector<std::string> lines = DefaultKvtLines({"New School", "Clerk"});
  t.Write("kvt.new", Joined(lines));
  Load();
  EXPECT_EQ(t.s().core.School, "New School - Clerk");
  EXPECT_FALSE(t.Exists("kvt.new"));
  EXPECT_EQ(t.Read("kvt.old"), old);
  EXPECT_EQ(t.Read("kvt.dat"), Joined(lines));
}

// The first load fills the line, keeps a dated copy of the old file, writes one log line and ends
// the program with a message. The second finds a good file and runs through in silence.
TEST_F(KvtLoad, EmptyPostalLineIsRepairedAndTheProgramEnds) {
  WriteWith(17, "");
  const std::string before = t.Read("kvt.dat");
  const std::string message = "A minor file repair has been made to kvt.dat. Please relaunch your program.";
  // Ends gives the message the program closed with, or an empty text when the load returned
  // normally.
  EXPECT_EQ(Ends([&] { Load(); }), message);
  EXPECT_EQ(told, std::vector<std::string>{message});
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(trace.back(), "Kvt file repair has happened. Program is closing now");
  std::vector<std::string> expected = DefaultKvtLines({});
  expected[16] = "No Zip Code";
  EXPECT_EQ(t.Lines("kvt.dat"), expected);
  EXPECT_EQ(t.Read("kvt.dat.20210915"), before) << "the file as it was, kept before the repair";
  ASSERT_EQ(MasterLog().size(), 1u);
  EXPECT_NE(MasterLog()[0].find("kept as kvt.dat.20210915"), std::string::npos);
  // Cleared so that the last check sees what the second load says and nothing from the first.
  told.clear();
  EXPECT_EQ(Ends([&] { Load(); }), "");
  EXPECT_EQ(k().PostalCode, "No Zip Code");
  EXPECT_TRUE(told.empty());
}

TEST_F(KvtLoad, PostalLineMissingAltogetherIsPutBack) {
  // No empty line to replace: an earlier spacer line must not be taken for it.
  std::vector<std::string> lines = DefaultKvtLines({});
  lines.erase(lines.begin() + 16);
  lines.insert(lines.begin() + 5, "");
  t.Write("kvt.dat", Joined(lines));
  // The first load repairs and closes the program. The second must run through, and the settings
  // of later lines must come from their own lines again.
  EXPECT_NE(Ends([&] { Load(); }), "");
  EXPECT_EQ(Ends([&] { Load(); }), "");
  EXPECT_EQ(k().PostalCode, "No Zip Code");
  EXPECT_EQ(k().DefaultConsequenceMask, 254);
  EXPECT_EQ(k().SignatureMode, 1);
}

TEST_F(KvtLoad, PostalRepairThatCannotBeWrittenDoesNotEndEveryStart) {
  WriteWith(17, "");
  // A folder with something in it stands where the repair wants its temporary file, so the write
  // fails.
  std::filesystem::create_directories(t.DataFolder() / "kvt.dat.tmp" / "blocker");
  // The load goes on with the default postal text in memory. Ending here would close the program
  // at each start, as the file would still lack the line next time.
  EXPECT_EQ(Ends([&] { Load(); }), "");
  EXPECT_EQ(k().PostalCode, "No Zip Code");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be repaired"), std::string::npos);
  ASSERT_EQ(MasterLog().size(), 1u);
  EXPECT_NE(MasterLog()[0].find("kvt.dat has no postal code line"), std::string::npos);
}

// Either answer closes the program with the same message. Yes first writes the default folder to
// KVTpath.txt, with a comment line telling why; no writes nothing.
TEST_F(KvtLoad, UnopenableFileOffersTheDefaultFolder) {
  t.s().fs.Kill("kvt.dat");
  answer = true;
  const std::string message =
      "Error opening KVT.DAT in c:\\kvt\\kvt21. Switch to default directory c:\\KVT\\kvt21";
  EXPECT_EQ(Ends([&] { Load(); }), message);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, message);
  EXPECT_EQ(t.Lines(t.s().BasePath() + "KVTpath.txt"),
            (std::vector<std::string>{"c:\\KVT\\kvt21", "# After Error attempting to work in c:\\kvt\\kvt21"}));
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(trace.front().rfind("--- ERROR TRAP - KVTdata/KvtDataErrorOpen/", 0), 0u);

  // Removed so that its absence after the second answer proves something.
  t.s().fs.Kill(t.s().BasePath() + "KVTpath.txt");
  answer = false;
  EXPECT_EQ(Ends([&] { Load(); }), message);
  EXPECT_FALSE(t.Exists(t.s().BasePath() + "KVTpath.txt"));
}

TEST_F(KvtLoad, ADamagedFileIsReportedLoadedWithoutRepairAndLeftAsItIs) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string found;   // in the message and the master-log line
    std::string school;  // what the load gives
  };
  std::string garbage(700, '\0');
  for (std::size_t k = 0; k < garbage.size(); ++k) garbage[k] = static_cast<char>((k * 53 + 7) % 256);
  std::vector<std::string> lineLost = DefaultKvtLines({});
  lineLost.erase(lineLost.begin() + 4);  // line 17 now reads "yes"
  std::vector<std::string> lineAdded = DefaultKvtLines({});
  lineAdded.insert(lineAdded.begin() + 2, "Parent Called");  // line 17 reads line 16's "yes"
  // Text that looks like lines: a line end at every 37th place and otherwise characters from 33 to
  // 126. It has no control characters to give it away, so it must be caught by its yes-or-no
  // lines.
  std::string printable(900, ' ');
  for (std::size_t k = 0; k < printable.size(); ++k)
    printable[k] = k % 37 == 36 ? '\n' : static_cast<char>(33 + (k * 71 + 5) % 94);
  std::vector<std::string> threeLines = DefaultKvtLines({});
  threeLines.resize(3);
  // Two sorts of damage: with one line lost or added the school's name is still taken from the
  // file, while in the other cases it is replaced by a text that says so.
  const std::vector<Case> cases{
      {"empty", "", "holds no settings", "School (kvt.dat damaged)"},
      {"printable garbage", printable, "none of its yes-or-no settings", "School (kvt.dat damaged)"},
      {"cut to 3 lines", Joined(threeLines), "is cut short: it holds 3 of its 26 setting lines",
       "School (kvt.dat damaged)"},
      {"only comments", "# kept by hand\r\n\r\n  \r\n", "holds no settings", "School (kvt.dat damaged)"},
      {"garbage", garbage, "is damaged: setting line 1 holds characters", "School (kvt.dat damaged)"},
      {"a line lost", Joined(lineLost), "a line is missing among its first 16 lines", "Sample School - Office"},
      {"a line added", Joined(lineAdded), "one line too many among its first 16 lines", "Sample School - Office"},
  };
  // A photo folder the loader would otherwise record in the file.
  std::filesystem::create_directories(t.DataFolder() / "photos");
  t.Write("photos/IDlink.txt", "1,a.jpg\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.Write("kvt.dat", c.bytes);
    // The log is removed before each load, so that exactly one line can be expected from each
    // case.
    if (t.Exists(MasterLogPath(t.s()))) t.s().fs.Kill(MasterLogPath(t.s()));
    told.clear();
    EXPECT_EQ(Ends([&] { Load(); }), "") << "nothing to relaunch for";
    // Comparing the bytes shows that nothing was written back, neither the postal repair nor the
    // photo setting.
    EXPECT_EQ(t.Read("kvt.dat"), c.bytes);
    // The pattern would match a dated copy such as kvt.dat.20210915, which a repair makes.
    EXPECT_TRUE(t.s().fs.List("kvt.dat.2*").empty()) << "no repair, no copy";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("kvt.dat in c:\\kvt\\kvt21 ", 0), 0u) << "which file, in which folder";
    EXPECT_NE(told[0].find(c.found), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("Roll Back Data"), std::string::npos) << "what the user can do";
    ASSERT_EQ(MasterLog().size(), 1u);
    EXPECT_NE(MasterLog()[0].find(c.found), std::string::npos);
    EXPECT_EQ(t.s().core.School, c.school);
    EXPECT_EQ(k().PostalCode, "No Zip Code");
    EXPECT_FALSE(k().Photos);
  }
  // The defaults in place of an empty file are the wizard's.
  t.Write("kvt.dat", "");
  told.clear();
  Load();
  EXPECT_EQ(k().ContactKinds, DefaultContactKinds());
  EXPECT_EQ(k().GradeCodes, "678");
  EXPECT_EQ(k().SignatureMode, 1);
}

TEST(KvtDamage, FilesAsTheWritersLeaveThemAreSound) {
  std::vector<std::string> edited = DefaultKvtLines({});
  edited[21] = "yes:yes";
  edited[22] = "YES";
  std::vector<std::string> withComments = DefaultKvtLines({});
  withComments.insert(withComments.begin() + 14, {"# typed by hand", "  indented after a comment", ""});
  std::vector<std::string> endsEarly = DefaultKvtLines({});
  endsEarly.resize(20);
  std::vector<std::string> postalGone = DefaultKvtLines({});
  postalGone.erase(postalGone.begin() + 16);
  for (const auto& lines : {DefaultKvtLines({}), edited, withComments, endsEarly, postalGone}) {
    EXPECT_FALSE(FindKvtDamage(lines).Any()) << lines.size();
  }
}

TEST(KvtPrintPreset, PhotosLeavesTheSlipFontAsItWas) {
  KvtSettings k;
  // A size that no preset tried in the line table gives, so an overwritten value would show.
  k.SlipFontSize = "9";
  ApplyPrintPreset("Photos", k);
  EXPECT_TRUE(k.Photos);
  EXPECT_EQ(k.SlipFontSize, "9");
}

TEST(KvtPostalRepair, LineReadAsSeventeenBecomesTheZipLine) {
  std::vector<std::string> lines = DefaultKvtLines({});
  lines[16] = "";
  // Moves the empty postal line from index 16 to 17. The repair has to fill that one and must not
  // take the first empty line it meets.
  lines.insert(lines.begin() + 2, "");  // an earlier empty line is left alone
  std::vector<std::string> repaired = WithPostalCodeLine(lines);
  EXPECT_EQ(repaired[2], "");
  EXPECT_EQ(repaired[17], "No Zip Code");
  // The text replaces the empty line and is not put in beside it, so later settings keep their
  // places.
  EXPECT_EQ(repaired.size(), lines.size());
}

}  // namespace
}  // namespace kvt
