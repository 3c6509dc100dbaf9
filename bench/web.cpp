// PublishWeb for a synthetic school: the six home pages, the level lists
// of one StudentPass (each student's standing refreshed and stored), the
// grade pages and the five level pages, each page written whole and
// renamed into place; against the floor of reading both data files and
// walking every history entry once.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "core/windows/SharedWindows.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/Forms.h"
#include "sharing/web/WebEngine.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;

// A Publisher with a web folder holding one small template of each kind.
class WebSchool : public synthetic::OpenedSchool {
 public:
  explicit WebSchool(std::size_t students) : OpenedSchool(students, kEntriesPerStudent) {
    ProgramState& st = s();
    state().AttachScreen();
    RegisterSharedWindows(st);
    st.forms->Register("frmMain", [this] { return std::make_unique<ui::Form>(state().host(), "frmMain"); });
    st.forms->Get("frmMain").SetCaption("KVT - Publisher");
    std::filesystem::create_directories(state().root() / "web");
    std::filesystem::create_directories(state().root() / "share");
    st.core.sharing.SetSharedFolder("c:\\share\\");
    st.core.sharing.WebPath = "c:\\web\\";
    st.core.sharing.WebEngineOn = true;
    WriteLines(st.fs, "c:\\share\\htmlpath", {"kvt21", "c:\\web"});
    for (const char* name : {"Index", "kvtindex", "menu", "kvtnews", "kvttitlebar", "search"})
      WriteLines(st.fs, std::string("c:\\web\\") + name + ".txt", {"<html><h1>][SCHO</h1>][DATE ][TIME", "][MORE</html>"});
    WriteLines(st.fs, "c:\\web\\KVThtmlQUOR.txt", {"<html><h1>][QUOR</h1>", "<ol>][QXST", "</html>"});
    WriteLines(st.fs, "c:\\web\\GradeList.txt", {"<html><h1>][GRQX</h1>", "<ol>][GLST", "</html>"});
  }
};

void PublishWebPages(benchmark::State& st, WebSchool& school) {
  ProgramState& s = school.s();
  for (auto _ : st) PublishWeb(s);
  if (!s.core.WebPagesWritten) st.SkipWithError("the page set was not written");
  st.counters["pages"] = static_cast<double>(s.fs.List("c:\\web\\*.htm").size());
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 8000};
  const auto schools = AddCasesForEachSize(sizes, [](std::size_t size) { return std::make_unique<WebSchool>(size); },
                                           SchoolCases<WebSchool>{{"Floor", synthetic::WalkFloor<WebSchool>}, {"PublishWeb", PublishWebPages}},
                                           CaseRuns{{"PublishWeb", 5}});
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, {"PublishWeb"}); });
}
