// The export of all entries and its import back (every history cleared and
// rebuilt, one journal write) in the synthetic school of 1,000, 8,000 and
// 30,000 students, 40 entries asked for each (extend.dat refuses what
// would pass its record 9999), every fourth student with notes. Counted by
// callgrind, so the figures do not depend on the machine's load, as
// instructions an exported line beside floors counted in the same run:
//   export floor  both data files read and every entry touched, and the
//                 same lines appended to one buffer and written in one
//                 crash-safe rewrite;
//   import floor  the same file read and split at its line ends, and the
//                 bytes of both data files written in one rewrite.
//
//   bench_allentries                  the table (needs valgrind)
//   bench_allentries --count WHAT N   (under callgrind) one of export,
//       export-floor, import, import-floor at N students, counted between
//       the client requests only
//   bench_allentries --write N PATH   the export at N students copied to
//       PATH, to compare the bytes of two builds
//   bench_allentries --import-write N FOLDER  the data folder after the
//       import at N students copied into FOLDER, the same for the import
//   bench_allentries --time N [RUNS]  wall time (ms, the median of RUNS,
//       3 unless told) of the export and the import at N students beside
//       the read-and-walk floor (both data files read, every entry walked)
//       and the write floor (the export's bytes written and synced once)

#include <fcntl.h>
#include <time.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/Callgrind.h"
#include "bench/Spawn.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "core/settings/StaffFile.h"
#include "data/HistoryEntry.h"
#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "platform/fs/TextFile.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace kvt {
namespace {

using namespace maintenance;
namespace stdfs = std::filesystem;

constexpr const char* kExportFile = "all.csv";
constexpr std::size_t kEntriesAsked = 40;
constexpr std::size_t kSizes[] = {1000, 8000, 30000};

class School {
 public:
  explicit School(std::size_t students) : school_(students, kEntriesAsked) {
    ProgramState& st = s();
    LoadStaffTable(st);
    // Clear every history first; every other box is an OK.
    school_.state().host().SetMessageResponder([](const ui::MessageRequest& q) {
      return std::optional(q.title == "Caution..." ? ui::MsgResult::Yes : ui::MsgResult::OK);
    });
    ExportAllEntries(st, kExportFile);
    WriteNotes(st, ReadLines(st.fs, kExportFile));
    ExportAllEntries(st, kExportFile);
  }
  ProgramState& s() { return school_.s(); }
  std::size_t Students() const { return school_.Students(); }

 private:
  // Every fourth student a note folder, a note for every third of its
  // entries (assignments aside: their exported text is not their key).
  void WriteNotes(ProgramState& st, const std::vector<std::string>& lines) {
    const std::string root = NotesRoot(st);
    st.fs.MkDir(root);
    std::string id;
    std::size_t student = 0, entry = 0;
    for (const std::string& line : lines) {
      const std::string lineId = line.substr(0, line.find(','));
      if (lineId != id) {
        id = lineId;
        entry = 0;
        if (++student % 4 == 0) st.fs.MkDir(root + id);
      }
      const std::size_t flag = line.find(",no,");
      if (student % 4 != 0 || flag == std::string::npos || flag < HistoryEntry::kWidth || entry++ % 3 != 0) continue;
      const std::string text = line.substr(flag - HistoryEntry::kWidth, HistoryEntry::kWidth);
      if (text[0] == EntryKind::DirectAssignmentEntry) continue;
      std::ofstream(st.fs.Resolve(root + id + "\\" + GridNoteKey(text) + ".txt")) << "note\r\n";
    }
  }

