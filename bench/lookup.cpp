// Looking one student up by name and by ID (LookUpStudent, silent), at
// 1,000, 8,000 and 30,000 students: each figure should stay flat as the
// school grows. A run looks up 100 students spread over the file.
//
// Instructions a look-up, counted under callgrind (one dump of the first
// look-up by name, which reads the names' copy, one of the look-up that
// builds the copy's index, then one by name and one by ID, each of 1,000
// look-ups):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench/bench_lookup --count 30000
//   grep -h -e desc: -e totals: callgrind.out.*

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/Callgrind.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "core/lookup/NameIndex.h"
#include "core/lookup/StudentLookup.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

using synthetic::OpenedSchool;

const std::vector<std::size_t> kSizes = {1000, 8000, 30000};
constexpr std::size_t kEntriesPerStudent = 10;  // a look-up reads no history
constexpr std::size_t kLookUpsARun = 100;

class School : public OpenedSchool {
 public:
  explicit School(std::size_t students) : OpenedSchool(students, kEntriesPerStudent) {}
  // Every step-th student's name and ID, spread over the file.
  void Pick(std::size_t count) {
    names.clear();
    ids.clear();
    const std::uint32_t j = s().core.StudentCount, step = std::max<std::uint32_t>(1, j / static_cast<std::uint32_t>(count));
    for (std::uint32_t k = 1; k <= j && names.size() < count; k += step) {
      const StudentRecord r(s().core.studentFile.Read(k));
      names.push_back(RTrim(r.Name()));
      ids.push_back(Trim(r.StudentID()));
    }
  }
  void LookUp(const std::vector<std::string>& asked) {
    for (const std::string& a : asked)
      if (!LookUpStudent(s(), a, {true, true}).student) throw std::runtime_error("not found: " + a);
  }
  std::vector<std::string> names, ids;
};

void ByName(benchmark::State& st, School& school) {
  school.Pick(kLookUpsARun);
  for (auto _ : st) school.LookUp(school.names);
}

void ById(benchmark::State& st, School& school) {
  school.Pick(kLookUpsARun);
  for (auto _ : st) school.LookUp(school.ids);
}

void PrintFlatness(const MedianReporter& times) {
  std::printf("%8s %12s %12s %14s %14s\n", "students", "name us", "id us", "name x 1,000", "id x 1,000");
  const auto first = [&](const char* c) { return times.Seconds(std::string(c) + "/" + std::to_string(kSizes.front())); };
  for (std::size_t n : kSizes) {
    const auto name = times.Seconds("ByName/" + std::to_string(n)), id = times.Seconds("ById/" + std::to_string(n));
    const auto name1 = first("ByName"), id1 = first("ById");
    if (!name || !id || !name1 || !id1) continue;
    std::printf("%8zu %12.2f %12.2f %14.2f %14.2f\n", n, *name * 1e6 / kLookUpsARun, *id * 1e6 / kLookUpsARun,
                *name / *name1, *id / *id1);
  }
  std::printf("(a look-up each; goal: flat from 1,000 to 30,000 students; instructions with --count)\n");
}

// Under callgrind: the first look-up by name (the copy of the names
// read), the one that builds the copy's index, then 1,000 look-ups by
// name, then by ID, one dump each.
int CountLookUps(std::size_t students) {
  School school(students);
  school.Pick(1000);
  KVT_CALLGRIND_START();
  school.LookUp({school.names[0]});
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP("first by name, the copy read");
  for (int k = 1; k < NameIndex::kBuildAfter; ++k) school.LookUp({school.names[static_cast<std::size_t>(k)]});
  KVT_CALLGRIND_START();
  school.LookUp({school.names[NameIndex::kBuildAfter]});
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP("by name, the index built");
  school.LookUp({school.ids.front()});  // the ID index read
  KVT_CALLGRIND_START();
  school.LookUp(school.names);
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP(("by name, " + std::to_string(school.names.size())).c_str());
  KVT_CALLGRIND_START();
  school.LookUp(school.ids);
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP(("by id, " + std::to_string(school.ids.size())).c_str());
  return 0;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return CountLookUps(std::strtoul(argv[2], nullptr, 10));
  benchmark::Initialize(&argc, argv);
  const auto schools = AddCasesForEachSize<School>(
      kSizes, [](std::size_t n) { return std::make_unique<School>(n); }, {{"ByName", ByName}, {"ById", ById}});
  return RunAndPrint(PrintFlatness);
}
