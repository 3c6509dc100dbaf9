// The claim-and-apply loop: which files are taken, what a line may carry,
// who may send what, and what is kept for the handlers still to come.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/records/HistoryChain.h"
#include "core/services/RequestTags.h"
#include "sharing/requests/HeldRequests.h"
#include "sharing/requests/RequestProgress.h"
#include "tests/sharing/requests/RequestFixture.h"
#include "tests/support/FileSyncs.h"

namespace kvt::test {
namespace {

class RequestPass : public RequestTest {};

const std::string kBobEvent = "Bo1B12AG[1002]";

TEST_F(RequestPass, EveryWaitingFileIsClaimedAppliedAndDeleted) {
  Publisher p(shareRoot);
  p.Post("amy", "EVE", {kBobEvent});
  p.Post("cy", "FLG", {">[1001]??C???"});
  p.Post("amy", "FLG", {">[1003]??D???"});  // no such ID: Cat has none
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(2).HistorySlot(1).Text(), "Bo1B12AG");
  EXPECT_EQ(p.Record(1).FlagRegister(), "??C???");
  EXPECT_TRUE(p.SharedFiles("*.req").empty());
  EXPECT_TRUE(p.SharedFiles("*.rxx").empty());
  // No claim is marked; what stays is the last number applied of each station.
  const std::vector<std::string> progress = p.t.Lines(kRequestProgressFile);
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_EQ(progress[0], "");
  EXPECT_TRUE(progress[1].starts_with("amy\t"));
  EXPECT_TRUE(progress[2].starts_with("cy\t"));
  const std::vector<std::string> log = p.t.Lines(PublisherLogPath(p.s()));
  const std::string handled = " - front - handled REQ << EVE from " + p.share + "amy.req";
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.ends_with(handled); }), 1);
  // Nothing is left to do: a second pass handles nothing.
  EXPECT_EQ(p.Pass(), RequestPassEnd::NothingHandled);
}

// The publisher log says what a claimed file held when it was read, and
// where a station's numbering skips: what one reads after a loss.
TEST_F(RequestPass, TheLogSaysWhereTheNumberingOfAFileSkips) {
  const struct {
    std::vector<std::uint64_t> numbers;
    std::string held;
  } cases[] = {
      {{12, 13, 14}, "3 requests, SEQ amy 12..14"},
      {{12, 13, 15, 16}, "4 requests, SEQ amy 12..13 (14 missing) amy 15..16"},
      {{12, 20}, "2 requests, SEQ amy 12 (13..19 missing) amy 20"},
      {{5, 3}, "2 requests, SEQ amy 5 amy 3"},
      {{7, 7}, "2 requests, SEQ amy 7 amy 7"},
  };
  for (const auto& c : cases) {
    Publisher p(MakeTempFolder("share", shareRoot));
    std::vector<std::string> lines;
    for (const std::uint64_t n : c.numbers) {
      lines.push_back(RequestTagText({"amy", n}));
      lines.push_back("NOP,amy," + std::to_string(n));
    }
    p.Offer("amy", lines);
    p.Pass();
    const std::string log = p.t.Read(PublisherLogPath(p.s()));
    EXPECT_NE(log.find("read " + p.share + "amy.rxx: " + c.held + "\r\n"), std::string::npos) << c.held << "\n" << log;
  }
}

