#pragma once
// The floor the data benchmarks are measured against: both data files
// whole into memory and every entry of every history touched once by
// following the links, nothing computed; for work that writes a file, the
// write floor beside it.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt::synthetic {

// A sum over the entries' kind letters, so the walk cannot be left out.
inline std::size_t WalkEveryEntry(ProgramState& s, std::size_t studentCount) {
  const std::string students = ReadAll(s.fs, "maindata.dat");
  const std::string extend = ReadAll(s.fs, "extend.dat");
  std::size_t touched = 0;
  for (std::size_t n = 0; n < studentCount; ++n) {
    const char* slots = students.data() + n * StudentRecord::kLength + StudentField::History.offset;
    std::size_t count = kHistorySlots;
    for (std::size_t i = 0; i < count;) {
      const char* e = slots + i * HistoryEntry::kWidth;
      if (e[0] == '/') break;
      if (e[0] == 'E') {
        const std::size_t link = static_cast<std::size_t>((e[4] - '0') * 1000 + (e[5] - '0') * 100 +
                                                          (e[6] - '0') * 10 + (e[7] - '0'));
        slots = extend.data() + (link - 1) * ExtensionRecord::kLength;
        count = kExtensionSlots;
        i = 0;
        continue;
      }
      touched += static_cast<unsigned char>(e[0]);
      ++i;
    }
  }
  return touched;
}

// The write floor of work that writes a file: the same bytes written and
// synced once, as one crash-safe rewrite puts them in place (work file,
// sync, rename).
inline std::size_t WriteOnce(ProgramState& s, const std::string& path, const std::string& bytes) {
  ReplaceFile(s.fs, path, bytes);
  return bytes.size();
}

// The floor as a benchmark, on any school that gives s() and Students().
template <typename School>
void WalkFloor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(WalkEveryEntry(school.s(), school.Students()));
}

}  // namespace kvt::synthetic
