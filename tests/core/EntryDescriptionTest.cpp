/*
 * Checks the text shown for a history entry. The first letter of the entry picks the table to
 * search, and the code, passed separately by the caller, picks the name within it; a code not
 * found gives a fixed text instead. Restart entries take their text from restart.dat, and the
 * step-up code `$` is added to site.dat when first needed. The fixture fills small site tables in
 * memory and writes no site.dat, so a test that needs the step-up code to be stored must write the
 * default data set first.
 */
#include <gtest/gtest.h>

#include "core/records/EntryDescription.h"
#include "core/services/MasterLog.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class EntryNames : public ::testing::Test {
 protected:
  void SetUp() override {
    SiteTables& site = t.s().core.site;
    // Codes and names are matched by position: A is at index 1 of the codes, so its name is
    // `Fighting`. A code added without a name in the same place would break the pairing.
    site.InfractionCodes = "0AB";
    site.InfractionNames = {"Absent/Excused-Reprint the Slip", "Fighting", "Bullying"};
    site.MinorCodes = "TL";
    site.MinorNames = {"Tardy", "Late work"};
    site.DirectCodes = "XY";
    // These lines carry their own code in front, which is left out of the description: Y gives
    // `Parent meeting`.
    site.DirectInfractionLines = {"X Detention hall", "Y Parent meeting"};
    site.ConsequenceTable[0][0] = "free";
    site.ConsequenceTable[1][0] = "Warning";
    site.ConsequenceTable[8][0] = "Suspension";
    site.ConsequenceTable[16][0] = "Intervention";
  }
  std::string Describe(const std::string& entry) {
    const HistoryEntry e(entry);
    return EntryDescription(t.s(), e, e.Code());
  }

  // A failed attempt to add the step-up code writes one line to this log, so the count shows how
  // many attempts were made.
  std::size_t MasterLogLines() { return t.LinesIfAny(MasterLogPath(t.s())).size(); }

  test::TestState t;
};

TEST_F(EntryNames, EachKindNamesItsCode) {
  // The case of the first letter matters: `Mo1B` is looked up among the infractions, `mo1T` among
  // the minor codes. The code is the fourth character, so `Do10@XBA` has code 0.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Do1A1XBA", "Fighting"},
      {"Mo1B .BA", "Bullying"},
      {"Do10@XBA", "Absent/Excused-Reprint the Slip"},
      {"Do1Z1XBA", "Unknown code in Student Record"},
      {"Mo1Z .BA", "Unknown code in Student Record"},
      {"To1L.-BA", "Late work"},
      {"mo1T .BA", "Tardy"},
      {"To1Z.-BA", "Unkown code in Student Record"},
      {"mo1Z .BA", "Unkown code in Student Record"},
      {"Ak7YB2BA", "Parent meeting"},
      {"Ak7ZB2BA", "Unknown code in Student Record"},
      {"So11.-BA", "Warning"},
      {"So1A.-BA", "Suspension"},
      {"So1I.-BA", "Intervention"},
      {"So1Z.-BA", "Unknown code in Student Record"},
      {"Ro1001BA", "Behavior History Restart"},
      {"Co11..BA", "Unknown entry in student record"},
      {"Bo1..5BA", "Unknown entry in student record"},
      {"FRESH-BA", "Unknown entry in student record"},
      {"EXTE0002", "Unknown entry in student record"},
  };
  for (const auto& [entry, text] : cases) EXPECT_EQ(Describe(entry), text) << entry;
}

TEST_F(EntryNames, CodeIsTheCallersNotTheEntrys) {
  // A minor read as an infraction: the caller passes the lower-cased code.
  t.s().core.site.InfractionCodes = "0ABt";
  // The new name lands at index 3, the position of `t` in the codes. The entry itself holds a
  // capital T, which is not listed, so the name can only come from the code passed in.
  t.s().core.site.InfractionNames.push_back("Tardy as infraction");
  EXPECT_EQ(EntryDescription(t.s(), HistoryEntry("Do1T1XBA"), 't'), "Tardy as infraction");
}

TEST_F(EntryNames, RestartTextComesFromRestartDat) {
  // A line is three digits, the eight characters of the entry and then the text. Where an entry is
  // there twice, the first line wins.
  t.Write("restart.dat", "001Ro1001AZFirst term restart\r\n002Ro1002BAMid term\r\n002Ro1002BAsecond copy\r\n");
  EXPECT_EQ(Describe("Ro1002BA"), "Mid term");
  EXPECT_EQ(Describe("Ro1001AZ"), "First term restart");
  EXPECT_EQ(Describe("Ro1003BA"), "Behavior History Restart");
  // Lines too short to hold an entry must be passed over, leaving the general text.
  t.Write("restart.dat", "00\r\n\r\n");
  EXPECT_EQ(Describe("Ro1002BA"), "Behavior History Restart");
}

TEST_F(EntryNames, StepUpCodeIsAddedOnceThenLookedUpAgain) {
  test::WriteDefaultDataSet(t);
  EXPECT_EQ(Describe("Do1$2xBA"), "Status bumped up one step for Direct Assignment");
  // Taken after the first lookup has added the code, so the comparison below shows that the second
  // lookup writes nothing more.
  const std::string once = t.Read("site.dat");
  EXPECT_EQ(Describe("Do1$3xBB"), "Status bumped up one step for Direct Assignment");
  EXPECT_EQ(t.Read("site.dat"), once) << "the code is added once";
}

TEST_F(EntryNames, StepUpThatCannotBeAddedDoesNotHang) {
  // No site.dat to add the code to: each attempt is logged, none holds.
  EXPECT_EQ(Describe("Do1$2xBA"), "Unknown code in Student Record");
  // One line per call means a failed attempt is not repeated within the call; the next call tries
  // once more.
  EXPECT_EQ(MasterLogLines(), 1u);
  EXPECT_EQ(Describe("Do1$2xBA"), "Unknown code in Student Record");
  EXPECT_EQ(MasterLogLines(), 2u);
}

TEST_F(EntryNames, OnlyTheStepUpCodeTriesToAddIt) {
  Describe("Do1Q1XBA");
  Describe("To1$.-BA");
  // There is no site.dat here either, so an attempt would have left a log line. An unknown
  // infraction code and a `$` in a minor entry must both leave none.
  EXPECT_EQ(MasterLogLines(), 0u);
}

}  // namespace
}  // namespace kvt
