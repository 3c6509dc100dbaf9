#pragma once
// A floor for a change that must reach the disk before it is reported
// saved: SQLite's one synced transaction of the same inserts. A python3
// child (its sqlite3 module; synchronous=FULL, the default rollback
// journal) keeps a table of the school's entries, one row each, indexed by
// student, in the folder given, and on each request over a pipe inserts
// that many rows in one transaction and answers once it has committed.
// Timed from here, so the pipe's round trip (microseconds) is in it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kvt {

class SqliteFloor {
 public:
  SqliteFloor(const std::filesystem::path& file, std::size_t students, std::size_t entriesPerStudent) {
    // Close-on-exec, so a later floor's child does not hold this one's
    // pipe open and keep it from seeing end of file when it is destroyed.
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    child_ = ::fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
      ::dup2(toChild[0], 0);  // the copies lose close-on-exec; the originals close at exec
      ::dup2(fromChild[1], 1);
      const std::string n = std::to_string(students), e = std::to_string(entriesPerStudent);
      ::execlp("python3", "python3", "-c", kScript, file.c_str(), n.c_str(), e.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    to_ = ::fdopen(toChild[1], "w");
    from_ = ::fdopen(fromChild[0], "r");
    if (Answer() != "ready") throw std::runtime_error("python3's sqlite3 did not start");
  }
  ~SqliteFloor() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  SqliteFloor(const SqliteFloor&) = delete;
  SqliteFloor& operator=(const SqliteFloor&) = delete;

  // rows entries of 8 bytes inserted and committed, synced.
  void Transaction(std::size_t rows) {
    std::fprintf(to_, "%zu\n", rows);
    std::fflush(to_);
    if (Answer() != "done") throw std::runtime_error("the transaction failed");
  }

 private:
  std::string Answer() {
    char line[64] = {};
    if (!std::fgets(line, sizeof line, from_)) return "";
    std::string answer(line);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
  }

  static constexpr const char* kScript = R"(
import os, sqlite3, sys
path, students, each = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
for end in ('', '-journal'):
    if os.path.exists(path + end): os.remove(path + end)
db = sqlite3.connect(path, isolation_level=None)
db.execute('PRAGMA synchronous=FULL')
db.execute('CREATE TABLE entries(student INTEGER, entry BLOB)')
db.execute('BEGIN')
db.executemany('INSERT INTO entries VALUES(?, ?)', ((k % students, b'Do1A1X00') for k in range(students * each)))
db.execute('CREATE INDEX by_student ON entries(student)')
db.execute('COMMIT')
print('ready', flush=True)
batch = 0
for line in sys.stdin:
    rows = int(line)
    db.execute('BEGIN')
    for i in range(rows):
        db.execute('INSERT INTO entries VALUES(?, ?)', ((batch * rows + i) * 7919 % students, b'Do1A1X00'))
    db.execute('COMMIT')
    batch += 1
    print('done', flush=True)
)";

  pid_t child_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace kvt
