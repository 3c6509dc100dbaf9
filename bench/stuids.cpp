// Import ID Numbers: a 10,000-line StuIDs.csv (last name, first name, ID)
// into the synthetic school of 8,000 students, beside the floor of the
// same school: both data files into memory and every history entry
// walked. Each run gives every student a new ID, so every student found
// is written, its files looked for and the file put in order again.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "siteeditor/options4/StudentIdImport.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;
constexpr std::size_t kLines = 10000;

// The file's lines for a run: every student by name, some twice, each
// with an ID of the run's own.
std::vector<std::string> IdLines(ProgramState& s, int run) {
  std::vector<std::string> lines;
  for (std::size_t line = 0; line < kLines; ++line) {
    const std::size_t k = line % kStudents;
    const StudentRecord r(s.core.studentFile.Read(static_cast<std::uint32_t>(k + 1)));
    const std::string name = RTrim(r.Name());
    const std::size_t blank = name.find(' ');
    lines.push_back(name.substr(0, blank) + "," + name.substr(blank + 1) + ",R" + std::to_string(run % 2) + "-" +
                    std::to_string(k));
  }
  return lines;
}

void ImportIds(benchmark::State& st, synthetic::OpenedSchool& school) {
  // Kept across the library's calls of the case, so each run changes every ID.
  static int turn = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const std::vector<std::string> lines = IdLines(school.s(), ++turn);
    st.ResumeTiming();
    const StuIdImport done = ImportStudentIds(school.s(), ReadStudentIdLines(lines));
    if (done.changed != kStudents || !done.refused.empty() || !done.failure.empty())
      throw std::runtime_error("the import missed students: " + StudentIdClosingText(done));
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kLines));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  using synthetic::OpenedSchool;
  benchmark::Initialize(&argc, argv);
  OpenedSchool school(kStudents, 40);
  return RunAgainstFloor<OpenedSchool>(
      school, {{"Floor/8000", synthetic::WalkFloor<OpenedSchool>},
               {"ImportIdNumbers/10000", ImportIds, "ImportIdNumbers/10000 into 8,000 students"}});
}
