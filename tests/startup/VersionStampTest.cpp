// The first start of a new version: one note in Log.dat, date.dat's third
// line, and one program copy per version.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/ProgramFiles.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "startup/StartUpSequence.h"
#include "startup/VersionStamp.h"
#include "startup/YearNames.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

// Runs the version stamp and the program copy of a start against a fresh test state and reads the
// resulting files back. The caption cases settle which recorded text counts as another version;
// VersionStamp then works on a two-line date.dat, and KeepProgramCopy on a folder with a program
// and an older copy. The year names are set before KeepProgramCopy, because the copy's name begins
// with the year's name. The sweeps repeat a run with the cut one step later until a run gets
// through uncut.
TEST(IsNewVersionCaption, ComparesUpToTheRecordedVersionDate) {
  struct Case {
    const char* recorded;
    bool isNew;
  };
  // Text after the date, as in the Editor row, does not make a version new. An empty record or one
  // without a colon does, which covers a date.dat that has no third line yet.
  const Case cases[] = {
      {"KVT Quorin Level System version date: 08-09-21", false},
      {"KVT Quorin Level System version date: 08-09-21 - Editor", false},
      {"KVT Quorin Level System version date: 07-01-21", true},
      {"", true},
      {"no colon here", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNewVersionCaption(kMainDesignCaption, c.recorded), c.isNew) << c.recorded;
}

int SoftwareNotes(const std::vector<std::string>& log) {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& l) {
    return l.find("Software Updated:") != std::string::npos;
  }));
}

TEST(VersionStamp, ADateFileOfTwoLinesGetsTheNoteAndLineThreeOnce) {
  test::TestState t;
  t.Write("date.dat", "9/1/2021\r\n9/2/2021\r\n");
  VersionStamp(t.s(), kMainDesignCaption);
  VersionStamp(t.s(), kMainDesignCaption);
  EXPECT_EQ(t.Lines("date.dat"), (std::vector<std::string>{"9/15/2021", "9/15/2021", kMainDesignCaption}));
  const std::vector<std::string> log = t.Lines("Log.dat");
  EXPECT_EQ(SoftwareNotes(log), 1);
  // Four lines after two runs means the second run added nothing to the log. The assert also
  // protects the indexing below, which would read past the end of a shorter log.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], std::string(25, '='));
  EXPECT_NE(log[2].find(kMainDesignCaption), std::string::npos);
}

TEST(VersionStamp, DateFileIsOldOrNewAtEveryFaultPoint) {
  // The loop needs no upper limit: a run has a finite number of fault points, and the first n
  // beyond them gives reached == false. The state is built anew for each n, so one cut cannot
  // influence the next.
  for (std::uint64_t n = 1;; ++n) {
    test::TestState t;
    t.Write("date.dat", "9/1/2021\r\n9/2/2021\r\n");
    const bool reached = test::EndsAtFaultPoint(n, [&] { VersionStamp(t.s(), kMainDesignCaption); });
    const std::vector<std::string> lines = t.Lines("date.dat");
    EXPECT_TRUE(lines == (std::vector<std::string>{"9/1/2021", "9/2/2021"}) ||
                lines == (std::vector<std::string>{"9/15/2021", "9/15/2021", kMainDesignCaption}))
        << "fault point " << n;
    if (!reached) break;
  }
}

TEST(KeepProgramCopy, OneCopyPerVersionAndLastYearsGo) {
  test::TestState t;
  SetYearNames(t.s());
  const std::string base = t.s().BasePath();
  t.Write(base + std::string(kMainProgramFile), "program");
  t.Write(base + "kvt20.07-01-20.exe", "old");
  // Shares last year's name but lacks the date and .exe of a copy, so the clean-up must leave it
  // alone.
  t.Write(base + "kvt20", "not a copy");
  KeepProgramCopy(t.s());
  const std::string copy = base + "kvt21." + kVersionDate + ".exe";
  EXPECT_EQ(t.Read(copy), "program");
  EXPECT_FALSE(t.Exists(base + "kvt20.07-01-20.exe"));
  EXPECT_TRUE(t.Exists(base + "kvt20"));
  // Different bytes under an unchanged version date: the copy's name already exists, so the first
  // copy stays as it was.
  t.Write(base + std::string(kMainProgramFile), "rebuilt");
  KeepProgramCopy(t.s());
  EXPECT_EQ(t.Read(copy), "program") << "the same version is copied once";
  EXPECT_FALSE(t.Exists(copy + ".tmp"));
}

TEST(KeepProgramCopy, TheProgramsSignatureGoesWithItsCopy) {
  test::TestState t;
  SetYearNames(t.s());
  const std::string base = t.s().BasePath();
  const std::string program = base + std::string(kMainProgramFile);
  const std::string copy = base + "kvt21." + kVersionDate + ".exe";
  t.Write(program, "program");
  t.Write(SignatureFileOf(program), "signature");
  KeepProgramCopy(t.s());
  EXPECT_EQ(t.Read(SignatureFileOf(copy)), "signature");
}

// An install of the program cut at any fault point (the updater's or the
// roll-back's), then the next start: the program and the copy it keeps
// each verify, so a later roll-back to this version is not refused.
TEST(KeepProgramCopy, AnInstallCutShortIsFinishedBeforeTheProgramIsCopied) {
  const SigningKeys keys = MakeSigningKeys();
  // The two kinds of cut differ in what follows: after a failure the running code can still react
  // and tidy up, after an end it cannot. The next start has to cope with both.
  for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
    for (std::uint64_t n = 1;; ++n) {
      test::TestState t;
      SetYearNames(t.s());
      const std::string base = t.s().BasePath();
      const std::string program = base + std::string(kMainProgramFile), work = program + ".new";
      const std::string key = base + kProgramKeyFile, kept = base + "kvt21." + kVersionDate + ".exe";
      t.Write(key, keys.publicKey);
      t.Write(program, "old program");
      t.Write(SignatureFileOf(program), SignBytes("old program", keys.secretKey));
      t.Write(work, "new program");
      // The new program waits under its work name with its own signature, so an install has two
      // files to move. A cut between them could pair one program with the other's signature.
      t.Write(SignatureFileOf(work), SignBytes("new program", keys.secretKey));
      const bool reached = test::CutAt(cut, n, [&] { InstallSignedCopy(t.s().fs, work, program, key); });
      KeepProgramCopy(t.s());
      const std::string now = t.Read(program);
      // Either program is acceptable after a cut. What matters is that the signature beside it
      // belongs to those same bytes, which the next check proves.
      EXPECT_TRUE(now == "old program" || now == "new program") << test::CutText(cut, n);
      EXPECT_EQ(CheckProgramSignature(t.s().fs, program, key), SignatureVerdict::Verified) << test::CutText(cut, n);
      // Compared with the program as it stands after KeepProgramCopy, so a copy taken before the
      // install was settled would show up here as a difference.
      EXPECT_EQ(t.Read(kept), now) << test::CutText(cut, n);
      EXPECT_EQ(CheckProgramSignature(t.s().fs, kept, key), SignatureVerdict::Verified) << test::CutText(cut, n);
      if (!reached) break;
    }
  }
}

}  // namespace
}  // namespace kvt
