// Editors posting change requests of every kind the Publisher handles
// unattended (EVE, LOG, ADD, FLG, BIO, TKL) while the Publisher's pass
// runs again and again, over one shared folder (a local folder, or the
// private network share with the stations on its two mounts); one station
// killed at a random moment. Then the killed station starts again (a
// killed Editor posts once more, which hands over what it left), and the
// Publisher passes until nothing waits: every request whose post returned
// is applied exactly once, the one cut short once or not at all.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "core/records/RecordsTogether.h"
#include "core/services/ChangeRequests.h"
#include "core/services/MasterLog.h"
#include "core/services/RequestTags.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "fuzz/FuzzFolder.h"
#include "sharing/requests/CheckForRequests.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/PrivateShare.h"
#include "tests/support/TempFolder.h"
#include "tools/kill-check/DayRuns.h"
#include "tools/kill-check/KillSchool.h"
#include "tools/kill-check/StationRuns.h"

namespace kvt::killcheck {
namespace {

constexpr int kStudents = 60, kEvents = 6, kNotes = 3;
constexpr const char* kPosted = "posted.txt";  // an Editor's posts that returned

struct Post {
  std::string kind;
  std::vector<std::string> payload;
  std::string key;  // what shows it applied
};

int StudentOf(int editor, int k) { return 1 + editor + 3 * k; }
std::string Padded(std::string text, std::size_t n) {
  text.resize(n, ' ');
  return text;
}
std::string AddedName(int editor) { return Padded("Zadd Editor" + std::to_string(editor), 28); }

std::vector<Post> PostsOf(int editor) {
  const std::string me = "ed" + std::to_string(editor);
  std::vector<Post> posts;
  for (int k = 0; k < kEvents; ++k) {
    const int student = StudentOf(editor, k);
    posts.push_back({"EVE", {"Bo1B12AG[" + StudentId(student) + "]"}, "EVE " + std::to_string(student)});
    if (k < kNotes) posts.push_back({"LOG", {"note " + std::to_string(k) + " of " + me}, "note " + std::to_string(k) + " of " + me});
  }
  posts.push_back({"ADD", {AddedName(editor), "9", Padded("555-01" + std::to_string(editor), 14),
                           Padded("90" + std::to_string(editor), 10), "", "", "??????"}, "ADD"});
  posts.push_back({"FLG", {">[" + StudentId(StudentOf(editor, 0)) + "]??C???"}, "FLG"});
  posts.push_back({"BIO", {"p[" + StudentId(StudentOf(editor, 1)) + "]555-77" + std::to_string(editor)}, "BIO"});
  posts.push_back({"TKL", {""}, "TKL"});
  return posts;
}

// The number of the station's last request (requests.seq).
std::string LastTag(test::TestState& t) {
  const std::vector<std::string> lines = SplitLines(t.Exists(kRequestCounterFile) ? t.Read(kRequestCounterFile) : "");
  return lines.empty() ? "-" : lines[0].substr(lines[0].find('\t') + 1);
}

void Work(Station& st, int editor, std::chrono::microseconds length) {
  ProgramState& s = st.t->s();
  if (editor == 0) {
    const auto end = std::chrono::steady_clock::now() + length + length / 5;
    do {
      CheckForRequests(s);
      s.core.sharing.RequestPassRunning = false;
    } while (std::chrono::steady_clock::now() < end);
    return;
  }
  const std::vector<Post> posts = PostsOf(editor);
  for (std::size_t k = 0; k < posts.size(); ++k) {
    try {
      PostRequest(s, posts[k].kind, st.user, posts[k].payload);
      // With its tag, to find it in the Publisher log's "read" lines.
      std::ofstream(st.t->root() / kPosted, std::ios::app) << k << " " << LastTag(*st.t) << "\n" << std::flush;
    } catch (const FileError& e) {
      Told(st, std::string("a post failed: ") + e.what() + " (" + std::to_string(e.Number()) + ", " + e.Path() + ")");
    }
  }
}

struct Returns {
  std::vector<bool> returned;
  std::vector<std::string> tags;
};

Returns Returned(test::TestState& t, std::size_t posts) {
  Returns out{std::vector<bool>(posts, false), std::vector<std::string>(posts)};
  std::ifstream in(t.root() / kPosted);
  std::string tag;
  for (std::size_t k; in >> k >> tag;) {
    if (k >= posts) continue;
    out.returned[k] = true;
    out.tags[k] = tag;
  }
  return out;
}

// The stations' folder, with the table of network users the pass checks,
// signed as KVTKeyward signs it (the Publisher gets users.key: InstallTableKey).
SharedFolder RequestsFolder(test::PrivateShare* network, int stations) {
  SharedFolder folder = NewSharedFolder(network);
  std::vector<std::string> lines{"pub,xxxx,xxxx,publisher"};
  for (int e = 1; e < stations; ++e) lines.push_back("ed" + std::to_string(e) + ",xxxx,xxxx,editor");
  std::ofstream table(folder.server / kUserTableFile, std::ios::binary);
  for (const std::string& line : lines) table << line << "\r\n";
  std::ofstream(folder.server / kTableSealFile, std::ios::binary)
      << TableSealText(test::SealOfLines(ParseUserTable(lines)), {1, "2021-09-15 08:00:00"}, test::TestTableKeys().secretKey);
  return folder;
}

// A request file between two steps: a post's or a take-back's work file, a claim.
bool InFlight(const std::filesystem::path& server) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(server, ec)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".rxx" || ext == ".rex" || ext == ".rey") return true;
  }
  return false;
}

