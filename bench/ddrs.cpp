// DDRS on the synthetic school of 8,000 students, every record carrying a
// pending change, against a published list of the same 8,000 IDs: every
// record is looked up, none is missing, so nothing is written to the
// shared folder but the list's copy. Beside it the floor of the same
// school: both data files into memory and every history entry walked.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "platform/fs/TextFile.h"
#include "sharing/rescue/RecordRescue.h"
#include "tests/support/TestState.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;

class School {
 public:
  School() : share_(test::MakeTempFolder("kvt-bench-share").string() + "\\") {
    options_.students = kStudents;
    summary_ = synthetic::OpenSyntheticSchool(state_, options_);
    ProgramState& st = s();
    st.core.sharing.SetSharedFolder(share_);
    st.core.sharing.NetUserStatus = "edit";
    st.core.sharing.NetUserID = "amy";
    std::string students = ReadAll(st.fs, "maindata.dat");
    std::vector<std::string> ids;
    for (std::size_t at = 0; at + StudentRecord::kLength <= students.size(); at += StudentRecord::kLength) {
      StudentRecord r(std::string_view(students).substr(at, StudentRecord::kLength));
      if (r.IsEndMarker()) break;
      r.SetChangeMark('X');
      students.replace(at, StudentRecord::kLength, r.Bytes());
      ids.push_back(r.StudentID());
    }
    s().core.studentFile = RecordFile();
    std::ofstream(state_.DataFolder() / "maindata.dat", std::ios::binary | std::ios::trunc) << students;
    state_.OpenDataFiles();
    WriteLines(st.fs, share_ + "FullHouse.kvt21", ids);
    WriteLines(st.fs, "date.dat", {st.dates.ShortDate(st.clock->Today())});
    listed_ = ids.size();
  }
  ProgramState& s() { return state_.s(); }
  std::size_t Entries() const { return summary_.entries; }
  std::size_t Listed() const { return listed_; }

 private:
  test::TestState state_;
  std::string share_;
  synthetic::SchoolOptions options_;
  synthetic::SchoolSummary summary_;
  std::size_t listed_ = 0;
};

void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), kStudents));
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}

void Ddrs(benchmark::State& st, School& school) {
  for (auto _ : st) {
    const DdrsResult result = DDRS(school.s());
    if (result.end != DdrsEnd::Compared || !result.rescued.empty()) {
      st.SkipWithError("DDRS did not compare the whole school");
      return;
    }
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kStudents));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  School school;
  std::printf("%zu students listed\n", school.Listed());
  return RunAgainstFloor<School>(school, {{"Floor/8000", Floor}, {"DDRS/8000", Ddrs, "DDRS of 8,000 pending records", 0, 30}});
}
