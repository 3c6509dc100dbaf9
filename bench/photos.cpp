// The photo-link resolver's walk on a synthetic school: a link file of one
// photo a student, matched by ID (half of them with leading zeros) and by
// name (lines without an ID; each link asked about and answered Yes),
// against the floor of reading both data files and walking every history
// entry. A photo is found by ID through the student file's index and by
// name by halving the file, never by a pass over it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/text/ByteText.h"
#include "roster/PhotoLinkWalk.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;

using School = synthetic::OpenedSchool;

// One line a student: by ID, or without one so the name decides.
std::vector<std::string> LinkFile(School& school, bool byId) {
  ProgramState& s = school.s();
  std::vector<std::string> lines;
  for (std::uint32_t r = 1; r <= s.core.StudentCount; ++r) {
    const StudentRecord rec(s.core.studentFile.Read(r));
    const std::string name = RTrim(rec.Name());
    const std::size_t blank = name.find(' ');
    if (blank == std::string::npos || name.starts_with("Zyyy")) continue;
    const std::string id = byId ? (r % 2 ? "0" : "") + RTrim(rec.StudentID()) : "";
    lines.push_back("\"" + id + "\",\"p" + std::to_string(r) + ".jpg\",\"7\",\"" + name.substr(0, blank) + "\",\"" +
                    name.substr(blank + 1) + "\"");
  }
  return lines;
}

void Walk(benchmark::State& st, School& school, bool byId) {
  const std::vector<std::string> lines = LinkFile(school, byId);
  std::size_t written = 0;
  for (auto _ : st) {
    PhotoLinkWalk walk(school.s(), lines, false);
    while (walk.Run() != WalkStop::End) {
    }
    written = walk.Written().size();
  }
  st.counters["photos"] = static_cast<double>(written);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {8000};
  const auto schools = AddCasesForEachSize(
      sizes,
      [](std::size_t size) {
        auto school = std::make_unique<School>(size, kEntriesPerStudent);
        KvtSettings& k = school->s().core.kvt;
        k.Photos = true;
        k.PhotoFolder = "c:\\kvt\\kvt21\\pics\\";
        k.PhotoLinkFile = k.PhotoFolder + "IDlink.txt";
        k.PhotoLinkFields = 5;
        // Each "Link this photo?" answered Yes, each notice OK.
        school->state().host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
          return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::Yes;
        });
        return school;
      },
      SchoolCases<School>{{"Floor", synthetic::WalkFloor<School>},
                          {"ResolveById", [](benchmark::State& st, School& school) { Walk(st, school, true); }},
                          {"ResolveByName", [](benchmark::State& st, School& school) { Walk(st, school, false); }}});
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, {"ResolveById", "ResolveByName"}); });
}
