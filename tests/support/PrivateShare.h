#pragma once
// A real network share for tests of stations working on one shared folder:
// one server folder mounted twice, one mount a station, with a client's
// caching of attributes and listings. Two kinds: tools/private-share over a
// private sshd (sshfs), and tools/private-smb, a private smbd mounted with
// smbnetfs, as a school's file server is reached. KVT_TEST_SHARE=smb makes
// every test over "the" share run over SMB. Where the machine cannot run a
// share, Start says why and the test reports itself as not run
// (GTEST_SKIP), never as passed.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/Spawn.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

enum class ShareKind { Sshfs, Smb };

// The kind of this run's share: SMB where KVT_TEST_SHARE is "smb".
inline ShareKind ShareKindOfThisRun() {
  const char* kind = std::getenv("KVT_TEST_SHARE");
  return kind && std::string(kind) == "smb" ? ShareKind::Smb : ShareKind::Sshfs;
}
inline const char* ShareKindName(ShareKind kind) { return kind == ShareKind::Smb ? "SMB share" : "sshfs share"; }

class PrivateShare {
 public:
  // The share under a new temporary folder; nullptr with why filled when the
  // machine cannot run one (no FUSE device, no server or client) or it failed.
  static std::unique_ptr<PrivateShare> Start(ShareKind kind, std::string& why) {
    auto share = std::unique_ptr<PrivateShare>(new PrivateShare(kind, MakeTempFolder("kvt-share")));
    const auto rc = share->Script("start", std::chrono::minutes(2));
    if (rc == 0) {
      share->started_ = true;
      return share;
    }
    why = rc == 3 ? share->Read("cannot-run")
                  : share->ScriptName() + " start failed (" + (rc ? std::to_string(*rc) : std::string("timed out")) +
                        "); its logs: " + (share->folder_ / "log").string();
    return nullptr;
  }
  // One share of each kind for the whole test process (it takes seconds to
  // start), stopped when the process ends, even when it dies (the SMB
  // share's watcher); each test takes a Folder of its own.
  static PrivateShare* ForThisProcess(ShareKind kind, std::string& why) {
    static std::string whyNot[2];
    static std::unique_ptr<PrivateShare> shares[2];
    static bool tried[2] = {false, false};
    const int k = kind == ShareKind::Smb ? 1 : 0;
    if (!tried[k]) {
      tried[k] = true;
      shares[k] = Start(kind, whyNot[k]);
    }
    why = whyNot[k];
    return shares[k].get();
  }
  static PrivateShare* ForThisProcess(std::string& why) { return ForThisProcess(ShareKindOfThisRun(), why); }
  // A fresh folder on the share, as each station's mount and the server
  // see it.
  struct Folder {
    std::filesystem::path stationA, stationB, server;
  };
  Folder NewFolder() {
    const std::string name = "t" + std::to_string(++folders_);
    std::filesystem::create_directory(Server() / name);
    return {StationA() / name, StationB() / name, Server() / name};
  }

  ~PrivateShare() {
    if (started_) Script("stop", std::chrono::seconds(60));
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  PrivateShare(const PrivateShare&) = delete;
  PrivateShare& operator=(const PrivateShare&) = delete;

  ShareKind Kind() const { return kind_; }
  // Each station's mount of the one server folder.
  std::filesystem::path StationA() const { return folder_ / "station-a"; }
  std::filesystem::path StationB() const { return folder_ / "station-b"; }
  // The folder as the server holds it (what is really on the share).
  std::filesystem::path Server() const { return folder_ / "server"; }

 private:
  PrivateShare(ShareKind kind, std::filesystem::path folder) : kind_(kind), folder_(std::move(folder)) {}

  std::string ScriptName() const { return kind_ == ShareKind::Smb ? "private-smb" : "private-share"; }
  std::optional<int> Script(const std::string& action, std::chrono::milliseconds wait) const {
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "tools" / ScriptName();
    std::vector<std::string> argv = {ScriptName(), action, folder_.string()};
    // The SMB share outlives no test process: its watcher stops it once this one ends.
    if (kind_ == ShareKind::Smb && action == "start") argv.push_back(std::to_string(::getpid()));
    return spawn::RunDetachedWithin(script.string(), argv, wait);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ShareKind kind_;
  std::filesystem::path folder_;
  bool started_ = false;
  int folders_ = 0;
};

// A station acts on what its own mount shows, which may lag another
// station's step: holds() is asked again until it is true (30 s at most).
template <typename F>
bool Eventually(F holds) {
  for (int i = 0; i < 600 && !holds(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return holds();
}

}  // namespace kvt::test

// In a test body: a fresh folder on the process's share of this run's kind,
// or the test reported as not run with the reason.
#define KVT_PRIVATE_SHARE_OR_SKIP(share) KVT_PRIVATE_SHARE_OF_KIND_OR_SKIP(share, ::kvt::test::ShareKindOfThisRun())
#define KVT_PRIVATE_SHARE_OF_KIND_OR_SKIP(share, kind)                                               \
  std::string share##_why;                                                                            \
  ::kvt::test::PrivateShare* share##_server = ::kvt::test::PrivateShare::ForThisProcess(kind, share##_why); \
  if (!share##_server)                                                                                \
    GTEST_SKIP() << "no private " << ::kvt::test::ShareKindName(kind) << ": " << share##_why;         \
  const ::kvt::test::PrivateShare::Folder share = share##_server->NewFolder()
