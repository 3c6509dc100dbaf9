// Posting a batch of 200 infraction lines into the synthetic school of
// 8,000 students, against the floor of the same school: reading both data
// files into memory and walking every history entry once. Every run posts
// into the same data: the files are put back between runs, untimed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/RecordWalkFloor.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "entry/posting/PostInfractions.h"
#include "entry/posting/PostingKey.h"
#include "platform/fs/TextFile.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;
constexpr std::size_t kEntriesPerStudent = 20;  // leaves extend.dat room to grow
constexpr std::size_t kLines = 200;

class School {
 public:
  School() {
    options_.students = kStudents;
    options_.entries = kStudents * kEntriesPerStudent;
    summary_ = synthetic::OpenSyntheticSchool(state_, options_);
    s().core.registers.WorkValue = "dataCheck";
    students_ = ReadAll(s().fs, "maindata.dat");
    extend_ = ReadAll(s().fs, "extend.dat");
    batch_ = MakeBatch();
    std::printf("school of %zu students: %zu entries stored, %u extension records\n", summary_.students,
                summary_.entries, summary_.lastExtensionRecord);
  }
  ProgramState& s() { return state_.s(); }
  std::size_t Entries() const { return summary_.entries; }
  const PostingBatch& Batch() const { return batch_; }

  // The data files as they were written, opened again.
  void Restore() {
    s().core.studentFile = RecordFile();
    s().core.extendFile = RecordFile();
    std::ofstream(state_.DataFolder() / "maindata.dat", std::ios::binary | std::ios::trunc) << students_;
    std::ofstream(state_.DataFolder() / "extend.dat", std::ios::binary | std::ios::trunc) << extend_;
    state_.OpenDataFiles();
  }

 private:
  // Every 40th student by ID, a few with two codes, over the last days.
  PostingBatch MakeBatch() {
    static const char* kCodes[] = {"A", "BD", "F", "C", "EG", "B"};
    PostingBatch batch;
    const int today = DayNumber(s().core.dj);
    for (std::size_t i = 0; i < kLines; ++i) {
      const StudentOnFile student = ReadStudent(s(), static_cast<std::uint32_t>(1 + i * (kStudents / kLines)));
      PostingKey k;
      k.dayCode = DayCodeOf(today - static_cast<int>(i % 3));
      k.staffKey = "a" + std::to_string(i % 9);
      k.codes = kCodes[i % 6];
      std::string id = student.record.StudentID();
      id.erase(id.find_last_not_of(' ') + 1);
      k.student = id;
      k.ordinal = static_cast<int>(i + 1);
      batch.keys.push_back(MakePostingKey(k));
    }
    std::sort(batch.keys.begin(), batch.keys.end());
    return batch;
  }

  test::TestState state_;
  synthetic::SchoolOptions options_;
  synthetic::SchoolSummary summary_;
  std::string students_, extend_;
  PostingBatch batch_;
};

void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), kStudents));
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}

void PostBatch(benchmark::State& st, School& school) {
  std::size_t posted = 0;
  for (auto _ : st) {
    st.PauseTiming();
    school.Restore();
    st.ResumeTiming();
    const BatchResult result = EncodeDetentions(school.s(), school.Batch());
    posted = result.lines.size() - result.NotPosted().size();
  }
  if (posted != kLines) st.SkipWithError("not every line posted");
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kLines));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  School school;
  return RunAgainstFloor<School>(school,
                                 {{"Floor/8000", Floor}, {"PostBatchOf200/8000", PostBatch, "posting 200 lines", kLines, 20}});
}
