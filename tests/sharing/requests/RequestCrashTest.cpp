// A Publisher killed at every write, rename and removal of its request
// pass: after the restart (the opening finishes the records journal, the
// pass takes the claimed file up again) every request is applied exactly
// once, as an uninterrupted pass leaves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/records/HistoryChain.h"
#include "core/records/LostRecords.h"
#include "sharing/requests/HeldRequests.h"
#include "sharing/requests/RequestProgress.h"
#include "sharing/requests/StudentRequests.h"
#include "tests/sharing/requests/RequestFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PowerCut.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

// Ann's history is full: her event carries the oldest entries over.
std::vector<StudentRecord> FullSchool() {
  std::vector<StudentRecord> school = SmallSchool();
  school[0] = RecordBuilder().Name("Able Ann").StudentID("1001").ChangeMark('W').History(NumberedEntries(22)).Build();
  return school;
}

// Three sets of requests, one sweep each, so each sweep stays short.
using Offer = void (*)(Publisher&);

void OfferHistoryRequests(Publisher& p) {
  p.Post("amy", "EVE", {"Do1C1XAA[1002]"});  // older than Bob's entries: re-sorted
  p.Post("amy", "EVE", {"Do1C1XBA[1001]"});  // Ann's history is full
  p.Post("amy", "EDI", {"[1002]", "Co1300AE", "Xo1300AE"});
}

void OfferFlagRequests(Publisher& p) {
  p.t.Write(kFlagFile, " 1\r\nA-Art Club\r\n");
  p.Post("amy", "FLG", {"+B-Band, Jazz"});
  p.Post("amy", "FLG", {">[7777]??C???"});
  p.Post("amy", "STF", {"kell"});
  p.Post("cy", "FLG", {">[1001]??C???"});
}

// Lines an earlier Publisher held, with a request file of today.
void OfferHeldRequests(Publisher& p) {
  p.s().fs.MkDir("NetNotes");
  p.s().fs.MkDir(p.share + "NotesKVT21");
  p.s().fs.MkDir(p.share + "NotesKVT21\\1002");
  p.t.Write(p.share + "NotesKVT21\\1002\\General.txt", "Bob's note\r\n");
  WriteLines(p.s().fs, kHeldRequestsFile,
             {kRequestFileHeader, RequestText("LOG", "sue", {"Failed attempt, twice"}),
              RequestText("CMT", "amy", {"1002", p.share + "NotesKVT21\\1002\\General.txt"}),
              RequestText("STF", "amy", {"kell"})});
  p.Post("amy", "LOG", {"Tickle Publisher"});
}

void OfferRosterRequests(Publisher& p) {
  p.t.Write(kExceptionsFile, "AA,AA,AA\r\n");
  p.Post("amy", "ADD", {"Dunn Dee", "9", "555-0101", "1004", "smi", "jon", "??????"});
  p.Post("amy", "BIO", {"nAble Ann" + std::string(20, ' ') + "Zeal Ann"});
  p.Post("cy", "BIO", {"i[1002]2002"});
}

// Lines about one student in one file, each on what the one before left:
// Bob's event edited, his flag and a new ID he is then found by, Ann's
// full history carried over between them.
void OfferOneStudentRequests(Publisher& p) {
  p.t.Write(kExceptionsFile, "AA,AA,AA\r\n");
  p.Post("amy", "EVE", {"Do1C1XAH[1002]"});
  p.Post("amy", "EDI", {"[1002]", "Do1C1XAH", "Eo1C1XAH"});
  p.Post("amy", "EVE", {"Do1C1XBA[1001]"});
  p.Post("amy", "FLG", {">[1002]??C???"});
  p.Post("amy", "BIO", {"i[1002]2002"});
  p.Post("amy", "EVE", {"Fo1C1XAI[2002]"});
}

// A student's new ID, an Editor's clearing and a tickle.
void OfferOfficeRequests(Publisher& p) {
  p.s().ports.printing.clearedStudents = [](ProgramState& s, const std::string& grades) {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
      StudentRecord r(s.core.studentFile.Read(n));
      if (grades.find(r.GradeCode()) == std::string::npos) continue;
      r.SetConsequenceByte(static_cast<std::uint8_t>(r.ConsequenceByte() | 0x20));
      out.emplace_back(n, r.Bytes());
    }
    return out;
  };
  p.Post("amy", "CID", {"1001", "1009"});
  p.Post("amy", "CLR", {"9"});
  p.Post("amy", "TKL", {""});
  p.Post("cy", "CID", {"1002", "2002"});
}

