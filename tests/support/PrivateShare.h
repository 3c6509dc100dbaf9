#pragma once
// A real network share for tests of stations working on one shared folder:
// tools/private-share mounts one server folder twice over a private sshd
// (sshfs), one mount a station, with a client's caching of attributes and
// listings. Where the machine cannot run a share, Start says why and the
// test reports itself as not run (GTEST_SKIP), never as passed.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/shell/Spawn.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

class PrivateShare {
 public:
  // The share under a new temporary folder; nullptr with why filled when the
  // machine cannot run one (no FUSE device, no sshd or sshfs) or it failed.
  static std::unique_ptr<PrivateShare> Start(std::string& why) {
    auto share = std::unique_ptr<PrivateShare>(new PrivateShare(MakeTempFolder("kvt-share")));
    const auto rc = share->Script("start", std::chrono::minutes(2));
    if (rc == 0) {
      share->started_ = true;
      return share;
    }
    why = rc == 3 ? share->Read("cannot-run")
                  : "tools/private-share start failed (" + (rc ? std::to_string(*rc) : std::string("timed out")) +
                        "); its logs: " + (share->folder_ / "log").string();
    return nullptr;
  }
  // One share for the whole test process (it takes seconds to start),
  // stopped when the process ends; each test takes a Folder of its own.
  static PrivateShare* ForThisProcess(std::string& why) {
    static std::string whyNot;
    static const std::unique_ptr<PrivateShare> share = Start(whyNot);
    why = whyNot;
    return share.get();
  }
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

  // Each station's mount of the one server folder.
  std::filesystem::path StationA() const { return folder_ / "station-a"; }
  std::filesystem::path StationB() const { return folder_ / "station-b"; }
  // The folder as the server holds it (what is really on the share).
  std::filesystem::path Server() const { return folder_ / "server"; }

 private:
  explicit PrivateShare(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::optional<int> Script(const std::string& action, std::chrono::milliseconds wait) const {
    static const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "tools" / "private-share";
    return spawn::RunDetachedWithin(script.string(), {"private-share", action, folder_.string()}, wait);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }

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

// In a test body: a fresh folder on the process's share, or the test
// reported as not run with the reason.
#define KVT_PRIVATE_SHARE_OR_SKIP(share)                                              \
  std::string share##_why;                                                             \
  ::kvt::test::PrivateShare* share##_server = ::kvt::test::PrivateShare::ForThisProcess(share##_why); \
  if (!share##_server) GTEST_SKIP() << "no private network share: " << share##_why;   \
  const ::kvt::test::PrivateShare::Folder share = share##_server->NewFolder()