// A step's log lines are appended together: each still on its own
// stamped line, in the order of the requests, and there also when the
// step stops at an answer that cannot be written (a link planted at it).
TEST_F(RequestPass, TheLogHoldsEachHandledRequestInOrderAlsoWhenAStepFails) {
  for (const bool answerFails : {false, true}) {
    SCOPED_TRACE(answerFails ? "the answer fails" : "every write goes through");
    Publisher p(MakeTempFolder("share", shareRoot));
    p.Post("amy", "EVE", {kBobEvent});
    p.Post("amy", "FLG", {">[7777]??C???"});  // no such student: refused and answered, the step ends
    p.Post("amy", "FLG", {">[1001]??C???"});
    if (answerFails) {
      std::filesystem::create_symlink(p.s().fs.Resolve(p.share + "elsewhere"), p.s().fs.Resolve(p.share + "amy.ack"));
    }
    EXPECT_EQ(p.Pass(), answerFails ? RequestPassEnd::WriteFailed : RequestPassEnd::Handled);
    const std::string from = " from " + p.share + "amy.req";
    std::vector<std::string> expected = {"handled REQ << EVE" + from, "handled REQ << FLG" + from,
                                         "FLG from amy: Changes that you made to record of student:7777 "};
    if (!answerFails) expected.push_back("handled REQ << FLG" + from);
    std::vector<std::string> logged;
    for (const std::string& line : p.t.Lines(PublisherLogPath(p.s()))) {
      const std::size_t at = line.find(" - front - ");
      if (at == std::string::npos || line.find(" - front - read ") != std::string::npos) continue;
      EXPECT_TRUE(at > 0 && line.find(" - ") == at) << "its own stamp before each line: " << line;
      logged.push_back(line.substr(at + std::string(" - front - ").size()));
    }
    ASSERT_EQ(logged.size(), expected.size()) << ::testing::PrintToString(logged);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(logged[i].starts_with(expected[i])) << logged[i];
  }
}

// A station's merge of a file it was left holding with one handed over
// since can put its later request first: each is applied all the same,
// though the numbering's mark keeps only the highest applied.
TEST_F(RequestPass, ARequestNumberedBeforeOneAheadOfItInTheFileIsApplied) {
  Publisher p(shareRoot);
  p.Post("amy", "EVE", {kBobEvent});
  p.Post("amy", "FLG", {">[1001]??C???"});
  std::vector<std::string> lines = p.t.Lines(p.share + "amy.req");
  ASSERT_EQ(lines.size(), 5u);
  ASSERT_TRUE(ParseRequestTag(lines[1]) && ParseRequestTag(lines[3]));
  std::swap(lines[1], lines[3]);
  std::swap(lines[2], lines[4]);
  p.Offer("amy", {lines.begin() + 1, lines.end()});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(2).HistorySlot(1).Text(), "Bo1B12AG");
  EXPECT_EQ(p.Record(1).FlagRegister(), "??C???");
  EXPECT_TRUE(p.SharedFiles("amy.*").empty());
}

