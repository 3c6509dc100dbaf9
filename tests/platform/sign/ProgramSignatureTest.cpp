/*
 * Puts a new program in place of an old one only when its signature verifies, and checks that an
 * interrupted install can be completed. The new copy waits beside the program as .tmp with its
 * signature in .tmp.sig; Install checks the pair against programs.key and moves both into place. A
 * .redo journal beside the program names the copy, and Finish uses it to complete the move and
 * then removes it. The fixture's SetUp makes a fresh key pair and an unsigned old program; Fresh
 * starts over with a signed one and a good copy waiting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "tests/platform/fs/FsTestSupport.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

class ProgramSignatureTest : public fs_test::FsTest {
 protected:
  void SetUp() override {
    files.MkDir("c:\\prog");
    keys = MakeSigningKeys();
    WriteAll(files, "c:\\prog\\programs.key", keys.publicKey);
    WriteAll(files, "c:\\prog\\KVTKeyward", "old program");
  }
  // The bytes written and the bytes signed are given apart, so a test can put down a copy whose
  // signature was made for something else.
  void PutCopy(const std::string& bytes, const std::string& signedBytes, const std::string& secretKey) {
    WriteAll(files, "c:\\prog\\KVTKeyward.tmp", bytes);
    WriteAll(files, "c:\\prog\\KVTKeyward.tmp.sig", SignBytes(signedBytes, secretKey));
  }
  SignatureVerdict Install() {
    return InstallSignedCopy(files, "c:\\prog\\KVTKeyward.tmp", "c:\\prog\\KVTKeyward", "c:\\prog\\programs.key");
  }
  // True when there was a journal to deal with, even if nothing was moved; false when there was
  // none.
  bool Finish() { return FinishSignedInstall(files, kProgram, "c:\\prog\\programs.key"); }
  SignatureVerdict Installed() { return CheckProgramSignature(files, kProgram, "c:\\prog\\programs.key"); }
  // The old program signed, the new one signed beside it under its work name.
  void Fresh() {
    fs_test::stdfs::remove_all(home / "prog");
    // SetUp makes new keys, so signatures from before no longer verify. Both pairs are therefore
    // signed after it, with the new secret key.
    SetUp();
    WriteAll(files, "c:\\prog\\KVTKeyward.sig", SignBytes("old program", keys.secretKey));
    PutCopy("new program", "new program", keys.secretKey);
  }
  static constexpr const char* kProgram = "c:\\prog\\KVTKeyward";
  // Holds the bare file name of the copy, such as KVTKeyward.tmp, without its folder.
  static constexpr const char* kJournal = "c:\\prog\\KVTKeyward.redo";
  SigningKeys keys;
};

TEST_F(ProgramSignatureTest, ASignedCopyReplacesTheProgramWithItsSignature) {
  PutCopy("new program", "new program", keys.secretKey);
  EXPECT_EQ(Install(), SignatureVerdict::Verified);
  EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward"), "new program");
  // Signing the same bytes with the same key gives the same signature, so the file can be compared
  // with one made afresh.
  EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward.sig"), SignBytes("new program", keys.secretKey));
  EXPECT_FALSE(files.FileExists("c:\\prog\\KVTKeyward.tmp"));
  EXPECT_EQ(CheckProgramSignature(files, "c:\\prog\\KVTKeyward", "c:\\prog\\programs.key"), SignatureVerdict::Verified);
}

TEST_F(ProgramSignatureTest, AnyCopyThatFailsIsLeftWhereItIsAndTheProgramStays) {
  const SigningKeys stranger = MakeSigningKeys();
  const struct {
    const char* what;
    std::function<void()> arrange;
    SignatureVerdict verdict;
  } cases[] = {
      {"unsigned", [&] { WriteAll(files, "c:\\prog\\KVTKeyward.tmp", "new program"); }, SignatureVerdict::NoSignature},
      {"tampered", [&] { PutCopy("new program!", "new program", keys.secretKey); }, SignatureVerdict::Mismatch},
      {"another key", [&] { PutCopy("new program", "new program", stranger.secretKey); }, SignatureVerdict::Mismatch},
      {"short signature",
       [&] {
         PutCopy("new program", "new program", keys.secretKey);
         // The good signature is overwritten with three bytes. A signature of the wrong length
         // counts as none, not as a mismatch.
         WriteAll(files, "c:\\prog\\KVTKeyward.tmp.sig", "abc");
       },
       SignatureVerdict::NoSignature},
      {"no key",
       [&] {
         PutCopy("new program", "new program", keys.secretKey);
         // The key goes only after the copy has been signed, so the pair itself is good and the
         // missing key alone decides.
         files.Kill("c:\\prog\\programs.key");
       },
       SignatureVerdict::NoKey},
      {"no copy", [] {}, SignatureVerdict::NoCopy},
  };
  for (const auto& c : cases) {
    c.arrange();
    EXPECT_EQ(Install(), c.verdict) << c.what;
    EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward"), "old program") << c.what;
    // The copy is still there after every refusal; only the last row had none to begin with.
    EXPECT_EQ(files.FileExists("c:\\prog\\KVTKeyward.tmp"), c.verdict != SignatureVerdict::NoCopy) << c.what;
    // A refused install leaves its files lying, so they are cleared here; otherwise the row
    // without a copy would find the one before it. The first row has no signature file, hence the
    // test before Kill.
    for (const std::string name : {"c:\\prog\\KVTKeyward.tmp", "c:\\prog\\KVTKeyward.tmp.sig"}) {
      if (files.FileExists(name)) files.Kill(name);
    }
    // Puts back the key that one of the rows deletes.
    WriteAll(files, "c:\\prog\\programs.key", keys.publicKey);
  }
}

TEST_F(ProgramSignatureTest, ACopyStandingForALinkIsNotTaken) {
  PutCopy("new program", "new program", keys.secretKey);
  // The bytes and the signature stay good under the link, so the link itself is the only reason
  // for the refusal.
  fs_test::stdfs::rename(home / "prog" / "KVTKeyward.tmp", home / "prog" / "real");
  fs_test::stdfs::create_symlink(home / "prog" / "real", home / "prog" / "KVTKeyward.tmp");
  EXPECT_EQ(Install(), SignatureVerdict::NoCopy);
  EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward"), "old program");
}

// Cut at every fault point of an install, then the finishing call the next
// start makes: the program is the old or the new one with its own
// signature, and the next install goes through. Some cut falls between the
// two renames, where the pair is mixed until it is finished.
TEST_F(ProgramSignatureTest, AnInstallCutShortIsFinishedWithTheProgramsOwnSignature) {
  int mixedBeforeFinishing = 0;
  for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
    // n has no upper bound: it rises until a run is not cut at all, which means every fault point
    // has had its turn. The break comes after the checks, so that uncut run is checked as well.
    for (std::uint64_t n = 1;; ++n) {
      Fresh();
      const bool reached = test::CutAt(cut, n, [&] { Install(); });
      // Looked at before Finish, for afterwards the pair always has to verify.
      if (Installed() != SignatureVerdict::Verified) ++mixedBeforeFinishing;
      // The result is not checked, because a cut before the journal was written leaves nothing to
      // finish.
      Finish();
      const std::string now = ReadAll(files, kProgram);
      EXPECT_TRUE(now == "old program" || now == "new program") << test::CutText(cut, n);
      EXPECT_EQ(Installed(), SignatureVerdict::Verified) << test::CutText(cut, n);
      EXPECT_FALSE(files.FileExists(kJournal)) << test::CutText(cut, n);
      // An install cut early enough leaves the old program. A new copy is put down and installed
      // to show that no remains of the cut stand in its way.
      if (now == "old program") {
        PutCopy("new program", "new program", keys.secretKey);
        EXPECT_EQ(Install(), SignatureVerdict::Verified) << test::CutText(cut, n);
      }
      EXPECT_EQ(ReadAll(files, kProgram), "new program") << test::CutText(cut, n);
      EXPECT_EQ(Installed(), SignatureVerdict::Verified) << test::CutText(cut, n);
      if (!reached) break;
    }
  }
  // Without this the test could pass while no cut ever fell on the gap that the journal is there
  // for.
  EXPECT_GT(mixedBeforeFinishing, 0) << "no cut fell between the program and its signature";
}

// A journal left behind moves only a pair that still verifies, and only
// from beside the program.
TEST_F(ProgramSignatureTest, ALeftJournalMovesOnlyWhatStillVerifies) {
  const struct {
    const char* what;
    std::function<void()> arrange;
    const char* program;  // afterwards
    // Whether the .tmp file is still there after Finish: gone when it was moved or was never
    // there, kept when it was refused.
    bool copyStays;
  } cases[] = {
      {"the copy whole", [] {}, "new program", false},
      {"another download under the work name since",
       [&] { PutCopy("newer program", "new program", keys.secretKey); }, "old program", true},
      {"its pair already in place",
       [&] {
         // With both files of the copy gone there is nothing left to move, and the signed old
         // program counts as already in place.
         files.Kill("c:\\prog\\KVTKeyward.tmp");
         files.Kill("c:\\prog\\KVTKeyward.tmp.sig");
       },
       "old program", false},
      {"a name outside the folder", [&] { WriteAll(files, kJournal, "..\\KVTKeyward.tmp\r\n"); }, "old program", true},
  };
  for (const auto& c : cases) {
    Fresh();
    WriteAll(files, kJournal, "KVTKeyward.tmp\r\n");
    // Runs after the journal is written, because the last row replaces the journal's text with a
    // name that leads out of the folder.
    c.arrange();
    EXPECT_TRUE(Finish()) << c.what;
    EXPECT_EQ(ReadAll(files, kProgram), c.program) << c.what;
    EXPECT_EQ(Installed(), SignatureVerdict::Verified) << c.what;
    EXPECT_EQ(files.FileExists("c:\\prog\\KVTKeyward.tmp"), c.copyStays) << c.what;
    EXPECT_FALSE(files.FileExists(kJournal)) << c.what;
  }
  // The last row's Finish removed the journal, so a further call finds none.
  EXPECT_FALSE(Finish()) << "no journal, nothing to finish";
}

TEST_F(ProgramSignatureTest, ACopyFromAnotherFolderIsRefused) {
  files.MkDir("c:\\other");
  // The file has the program's own name and differs only in its folder, which is enough for an
  // exception instead of a verdict.
  WriteAll(files, "c:\\other\\KVTKeyward", "new program");
  EXPECT_THROW(InstallSignedCopy(files, "c:\\other\\KVTKeyward", kProgram, "c:\\prog\\programs.key"),
               std::invalid_argument);
  EXPECT_EQ(ReadAll(files, kProgram), "old program");
}

}  // namespace
}  // namespace kvt
