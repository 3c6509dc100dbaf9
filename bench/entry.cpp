// The day's work at the entry window and the history editor on synthetic
// schools of 1,000, 8,000 and 30,000 students (10 entries a student, so
// extend.dat has room at every size), on the headless screen, against three
// floors of the same run: reading the three data files whole, one record
// written and synced, and a batch file of the grid's lines written as Done
// writes its own (a new file synced, renamed into place, its folder synced:
// the two syncs of a Done).
//
//   EnterLines      86 lines typed by ID, each ended by Enter ("Next"):
//                   the most the grid takes (13 rows to start, 99 at most)
//   DoneOfLines     "Done" on those lines: every line posted (the table
//                   gives it for 100 lines, in proportion)
//   HistoryOpen     "Edit History" from the record screen
//   HistoryDone     the editor's "Done", back to the record screen, both
//                   for a student of the same history at every size (the
//                   first from the middle of the file with 10 entries and
//                   no extension record)
//   PostingWrites   a floor for Done: the lines' student records read and
//                   written back in place, as posting writes them, and one
//                   sync: the kernel's share of posting, which grows with
//                   the 4 KB pages those records fall in (printed)
//   DoneOf100       "Done" of 100 lines (CompleteBatch on the rows, more
//                   than the grid takes), the syncs of the batch counted,
//                   against its floor of the same run:
//   SqliteOf100     SQLite's one synced transaction of the same 100 inserts
//                   into a table of the school's entries (bench/SqliteFloor.h)
//
// The files are put back between runs, untimed.
//
//   bench_entry                      the benchmark
//   bench_entry --count-entry N      (under callgrind) the 86 lines typed
//       and posted at N students, counted between the client requests only

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/Callgrind.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/SqliteFloor.h"
#include "bench/SyncCount.h"
#include "tests/support/SyntheticSchool.h"
#include "core/records/HistoryChain.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/settings/StaffFile.h"
#include "entry/ConnectEntry.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/windows/frmInfractions.h"
#include "platform/headless/HeadlessFailure.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/Video.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "recordscreen/windows/frmVideo.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 10;
constexpr auto kLines = static_cast<std::size_t>(kEntryGridMaxRows - kEntryGridStartRows);
const std::vector<std::size_t> kSizes = {1000, 8000, 30000};
constexpr std::size_t kDoneLines = 100;

// Written out before anything is timed: a timed sync flushes only what
// the timed work wrote.
void SyncFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool SameBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  std::string now(bytes.size() + 1, '\0');
  in.read(now.data(), static_cast<std::streamsize>(now.size()));
  return static_cast<std::size_t>(in.gcount()) == bytes.size() && now.compare(0, bytes.size(), bytes) == 0;
}

class School {
 public:
  explicit School(std::size_t students) : students_(students) {
    synthetic::SchoolOptions o;
    o.students = students;
    o.entries = students * kEntriesPerStudent;
    const synthetic::SchoolSummary summary = synthetic::OpenSyntheticSchool(state_, o);
    std::printf("school of %zu students: %zu entries stored, %zu refused, %u extension records\n", students,
                summary.entries, summary.refused, summary.lastExtensionRecord);
    state_.host().SetMessageResponder([](const ui::MessageRequest&) { return std::optional(ui::MsgResult::OK); });
    for (const char* name : {"maindata.dat", "extend.dat", "RX.dat"}) {
      kept_[name] = ReadAll(s().fs, name);
      SyncFile(state_.DataFolder() / name);
    }
    LoadStaffTable(s());
    state_.AttachScreen();
    ConnectEntry(s());
    ConnectRecordScreen(s());
    s().entry.MinorEntryMode = 0;
    // Students spread over the whole file, by ID.
    for (std::size_t i = 0; i < kLines; ++i) {
      const auto n = static_cast<std::uint32_t>(1 + (i * 7919) % students);
      lineRecords_.push_back(n);
      ids_.push_back(Trim(StudentRecord(s().core.studentFile.Read(n)).StudentID()));
    }
    historyStudent_ = StudentOfTypicalHistory();
    const Date today = s().clock->Today();
    char date[8];
    std::snprintf(date, sizeof date, "%02d-%02d", today.month % 100, today.day % 100);
    dateBox_ = date;
    for (std::size_t i = 0; i < kDoneLines; ++i) {
      const StudentRecord r(s().core.studentFile.Read(static_cast<std::uint32_t>(1 + (i * 7919 + 13) % students)));
      hundred_.push_back({dateBox_, "[" + Trim(r.StudentID()) + "] " + Trim(r.Name()), "t101", "A", "Talking", "", "", ""});
    }
    hundred_.emplace_back();
  }
  ~School() { s().forms.reset(); }
  ProgramState& s() { return state_.s(); }
  std::size_t Students() const { return students_; }