  synthetic::OpenedSchool school_;
};

std::size_t ExportFloor(ProgramState& s, std::size_t students, const std::vector<std::string>& lines) {
  std::size_t touched = synthetic::WalkEveryEntry(s, students);
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  ReplaceFile(s.fs, "floor.csv", bytes);
  return touched + bytes.size();
}

std::size_t ImportFloor(ProgramState& s) {
  const std::string text = ReadAll(s.fs, kExportFile);
  std::size_t lines = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ++lines;
  const std::size_t records = s.fs.FileLen("maindata.dat") + s.fs.FileLen("extend.dat");
  ReplaceFile(s.fs, "floor.dat", std::string(records, ' '));
  return lines;
}

int Count(const std::string& what, std::size_t students) {
  School school(students);
  ProgramState& s = school.s();
  const std::vector<std::string> lines = ReadLines(s.fs, kExportFile);
  ImportHooks hooks;
  hooks.chooseFile = [](const std::string&) { return std::optional<std::string>(kExportFile); };
  bool done = true;
  std::size_t kept = 0;
  KVT_CALLGRIND_START();
  if (what == "export") kept = ExportAllEntries(s, kExportFile);
  else if (what == "export-floor") kept = ExportFloor(s, school.Students(), lines);
  else if (what == "import") done = ImportAllEntriesAsked(s, false, hooks) == ImportEnd::Imported;
  else if (what == "import-floor") kept = ImportFloor(s);
  else done = false;
  KVT_CALLGRIND_STOP();
  std::printf("%s %zu: %zu lines (%zu)\n", what.c_str(), students, lines.size(), kept);
  return done ? 0 : 1;
}

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double CpuMillisecondsOf(const std::function<void()>& work) {
  timespec a{}, b{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
  work();
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 + static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each run times the floors, the export and the import in turn, so a
// change of load falls on all of them alike.
int Time(std::size_t students, std::size_t runs) {
  School school(students);
  ProgramState& s = school.s();
  const std::string bytes = ReadAll(s.fs, kExportFile);
  ImportHooks hooks;
  hooks.chooseFile = [](const std::string&) { return std::optional<std::string>(kExportFile); };
  std::vector<double> walk, write, exp, expCpu, imp, impCpu;
  bool done = true;
  for (std::size_t run = 0; run < runs; ++run) {
    walk.push_back(MillisecondsOf([&] { benchmark::DoNotOptimize(synthetic::WalkEveryEntry(s, school.Students())); }));
    write.push_back(MillisecondsOf([&] { synthetic::WriteOnce(s, "floor.csv", bytes); }));
    double cpu = 0;
    exp.push_back(MillisecondsOf([&] { cpu = CpuMillisecondsOf([&] { ExportAllEntries(s, kExportFile); }); }));
    expCpu.push_back(cpu);
    imp.push_back(MillisecondsOf([&] {
      cpu = CpuMillisecondsOf([&] { done = done && ImportAllEntriesAsked(s, false, hooks) == ImportEnd::Imported; });
    }));
    impCpu.push_back(cpu);
  }
  const double w = Median(walk), wr = Median(write), e = Median(exp), i = Median(imp);
  std::printf("%zu students, %zu bytes, median of %zu: floor %.2f ms, write floor %.2f ms | export %.1f ms (cpu %.1f) "
              "%.1f x floor, %.2f x write floor, %.2f x both | import %.1f ms (cpu %.1f) %.1f x floor\n",
              students, bytes.size(), runs, w, wr, e, Median(expCpu), e / w, e / wr, e / (w + wr), i, Median(impCpu),
              i / w);
  return done ? 0 : 1;
}

int Write(std::size_t students, const std::string& path) {
  School school(students);
  std::ofstream(path, std::ios::binary) << ReadAll(school.s().fs, kExportFile);
  return 0;
}

int ImportWrite(std::size_t students, const std::string& folder) {
  School school(students);
  ImportHooks hooks;
  hooks.chooseFile = [](const std::string&) { return std::optional<std::string>(kExportFile); };
  const bool done = ImportAllEntriesAsked(school.s(), false, hooks) == ImportEnd::Imported;
  stdfs::copy(school.s().fs.Resolve(kExportFile).parent_path(), folder, stdfs::copy_options::recursive);
  return done ? 0 : 1;
}

const stdfs::path kHere = stdfs::read_symlink("/proc/self/exe").parent_path();

// The instructions callgrind counted: its "totals:" line (the "summary:"
// line before it counts from the start of the run, when nothing was).
std::optional<std::uint64_t> Counted(const stdfs::path& out) {
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals:", 0) == 0) return std::stoull(line.substr(line.find(':') + 1));
  }
  return std::nullopt;
}

struct Counts {
  std::uint64_t instructions = 0;
  std::size_t lines = 0;
};

std::optional<Counts> UnderCallgrind(const stdfs::path& folder, const std::string& what, std::size_t students) {
  const std::string tag = what + "-" + std::to_string(students);
  const stdfs::path out = folder / (tag + ".callgrind"), said = folder / (tag + ".txt");
  if (!bench::RunProgram({"valgrind", "--tool=callgrind", "--instr-atstart=no", "-q", "--callgrind-out-file=" + out.string(),
            (kHere / "bench_allentries").string(), "--count", what, std::to_string(students)},
           said))
    return std::nullopt;
  const std::optional<std::uint64_t> n = Counted(out);
  std::ifstream in(said);
  std::string line;
  std::getline(in, line);
  const std::size_t colon = line.find(": ");
  if (!n || colon == std::string::npos) return std::nullopt;
  return Counts{*n, std::strtoull(line.c_str() + colon + 2, nullptr, 10)};
}

double PerLine(const Counts& c) { return static_cast<double>(c.instructions) / static_cast<double>(c.lines); }

int Table() {
  if (!bench::RunProgram({"valgrind", "--version"})) {
    std::printf("bench_allentries needs valgrind (apt-get install valgrind)\n");
    return 1;
  }
  const stdfs::path folder = test::MakeTempFolder("kvt-bench-allentries");
  std::printf("instructions an exported line, counted by callgrind\n");
  std::printf("%8s %8s | %9s %7s %7s | %9s %7s %7s | %9s\n", "students", "lines", "export", "floor", "x floor",
              "import", "floor", "x floor", "imp./exp.");
  bool all = true;
  for (const std::size_t n : kSizes) {
    const auto exp = UnderCallgrind(folder, "export", n), expFloor = UnderCallgrind(folder, "export-floor", n);
    const auto imp = UnderCallgrind(folder, "import", n), impFloor = UnderCallgrind(folder, "import-floor", n);
    if (!exp || !expFloor || !imp || !impFloor) {
      std::printf("%8zu could not be counted\n", n);
      all = false;
      continue;
    }
    std::printf("%8zu %8zu | %9.0f %7.0f %7.2f | %9.0f %7.0f %7.2f | %9.2f\n", n, exp->lines, PerLine(*exp),
                PerLine(*expFloor), PerLine(*exp) / PerLine(*expFloor), PerLine(*imp), PerLine(*impFloor),
                PerLine(*imp) / PerLine(*impFloor), PerLine(*imp) / PerLine(*exp));
    std::fflush(stdout);
  }
  std::error_code ec;
  stdfs::remove_all(folder, ec);
  return all ? 0 : 1;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 4 && std::string(argv[1]) == "--count") return Count(argv[2], std::strtoul(argv[3], nullptr, 10));
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--time")
    return Time(std::strtoul(argv[2], nullptr, 10), argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 3);
  if (argc == 4 && std::string(argv[1]) == "--write") return Write(std::strtoul(argv[2], nullptr, 10), argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--import-write")
    return ImportWrite(std::strtoul(argv[2], nullptr, 10), argv[3]);
  return Table();
}