// Each record's fields and its whole history along the chain: an
// extension record written for a line cut short stays unused, so the
// numbers of the records may differ, never an entry.
std::string Students(Publisher& p) {
  std::string out;
  const std::string bytes = p.t.Read("maindata.dat");
  for (std::size_t at = 0; at + StudentRecord::kLength <= bytes.size(); at += StudentRecord::kLength) {
    const StudentRecord r(std::string_view(bytes).substr(at, StudentRecord::kLength));
    out += r.Bytes().substr(0, 80) + "|";
    WalkHistoryChain(p.s(), r, [&](const HistoryEntry& e, const EntryPlace&) {
      out += std::string(e.Text()) + " ";
      return true;
    });
    out += "\n";
  }
  return out;
}

// The exceptions' lines after the heading, each once and in no order: two
// stations' requests have none between them, and a claimed file the cut
// left is taken up again after the files posted meanwhile.
std::string ExceptionLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    lines.push_back(bytes.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 2;
  }
  if (lines.size() > 1) std::sort(lines.begin() + 1, lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::map<std::string, std::string> Outcome(Publisher& p) {
  std::map<std::string, std::string> out;
  out["students"] = Students(p);
  for (const std::string name : {"flag.dat", "exceptions.tmp", "requests.held", "requests.done", "records.redo",
                                 "teacher.dat", "NetNotes\\1002\\General.txt"})
    out[name] = p.t.Exists(name) ? p.t.Read(name) : "(none)";
  if (out["exceptions.tmp"] != "(none)") out["exceptions.tmp"] = ExceptionLines(out["exceptions.tmp"]);
  out["shared exceptions.tmp"] =
      p.t.Exists(p.share + kExceptionsFile) ? ExceptionLines(p.t.Read(p.share + kExceptionsFile)) : "(none)";
  for (const std::string pattern : {"*.req", "*.rxx", "*.rex"}) out[pattern] = std::to_string(p.SharedFiles(pattern).size());
  const std::string log = p.share + "Log For September.txt";
  out["request log"] = p.t.Exists(log) ? p.t.Read(log) : "(none)";
  return out;
}

// The uninterrupted pass, then one cut short (ended, or failed) at each
// point n = 1, 2, ... (those of part) and restarted: the same outcome each time.
void SweepCuts(Offer offer, Cut cut, const SweepPart& part) {
  const std::filesystem::path root = MakeTempFolder("kvt-share");
  std::map<std::string, std::string> expected;
  std::vector<std::string> expectedAnswers;
  {
    Publisher ref(MakeTempFolder("ref", root), FullSchool());
    offer(ref);
    CheckForRequests(ref.s());
    OpenFiles(ref.s());
    expected = Outcome(ref);
    expectedAnswers = ref.Answers("amy");
  }
  // No claim is left marked.
  EXPECT_TRUE(expected["requests.done"] == "(none)" || expected["requests.done"].starts_with("\r\n"));
  bool reachedEnd = false;
  for (std::uint64_t n = part.First(); n < 2000 && !reachedEnd; n += part.Step()) {
    Publisher p(MakeTempFolder("run", root), FullSchool());
    offer(p);
    reachedEnd = !CutAt(cut, n, [&] { CheckForRequests(p.s()); });
    // The restart: the opening, then the Publisher's pass of the start-up.
    p.s().core.sharing.RequestWriteFailed = false;
    OpenFiles(p.s());
    CheckForRequests(p.s());
    OpenFiles(p.s());
    ASSERT_EQ(Outcome(p), expected) << "cut at fault point " << n;
    // An answer may come twice after a kill, next to itself; never not at all.
    std::vector<std::string> answers = p.Answers("amy");
    answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
    EXPECT_EQ(answers, expectedAnswers) << n;
  }
  EXPECT_TRUE(reachedEnd);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void SweepKills(Offer offer, const SweepPart& part) { SweepCuts(offer, Cut::Ends, part); }

// Each sweep in parts, so gtest's shards spread them.
class RequestCrashSweep : public ::testing::TestWithParam<SweepPart> {};

TEST_P(RequestCrashSweep, HistoryRequestsAreAppliedOnceAfterAKill) { SweepKills(OfferHistoryRequests, GetParam()); }

TEST_P(RequestCrashSweep, FlagAndStaffRequestsAreAppliedOnceAfterAKill) { SweepKills(OfferFlagRequests, GetParam()); }

TEST_P(RequestCrashSweep, HeldRequestsAreTakenInOnceAfterAKill) { SweepKills(OfferHeldRequests, GetParam()); }

TEST_P(RequestCrashSweep, RosterRequestsAreAppliedOnceAfterAKill) { SweepKills(OfferRosterRequests, GetParam()); }

TEST_P(RequestCrashSweep, OfficeRequestsAreAppliedOnceAfterAKill) { SweepKills(OfferOfficeRequests, GetParam()); }

TEST_P(RequestCrashSweep, LinesAboutOneStudentAreAppliedOnceAfterAKill) {
  SweepKills(OfferOneStudentRequests, GetParam());
}

TEST_P(RequestCrashSweep, LinesAboutOneStudentAreAppliedOnceAfterAFailedWrite) {
  SweepCuts(OfferOneStudentRequests, Cut::Fails, GetParam());
}

// The power cut before each write, sync, rename and removal of the pass,
// and once after it: the data folder keeps what was synced and some of the
// rest (the shared folder is another machine's disk), then the opening and the
// start-up's pass. Every line is applied once, as an uninterrupted pass.
TEST_P(RequestCrashSweep, LinesAboutOneStudentAreAppliedOnceAfterAPowerCut) {
  const SweepPart& part = GetParam();
  const std::filesystem::path root = MakeTempFolder("kvt-share");
  std::map<std::string, std::string> expected;
  {
    Publisher ref(MakeTempFolder("ref", root), FullSchool());
    OfferOneStudentRequests(ref);
    CheckForRequests(ref.s());
    OpenFiles(ref.s());
    expected = Outcome(ref);
  }
  // The uninterrupted pass did what the lines say.
  EXPECT_NE(expected["students"].find("Eo1C1XAH"), std::string::npos);
  EXPECT_NE(expected["students"].find("Fo1C1XAI"), std::string::npos);
  bool reached = true, ninthReached = false;
  for (std::uint64_t n = part.First(); reached && n < 2000; n += part.Step()) {
    for (const std::uint64_t seed : PowerCutSeeds(n, 1)) {
      Publisher p(MakeTempFolder("run", root), FullSchool());
      OfferOneStudentRequests(p);
      {
        PowerCut power(p.t.root(), seed);
        reached = PowerCutAt(power, n, [&] { CheckForRequests(p.s()); });
      }
      if (n == 9) ninthReached = reached;
      p.s().core.studentFile.Close();
      p.s().core.extendFile.Close();
      OpenFiles(p.s());
      CheckForRequests(p.s());
      OpenFiles(p.s());
      ASSERT_EQ(Outcome(p), expected) << "power cut at fault point " << n << ", seed " << seed;
    }
  }
  if (part.Holds(9)) {
    EXPECT_TRUE(ninthReached) << "the pass passed fewer than nine points";
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

// A failed write stops the pass until the next start, which takes it up.
TEST_P(RequestCrashSweep, HistoryRequestsAreAppliedOnceAfterAFailedWrite) {
  SweepCuts(OfferHistoryRequests, Cut::Fails, GetParam());
}

TEST_P(RequestCrashSweep, FlagAndStaffRequestsAreAppliedOnceAfterAFailedWrite) {
  SweepCuts(OfferFlagRequests, Cut::Fails, GetParam());
}

TEST_P(RequestCrashSweep, HeldRequestsAreTakenInOnceAfterAFailedWrite) {
  SweepCuts(OfferHeldRequests, Cut::Fails, GetParam());
}

TEST_P(RequestCrashSweep, RosterRequestsAreAppliedOnceAfterAFailedWrite) {
  SweepCuts(OfferRosterRequests, Cut::Fails, GetParam());
}

TEST_P(RequestCrashSweep, OfficeRequestsAreAppliedOnceAfterAFailedWrite) {
  SweepCuts(OfferOfficeRequests, Cut::Fails, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sweep, RequestCrashSweep, SweepParts(9), SweepPartName);

TEST(RequestCrash, AFailedWriteIsToldAndNoLaterPassWritesUntilTheRestart) {
  const std::filesystem::path root = MakeTempFolder("kvt-share");
  int told = 0;
  for (std::uint64_t n = 1; n < 400 && told == 0; ++n) {
    Publisher p(MakeTempFolder("run", root));
    OfferHistoryRequests(p);
    if (!FailsAtFaultPoint(n, [&] { CheckForRequests(p.s()); })) break;
    // A log that cannot be written stops nothing; a data write stops the pass.
    if (p.folder.told.empty()) continue;
    ++told;
    EXPECT_NE(p.folder.told[0].find("wait until KVT is started again"), std::string::npos) << n;
    const std::string before = p.t.Read("maindata.dat");
    p.Post("amy", "EVE", {"Do1C1XAB[1002]"});
    CheckForRequests(p.s());
    EXPECT_EQ(p.t.Read("maindata.dat"), before) << n;
    EXPECT_EQ(p.SharedFiles("amy.req").size(), 1u) << n;
  }
  EXPECT_EQ(told, 1);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace kvt::test
