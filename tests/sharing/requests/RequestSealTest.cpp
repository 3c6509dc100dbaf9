// The pass takes what a poster may ask for from what KVTKeyward signed, not
// from cntrl.csv alone: a table changed beside its seal, an older signed
// table put back byte for byte, a seal of another key.

#include <gtest/gtest.h>

#include <functional>

#include "core/calendar/SchoolYear.h"
#include "core/usertable/SealNumber.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

// Drives the Publisher's request pass over a user table and its signature file, then tests the
// rule on seal numbers by itself. Each pass case builds a fresh Publisher, alters the table, the
// seal or both, posts one event for Bob and runs the pass. The outcome is read from Bob's record,
// the poster's answers, the notices to the Publisher's user and the publisher log. The number test
// signs a seal, reads it back and holds it against a small file that remembers the newest one seen
// under a key.
class RequestSeal : public RequestTest {};

// The first eight characters are the history entry, the brackets name the student by ID. After an
// applied request, slot 1 of record 2 holds just "Bo1B12AG".
const std::string kSealBobEvent = "Bo1B12AG[1002]";

// Gives empty text while no log has been written, so a search in it fails as an ordinary
// expectation.
std::string PublisherLog(Publisher& p) {
  const std::string log = p.share + "PubLog." + YearFolderName(p.s()) + ".txt";
  return p.t.Exists(log) ? p.t.Read(log) : "";
}

// The seal is computed from the same lines that go into the table, so the pair matches; the cases
// then vary the number or the key. The signing time is fixed and plays no part in telling one case
// from another.
void Sign(Publisher& p, const std::vector<std::string>& table, std::uint64_t number,
          const std::string& secretKey = TestTableKeys().secretKey) {
  WriteLines(p.s().fs, p.share + kUserTableFile, table);
  WriteTableSeal(p.s().fs, p.share, SealOfLines(ParseUserTable(table)), {number, "2021-09-20 08:00:00"}, secretKey);
}

// A poster who asks too much gets a REJ answer, while a seal that fails as a whole gives no answer
// and tells the Publisher's user instead. No case fills both answer and told.
struct SealCase {
  const char* what;
  std::string poster;
  std::function<void(Publisher&)> change;
  bool applied;
  std::string answer;  // part of the poster's REJ answer; "" when none
  std::string told;    // part of what the Publisher's user is told; "" when nothing
};

TEST_F(RequestSeal, APosterMayAskOnlyWhatTheSignatureCovers) {
  std::vector<std::string> table = kUserTable;
  // Raises sue to editor in a copy of the table. The seal still says "sub", and the refusal must
  // quote that signed status.
  table[3] = "sue,xxxx,xxxx,editor";
  std::vector<std::string> withZoe = kUserTable;
  withZoe.push_back("zoe,xxxx,xxxx,editor");
  std::vector<std::string> withoutAmy = kUserTable;
  withoutAmy.erase(withoutAmy.begin() + 1);
  // The last case is a matching pair with a high number, 5, but made with a fresh key: the number
  // cannot make up for a signature that does not verify.
  const std::vector<SealCase> cases{
      {"the table as signed", "amy", [](Publisher&) {}, true, "", ""},
      {"a status raised in cntrl.csv alone", "sue", [&](Publisher& p) { WriteLines(p.s().fs, p.share + kUserTableFile, table); },
       false, "was not set by KVT Network Admin, and as signed (\"sub\") it may not send EVE", ""},
      {"a user added in cntrl.csv alone", "zoe", [&](Publisher& p) { WriteLines(p.s().fs, p.share + kUserTableFile, withZoe); },
       false, "zoe was not added to the table of network users by KVT Network Admin", ""},
      {"an older signed table put back", "amy",
       [&](Publisher& p) {
         // Both files are kept as bytes, so what goes back later is a pair that still verifies.
         // Only its number, 1 against the 2 signed next, gives it away. The pass in between is
         // needed: it records number 2 as seen, and without it the old pair would be the newest
         // known.
         const std::string csv = p.t.Read(p.share + kUserTableFile), sig = p.t.Read(p.share + kTableSealFile);
         Sign(p, withoutAmy, 2);
         ASSERT_EQ(p.Pass(), RequestPassEnd::NothingHandled);  // the newer one seen
         p.t.Write(p.share + kUserTableFile, csv);
         p.t.Write(p.share + kTableSealFile, sig);
       },
       false, "", "cntrl.sig is an older signing of the table of network users (number 1, signed 2021-09-15 08:00:00)"},
      {"a table signed with another key", "amy", [&](Publisher& p) { Sign(p, kUserTable, 5, MakeSigningKeys().secretKey); },
       false, "", "The signature of the table of network users does not match it"},
  };
  for (const SealCase& c : cases) {
    SCOPED_TRACE(c.what);
    Publisher p(MakeTempFolder("kvt-share", shareRoot));
    c.change(p);
    p.Post(c.poster, "EVE", {kSealBobEvent});
    p.Pass();
    // Compares two truths, so it also fails when a refused event reaches the history.
    EXPECT_EQ(p.Record(2).HistorySlot(1).Text() == "Bo1B12AG", c.applied);
    const std::vector<std::string> answers = p.Answers(c.poster);
    if (c.answer.empty()) {
      EXPECT_TRUE(answers.empty());
    } else {
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_NE(answers[0].find(c.answer), std::string::npos) << answers[0];
      EXPECT_NE(PublisherLog(p).find("EVE from " + c.poster + ": Your change (EVE) was not applied"), std::string::npos);
    }
    if (c.told.empty()) {
      EXPECT_TRUE(p.folder.told.empty());
      continue;
    }
    // Every file waits, the Publisher's user told once, whatever the passes.
    p.Pass();
    // The request still stands under its .req name after two passes, so it is not lost while the
    // seal is in doubt.
    EXPECT_EQ(p.SharedFiles(c.poster + ".req").size(), 1u);
    ASSERT_EQ(p.folder.told.size(), 1u);
    EXPECT_NE(p.folder.told[0].find(c.told), std::string::npos) << p.folder.told[0];
    const std::string log = PublisherLog(p);
    EXPECT_NE(log.find("every request file waits: "), std::string::npos);
    EXPECT_NE(log.find(c.told), std::string::npos);
  }
}

