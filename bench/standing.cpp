// Recomputing every student's standing, re-sorting every history,
// building and sorting the day's slip queue and clearing the slips of a
// synthetic school (the start-up is timed whole by bench/startup.cpp),
// against the floor: reading both data files into memory and walking every history
// entry once. Prints each case's time per run and its ratio to the floor
// of the same school size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/RecordWalkFloor.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/standing/SynchDates.h"
#include "platform/fs/TextFile.h"
#include "printing/clearing/ClearDetentionSlips.h"
#include "printing/levels/LevelTable.h"
#include "printing/queue/BuildQueue.h"
#include "core/services/SortFile.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;  // 320,000 entries for 8,000 students

// One data folder of a given size, with a program state working in it.
class School : public synthetic::OpenedSchool {
 public:
  explicit School(std::size_t students) : OpenedSchool(students, kEntriesPerStudent) {
    const synthetic::SchoolSummary& made = Summary();
    std::printf("school of %zu students: %zu entries stored, %zu refused (extend.dat full), %u extension records\n",
                made.students, made.entries, made.refused, made.lastExtensionRecord);
  }
  std::size_t Entries() const { return Summary().entries; }
};

// The floor (RecordWalkFloor.h).
void Floor(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(s, school.Students()));
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}
void StandingForEveryStudent(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  for (auto _ : st) {
    StudentPass pass(s);
    for (std::uint32_t n = 1; n <= school.Students(); ++n) {
      StudentOnFile student = ReadStudent(s, n);
      benchmark::DoNotOptimize(RefreshLevelOf(s, student));
    }
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}

void SynchDatesForEveryStudent(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  for (auto _ : st) {
    StudentPass pass(s);
    for (std::uint32_t n = 1; n <= school.Students(); ++n) {
      StudentOnFile student = ReadStudent(s, n);
      SynchDates(s, student);
    }
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}

// The level table of the whole school: one pass that refreshes and
// stores each student's standing, counts the levels by grade and looks
// for the All Stars.
void LevelTableOfSchool(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  long counted = 0;
  for (auto _ : st) counted = BuildLevelCounts(s).Count(kLevelTotalsRow, 0);
  st.counters["students counted"] = static_cast<double>(counted);
}

QueueOptions EveryGradeAndStage() {
  QueueOptions o;
  o.grades.fill(true);
  o.stages.fill(true);
  return o;
}

// The day's queue as "Print Tasks" builds it: one pass over the students
// (refreshing the standing of each one queued), list.dat and better.tmp.
void BuildWorkingList(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  long lines = 0;
  for (auto _ : st) lines = BuildQueue(s, EveryGradeAndStage()).lines;
  st.counters["queue lines"] = static_cast<double>(lines);
}

// The sort of list.dat before the slips print, from the order it was built in.
void SortQueueFile(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  BuildQueue(s, EveryGradeAndStage());
  const std::vector<std::string> built = ReadLines(s.fs, "list.dat");
  for (auto _ : st) {
    st.PauseTiming();
    WriteLines(s.fs, "list.dat", built);
    st.ResumeTiming();
    SortFile(s, "list.dat");
  }
  st.counters["queue lines"] = static_cast<double>(built.size());
}

// Clear Slips on the whole school, its question answered Yes, with one
// student in 20 owing a slip (the synthetic school owes none); the student
// file is put back untimed, so each run clears the same slips.
void ClearSlips(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  school.state().host().SetMessageResponder(
      [](const ui::MessageRequest&) -> std::optional<ui::MsgResult> { return ui::MsgResult::Yes; });
  std::string students = s.core.studentFile.ReadAllRecords();
  long owing = 0;
  for (std::size_t n = 0; n < school.Students(); n += 20, ++owing)
    students[n * StudentRecord::kLength + StudentField::ConsequenceByte.offset] = '\x03';  // owes stage 1
  for (auto _ : st) {
    st.PauseTiming();
    s.core.studentFile.ReplaceContents(s.fs, students);
    st.ResumeTiming();
    ClearDetentionSlips(s);
  }
  st.counters["owing"] = static_cast<double>(owing);
}

// entries: the entries stored, by school size.
void PrintRatios(const MedianReporter& times, const std::map<std::size_t, std::size_t>& entries,
                 const std::vector<std::string>& cases) {
  std::printf("%-28s %9s %12s %10s %14s\n", "case", "students", "ms per run", "x floor", "ns per entry");
  for (const auto& [size, stored] : entries) {
    const std::string suffix = "/" + std::to_string(size);
    const auto floor = times.Seconds("Floor" + suffix);
    for (const std::string& c : cases) {
      const auto seconds = times.Seconds(c + suffix);
      if (!seconds || !floor) continue;
      std::printf("%-28s %9zu %12.2f %10.2f %14.1f\n", c.c_str(), size, *seconds * 1e3, *seconds / *floor,
                  *seconds * 1e9 / static_cast<double>(stored));
    }
  }
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 2000, 4000, 8000};
  const SchoolCases<School> cases = {{"Floor", Floor},
                                     {"StandingForEveryStudent", StandingForEveryStudent},
                                     {"SynchDatesForEveryStudent", SynchDatesForEveryStudent},
                                     {"LevelTable", LevelTableOfSchool},
                                     {"BuildWorkingList", BuildWorkingList},
                                     {"SortFile", SortQueueFile},
                                     {"ClearSlips", ClearSlips}};
  std::map<std::size_t, std::size_t> entries;
  const auto schools = AddCasesForEachSize(
      sizes,
      [&entries](std::size_t size) {
        auto school = std::make_unique<School>(size);
        entries[size] = school->Entries();
        return school;
      },
      cases, {{"BuildWorkingList", 20}, {"SortFile", 50}, {"ClearSlips", 20}});
  std::vector<std::string> names;
  for (const auto& c : cases) names.push_back(c.first);
  return RunAndPrint([&](const MedianReporter& r) { PrintRatios(r, entries, names); });
}