bool Waiting(const std::filesystem::path& server) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(server, ec)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".req" || ext == ".rxx" || ext == ".rex" || ext == ".rey") return true;
  }
  return false;
}

// How often what shows a post applied stands in the Publisher's files.
int Applied(test::TestState& pub, const Census& before, const Census& found, const std::string& logText,
            const std::string& students, int editor, const Post& post) {
  const std::string me = "ed" + std::to_string(editor);
  const auto countIn = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  if (post.kind == "EVE") {
    const int k = std::stoi(post.key.substr(4));
    const std::string student = StudentName(k) + "/" + StudentId(k);
    if (!found.count(student) || !before.count(student)) return -1;
    return static_cast<int>(found.at(student).size() - before.at(student).size());
  }
  if (post.kind == "LOG") return countIn(logText, post.key);
  if (post.kind == "TKL") {
    int n = 0;
    for (const std::string& line : SplitLines(logText))
      n += line.find("Tickle Publisher") != std::string::npos && line.find(me) != std::string::npos;
    return n;
  }
  if (post.kind == "ADD") return countIn(students, AddedName(editor));
  // FLG and BIO set a value: applied or not, never twice to be seen.
  const int k = StudentOf(editor, post.kind == "FLG" ? 0 : 1);
  for (std::uint32_t n = 1; n <= pub.s().core.studentFile.RecordCount(); ++n) {
    const StudentRecord r(pub.s().core.studentFile.Read(n));
    if (r.StudentID().find(StudentId(k)) != 0) continue;
    return post.kind == "FLG" ? (r.FlagRegister() == "??C???") : (r.Phone().find("555-77") == 0);
  }
  return 0;
}