// Reading a seal and judging its age are two steps: the first checks the signature, the second
// compares the number with the one kept under the same key and updates what is kept.
TEST(SealNumber, AComputerKeepsTheNewestSealItVerifiedAndRefusesAnOlderOne) {
  struct Case {
    const char* what;
    std::optional<std::uint64_t> seen;  // kept before, under the key in use
    // Matters only when seen holds a number; the kept line then names a key other than the one in
    // use.
    bool otherKey;                      // kept under another key
    std::uint64_t number;               // of the seal read
    SealState state;
    std::uint64_t keptAfter;
  };
  const std::vector<Case> cases{
      {"none seen: a seal signed before numbers", std::nullopt, false, 0, SealState::Good, 0},
      {"none seen: a numbered seal", std::nullopt, false, 4, SealState::Good, 4},
      {"the same seal again", 4, false, 4, SealState::Good, 4},
      {"a newer seal", 4, false, 5, SealState::Good, 5},
      {"an older seal", 4, false, 3, SealState::Older, 4},
      {"a seal from before numbers once one was seen", 1, false, 0, SealState::Older, 1},
      {"a new key starts afresh", 9, true, 2, SealState::Good, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestState t;
    ProgramState& s = t.s();
    const std::string seen = s.BasePath() + kSealSeenFile;
    const std::string key = TestTableKeys().publicKey;
    if (c.seen) {
      // The kept line is number, signing time and key in Base64. The key ties the number to one
      // signer: a kept 9 under another key does not make number 2 older.
      const std::string keptKey = c.otherKey ? MakeSigningKeys().publicKey : key;
      t.Write(seen, std::to_string(*c.seen) + ",2021-09-01 08:00:00," + Base64Text(keptKey) + "\r\n");
    }
    const std::vector<SealedLine> lines{{"amy", "editor", ""}};
    const TableSeal read = ReadTableSealText(TableSealText(lines, {c.number, "2021-09-15 08:00:00"}, TestTableKeys().secretKey), key);
    // Good here even for the case that ends as Older, since the signature itself is right.
    ASSERT_EQ(read.state, SealState::Good);
    EXPECT_EQ(read.stamp.number, c.number);
    const TableSeal checked = CheckedAgainstSeen(s.fs, seen, key, read);
    EXPECT_EQ(checked.state, c.state);
    // An older seal comes back without its lines, so a caller has no table left to work from.
    EXPECT_EQ(checked.lines.empty(), c.state == SealState::Older);
    ASSERT_TRUE(SeenSealStamp(s.fs, seen, key).has_value());
    EXPECT_EQ(SeenSealStamp(s.fs, seen, key)->number, c.keptAfter);
    // The next number must pass both the kept one and the one read. With 4 kept and an older 3
    // read it is 5; after a new key with number 2 it is 3.
    EXPECT_EQ(NextSealNumber(checked, SeenSealStamp(s.fs, seen, key)), std::max(c.keptAfter, c.number) + 1);
  }
}

}  // namespace
}  // namespace kvt::test
