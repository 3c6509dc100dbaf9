// Batches handed to a shared name over the network share, whose mounts
// cannot rename without replacing: a hand-over links the file to its new
// name and then removes the old one. Ended at each write, sync, rename and
// removal in turn (a kill at the worst moment included, between the link
// and the removal), the station's next step offers every line once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "entry/batch/CompleteBatch.h"
#include "entry/batch/SharedBatches.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

std::string Line(int n) { return "09-1" + std::to_string(n) + "\t[1001] Ann Able\tsmit\tA\tTalking"; }

// How many times each line is on the share, work files included (the next
// export offers them), a work file never put in place left out.
std::map<std::string, int> LinesOn(const std::filesystem::path& alt) {
  std::map<std::string, int> count;
  for (const auto& entry : std::filesystem::directory_iterator(alt)) {
    if (entry.path().extension() == ".tmp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      ++count[line];
    }
  }
  return count;
}

void Write(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

struct Sweep {
  const char* what;
  std::function<void(const std::filesystem::path& alt)> before;  // on the server
  std::function<void(ProgramState&)> cut, next;
  std::set<std::string> once, atMostOnce;
};

TEST(HandOverStations, AHandOverEndedAtAnyPointLeavesEachLineOfferedOnce) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  const std::filesystem::path alt = folder.server / "Alt";
  Station station("DESK");
  ProgramState& s = station.s();
  s.core.sharing.SetSharedFolder(folder.stationB.string() + "\\");
  s.core.sharing.NetUserID = "amy";
  s.core.sharing.MachineID = "DESK";
  // The same user's Editor, on the same mount: the other one might not
  // see the offered name yet, and would then not claim it.
  Station editor("ED");
  editor.s().core.sharing.SetSharedFolder(folder.stationB.string() + "\\");
  editor.s().core.sharing.NetUserID = "amy";
  editor.s().core.sharing.MachineID = "ED";
  const Sweep sweeps[] = {
      {"an Editor's export, then its next one",
       [](const std::filesystem::path& a) { Write(a / "amy.put", {Line(1)}); },
       [](ProgramState& st) { ExportBatchLines(st, {Line(2)}); },
       [](ProgramState& st) { ExportBatchLines(st, {Line(3)}); },
       {Line(1), Line(3)},
       {Line(2)}},
      {"a claim offered again, then the next opening",
       [](const std::filesystem::path& a) {
         Write(a / "amy.DESK.1.del", {Line(1), Line(2)});
         Write(a / "amy.put", {Line(3)});
       },
       [](ProgramState& st) { ReturnClaimedBatches(st, {"amy.DESK.1.del"}); },
       [](ProgramState& st) { SettleOwnClaims(st); },
       {Line(1), Line(2), Line(3)},
       {}},
      {"a claim offered again, then its Editor's export, then the next opening",
       [](const std::filesystem::path& a) { Write(a / "amy.DESK.1.del", {Line(1), Line(2)}); },
       [](ProgramState& st) { ReturnClaimedBatches(st, {"amy.DESK.1.del"}); },
       [&](ProgramState& st) {
         ExportBatchLines(editor.s(), {Line(4)});
         SettleOwnClaims(st);
       },
       {Line(1), Line(2), Line(4)},
       {}},
  };
  for (const Sweep& sweep : sweeps) {
    bool cutBetweenLinkAndRemoval = false;
    for (std::uint64_t n = 1;; ++n) {
      std::error_code ec;
      std::filesystem::remove_all(alt, ec);
      std::filesystem::create_directory(alt);
      sweep.before(alt);
      const bool reached = EndsAtFaultPoint(n, [&] { sweep.cut(s); });
      for (const auto& [line, times] : LinesOn(alt)) cutBetweenLinkAndRemoval |= times > 1;
      EXPECT_NO_THROW(sweep.next(s)) << sweep.what << ", point " << n;
      const std::map<std::string, int> count = LinesOn(alt);
      for (const std::string& line : sweep.once)
        EXPECT_EQ(count.count(line) ? count.at(line) : 0, 1) << sweep.what << ", point " << n << ": " << line;
      for (const std::string& line : sweep.atMostOnce)
        EXPECT_LE(count.count(line) ? count.at(line) : 0, 1) << sweep.what << ", point " << n << ": " << line;
      if (!reached || ::testing::Test::HasFailure()) break;
    }
    // An SMB share has no links: its renames never leave two names.
    EXPECT_TRUE(cutBetweenLinkAndRemoval || folder_server->Kind() == ShareKind::Smb)
        << sweep.what << ": no point left the batch under two names";
  }
}

}  // namespace
}  // namespace kvt::test