  // The data files as the school was written, opened again as the start
  // opens them (the index by ID made in that pass).
  void Restore() {
    s().core.studentFile = RecordFile();
    s().core.extendFile = RecordFile();
    // Done's own files go too: with the clock standing still each batch
    // would be one more name of the same minute for the next to step past.
    std::error_code none;
    for (const auto& batch : std::filesystem::directory_iterator(state_.DataFolder() / "Entered Infractions", none))
      std::filesystem::remove(batch.path());
    std::filesystem::remove(state_.DataFolder() / "callhome.dat");
    // Only a file the last run changed is written back (and synced): most
    // runs leave extend.dat and RX.dat as they were.
    for (const auto& [name, bytes] : kept_) {
      const std::filesystem::path file = state_.DataFolder() / name;
      if (SameBytes(file, bytes)) continue;
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      SyncFile(file);
    }
    state_.OpenDataFiles();
    s().core.StudentCount = static_cast<std::uint32_t>(students_);
    const RecordFile::Sweep pass(s().core.studentFile);
    KeepStudentIds(s().core.studentFile);
  }

  frmInfractions& OpenEntry() {
    ShowInfractions(s());
    return s().forms->Get<frmInfractions>();
  }
  // One line typed by ID and ended by Enter; false when it added no row.
  bool TypeLine(frmInfractions& w, std::size_t i) {
    const std::string before = w.counter.Caption();
    w.StuName.SetText(ids_[i % ids_.size()]);
    w.StaffCode.SetText(std::string("t10") + "01234678"[i % 8]);  // t105 is marked
    w.InfractCode.SetText(i % 3 == 0 ? "B" : "A");
    w.Command1.UserClick();
    return w.counter.Caption() != before;
  }
  // The lines the grid takes before it is full (Enter on a full grid posts it).
  std::size_t LinesToType() const { return kLines; }

  std::uint32_t HistoryStudent() const { return historyStudent_; }
  const EntryRows& HundredLines() const { return hundred_; }
  const std::string& DateBox() const { return dateBox_; }
  SqliteFloor& Sqlite() {
    if (!sqlite_)
      sqlite_ = std::make_unique<SqliteFloor>(state_.DataFolder() / "floor.sqlite", students_, kEntriesPerStudent);
    return *sqlite_;
  }
  const std::vector<std::uint32_t>& LineRecords() const { return lineRecords_; }
  // The distinct 4 KB pages of maindata.dat the lines' records fall in.
  std::size_t PagesWritten() const {
    std::set<std::uint64_t> pages;
    for (std::uint32_t n : lineRecords_) pages.insert(std::uint64_t{n - 1} * StudentRecord::kLength / 4096);
    return pages.size();
  }

 private:
  test::TestState state_;
  std::size_t students_;
  std::map<std::string, std::string> kept_;
  std::vector<std::string> ids_;
  std::vector<std::uint32_t> lineRecords_;
  std::uint32_t historyStudent_ = 0;
  EntryRows hundred_;
  std::string dateBox_;
  std::unique_ptr<SqliteFloor> sqlite_;

