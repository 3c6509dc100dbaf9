// The deterministic guard: instructions counted by callgrind, which do not
// depend on the machine's load, for the entry of 86 lines (a full grid, typed and
// posted, bench_entry --count-entry) and for a headless start-up
// (bench_startup --start-up, the day's second start), at 1,000 and 30,000
// students with 10 entries a student. Each ratio is printed with the bound
// it must keep; a slip back to a pass over the file a line (or a student)
// shows as a ratio far past it, and the guard ends with status 1.
//
//   bench_guard        (benchmark flags are ignored)

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/Spawn.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kHere = fs::read_symlink("/proc/self/exe").parent_path();

// The instructions callgrind counted: its "totals:" line (the "summary:"
// line before it counts from the start of the run, when nothing was).
std::optional<std::uint64_t> Counted(const fs::path& out) {
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals:", 0) == 0) return std::stoull(line.substr(line.find(':') + 1));
  }
  return std::nullopt;
}

std::optional<std::uint64_t> UnderCallgrind(const fs::path& folder, const std::string& tag,
                                            const std::vector<std::string>& command) {
  const fs::path out = folder / (tag + ".callgrind");
  std::vector<std::string> args = {"valgrind", "--tool=callgrind", "--instr-atstart=no", "-q",
                                   "--callgrind-out-file=" + out.string()};
  args.insert(args.end(), command.begin(), command.end());
  if (!kvt::bench::RunProgram(args)) return std::nullopt;
  return Counted(out);
}

std::optional<std::uint64_t> EntryCount(const fs::path& folder, std::size_t students) {
  return UnderCallgrind(folder, "entry-" + std::to_string(students),
                        {(kHere / "bench_entry").string(), "--count-entry", std::to_string(students)});
}

std::optional<std::uint64_t> StartUpCount(const fs::path& folder, std::size_t students) {
  const fs::path root = folder / ("school-" + std::to_string(students));
  const std::string startup = (kHere / "bench_startup").string(), n = std::to_string(students);
  if (!kvt::bench::RunProgram({startup, "--write-school-10", root.string(), n})) return std::nullopt;
  // The first start of a day makes the rescue copy; the one counted is the next.
  if (!kvt::bench::RunProgram({startup, "--start-up", root.string(), n})) return std::nullopt;
  return UnderCallgrind(folder, "start-up-" + n, {startup, "--start-up", root.string(), n});
}

bool Report(const char* what, std::optional<std::uint64_t> small, std::optional<std::uint64_t> large, double bound) {
  if (!small || !large || *small == 0) {
    std::printf("%-34s could not be counted\n", what);
    return false;
  }
  const double ratio = static_cast<double>(*large) / static_cast<double>(*small);
  const bool kept = ratio <= bound;
  std::printf("%-34s %14llu %14llu %8.2f   bound %6.2f  %s\n", what, static_cast<unsigned long long>(*small),
              static_cast<unsigned long long>(*large), ratio, bound, kept ? "kept" : "EXCEEDED");
  return kept;
}

}  // namespace

int main() {
  if (!kvt::bench::RunProgram({"valgrind", "--version"})) {
    std::printf("bench_guard needs valgrind (apt-get install valgrind)\n");
    return 1;
  }
  const fs::path folder = kvt::test::MakeTempFolder("kvt-bench-guard");
  std::printf("%-34s %14s %14s %8s\n", "instructions", "1,000", "30,000", "ratio");
  // Flat in the school's size: one look in the index a line, whatever N
  // (1.03 measured).
  bool kept = Report("86 lines typed and posted", EntryCount(folder, 1000), EntryCount(folder, 30000), 1.5);
  // Linear: 30 times the students cost about 7.8 times the instructions
  // (the fixed part weighs at 1,000); a pass a student would be thousands.
  kept = Report("headless start-up", StartUpCount(folder, 1000), StartUpCount(folder, 30000), 10.0) && kept;
  std::error_code ec;
  fs::remove_all(folder, ec);
  return kept ? 0 : 1;
}
