// One pass of the Publisher applying 500 request lines (events, history
// edits, flags, phone changes, each naming its student by ID) against the
// synthetic school of 8,000 students, beside the floor of the same school:
// reading both data files into memory and walking every history entry
// once. Each line is its own crash-safe step (a journal written and
// synced with the file's progress mark), which is most of the pass. Every
// run applies the same file to the same data: both are put back untimed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "bench/SyntheticSchool.h"
#include "core/records/StudentFile.h"
#include "core/services/ChangeRequests.h"
#include "platform/fs/TextFile.h"
#include "sharing/requests/RequestPass.h"
#include "tests/core/TestState.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;
constexpr std::size_t kLines = 500;

class School {
 public:
  School() : share_(test::MakeTempFolder("kvt-bench-share").string() + "\\") {
    options_.students = kStudents;
    // Half the usual year, so extend.dat (which ends at record 9999) has
    // room for the records the new events start.
    options_.entries = kStudents * 20;
    summary_ = synthetic::OpenSyntheticSchool(state_, options_);
    ProgramState& st = s();
    st.core.sharing.SharingPath = share_;
    st.core.sharing.NetUserStatus = "publish";
    st.core.sharing.NetUserID = "front";
    WriteLines(st.fs, share_ + "cntrl.csv", {"front,xxxx,xxxx,publisher", "amy,xxxx,xxxx,editor"});
    students_ = ReadAll(st.fs, "maindata.dat");
    extend_ = ReadAll(st.fs, "extend.dat");
    requests_ = MakeRequests();
  }
  ProgramState& s() { return state_.s(); }
  std::size_t Entries() const { return summary_.entries; }

  // The data files as they were, the request file waiting again.
  void Restore() {
    s().core.studentFile = RecordFile();
    s().core.extendFile = RecordFile();
    std::ofstream(state_.DataFolder() / "maindata.dat", std::ios::binary | std::ios::trunc) << students_;
    std::ofstream(state_.DataFolder() / "extend.dat", std::ios::binary | std::ios::trunc) << extend_;
    state_.OpenDataFiles();
    s().core.registers.j = static_cast<std::uint32_t>(kStudents);
    WriteLines(s().fs, share_ + "amy.req", requests_);
  }
  bool AllApplied() { return !s().fs.FileExists(share_ + "amy.req") && !s().fs.FileExists(share_ + "amy.rxx"); }

 private:
  // Every 16th student by ID, four kinds in turn.
  std::vector<std::string> MakeRequests() {
    std::vector<std::string> lines{kRequestFileHeader};
    for (std::size_t i = 0; i < kLines; ++i) {
      ReadCurrentRecord(s(), static_cast<std::uint32_t>(1 + i * (kStudents / kLines)));
      const StudentRecord& r = s().core.CurrentRecord;
      const std::string key = RequestStudentText(r);
      std::vector<std::string> payload;
      switch (i % 4) {
        case 0: payload = {"Bo1B12" + s().core.dj + key}; break;
        case 1: payload = {key, std::string(r.HistorySlot(1).Text()), "Xo1A1X" + s().core.dj}; break;
        case 2: payload = {">" + key + "??C???"}; break;
        default: payload = {"p" + key + "555-0100"}; break;
      }
      static const char* kKinds[] = {"EVE", "EDI", "FLG", "BIO"};
      lines.push_back(RequestLineText(kKinds[i % 4], "09-15-2021", "10:15:00", "amy", "AMY-PC", payload));
    }
    s().core.CurrentRecordNo = 0;
    return lines;
  }

  test::TestState state_;
  std::string share_;
  synthetic::SchoolOptions options_;
  synthetic::SchoolSummary summary_;
  std::string students_, extend_;
  std::vector<std::string> requests_;
};

void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), kStudents));
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}

void ApplyPass(benchmark::State& st, School& school) {
  // A box nobody answers ends the run with its text, not the process.
  try {
    for (auto _ : st) {
      st.PauseTiming();
      school.Restore();
      st.ResumeTiming();
      ApplyRequestFiles(school.s());
    }
  } catch (const std::exception& e) {
    st.SkipWithError(e.what());
    return;
  }
  if (!school.AllApplied()) st.SkipWithError("the request file was not handled");
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kLines));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  School school;
  return RunAgainstFloor<School>(
      school, {{"Floor/8000", Floor}, {"ApplyRequests500/8000", ApplyPass, "applying 500 request lines", kLines}});
}
