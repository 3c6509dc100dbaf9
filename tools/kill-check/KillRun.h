#pragma once
// One killed run: a child process does its set-up, marks the moment just
// before the operation on a pipe, and runs it; the parent kills it at a
// random moment drawn over the operation's length.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

namespace kvt::killcheck {

struct Tally {
  int runs = 0, killedInside = 0, finishedFirst = 0, lost = 0, doubled = 0, stuck = 0;
  int midWork = 0;  // killed with the work begun on disk and not finished
  int told = 0;     // failures a station told its user (a message box, a failed step)
  void Print(const std::string& operation) const;
  void Add(const Tally& other);
};
// The runs asked for and, while no kill has yet fallen inside the work on
// disk, up to as many again: a loaded machine stretches the work past the
// length measured alone, so a short series' kills can all come early.
inline bool WantAnotherRun(int done, int runs, const Tally& t) { return done < runs || (t.midWork == 0 && done < 2 * runs); }

struct Child {
  pid_t pid;
  int mark;  // the pipe's read end: one byte just before the operation
};
// The child: prepare, the mark, then operation; it ends with _exit(0).
Child StartMarked(const std::function<void()>& prepare, const std::function<void()>& operation);
// How long the operation takes from its mark to its end, the longest of a few runs.
std::chrono::microseconds Length(const std::function<void()>& prepare, const std::function<void()>& operation);
// Kills the child a random moment of up to 1.1 times length after its mark;
// true when it died of the kill, false when it had finished.
bool KillWithin(const Child& child, std::chrono::microseconds length, std::mt19937& random);

}  // namespace kvt::killcheck