  // The synthetic school's histories differ in length from student to
  // student: the editor is timed on one of the same length at every size.
  std::uint32_t StudentOfTypicalHistory() {
    const auto students = static_cast<std::uint32_t>(students_);
    for (std::uint32_t k = students / 2; k <= students; ++k) {
      std::size_t entries = 0;
      const ChainWalk walk = WalkHistoryChain(s(), StudentRecord(s().core.studentFile.Read(k)),
                                              [&entries](const HistoryEntry&, const EntryPlace&) { return ++entries, true; });
      if (entries == kEntriesPerStudent && walk.records.empty()) return k;
    }
    return students / 2;
  }
};

void ReadThreeFiles(benchmark::State& st, School& school) {
  for (auto _ : st) {
    std::size_t bytes = 0;
    for (const char* name : {"maindata.dat", "extend.dat", "RX.dat"}) bytes += ReadAll(school.s().fs, name).size();
    benchmark::DoNotOptimize(bytes);
  }
}

void RecordWriteAndSync(benchmark::State& st, School& school) {
  RecordFile& file = school.s().core.studentFile;
  const std::string record = file.Read(1);
  for (auto _ : st) {
    file.Write(1, record);
    file.Flush();
  }
}

void BatchFileWrite(benchmark::State& st, School& school) {
  FileSystem& fs = school.s().fs;
  MakeFolderUnlessThere(fs, kEnteredFolder);
  const std::vector<std::string> lines(kLines, "06-03\t[100087] Morgan Barzelman\tt101\tA\tTalking");
  std::size_t n = 0;
  for (auto _ : st) {
    const std::string path = std::string(kEnteredFolder) + "\\floor" + std::to_string(++n) + ".txt";
    ReplaceLines(fs, path, lines);
    st.PauseTiming();
    fs.Kill(path);
    st.ResumeTiming();
  }
}

void PostingWrites(benchmark::State& st, School& school) {
  std::string read;
  for (auto _ : st) {
    st.PauseTiming();
    school.Restore();
    st.ResumeTiming();
    RecordFile& file = school.s().core.studentFile;
    for (std::uint32_t n : school.LineRecords()) file.Write(n, std::string(file.View(n, read)));
    file.Flush();
  }
  st.counters["pages"] = static_cast<double>(school.PagesWritten());
}

void EnterLines(benchmark::State& st, School& school) {
  std::size_t typed = 0;
  for (auto _ : st) {
    st.PauseTiming();
    school.Restore();
    frmInfractions& w = school.OpenEntry();
    st.ResumeTiming();
    typed = 0;
    for (std::size_t i = 0; i < school.LinesToType(); ++i) typed += school.TypeLine(w, i) ? 1u : 0u;
    st.PauseTiming();
    w.Unload();
    st.ResumeTiming();
  }
  if (typed != school.LinesToType()) st.SkipWithError("a line was not taken");
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.LinesToType()));
}

void DoneOfLines(benchmark::State& st, School& school) {
  for (auto _ : st) {
    st.PauseTiming();
    school.Restore();
    frmInfractions& w = school.OpenEntry();
    for (std::size_t i = 0; i < school.LinesToType(); ++i) school.TypeLine(w, i);
    st.ResumeTiming();
    w.cmdDone.UserClick();
    if (w.Loaded()) {
      st.SkipWithError("Done did not post the lines");
      break;
    }
  }
}

using bench::SyncCount;

void DoneOf100(benchmark::State& st, School& school) {
  std::size_t syncs = 0;
  for (auto _ : st) {
    st.PauseTiming();
    school.Restore();
    st.ResumeTiming();
    const SyncCount count;
    const DoneResult done = CompleteBatch(school.s(), school.HundredLines(), school.DateBox(), false, {});
    syncs = count.syncs;
    if (done.end != DoneEnd::Posted || !done.posted.NotPosted().empty()) {
      st.SkipWithError("Done did not post every line");
      break;
    }
  }
  st.counters["syncs"] = static_cast<double>(syncs);
}

