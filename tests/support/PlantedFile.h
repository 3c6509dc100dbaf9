#pragma once
// What anyone who can write the shared folder can leave at a name: a FIFO
// (a reader that opens it blocking waits for ever) or a sparse 3 GB file
// (no block written, so it costs neither disk nor time), and a run over it
// that must end: one that does not is a hang and aborts the test program
// rather than hold the test run.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

namespace kvt::test {

enum class Plant { Fifo, Sparse };

inline const char* PlantText(Plant kind) { return kind == Plant::Fifo ? ", a FIFO" : ", a sparse 3 GB file"; }

// The name's file replaced by the planted one.
inline void PlantAt(const std::filesystem::path& native, Plant kind) {
  std::filesystem::remove(native);
  if (kind == Plant::Fifo) {
    ASSERT_EQ(::mkfifo(native.c_str(), 0600), 0);
    return;
  }
  std::ofstream{native};
  std::filesystem::resize_file(native, std::uintmax_t{3} << 30);
}

// run, which must end within minutes whatever the machine's load.
inline void RunBounded(const std::function<void()>& run) {
  std::packaged_task<void()> task(run);
  std::future<void> done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(std::chrono::minutes(5)) != std::future_status::ready) {
    std::fputs("a planted file held an operation for five minutes\n", stderr);
    std::abort();
  }
  worker.join();
  done.get();
}

}  // namespace kvt::test
