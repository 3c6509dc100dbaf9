/*
 * Builds a whole updater installation on disk and reads back what the updater made of it. The
 * constructor makes the folders, then the program state with drive c: laid onto a folder under
 * root, then the signed program and its settings files; a test adds markers and a shared copy
 * before it starts the updater. One key pair ties it together: it signs the installed program and
 * a Signed offer, and its public half lies in the program folder.
 */
#pragma once
// KvtUpdate over a temporary installation: the program folder with the
// installed program, its signature and the public key made by the test,
// drive c: holding the data folder (c:\kvt\kvt21, with sharing.txt) and
// the shared folder (c:\share).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/services/ProgramFiles.h"
#include "platform/clock/Clock.h"
#include "platform/sign/ProgramSignature.h"
#include "state/CompanionState.h"
#include "tests/support/TempFolder.h"
#include "updater/UpdaterWork.h"

namespace kvt::test {

inline constexpr DateTime kUpdaterStart{Date{2021, 9, 15}, 15, 30, 0};

enum class Offer { None, Signed, Unsigned, Tampered, OtherKey };

struct UpdaterRun {
  // root and keys are ready before this body runs, so Install can sign with keys. The state is
  // made only once the folders it is given exist.
  UpdaterRun() : root(MakeTempFolder("kvt-updater")) {
    std::filesystem::create_directories(Program());
    std::filesystem::create_directories(root / "c/kvt/kvt21");
    std::filesystem::create_directories(Share());
    InstallSettings settings;
    settings.drives = {{'c', root / "c"}};
    s = std::make_unique<CompanionState>(Program(), std::move(settings), std::make_unique<FakeClock>(kUpdaterStart));
    Write(Program() / kProgramKeyFile, keys.publicKey);
    Install("the program as installed");
    Write(Data() / "sharing.txt", "Publish,c:\\share\r\n");
    Write(Program() / kUpdaterPathFile, "c:\\kvt\\kvt21\r\n");
  }
  ~UpdaterRun() {
    // With an error code a failed removal is passed over; an exception leaving a destructor would
    // end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path Program() const { return root / "prog"; }
  std::filesystem::path Data() const { return root / "c/kvt/kvt21"; }
  std::filesystem::path Share() const { return root / "c/share"; }
  std::filesystem::path Installed() const { return Program() / std::string(kMainProgramFile); }
  std::filesystem::path SharedCopy() const { return Share() / kSharedProgramCopy; }

  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Exists(const std::filesystem::path& file) { return std::filesystem::exists(file); }

  // The installed program, signed, runnable.
  void Install(const std::string& bytes) {
    Write(Installed(), bytes);
    Write(Installed().string() + ".sig", SignBytes(bytes, keys.secretKey));
    std::filesystem::permissions(Installed(), std::filesystem::perms(0755));
  }

  void OfferInShare(Offer offer, const std::string& bytes) {
    if (offer == Offer::None) return;
    // The signature below is made over the bytes as passed, so a Tampered "new" lies there as
    // "new!" beside a signature for "new".
    Write(SharedCopy(), offer == Offer::Tampered ? bytes + "!" : bytes);
    // OtherKey signs the right bytes with a pair made on the spot, so only the public key in the
    // program folder can tell it from Signed.
    const std::string secret = offer == Offer::OtherKey ? MakeSigningKeys().secretKey : keys.secretKey;
    if (offer != Offer::Unsigned) Write(SharedCopy().string() + ".sig", SignBytes(bytes, secret));
  }

  void Mark(const char* name) { Write(Program() / name, ""); }

  bool Runnable() const {
    return (std::filesystem::status(Installed()).permissions() & std::filesystem::perms::owner_exec) !=
           std::filesystem::perms::none;
  }

  std::filesystem::path root;
  SigningKeys keys = MakeSigningKeys();
  std::unique_ptr<CompanionState> s;
};

}  // namespace kvt::test