void SqliteOf100(benchmark::State& st, School& school) {
  SqliteFloor& floor = school.Sqlite();
  for (auto _ : st) floor.Transaction(kDoneLines);
}

// The record screen of one student, then its "Edit History" and the
// editor's "Done", each timed on its own.
void History(benchmark::State& st, School& school, bool timeOpen) {
  ProgramState& s = school.s();
  school.Restore();
  for (auto _ : st) {
    st.PauseTiming();
    VideoStudent(s, ReadStudent(s, school.HistoryStudent()));
    if (timeOpen) st.ResumeTiming();
    ShowEditHistory(s, ReadStudent(s, school.HistoryStudent()));
    if (timeOpen) st.PauseTiming();
    frmEditHistory& editor = s.forms->Get<frmEditHistory>();
    if (!timeOpen) st.ResumeTiming();
    editor.Command1.UserClick();
    if (!timeOpen) st.PauseTiming();
    if (ui::Form* screen = s.forms->Existing(frmVideo::kName)) screen->Unload();
    st.ResumeTiming();
  }
}

std::string Name(const char* what, std::size_t students) { return std::string(what) + "/" + std::to_string(students); }

void PrintRatios(const MedianReporter& times) {
  const auto at = [&](const char* what, std::size_t n) { return times.Seconds(Name(what, n)); };
  std::printf("%8s %7s %7s %7s | %7s %7s | %8s %7s %7s %7s | %7s %7s | %7s %7s\n", "students", "files", "sync",
              "batch", "line us", "x 1,000", "Done/100", "x 1,000", "x sync", "x batch", "h.open", "x 1,000",
              "h.Done", "x 1,000");
  for (std::size_t n : kSizes) {
    const auto files = at("ReadThreeFiles", n), sync = at("RecordWriteAndSync", n), batch = at("BatchFileWrite", n),
               lines = at("EnterLines", n), done = at("DoneOfLines", n), open = at("HistoryOpen", n),
               hdone = at("HistoryDone", n);
    const auto lines1 = at("EnterLines", 1000), done1 = at("DoneOfLines", 1000), open1 = at("HistoryOpen", 1000),
               hdone1 = at("HistoryDone", 1000);
    if (!files || !sync || !batch || !lines || !done || !open || !hdone || !lines1 || !done1 || !open1 || !hdone1)
      continue;
    const double perLine = *lines / static_cast<double>(kLines);
    const double done100 = *done * 100.0 / static_cast<double>(kLines);
    std::printf("%8zu %7.2f %7.3f %7.3f | %7.1f %7.2f | %8.2f %7.2f %7.2f %7.2f | %7.3f %7.2f | %7.3f %7.2f\n", n,
                *files * 1e3, *sync * 1e3, *batch * 1e3, perLine * 1e6, *lines / *lines1, done100 * 1e3,
                *done / *done1, done100 / (5e-3 + 2 * *sync), done100 / (5e-3 + *batch), *open * 1e3,
                *open / *open1, *hdone * 1e3, *hdone / *hdone1);
  }
  std::printf("(ms unless said; files: the three data files read whole; sync: one record written and synced;\n"
              "batch: the grid's batch file written crash-safely, Done's own two syncs)\n"
              "goals at 30,000: a line, Done and the history editor within 1.5 x of 1,000; Done of 100 lines\n"
              "within 5 ms + 2 syncs (x sync <= 1; x batch: against 5 ms + the batch file's own write)\n");

  std::printf("\n%8s %6s %10s %7s | %9s %7s | %11s %7s\n", "students", "pages", "writes ms", "x 1,000", "Done ms",
              "x 1,000", "Done-writes", "x 1,000");
  const auto writes1 = at("PostingWrites", 1000), done1 = at("DoneOfLines", 1000);
  for (std::size_t n : kSizes) {
    const auto writes = at("PostingWrites", n), done = at("DoneOfLines", n);
    const auto pages = times.Counter(Name("PostingWrites", n), "pages");
    if (!writes || !done || !writes1 || !done1 || !pages) continue;
    std::printf("%8zu %6.0f %10.3f %7.2f | %9.3f %7.2f | %11.3f %7.2f\n", n, *pages, *writes * 1e3, *writes / *writes1,
                *done * 1e3, *done / *done1, (*done - *writes) * 1e3, (*done - *writes) / (*done1 - *writes1));
  }
  std::printf("(writes: the %zu lines' records read and written back in place and one sync, Done's own writes\n"
              "without the rest of Done; pages: the 4 KB pages of maindata.dat they fall in)\n",
              kLines);

  std::printf("\n%8s %6s %11s %11s %9s\n", "students", "syncs", "Done/100 ms", "SQLite ms", "x SQLite");
  for (std::size_t n : kSizes) {
    const auto done = at("DoneOf100", n), sqlite = at("SqliteOf100", n);
    const auto syncs = times.Counter(Name("DoneOf100", n), "syncs");
    if (!done || !sqlite || !syncs) continue;
    std::printf("%8zu %6.0f %11.3f %11.3f %9.2f\n", n, *syncs, *done * 1e3, *sqlite * 1e3, *done / *sqlite);
  }
  std::printf("(Done of %zu lines, every sync of the batch counted, beside SQLite's one transaction of as many\n"
              "inserts with synchronous=FULL in the same run; goal: within 3 x of it)\n",
              kDoneLines);
}

