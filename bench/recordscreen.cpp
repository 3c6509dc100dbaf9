// Showing one student on the record screen (Video, which lists the whole
// history with ShowHistory) in the synthetic school of 8,000, for the
// student with the longest extension chain, on the headless screen; and
// the same openings right after a crash-safe rename in the data folder,
// counting the folder listings they read.

#include <benchmark/benchmark.h>

#include <optional>

#include <cstdio>
#include <memory>

#include "tests/support/OpenSchool.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "core/records/HistoryChain.h"
#include "core/records/StudentFile.h"
#include "core/settings/StaffFile.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/Video.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class School {
 public:
  explicit School(std::size_t students) {
    options_.students = students;
    options_.entries = students * 40;
    synthetic::OpenSyntheticSchool(state_, options_);
    // At 40 entries a student extend.dat is full: the screen tells the user
    // each time it cannot carry a history on, and the user presses OK.
    state_.host().SetMessageResponder([](const ui::MessageRequest&) { return std::optional(ui::MsgResult::OK); });
    LoadStaffTable(s());
    state_.AttachScreen();
    ConnectRecordScreen(s());
    FindLongestChain();
  }
  ~School() { s().forms.reset(); }
  ProgramState& s() { return state_.s(); }
  std::uint32_t longest = 1;
  std::size_t longestEntries = 0, longestRecords = 0;

 private:
  void FindLongestChain() {
    for (std::uint32_t n = 1; n <= s().core.StudentCount; ++n) {
      const StudentOnFile student = ReadStudent(s(), n);
      std::size_t entries = 0;
      const ChainWalk walk = WalkHistoryChain(s(), student.record, [&entries](const HistoryEntry&, const EntryPlace&) {
        ++entries;
        return true;
      });
      if (entries > longestEntries) {
        longestEntries = entries;
        longestRecords = walk.records.size();
        longest = n;
      }
    }
    std::printf("student %u: %zu entries in History and %zu extension records\n", longest, longestEntries,
                longestRecords);
  }

  test::TestState state_;
  synthetic::SchoolOptions options_;
};

void VideoAndShowHistory(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  for (auto _ : st) {
    VideoStudent(s, ReadStudent(s, school.longest));
    ShowHistory(s);
  }
}

// A crash-safe rename in the data folder, then the listings dropped as an
// opening of the data files drops them: the folder's last change is this
// program's own, and no listing is kept to carry it.
void OpeningsAfterARename(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  constexpr int kOpenings = 100;
  std::size_t listings = 0;
  for (auto _ : st) {
    ReplaceFile(s.fs, "renamed.txt", "x");
    ForgetFolderListings();
    const std::size_t before = FolderListingReads();
    for (int k = 0; k < kOpenings; ++k) {
      VideoStudent(s, ReadStudent(s, school.longest));
      ShowHistory(s);
    }
    listings += FolderListingReads() - before;
  }
  st.counters["listings_per_opening"] =
      static_cast<double>(listings) / (static_cast<double>(st.iterations()) * kOpenings);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  School school(8000);
  benchmark::RegisterBenchmark("VideoAndShowHistory/8000", [&school](benchmark::State& st) {
    VideoAndShowHistory(st, school);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("OpeningsAfterARename/8000", [&school](benchmark::State& st) {
    OpeningsAfterARename(st, school);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
