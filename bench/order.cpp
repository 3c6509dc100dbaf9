// The order check (CheckOrder) of the synthetic school's student file as
// it is (already in name order) and fully shuffled, at 1,000 to 8,000
// students. Each run checks the same file: it is put back between runs,
// untimed. The shuffled check sorts and writes the file back once.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "tests/support/SyntheticSchool.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class School {
 public:
  explicit School(std::size_t students) {
    options_.students = students;
    options_.entries = students * 20;
    synthetic::OpenSyntheticSchool(state_, options_);
    sorted_ = ReadAll(s().fs, "maindata.dat");
    shuffled_ = Shuffled(sorted_, students);
  }
  ProgramState& s() { return state_.s(); }

  // The student file as given, open as the opening leaves it.
  void Put(bool shuffled) {
    s().core.studentFile = RecordFile();
    std::ofstream(state_.DataFolder() / "maindata.dat", std::ios::binary | std::ios::trunc)
        << (shuffled ? shuffled_ : sorted_);
    state_.OpenDataFiles();
    s().core.StudentCount = static_cast<std::uint32_t>(options_.students);
    ForgetShownStudent(s());
  }

 private:
  // Every student moved (Fisher-Yates on splitmix64), the end marker last.
  static std::string Shuffled(const std::string& file, std::size_t students) {
    constexpr std::size_t n = StudentRecord::kLength;
    std::vector<std::string> records;
    for (std::size_t k = 0; k < students; ++k) records.push_back(file.substr(k * n, n));
    synthetic::SchoolRandom random(17);
    for (std::size_t k = records.size() - 1; k > 0; --k) std::swap(records[k], records[random.Below(k + 1)]);
    std::string out;
    for (const std::string& r : records) out += r;
    return out + file.substr(students * n);
  }

  test::TestState state_;
  synthetic::SchoolOptions options_;
  std::string sorted_, shuffled_;
};

void Check(benchmark::State& st, School& school, bool shuffled) {
  for (auto _ : st) {
    st.PauseTiming();
    school.Put(shuffled);
    st.ResumeTiming();
    CheckOrder(school.s());
  }
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 2000, 4000, 8000};
  const auto schools = AddCasesForEachSize(
      sizes, [](std::size_t size) { return std::make_unique<School>(size); },
      SchoolCases<School>{{"CheckOrderSorted", [](benchmark::State& st, School& school) { Check(st, school, false); }},
                          {"CheckOrderShuffled", [](benchmark::State& st, School& school) { Check(st, school, true); }}},
      CaseRuns{{"CheckOrderSorted", 30}, {"CheckOrderShuffled", 30}});
  return RunAndPrint([&](const MedianReporter& r) {
    std::printf("%9s %12s %12s %12s\n", "students", "sorted ms", "shuffled ms", "x sorted");
    for (std::size_t size : sizes) {
      const std::string suffix = "/" + std::to_string(size);
      const auto sorted = r.Seconds("CheckOrderSorted" + suffix);
      const auto shuffled = r.Seconds("CheckOrderShuffled" + suffix);
      if (sorted && shuffled) {
        std::printf("%9zu %12.2f %12.2f %12.2f\n", size, *sorted * 1e3, *shuffled * 1e3, *shuffled / *sorted);
      }
    }
  });
}