// Under callgrind: everything before the lines is left uncounted.
int CountEntry(std::size_t students) {
  School school(students);
  school.Restore();
  frmInfractions& w = school.OpenEntry();
  KVT_CALLGRIND_START();
  for (std::size_t i = 0; i < school.LinesToType(); ++i) school.TypeLine(w, i);
  w.cmdDone.UserClick();
  KVT_CALLGRIND_STOP();
  return w.Loaded() ? 3 : 0;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 3 && std::string(argv[1]) == "--count-entry") return CountEntry(std::strtoul(argv[2], nullptr, 10));
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<School>> schools;
  for (std::size_t n : kSizes) {
    School* school = schools.emplace_back(std::make_unique<School>(n)).get();
    // runs: a repetition's runs (AddCaseOfRuns); 0: as many as the minimum
    // time asks.
    const auto add = [&](const char* what, auto run, benchmark::IterationCount runs = 0) {
      const auto each = [school, run](benchmark::State& st) {
        try {
          run(st, *school);
        } catch (const std::exception& e) {
          st.SkipWithError(e.what());
        } catch (const headless::HeadlessFailure& e) {
          st.SkipWithError(e.what());
        }
      };
      if (runs == 0) AddCase(Name(what, n), each);
      else AddCaseOfRuns(Name(what, n), each, runs);
    };
    add("ReadThreeFiles", ReadThreeFiles);
    add("RecordWriteAndSync", RecordWriteAndSync, 100);
    add("BatchFileWrite", BatchFileWrite, 50);
    // The files put back and the grid opened (and typed) before each run.
    add("EnterLines", EnterLines, 30);
    add("DoneOfLines", DoneOfLines, 20);
    add("PostingWrites", PostingWrites, 30);
    add("DoneOf100", DoneOf100, 20);
    add("SqliteOf100", SqliteOf100, 20);
    // The record screen shown and closed, untimed, around each run.
    add("HistoryOpen", [](benchmark::State& st, School& s) { History(st, s, true); }, 1000);
    add("HistoryDone", [](benchmark::State& st, School& s) { History(st, s, false); }, 1000);
  }
  return RunAndPrint([](const MedianReporter& r) { PrintRatios(r); });
}
