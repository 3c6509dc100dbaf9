/*
 * Checks that a waiting KVTKeyward.tmp replaces the installed KVTKeyward only when its signature
 * matches its bytes. The fixture makes a fresh key pair, installs the public half as programs.key
 * and signs with the secret half. A refused copy stays in place and its reason goes to the master
 * log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/services/MasterLog.h"
#include "platform/sign/ProgramSignature.h"
#include "sharing/restart/KeywardSwap.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class KeywardSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keys = MakeSigningKeys();
    t.Write("c:\\kvt\\programs.key", keys.publicKey);
    t.Write("c:\\kvt\\KVTKeyward", "installed");
  }
  // The signature covers signedBytes, which may differ from the bytes written: that is how a
  // tampered copy is made. Empty signedBytes leave the copy without a signature file.
  void Waiting(const std::string& bytes, const std::string& signedBytes) {
    t.Write("c:\\kvt\\KVTKeyward.tmp", bytes);
    if (!signedBytes.empty()) t.Write("c:\\kvt\\KVTKeyward.tmp.sig", SignBytes(signedBytes, keys.secretKey));
  }
  std::string MasterLog() { return t.Exists(MasterLogPath(t.s())) ? t.Read(MasterLogPath(t.s())) : ""; }
  test::TestState t;
  SigningKeys keys;
};

TEST_F(KeywardSwapTest, OnlyASignedCopyTakesThePlaceOfTheProgram) {
  // The signed case must come last, since it replaces the "installed" content the other two expect
  // to find.
  const struct {
    const char* what;
    std::string bytes, signedBytes;
    bool swapped;
    const char* logged;
  } cases[] = {
      {"unsigned", "new", "", false, "it has no signature"},
      {"tampered", "new, changed", "new", false, "the signature does not match"},
      {"signed", "new", "new", true, nullptr},
  };
  for (const auto& c : cases) {
    Waiting(c.bytes, c.signedBytes);
    EXPECT_EQ(TestForUpdatedKeyward(t.s()), c.swapped) << c.what;
    EXPECT_EQ(t.Read("c:\\kvt\\KVTKeyward"), c.swapped ? c.bytes : "installed") << c.what;
    EXPECT_EQ(t.Exists("c:\\kvt\\KVTKeyward.tmp"), !c.swapped) << c.what << ": a failed copy stays where it lies";
    if (c.logged) {
      EXPECT_NE(MasterLog().find(std::string(c.logged) + ": " + t.s().BasePath() + "KVTKeyward.tmp"), std::string::npos)
          << MasterLog();
    }
  }
  EXPECT_TRUE(static_cast<RecordingShell&>(*t.s().shell).started.empty()) << "nothing is run";
}

TEST_F(KeywardSwapTest, ACopyWithoutTheInstalledProgramIsLeftAlone) {
  // Even a correctly signed copy is not put in place when there is no program to replace.
  t.s().fs.Kill("c:\\kvt\\KVTKeyward");
  Waiting("new", "new");
  EXPECT_FALSE(TestForUpdatedKeyward(t.s()));
  EXPECT_TRUE(t.Exists("c:\\kvt\\KVTKeyward.tmp"));
}

}  // namespace
}  // namespace kvt
