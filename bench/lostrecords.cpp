// The lost-record search of the synthetic school of 8,000 students: seven
// weekday sets, each a copy of the student file, searched for a number no
// set holds (every record of every set read), against the record-walk floor
// of the one school.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "core/records/WeekdaySets.h"
#include "maintenance/lostrecords/LostRecordSearch.h"
#include "maintenance/rollback/RollBackSets.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;

class SearchedSchool {
 public:
  SearchedSchool() : school_(kStudents, 40) {
    ProgramState& s = school_.s();
    const std::vector<std::string> sets = WeekdaySetNames();
    for (std::size_t day = 0; day < sets.size(); ++day) {
      std::filesystem::copy_file(school_.state().DataFolder() / "maindata.dat",
                                 school_.state().DataFolder() / (sets[day] + kSetStudentFile));
      WriteLines(s.fs, sets[day] + ".C" + static_cast<char>('A' + day), {"9/8/2021", "08:00 AM"});
    }
    items_ = RollBackItems(s);
  }
  ProgramState& s() { return school_.s(); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  synthetic::OpenedSchool school_;
  std::vector<std::string> items_;
};

SearchedSchool& TheSchool() {
  static SearchedSchool school;
  return school;
}

void RecordWalkFloor(benchmark::State& st) {
  SearchedSchool& school = TheSchool();
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), kStudents));
}

void SearchSevenSets(benchmark::State& st) {
  SearchedSchool& school = TheSchool();
  for (auto _ : st) benchmark::DoNotOptimize(SearchSets(school.s(), school.Items(), "NOBODY"));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  AddCase("RecordWalkFloor", RecordWalkFloor);
  AddCase("SearchSevenSets", SearchSevenSets);
  return RunAndPrint([](const MedianReporter& r) {
    PrintAgainstFloor(r, "RecordWalkFloor", "SearchSevenSets", "8,000 students, seven sets searched");
  });
}
