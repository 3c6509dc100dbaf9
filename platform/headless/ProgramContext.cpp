/*
 * Gives a program under headless run its clock and shell as thin forwarding objects, and keeps the
 * table of programs that can be run. Both wrappers only refer to the runner's fake clock,
 * recording shell and host, so what the program does through them stays on the runner's side after
 * its own objects are gone. The registry folds names to lower case when storing and when looking
 * up, so both sides must keep using the same folding.
 */
#include "platform/headless/ProgramContext.h"

#include <cctype>
#include <filesystem>

#include "platform/ui/PropertyNames.h"

namespace kvt::headless {
namespace {

// Holds a reference, so the viewed clock must outlive it; each call reads the clock afresh, so
// time the runner advances shows at once.
class ClockView final : public Clock {
 public:
  explicit ClockView(const Clock& clock) : clock_(clock) {}
  DateTime Now() const override { return clock_.Now(); }
  double Timer() const override { return clock_.Timer(); }
  double Monotonic() const override { return clock_.Monotonic(); }

 private:
  const Clock& clock_;
};

class NotingShell final : public Shell {
 public:
  NotingShell(RecordingShell& shell, HeadlessHost& host) : shell_(shell), host_(host) {}
  bool StartProgram(const std::vector<std::string>& argv) override {
    std::string line;
    // A program by its name alone: its folder is a temporary one in every run.
    for (std::size_t i = 0; i < argv.size(); ++i) {
      // For example, argv {"/tmp/r1/tool.exe", "-a"} is noted as "tool.exe" "-a", while the shell
      // below still gets the full path.
      const std::string shown = i == 0 ? std::filesystem::path(argv[0]).filename().string() : argv[i];
      line += (line.empty() ? "\"" : " \"") + shown + "\"";
    }
    const bool started = shell_.StartProgram(argv);
    host_.Note(HostEvent::Kind::ProgramStarted, line + (started ? "" : " (failed)"));
    return started;
  }
  bool OpenDocument(const std::string& pathOrUrl) override {
    const bool opened = shell_.OpenDocument(pathOrUrl);
    host_.Note(HostEvent::Kind::DocumentOpened, "\"" + pathOrUrl + "\"" + (opened ? "" : " (failed)"));
    return opened;
  }
  void Beep() override { host_.Beep(); }
  std::string HostName() override { return shell_.HostName(); }

 private:
  RecordingShell& shell_;
  HeadlessHost& host_;
};

}  // namespace

ProgramContext::ProgramContext(HeadlessHost& h, ui::Forms& forms, FakeClock& c, RecordingShell& s,
                               std::filesystem::path program, std::filesystem::path data, DateTime when)
    : host(h), clock(c), shell(s), programFolder(std::move(program)), dataFolder(std::move(data)), start(when),
      forms_(&forms) {}

// Released here rather than left to the base class, whose destructor runs after the folders and
// start time are gone.
ProgramContext::~ProgramContext() { ReleaseKept(); }

std::unique_ptr<Clock> ProgramContext::MakeClock() const { return std::make_unique<ClockView>(clock); }

std::unique_ptr<Shell> ProgramContext::MakeShell() const { return std::make_unique<NotingShell>(shell, host); }

void ProgramRegistry::Register(std::string name, ProgramEntry entry) {
  // A second registration under the same name, in whatever case, replaces the first.
  entries_[ui::LowerAscii(std::move(name))] = std::move(entry);
}

// The pointer leads into the map, so it holds only as long as the registry does; null means no
// such program.
const ProgramEntry* ProgramRegistry::Find(const std::string& name) const {
  const auto at = entries_.find(ui::LowerAscii(name));
  return at == entries_.end() ? nullptr : &at->second;
}

std::vector<std::string> ProgramRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [n, e] : entries_) names.push_back(n);
  return names;
}

}  // namespace kvt::headless