bool OneRun(int stations, std::mt19937& random, Tally& tally, const Census& before, std::chrono::microseconds length,
            test::PrivateShare* network) {
  const SharedFolder folder = RequestsFolder(network, stations);
  std::vector<Station> all;
  all.push_back({"pub", "FRONT", "publish", std::make_unique<test::TestState>()});
  for (int e = 1; e < stations; ++e)
    all.push_back({"ed" + std::to_string(e), "DESK" + std::to_string(e), "Edit", std::make_unique<test::TestState>()});
  for (Station& st : all) WriteSchool(*st.t, {kStudents, false});
  test::InstallTableKey(all[0].t->s());
  const KilledRun run = RunKillingOne(all, folder, length, random,
                                     [length](Station& st, int i) { Work(st, i, length); });
  const std::size_t victim = run.victim;
  const bool killed = run.killed;
  ++tally.runs;
  ++(killed ? tally.killedInside : tally.finishedFirst);
  tally.told += CountTold(all);
  if (killed && (all[victim].t->Exists(kRecordsJournal) || InFlight(folder.server))) ++tally.midWork;

  Station& pub = all[0];
  bool through = Start(*all[victim].t);
  if (victim != 0) through = through && Start(*pub.t);
  std::string problem;
  if (through && victim != 0) {
    // The killed Editor's next post hands over what the kill left.
    Station& ed = all[victim];
    fuzz::QuietUser(*ed.t);
    Join(ed, folder.For(victim));
    try {
      PostRequest(ed.t->s(), "LOG", ed.user, "after the restart");
    } catch (const FileError& e) {
      problem = std::string(" the post after the restart failed: ") + e.what() + ";";
    }
  }
  if (through) {
    fuzz::QuietUser(*pub.t);
    Join(pub, folder.For(0));
    for (int pass = 0; pass < 6 && Waiting(folder.server); ++pass) {
      if (network) std::this_thread::sleep_for(std::chrono::milliseconds(1200));
      pub.t->s().core.sharing.RequestPassRunning = false;
      CheckForRequests(pub.t->s());
    }
  }
  std::string left;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder.server, ec))
    left += " " + entry.path().filename().string();
  const std::string logPath = pub.t->s().core.sharing.SharedFolder() + "Log For September.txt";
  const std::string logText = pub.t->Exists(logPath) ? pub.t->Read(logPath) : "";
  const std::string pubLogPath = PublisherLogPath(pub.t->s());
  const std::string pubLog = pub.t->Exists(pubLogPath) ? pub.t->Read(pubLogPath) : "";
  std::filesystem::remove_all(folder.server, ec);
  if (!through) {
    std::printf("%d stations: a start after the kill did not get through;%s\n", stations, problem.c_str());
    ++tally.stuck;
    return true;
  }
  const Census found = Count(*pub.t);
  const std::string students = pub.t->Read("maindata.dat");
  std::string wrong = problem;
  bool doubled = false;
  for (std::size_t e = 1; e < all.size(); ++e) {
    const std::vector<Post> posts = PostsOf(static_cast<int>(e));
    const Returns returns = Returned(*all[e].t, posts.size());
    const std::vector<bool>& returned = returns.returned;
    // The killed Editor's post in flight: the first one that did not return.
    const std::size_t inFlight =
        e == victim && killed ? static_cast<std::size_t>(std::find(returned.begin(), returned.end(), false) - returned.begin())
                              : posts.size();
    for (std::size_t k = 0; k < posts.size(); ++k) {
      if (e == victim && killed && k > inFlight) continue;  // never posted
      const int n = Applied(*pub.t, before, found, logText, students, static_cast<int>(e), posts[k]);
      const std::string what = " ed" + std::to_string(e) + "'s " + posts[k].kind + " #" + std::to_string(k);
      if (n > 1) {
        wrong += what + " applied " + std::to_string(n) + " times;";
        doubled = true;
      } else if (n == 0 && (returned[k] || k != inFlight)) {
        wrong += what + (returns.tags[k].empty() ? "" : " (SEQ " + returns.tags[k] + ")") + " lost;";
      }
    }
  }
  if (wrong.empty()) return true;
  std::printf("%d stations, %s killed:%s the shared folder holds:%s\n", stations, all[victim].user.c_str(),
              wrong.c_str(), left.empty() ? " nothing" : left.c_str());
  // What the Publisher said of each request file, to find where a loss went.
  for (const std::string& line : SplitLines(pubLog)) std::printf("  publisher log: %s\n", line.c_str());
  const std::string masterLog = pub.t->Exists(MasterLogPath(pub.t->s())) ? pub.t->Read(MasterLogPath(pub.t->s())) : "";
  for (const std::string& line : SplitLines(masterLog)) std::printf("  master: %s\n", line.c_str());
  // An Editor's own log tells a post whose hand-over failed (left in its .rex).
  for (std::size_t e = 1; e < all.size(); ++e) {
    test::TestState& ed = *all[e].t;
    const std::string path = MasterLogPath(ed.s());
    for (const std::string& line : SplitLines(ed.Exists(path) ? ed.Read(path) : ""))
      std::printf("  %s master: %s\n", all[e].user.c_str(), line.c_str());
  }
  ++(doubled ? tally.doubled : tally.lost);
  return true;
}

}  // namespace

bool RunRequestStations(int stations, int runs, bool overNetworkShare, std::mt19937& random, Tally& tally) {
  test::PrivateShare* network = nullptr;
  if (!NetworkShareIfAsked(overNetworkShare, std::to_string(stations) + " stations' requests", network)) return true;
  const std::optional<Census> started = CensusOfAStartedSchool(kStudents);
  if (!started) return false;
  const Census& before = *started;
  std::chrono::microseconds length{};
  {
    const SharedFolder folder = RequestsFolder(network, 2);
    Station st{"ed1", "DESK1", "Edit", std::make_unique<test::TestState>()};
    WriteSchool(*st.t, {kStudents, false});
    length = Length(
        [&] {
          OpenAsRunning(*st.t);
          fuzz::QuietUser(*st.t);
          Join(st, folder.For(1));
        },
        [&] { Work(st, 1, {}); });
    std::error_code ec;
    std::filesystem::remove_all(folder.server, ec);
  }
  for (int run = 1; WantAnotherRun(run - 1, runs, tally); ++run)
    if (!OneRun(stations, random, tally, before, length, network)) return false;
  return true;
}

}  // namespace kvt::killcheck
