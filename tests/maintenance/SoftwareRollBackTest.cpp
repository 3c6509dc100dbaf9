// Putting an earlier program copy back: which names count as copies, what
// the list offers, the shared folder's copies fetched, and a copy put in
// place only when its signature verifies.

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "maintenance/rollback/SoftwareRollBack.h"
#include "platform/sign/ProgramSignature.h"
#include "platform/fs/TextFile.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Checks rolling the program back to an earlier copy, from file name to replaced program. Two pure
// functions are tested with tables: CopyVersion reads a version out of a file name, and
// ChooseSoftware turns a list of versions into the rows shown and the one preselected. The fixture
// then sets up a folder with a running program and a public key file, and its tests add copies
// there or in a shared folder and run RollBackSoftware or FetchSharedCopies on them. Outcomes are
// read back from the files, the prompts gathered in told and the commands the shell recorded.
TEST(CopyVersion, OnlyTheYearFolderNameAVersionDateAndTheEnding) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"kvt21.06-01-21.exe", "06-01-21"}, {"KVT21.08-09-21.EXE", "08-09-21"}, {"kvt21.13-01-21.exe", ""},
      {"kvt20.06-01-21.exe", ""},         {"kvt21.06-01-21 x.exe", ""},       {"kvt21.06-01-2.exe", ""},
      {"kvt21.06_01_21.exe", ""},         {"kvt21.06-01-21.exe.sig", ""},     {"kvt21.&del x.exe", ""},
      {"kvt21.06-01-21.bat", ""}};
  // An empty version in the table means the name is refused, since value_or turns nullopt into an
  // empty string. 13-01-21 is refused while 08-09-21 passes, so the first pair is range-checked,
  // not just matched as digits.
  for (const auto& [name, version] : cases) EXPECT_EQ(CopyVersion("kvt21", name).value_or(""), version) << name;
}

TEST(ChooseSoftware, TheSecondToLastUnlessItRunsAndAtMostTheLastSix) {
  struct Case {
    std::vector<std::string> versions;
    std::string running;
    std::vector<std::string> shown;
    // Both are indexes into the shown list, not into versions, and -1 stands for none.
    int runningAt, chosen;
  };
  // In the last row seven versions are cut to six, dropping 01, so the running 07 sits at 5 and
  // the second to last, 06, at 4. In the second row the second to last is the one running, so the
  // choice moves on to index 1. With one version, itself running, there is nothing to choose.
  const std::vector<Case> cases = {
      {{"06-01-21", "08-09-21"}, "08-09-21", {"06-01-21", "08-09-21"}, 1, 0},
      {{"06-01-21", "08-09-21"}, "06-01-21", {"06-01-21", "08-09-21"}, 0, 1},
      {{"08-09-21"}, "08-09-21", {"08-09-21"}, 0, -1},
      {{}, "08-09-21", {}, -1, -1},
      {{"01", "02", "03", "04", "05", "06", "07"}, "07", {"02", "03", "04", "05", "06", "07"}, 5, 4}};
  for (const Case& c : cases) {
    const SoftwareChoices got = ChooseSoftware(c.versions, c.running);
    EXPECT_EQ(got.versions, c.shown);
    EXPECT_EQ(got.running, c.runningAt);
    EXPECT_EQ(got.chosen, c.chosen);
  }
}

class SoftwareRollBack : public ::testing::Test {
 protected:
  SoftwareRollBack() {
    // Answers every message box with OK, so no roll-back waits for a user, and keeps the prompts
    // for the tests to count and search.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      return ui::MsgResult::OK;
    });
    t.Write(program, "running program");
    // The program checks signatures against this file; the secret half stays in the fixture for
    // signing copies.
    t.Write(t.s().BasePath() + kProgramKeyFile, keys.publicKey);
  }
  // The folder must end in its separator, because the file name is appended directly. With sign
  // false no signature is written, but one already there is not removed either.
  void Copy(const std::string& folder, const std::string& version, const std::string& bytes, bool sign) {
    const std::string copy = folder + CopyFileName("kvt21", version);
    t.Write(copy, bytes);
    if (sign) t.Write(SignatureFileOf(copy), SignBytes(bytes, keys.secretKey));
  }
  // Returns a reference to the shell's own list, so a test can also clear it between passes. The
  // cast is unchecked and relies on TestState installing a RecordingShell.
  std::vector<std::vector<std::string>>& Started() {
    return static_cast<RecordingShell&>(*t.s().shell).started;
  }

  // Must stay above program, whose initializer calls t.s(); members are built in the order they
  // are declared.
  TestState t;
  SigningKeys keys = MakeSigningKeys();
  std::string program = t.s().BasePath() + std::string(kMainProgramFile);
  std::vector<std::string> told;
};

