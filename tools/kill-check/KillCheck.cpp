// kill-check [runs] [students]: opens a data folder of a school with its
// students out of order and a duplicate, in a child process killed with
// SIGKILL at a random moment of the opening (the order check, the rebuild,
// the repairs); then opens the folder again and checks that every student
// is there exactly once, with its history. Not part of CI: run it for
// longer by hand, e.g. `kvt_kill_check 2000 300`.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFileRebuild.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/core/HistoryTexts.h"

namespace kvt {
namespace {

using Census = std::map<std::string, std::vector<std::vector<std::string>>>;

std::vector<StudentRecord> School(int students, std::mt19937& random) {
  std::vector<StudentRecord> records;
  for (int k = 1; k <= students; ++k) {
    const std::string n = std::to_string(10000 + k).substr(1);
    records.push_back(test::RecordBuilder()
                          .Name("Student " + n)
                          .StudentID("S" + n)
                          .ChangeMark('W')
                          .History(test::NumberedEntries(1 + k % 7, k % 50 + 1))
                          .Build());
  }
  std::shuffle(records.begin(), records.end(), random);
  records.push_back(records.front());  // a true duplicate
  records.push_back(test::Marker());
  return records;
}

bool Open(test::TestState& t) {
  test::DataFolder folder(t);
  folder.answers = {ui::MsgResult::No};
  for (int start = 0; start < 3; ++start) {
    if (folder.Run([&] { OpenFiles(t.s()); }).empty()) return true;
  }
  return false;
}

Census Count(test::TestState& t) {
  Census census;
  RecordFile& file = t.s().core.studentFile;
  for (std::uint32_t k = 1; k <= file.RecordCount(); ++k) {
    const StudentRecord r(file.Read(k));
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) continue;
    census[r.NameTrimmed()].push_back(test::HistoryTexts(t.s(), r));
  }
  return census;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 300;
  const int students = argc > 2 ? std::atoi(argv[2]) : 100;
  std::mt19937 random(std::random_device{}());
  int lost = 0;
  for (int run = 1; run <= runs; ++run) {
    test::TestState t;
    test::DataFolder(t).Write(School(students, random));
    Census expected;
    // What a start finds without a kill, from the same folder's bytes.
    const std::string bytes = t.Read("maindata.dat");
    {
      test::TestState reference;
      test::DataFolder(reference).Write({});
      reference.Write("maindata.dat", bytes);
      if (!Open(reference)) return 2;
      expected = Count(reference);
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      Open(t);
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!Open(t)) {
      std::printf("run %d: the next start did not get through\n", run);
      ++lost;
      continue;
    }
    if (Count(t) != expected) {
      std::printf("run %d: the students differ after the kill\n", run);
      ++lost;
    }
  }
  std::printf("%d of %d runs lost or doubled a student\n", lost, runs);
  return lost == 0 ? 0 : 1;
}
