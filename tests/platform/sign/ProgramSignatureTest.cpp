#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "tests/platform/fs/FsTestSupport.h"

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
  void PutCopy(const std::string& bytes, const std::string& signedBytes, const std::string& secretKey) {
    WriteAll(files, "c:\\prog\\KVTKeyward.tmp", bytes);
    WriteAll(files, "c:\\prog\\KVTKeyward.tmp.sig", SignBytes(signedBytes, secretKey));
  }
  SignatureVerdict Install() {
    return InstallSignedCopy(files, "c:\\prog\\KVTKeyward.tmp", "c:\\prog\\KVTKeyward", "c:\\prog\\programs.key");
  }
  SigningKeys keys;
};

TEST_F(ProgramSignatureTest, ASignedCopyReplacesTheProgramWithItsSignature) {
  PutCopy("new program", "new program", keys.secretKey);
  EXPECT_EQ(Install(), SignatureVerdict::Verified);
  EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward"), "new program");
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
         WriteAll(files, "c:\\prog\\KVTKeyward.tmp.sig", "abc");
       },
       SignatureVerdict::NoSignature},
      {"no key",
       [&] {
         PutCopy("new program", "new program", keys.secretKey);
         files.Kill("c:\\prog\\programs.key");
       },
       SignatureVerdict::NoKey},
      {"no copy", [] {}, SignatureVerdict::NoCopy},
  };
  for (const auto& c : cases) {
    c.arrange();
    EXPECT_EQ(Install(), c.verdict) << c.what;
    EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward"), "old program") << c.what;
    EXPECT_EQ(files.FileExists("c:\\prog\\KVTKeyward.tmp"), c.verdict != SignatureVerdict::NoCopy) << c.what;
    for (const std::string name : {"c:\\prog\\KVTKeyward.tmp", "c:\\prog\\KVTKeyward.tmp.sig"}) {
      if (files.FileExists(name)) files.Kill(name);
    }
    WriteAll(files, "c:\\prog\\programs.key", keys.publicKey);
  }
}

TEST_F(ProgramSignatureTest, ACopyStandingForALinkIsNotTaken) {
  PutCopy("new program", "new program", keys.secretKey);
  fs_test::stdfs::rename(home / "prog" / "KVTKeyward.tmp", home / "prog" / "real");
  fs_test::stdfs::create_symlink(home / "prog" / "real", home / "prog" / "KVTKeyward.tmp");
  EXPECT_EQ(Install(), SignatureVerdict::NoCopy);
  EXPECT_EQ(ReadAll(files, "c:\\prog\\KVTKeyward"), "old program");
}

}  // namespace
}  // namespace kvt
