#include "tools/kill-check/KillRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/fs/FileError.h"
#include "platform/headless/HeadlessFailure.h"

namespace kvt::killcheck {
namespace {

using Clock = std::chrono::steady_clock;

void AwaitMark(const Child& child) {
  char mark = 0;
  while (::read(child.mark, &mark, 1) < 0) {
  }
}

}  // namespace

void Tally::Print(const std::string& operation) const {
  std::printf("%-32s %5d runs, %5d killed inside (%d mid-work), %5d finished first, %3d lost, %3d doubled, %3d starts stuck, "
              "%3d told failures\n",
              operation.c_str(), runs, killedInside, midWork, finishedFirst, lost, doubled, stuck, told);
  std::fflush(stdout);
}

void Tally::Add(const Tally& other) {
  runs += other.runs;
  killedInside += other.killedInside;
  finishedFirst += other.finishedFirst;
  lost += other.lost;
  doubled += other.doubled;
  stuck += other.stuck;
  midWork += other.midWork;
  told += other.told;
}

Child StartMarked(const std::function<void()>& prepare, const std::function<void()>& operation) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(fds[0]);
    // The parent stops reading after the first mark.
    ::signal(SIGPIPE, SIG_IGN);
    const char marks[] = {'m', 'e'};
    try {
      prepare();
      // A parent that does not wait for the mark has closed its end already.
      static_cast<void>(::write(fds[1], &marks[0], 1));
      operation();
    } catch (const FileError& e) {
      std::printf("a station's work ended: %s (%d, %s, %s)\n", e.what(), e.Number(), e.Path().c_str(),
                  FileOpText(e.Operation()).c_str());
      std::fflush(stdout);
    } catch (const std::exception& e) {
      // The operation's own errors end it as the program would go on, but
      // are told: work a station never finished is no kill's doing.
      std::printf("a station's work ended: %s\n", e.what());
      std::fflush(stdout);
    } catch (const headless::HeadlessFailure& e) {
      // A box no one answers: what it said is the finding.
      std::printf("a station's work ended on a box: %s\n", e.what());
      std::fflush(stdout);
    } catch (...) {
      const std::type_info* type = abi::__cxa_current_exception_type();
      std::printf("a station's work ended on an unknown error (%s)\n", type ? type->name() : "?");
      std::fflush(stdout);
    }
    static_cast<void>(::write(fds[1], &marks[1], 1));
    ::_exit(0);
  }
  ::close(fds[1]);
  return {child, fds[0]};
}

std::chrono::microseconds Length(const std::function<void()>& prepare, const std::function<void()>& operation) {
  Clock::duration longest{};
  for (int k = 0; k < 3; ++k) {
    const Child child = StartMarked(prepare, operation);
    AwaitMark(child);
    const Clock::time_point start = Clock::now();
    AwaitMark(child);  // the end of the operation, before the process's own
    longest = std::max(longest, Clock::now() - start);
    ::close(child.mark);
    ::waitpid(child.pid, nullptr, 0);
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(longest);
}

bool KillWithin(const Child& child, std::chrono::microseconds length, std::mt19937& random) {
  AwaitMark(child);
  ::close(child.mark);
  const long long most = length.count() * 11 / 10 + 1;
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long long>(0, most)(random)));
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  return WIFSIGNALED(status);
}

}  // namespace kvt::killcheck