TEST_F(SoftwareRollBack, ASignedCopyReplacesTheProgramWhichStartsAgainByItsPath) {
  Copy(t.s().BasePath(), "06-01-21", "june program", true);
  const std::optional<std::string> ended = EndReason([&] { RollBackSoftware(t.s(), "06-01-21"); });
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(t.Read(program), "june program");
  // The signature file must travel with the program, or the replaced program would no longer
  // verify. Comparing with a second signing works because the same bytes and key give the same
  // signature.
  EXPECT_EQ(t.Read(SignatureFileOf(program)), SignBytes("june program", keys.secretKey));
  ASSERT_EQ(Started().size(), 1u);
  // The command is the path alone, with no arguments after it.
  EXPECT_EQ(Started()[0], (std::vector<std::string>{(t.s().programFolder / std::string(kMainProgramFile)).string()}));
}

TEST_F(SoftwareRollBack, AnUnsignedOrAlteredCopyLeavesTheProgramAlone) {
  Copy(t.s().BasePath(), "06-01-21", "june program", false);
  Copy(t.s().BasePath(), "07-01-21", "july program", true);
  // Only the program bytes are overwritten; the signature beside them still belongs to the earlier
  // bytes, which makes this the altered case.
  t.Write(t.s().BasePath() + CopyFileName("kvt21", "07-01-21"), "july program, altered");
  for (const char* version : {"06-01-21", "07-01-21"}) {
    SCOPED_TRACE(version);
    // Cleared for each version so that the count of one below is that version's own message.
    told.clear();
    EXPECT_EQ(EndReason([&] { RollBackSoftware(t.s(), version); }), std::nullopt);
    EXPECT_EQ(t.Read(program), "running program");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be verified"), std::string::npos) << told[0];
  }
  EXPECT_TRUE(Started().empty());
  EXPECT_NE(t.Read(MasterLogPath(t.s())).find("Program copy not rolled back to"), std::string::npos);
  EXPECT_EQ(EndReason([&] { RollBackSoftware(t.s(), "01-01-21"); }), std::nullopt) << "no such copy";
}

// A roll-back failing at any file operation: the program is the running
// one or the copy, with its own signature, and the user is told "not
// changed" only when it is the running one.
TEST_F(SoftwareRollBack, ARollBackFailingAnywhereTellsWhatTheProgramIs) {
  // Each pass fails the n-th file operation. The loop ends at the first n the roll-back never
  // reaches, a pass that ran without a fault, so new file operations are covered without changing
  // a count here.
  for (std::uint64_t n = 1;; ++n) {
    const std::string what = CutText(Cut::Fails, n);
    // An earlier pass may have put the copy in place, so program, signature and copy are all laid
    // out again.
    t.Write(program, "running program");
    t.Write(SignatureFileOf(program), SignBytes("running program", keys.secretKey));
    Copy(t.s().BasePath(), "06-01-21", "june program", true);
    told.clear();
    Started().clear();
    const bool reached = FailsAtFaultPoint(n, [&] { EndReason([&] { RollBackSoftware(t.s(), "06-01-21"); }); });
    const std::string now = t.Read(program);
    EXPECT_TRUE(now == "running program" || now == "june program") << what;
    // Catches a program left beside the other one's signature, which the text comparison above
    // would let through. It can hold on both sides because the running program was signed too.
    EXPECT_EQ(CheckProgramSignature(t.s().fs, program, t.s().BasePath() + kProgramKeyFile), SignatureVerdict::Verified)
        << what;
    bool toldUnchanged = false;
    for (const std::string& line : told) toldUnchanged |= line.find("has not been changed") != std::string::npos;
    if (now == "june program") {
      EXPECT_FALSE(toldUnchanged) << what;
    } else {
      // A program that was not replaced must not be started a second time.
      EXPECT_TRUE(Started().empty()) << what;
    }
    if (!reached) break;
  }
}

TEST_F(SoftwareRollBack, TheSharedFolderCopiesOfThisYearComeWithTheirSignatures) {
  t.s().fs.MkDir("c:\\shared");
  // The setting has no trailing backslash, while Copy needs one on its folder argument.
  t.s().core.sharing.SetSharedFolder("c:\\shared");
  Copy("c:\\shared\\", "06-01-21", "june program", true);
  Copy(t.s().BasePath(), "08-09-21", "local", false);
  // Same version in both places with different bytes, so the content read afterwards tells which
  // one survived.
  Copy("c:\\shared\\", "08-09-21", "shared", false);
  t.Write("c:\\shared\\kvt21.06-01-21 & del.exe", "not a copy");
  t.Write("c:\\shared\\kvt20.06-01-20.exe", "last year");
  FetchSharedCopies(t.s());
  EXPECT_EQ(t.Read(t.s().BasePath() + "kvt21.06-01-21.exe"), "june program");
  EXPECT_TRUE(t.Exists(t.s().BasePath() + "kvt21.06-01-21.exe.sig"));
  EXPECT_EQ(t.Read(t.s().BasePath() + "kvt21.08-09-21.exe"), "local") << "a copy here is kept";
  EXPECT_FALSE(t.Exists(t.s().BasePath() + "kvt21.06-01-21 & del.exe"));
  EXPECT_FALSE(t.Exists(t.s().BasePath() + "kvt20.06-01-20.exe"));
  EXPECT_EQ(ProgramCopyVersions(t.s()), (std::vector<std::string>{"06-01-21", "08-09-21"}));
}

}  // namespace
}  // namespace kvt::test