// A file's lines go on file together, each reading what the lines before
// it left: the event the next line edits, a flag and a phone on the record
// the event changed, a new ID the next line finds Bob by, two new flags.
TEST_F(RequestPass, EachLineOfAFileSeesTheLinesBeforeIt) {
  Publisher p(shareRoot);
  p.t.Write(kFlagFile, " 1\r\nA-Art Club\r\n");
  p.Post("amy", "EVE", {"Do1C1XAH[1002]"});
  p.Post("amy", "EDI", {"[1002]", "Do1C1XAH", "Eo1C1XAH"});
  p.Post("amy", "FLG", {">[1002]??C???"});
  p.Post("amy", "BIO", {"i[1002]2002"});
  p.Post("amy", "BIO", {"p[2002]555-0199"});
  p.Post("amy", "FLG", {"+B-Band"});
  p.Post("amy", "FLG", {"+C-Choir"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(BobEntries(p), (std::vector<std::string>{"Eo1C1XAH", "Do1A1XAF", "Co1300AE"}));
  EXPECT_EQ(p.Record(2).FlagRegister(), "??C???");
  EXPECT_EQ(RTrim(p.Record(2).StudentID()), "2002");
  EXPECT_EQ(RTrim(p.Record(2).Phone()), "555-0199");
  EXPECT_EQ(p.t.Read(kFlagFile), " 3\r\nC-Choir\r\nB-Band\r\nA-Art Club\r\n");
  EXPECT_TRUE(p.Answers("amy").empty());
  EXPECT_TRUE(p.SharedFiles("amy.*").empty());
  EXPECT_EQ(p.t.Lines(kRequestProgressFile)[0], "");
}

// A file of record changes is one crash-safe step however many lines it
// has: the journal, the records, the mark, each synced once.
TEST_F(RequestPass, AFileOfRecordChangesIsOneStep) {
  for (const std::size_t rounds : {1u, 4u}) {
    Publisher p(MakeTempFolder("share", shareRoot));
    for (std::size_t k = 0; k < rounds; ++k) {
      const std::string day = std::string("A") + static_cast<char>('H' + k);
      p.Post("amy", "EVE", {"Do1C1X" + day + "[1002]"});
      p.Post("amy", "EDI", {"[1002]", "Do1C1X" + day, "Eo1C1X" + day});
      p.Post("amy", "FLG", {">[1001]??C??" + std::string(1, static_cast<char>('A' + k))});
      p.Post("amy", "BIO", {"p[1001]555-010" + std::to_string(k)});
    }
    std::size_t syncs = 0;
    {
      const FileSyncs counted;
      ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
      syncs = counted.count;
    }
    EXPECT_EQ(BobEntries(p).size(), 2 + rounds) << rounds;
    EXPECT_EQ(BobEntries(p)[0], "Eo1C1XA" + std::string(1, static_cast<char>('H' + rounds - 1))) << rounds;
    EXPECT_EQ(RTrim(p.Record(1).Phone()), "555-010" + std::to_string(rounds - 1)) << rounds;
    EXPECT_LE(syncs, 6u) << rounds;
  }
}

// The names of the files synced, in turn (a file written whole by its
// temporary name).
struct SyncedNames : sync_watch::Watcher {
  std::vector<std::string> names;
  SyncedNames() { sync_watch::Watch(this); }
  ~SyncedNames() override { sync_watch::Watch(nullptr); }
  SyncedNames(const SyncedNames&) = delete;
  SyncedNames& operator=(const SyncedNames&) = delete;
  void FileSynced(int fd) override {
    std::error_code ec;
    names.push_back(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).filename().string());
  }
  void FolderSynced(const std::filesystem::path&) override {}
};

// Two full histories carried over by one step's lines: their new
// extension records synced once for both, before the journal that links
// them, and each chain whole.
TEST_F(RequestPass, HistoriesCarriedInOneStepAreSyncedOnceBeforeTheJournalLinksThem) {
  std::vector<StudentRecord> school = SmallSchool();
  school[0] = RecordBuilder().Name("Able Ann").StudentID("1001").ChangeMark('W').History(NumberedEntries(22)).Build();
  school[1] = RecordBuilder().Name("Baker Bob").StudentID("1002").ChangeMark('W').History(NumberedEntries(22)).Build();
  Publisher p(shareRoot, school);
  p.Post("amy", "EVE", {"Do1C1XBA[1001]"});
  p.Post("amy", "EVE", {"Do1C1XBA[1002]"});
  std::vector<std::string> synced;
  {
    const SyncedNames watched;
    ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
    synced = watched.names;
  }
  const auto first = [&](const std::string& prefix) {
    return std::find_if(synced.begin(), synced.end(), [&](const std::string& n) { return n.starts_with(prefix); });
  };
  EXPECT_EQ(std::count(synced.begin(), synced.end(), "extend.dat"), 1) << ::testing::PrintToString(synced);
  EXPECT_LT(first("extend.dat"), first("records.redo")) << ::testing::PrintToString(synced);
  for (const std::uint32_t n : {1u, 2u}) {
    std::vector<std::string> entries;
    WalkHistoryChain(p.s(), p.Record(n), [&](const HistoryEntry& e, const EntryPlace&) {
      entries.emplace_back(e.Text());
      return true;
    });
    std::vector<std::string> expected = NumberedEntries(22);
    expected.insert(expected.begin(), "Do1C1XBA");
    EXPECT_EQ(entries, expected) << n;
  }
}

TEST_F(RequestPass, AClaimLeftMidFileIsTakenUpAfterItsLastAppliedLine) {
  Publisher p(shareRoot);
  const std::vector<std::string> lines{RequestText("EVE", "amy", {"Do1A1XAH[1001]"}),
                                       RequestText("EVE", "amy", {"Do1A1XAI[1001]"})};
  p.Offer("amy", lines, ".rxx");
  // A Publisher stopped after the first line: its mark and its change are on file.
  const std::string bytes = p.t.Read(p.share + "amy.rxx");
  StudentRecord ann = p.Record(1);
  ann.SetHistory("Do1A1XAH");
  p.s().core.studentFile.Write(1, ann.Bytes());
  p.t.Write(kRequestProgressFile, RequestProgress{}.Mark("amy.rxx", bytes, 1).bytes);
  // Meanwhile the station posted again.
  p.Post("amy", "EVE", {"Do1A1XAJ[1001]"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(1).History().substr(0, 32), "Do1A1XAJDo1A1XAIDo1A1XAH////////");
  EXPECT_TRUE(p.SharedFiles("amy.*").empty());
}

TEST_F(RequestPass, AMarkOfOtherBytesCountsForNothing) {
  Publisher p(shareRoot);
  p.Offer("amy", {RequestText("EVE", "amy", {"Do1A1XAH[1001]"})}, ".rxx");
  p.t.Write(kRequestProgressFile, RequestProgress{}.Mark("amy.rxx", "Request\r\nsomething else\r\n", 1).bytes);
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(1).HistorySlot(1).Text(), "Do1A1XAH");
}

TEST_F(RequestPass, AFileOfTheOlderFormatIsToldAndDiscarded) {
  Publisher p(shareRoot);
  WriteLines(p.s().fs, p.share + "old.req", {"EVE,09-15-2021,10:15:00,old,Ola,no,Do1A1XAH[1001]"});
  p.folder.answers = {ui::MsgResult::OK};
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  ASSERT_EQ(p.folder.asked.size(), 1u);
  EXPECT_EQ(p.folder.asked[0].title, "KVT Networking compatibility");
  EXPECT_TRUE(p.folder.asked[0].prompt.starts_with("Ola is running an older version"));
  EXPECT_NE(p.folder.asked[0].prompt.find(" Ola will need to update"), std::string::npos);
  EXPECT_TRUE(p.Record(1).HistorySlot(1).IsFree());
  EXPECT_TRUE(p.SharedFiles("old.*").empty());
}

TEST_F(RequestPass, LinesThatNameNoKindOrAreCutShortChangeNothing) {
  Publisher p(shareRoot);
  p.Offer("amy", {"HELLO,09-15-2021,10:15:00,amy,amy-PC,no,Do1A1XAH[1001]", "EVE,09-15-2021,10:15",
                  RequestText("EVE", "amy", {"Do1A1XAH[1001]"})});
  const std::string before = p.t.Read("maindata.dat");
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  // Only the last, whole line is applied.
  StudentRecord ann = p.Record(1);
  EXPECT_EQ(ann.HistorySlot(1).Text(), "Do1A1XAH");
  EXPECT_TRUE(ann.HistorySlot(2).IsFree());
  const std::string log = p.t.Read(PublisherLogPath(p.s()));
  EXPECT_NE(log.find("HELLO from amy: the line names no request kind"), std::string::npos);
  EXPECT_NE(log.find("EVE from amy: the request line is cut short"), std::string::npos);
}

TEST_F(RequestPass, TextHoldingCommasCarriesNoSecondRequest) {
  Publisher p(shareRoot);
  // A name typed with a comma and a request after it, quoted by the poster ...
  p.Post("cy", "BIO", {"p[1002]555,EDI,x,amy,amy-PC,no,[1001],Do1A1XAF,Xo1A1XAF"});
  // ... and the same forged into a line by hand.
  p.Offer("amy", {"FLG,09-15-2021,10:15:00,amy,amy-PC,no,>[1001]??C???,EVE,d,t,amy,amy,no,Do1A1XAH[1001]"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(RTrim(p.Record(2).Phone()), "555,EDI,x,amy,");
  EXPECT_EQ(p.Record(1).FlagRegister(), "??C???");
  EXPECT_TRUE(p.Record(1).HistorySlot(1).IsFree());
}

struct SenderCase {
  const char* what;
  std::string fileStation;
  std::string lineStation;
  std::string kind;
  std::vector<std::string> payload;
  bool applied;
};

TEST_F(RequestPass, EachLineIsCheckedAgainstItsSender) {
  const std::vector<SenderCase> cases{
      {"an editor's history edit", "amy", "amy", "EDI", {"[1002]", "Do1A1XAF", "Xo1A1XAF"}, true},
      {"a subscriber's history edit", "sue", "sue", "EDI", {"[1002]", "Do1A1XAF", "Xo1A1XAF"}, false},
      {"staff's event", "stan", "stan", "EVE", {"Xo1A1XAF[1002]"}, false},
      {"a contributor's flags", "cy", "cy", "FLG", {">[1002]??C???"}, true},
      {"a contributor's history edit", "cy", "cy", "EDI", {"[1002]", "Do1A1XAF", "Xo1A1XAF"}, false},
      {"a line naming another station", "cy", "amy", "EDI", {"[1002]", "Do1A1XAF", "Xo1A1XAF"}, false},
      {"a user not in the table", "zed", "zed", "FLG", {">[1002]??C???"}, false},
  };
  for (const SenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Publisher p(MakeTempFolder("kvt-share", shareRoot));
    const std::string before = p.s().core.studentFile.Read(2);
    p.Offer(c.fileStation, {RequestText(c.kind, c.lineStation, c.payload)});
    ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
    EXPECT_EQ(p.s().core.studentFile.Read(2) != before, c.applied);
    const std::vector<std::string> answers = p.Answers(c.fileStation);
    EXPECT_EQ(answers.size(), c.applied ? 0u : 1u);
    if (!c.applied && !answers.empty()) {
      EXPECT_TRUE(answers[0].starts_with("REJ,Your change (" + c.kind + ")"));
    }
  }
}

TEST_F(RequestPass, WhileTheUserTableIsHeldEveryFileWaits) {
  Publisher p(shareRoot);
  p.s().fs.Rename(p.share + "cntrl.csv", p.share + "cntrl.hld");
  p.Post("amy", "EVE", {kBobEvent});
  EXPECT_EQ(p.Pass(), RequestPassEnd::NothingHandled);
  EXPECT_EQ(p.SharedFiles("amy.req").size(), 1u);
  EXPECT_TRUE(p.Answers("amy").empty());
  p.s().fs.Rename(p.share + "cntrl.hld", p.share + "cntrl.csv");
  EXPECT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(2).HistorySlot(1).Text(), "Bo1B12AG");
}

TEST_F(RequestPass, AnAnswerJoinsTheAnswersAlreadyWaiting) {
  Publisher p(shareRoot);
  WriteLines(p.s().fs, p.share + "amy.ack", {"REJ,first"});
  WriteLines(p.s().fs, p.share + "amy.acx", {"REJ,left by a cut-short answer"});
  p.Post("amy", "FLG", {">[4444]??C???"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  const std::vector<std::string> answers = p.Answers("amy");
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], "REJ,left by a cut-short answer");
  EXPECT_EQ(answers[1], "REJ,first");
  EXPECT_FALSE(p.t.Exists(p.share + "amy.acx"));
}

}  // namespace
}  // namespace kvt::test
