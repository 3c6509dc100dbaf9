/*
 * Plays a parsed scenario against a registered program and turns whatever happens into a result
 * with a transcript. The program's entry runs first, then the steps one by one, each noted in the
 * host and carried out as a user action on a form or control, a scripted answer, or a check. When
 * a modal window opens in the middle of a step, the host calls back and the following steps are
 * played inside that call, from the same cursor, until the window closes. Failures travel as
 * exceptions that gain a step's line number on the way and become the transcript's last line.
 */
#include "platform/headless/ScenarioRunner.h"

#include <memory>

#include "platform/headless/ScenarioTarget.h"
#include "platform/headless/Transcript.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PropertyNames.h"
#include "platform/shell/EndProgram.h"

namespace kvt::headless {
namespace {

using ui::Is;

// A failure's text on the one end line.
std::string OneLine(const std::string& text) {
  // Line breaks become the visible characters \r and \n, so a message of several lines cannot add
  // lines to the transcript.
  std::string line;
  for (char c : text) line += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return line;
}

// Refers to the scenario and the entry without copying them, so both must outlive it. The order of
// the members matters: the host is built on the clock and shell, the forms on the host, and the
// context on all of them.
class Runner {
 public:
  Runner(const Scenario& scenario, const ProgramEntry& entry, const RunOptions& options, DateTime start)
      : scenario_(scenario),
        entry_(entry),
        clock_(start),
        host_(clock_, shell_),
        forms_(host_),
        ctx_(host_, forms_, clock_, shell_, options.programFolder, options.dataFolder, start) {
    // Captures this, so the runner must stay at one address while the host can still call the
    // driver.
    host_.SetDefaultModalDriver([this](ui::Form& form) { DriveModal(form); });
  }

  ~Runner() {
    // Windows before the program state they use.
    ctx_.forms().DestroyAll();
    // The program may have pointed the context at a registry of its own, which the kept state
    // owns. That one has to be emptied before ReleaseKept, and the runner's own is emptied here as
    // well.
    forms_.DestroyAll();
    ctx_.ReleaseKept();
  }

  RunResult Run(const std::string& header);

 private:
  void DriveModal(ui::Form& form);
  void Execute(const ScenarioStep& step);
  void Do(const ScenarioStep& step);
  void Answer(const ScenarioStep& step);
  void Cancel(const ScenarioStep& step);
  void Expect(const ScenarioStep& step);
  std::string OpenForms() const;

  const Scenario& scenario_;
  const ProgramEntry& entry_;
  FakeClock clock_;
  RecordingShell shell_;
  HeadlessHost host_;
  ui::Forms forms_;
  ProgramContext ctx_;
  // The index of the next step, shared by Run and each nested DriveModal. It moves on before the
  // step runs, so a modal loop started by that step begins with the one after it.
  std::size_t cursor_ = 0;
};

// The handlers go from the most derived type to the least: ProgramError is a ScenarioError, which
// is a HeadlessFailure. In another order an error in the program would be reported as a failed
// step. The last two handlers serve what is thrown outside Execute, while the entry runs.
RunResult Runner::Run(const std::string& header) {
  RunResult result;
  std::string end;
  try {
    // The entry may itself show a modal window; steps are then used up before the loop below
    // begins.
    entry_(ctx_);
    while (cursor_ < scenario_.steps.size()) Execute(scenario_.steps[cursor_++]);
    result.end = RunEnd::StillRunning;
    end = "end: running; open: " + OpenForms();
  } catch (const ProgramEnded& e) {
    result.end = RunEnd::Ended;
    result.exitCode = e.ExitCode();
    end = "end: program ended " + Quoted(e.Reason()) + " exit " + std::to_string(e.ExitCode());
  } catch (const ProgramError& e) {
    result.end = RunEnd::Error;
    end = "end: ERROR at line " + std::to_string(e.Line()) + ": " + OneLine(e.what());
  } catch (const ScenarioError& e) {
    result.end = RunEnd::Failed;
    end = "end: FAILED at line " + std::to_string(e.Line()) + ": " + OneLine(e.what());
  } catch (const HeadlessFailure& e) {
    result.end = RunEnd::Failed;
    end = "end: FAILED while starting: " + OneLine(e.what());
  } catch (const std::exception& e) {
    result.end = RunEnd::Error;
    end = "end: ERROR while starting: " + OneLine(e.what());
  }
  // Built on every path caught above, so a failed run still shows the events that led up to the
  // failure.
  result.transcript = header + FormatEvents(host_) + end + "\n";
  return result;
}

// Forms that are loaded but hidden are left out, and the registry asked is the one the program
// uses, not necessarily the runner's.
std::string Runner::OpenForms() const {
  std::string open;
  for (ui::Form* f : ctx_.forms().LoadedForms())
    if (f->Visible()) open += (open.empty() ? "" : ", ") + f->Name();
  return open.empty() ? "(none)" : open;
}

// If step 3 opens a modal window and step 5 closes it, steps 4 and 5 run inside step 3, and the
// outer loop goes on with step 6. Windows opened from within nest in the same way. The form is
// looked at again after each step, so the object must survive its own unloading.
void Runner::DriveModal(ui::Form& form) {
  while (form.Loaded() && form.Visible()) {
    // Without this the call could never return, as nobody is left to close the window. The last
    // step's line is reported, or 0 when there are no steps.
    if (cursor_ >= scenario_.steps.size())
      throw ScenarioError(scenario_.steps.empty() ? 0 : scenario_.steps.back().line,
                          "the scenario ended while " + form.Name() + " was open (modal)");
    Execute(scenario_.steps[cursor_++]);
  }
}

void Runner::Execute(const ScenarioStep& step) {
  // Noted before the step runs, so that in the transcript it stands ahead of the events it causes.
  host_.Note(HostEvent::Kind::Step, step.text);
  try {
    Do(step);
  } catch (const ScenarioError&) {
    throw;  // from a step inside a modal window: already placed
  } catch (const HeadlessFailure& f) {
    throw ScenarioError(step.line, f.what());
  } catch (const ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    throw ProgramError(step.line, e.what());
  }
}

// Reads the held keys from index from to the end. With none the result is 0, and naming a key
// twice changes nothing, since the masks are combined with OR.
int ShiftOf(const std::vector<std::string>& words, std::size_t from) {
  int shift = 0;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (Is(words[i], "shift")) shift |= ui::kShiftMask;
    else if (Is(words[i], "ctrl")) shift |= ui::kCtrlMask;
    else if (Is(words[i], "alt")) shift |= ui::kAltMask;
    else throw ScriptMismatch("not a key to hold: " + words[i]);
  }
  return shift;
}

// Steps whose first word is not a control, such as answer or advance, must be handled before the
// ControlOf lookup. The argument indexes rely on the word counts ParseScenario has checked.
void Runner::Do(const ScenarioStep& step) {
  const std::string& v = step.verb;
  const auto& a = step.args;
  ui::Forms& forms = ctx_.forms();
  if (v == "answer") return Answer(step);
  if (v == "cancel") return Cancel(step);
  if (v == "expect") return Expect(step);
  if (v == "note") return host_.Note(HostEvent::Kind::Note, a[0]);
  if (v == "doevents") return host_.DoEvents();
  if (v == "advance") {
    const auto seconds = ui::ParseNumberText(a[0]);
    if (!seconds || *seconds < 0) throw ScenarioError(step.line, "advance takes seconds, not " + a[0]);
    return host_.Advance(*seconds);
  }
  if (v == "auto") {
    // In seconds, 60 unless the step gives its own. Zero is refused for auto, whereas advance
    // accepts it.
    double limit = 60;
    if (a.size() == 2) {
      const auto s = ui::ParseNumberText(a[1]);
      if (!s || *s <= 0) throw ScenarioError(step.line, "auto takes seconds, not " + a[1]);
      limit = *s;
    }
    return host_.OnModal(a[0], host_.TimersCloseIt(limit));
  }
  if (v == "load") return forms.Get(a[0]).Load();
  if (v == "unload") return void(forms.Get(a[0]).Unload());
  if (v == "show") {
    const bool modal = a.size() == 2 && Is(a[1], "modal");
    if (a.size() == 2 && !modal) throw ScenarioError(step.line, "show FORM [modal]");
    return forms.Get(a[0]).Show(modal ? ui::ShowMode::Modal : ui::ShowMode::Modeless);
  }
  if (v == "close") return FormOf(forms, a[0]).UserClose();

  // From here on the first word names a control, looked up anew for each step because earlier
  // steps may have loaded or unloaded its form.
  ui::Control& c = ControlOf(forms, a[0]);
  if (v == "click") return c.UserClick(ShiftOf(a, 1));
  if (v == "dblclick" || v == "rightclick") {
    const bool right = v == "rightclick";
    // A second word picks a list item or a grid cell. Without it the action goes to the control
    // itself, whatever its type.
    if (a.size() == 2) {
      if (auto* list = dynamic_cast<ui::ListBox*>(&c)) {
        const int i = ItemIndex(*list, a[1]);
        return right ? list->UserClickItem(i, 0, ui::kRightButton) : list->UserDblClickItem(i);
      }
      if (auto* grid = dynamic_cast<ui::Grid*>(&c)) {
        const auto [r, col] = CellOf(a[1]);
        return right ? grid->UserClickCell(r, col, ui::kRightButton) : grid->UserDblClickCell(r, col);
      }
      throw ScenarioError(step.line, c.Path() + " has no items to pick");
    }
    if (!right) return c.UserDblClick();
    // A right click is a press and a release at the middle: a control 1200 wide and 400 high gets
    // both at 600, 200.
    c.UserMouseDown(ui::kRightButton, 0, c.Width() / 2, c.Height() / 2);
    return c.UserMouseUp(ui::kRightButton, 0, c.Width() / 2, c.Height() / 2);
  }
  if (v == "move") {
    int x = c.Width() / 2, y = c.Height() / 2;
    if (a.size() == 3) {
      const auto px = ui::ParseIntText(a[1]), py = ui::ParseIntText(a[2]);
      if (!px || !py) throw ScenarioError(step.line, "move TARGET [x y] in twips");
      x = *px;
      y = *py;
    } else if (a.size() != 1) {
      // The verb table allows one to three words, so a single coordinate gets through parsing and
      // is refused here.
      throw ScenarioError(step.line, "move TARGET [x y] in twips");
    }
    return c.UserMouseMove(0, 0, x, y);
  }
  if (v == "focus") {
    if (!c.UserFocus()) throw ScenarioError(step.line, c.Path() + " cannot take the focus");
    return;
  }
  if (v == "set" || v == "select") {
    if (!c.UserSetValue(a[1])) throw ScenarioError(step.line, c.Path() + " has no value a user sets");
    return;
  }
  if (v == "type") return c.UserType(a[1]);
  if (v == "key") {
    const auto chord = ui::ParseKeyChord(a[1]);
    if (!chord) throw ScenarioError(step.line, "not a key: " + a[1]);
    return c.UserKey(*chord);
  }
  if (v == "menu") {
    auto* m = dynamic_cast<ui::Menu*>(&c);
    if (!m) throw ScenarioError(step.line, c.Path() + " is not a menu");
    return m->UserChoose();
  }
  // ParseScenario yields no step that gets this far; it catches a verb added to the table without
  // a branch above.
  throw ScenarioError(step.line, "step " + v + " cannot run here");
}

void Runner::Answer(const ScenarioStep& step) {
  const auto& a = step.args;
  // An optional text to match, empty when left out. File and popup answers take none, so a third
  // word there ends in the error at the bottom.
  const std::string contains = a.size() == 3 ? a[2] : "";
  if (Is(a[0], "msgbox")) {
    if (Is(a[1], "default")) return host_.AnswerMessageDefault(contains);
    const auto r = ui::ParseResult(a[1]);
    if (!r) throw ScenarioError(step.line, "not a button: " + a[1]);
    return host_.AnswerMessage(*r, contains);
  }
  if (Is(a[0], "input")) return host_.AnswerInput(a[1], contains);
  if (Is(a[0], "file") && a.size() == 2) return host_.AnswerFile(a[1]);
  if (Is(a[0], "popup") && a.size() == 2) return host_.ChoosePopupItem(a[1]);
  throw ScenarioError(step.line, "answer msgbox|input|file|popup ...");
}

void Runner::Cancel(const ScenarioStep& step) {
  const auto& a = step.args;
  if (Is(a[0], "input")) return host_.CancelInput(a.size() == 2 ? a[1] : "");
  if (Is(a[0], "file") && a.size() == 1) return host_.CancelFile();
  throw ScenarioError(step.line, "cancel input [\"prompt\"] | cancel file");
}

// Compares text exactly, case included, so "1" and "01" are different values. With contains, an
// empty wanted text holds for every value.
void Runner::Expect(const ScenarioStep& step) {
  const auto& a = step.args;
  const std::string actual = PropertyOf(ctx_.forms(), a[0]);
  const std::string& op = a[1];
  const std::string& wanted = a[2];
  bool holds;
  if (op == "=") holds = actual == wanted;
  else if (op == "!=") holds = actual != wanted;
  else holds = actual.find(wanted) != std::string::npos;
  if (!holds) throw ScenarioError(step.line, a[0] + " is " + Quoted(actual) + ", expected " + op + " " + Quoted(wanted));
}

}  // namespace

// The options win over the scenario's own lines, and the start time falls back to kDefaultStart
// when neither gives one. An unknown program is a failed result rather than an exception, with the
// same header as a real run.
RunResult RunScenario(const Scenario& scenario, const ProgramRegistry& programs, const RunOptions& options) {
  const std::string program = !options.program.empty() ? options.program : scenario.program.value_or("");
  const DateTime start = options.start ? *options.start : scenario.start.value_or(kDefaultStart);
  const std::string header = "program: " + program + "\nstart: " + DateTimeText(start) + "\n";
  const ProgramEntry* entry = programs.Find(program);
  if (!entry) {
    RunResult failed;
    failed.end = RunEnd::Failed;
    failed.transcript = header + "end: FAILED while starting: no program named " + Quoted(program) + "\n";
    return failed;
  }
  auto runner = std::make_unique<Runner>(scenario, *entry, options, start);
  // The result is complete before the runner is destroyed, so events from closing the windows do
  // not reach the transcript.
  return runner->Run(header);
}

// The handler is for parsing errors, as Run already turns failed steps into results. No header is
// written, because the program and start time are not known yet.
RunResult RunScenarioText(const std::string& text, const ProgramRegistry& programs, const RunOptions& options) {
  try {
    return RunScenario(ParseScenario(text), programs, options);
  } catch (const ScenarioError& e) {
    RunResult failed;
    failed.end = RunEnd::Failed;
    failed.transcript = "end: FAILED at line " + std::to_string(e.Line()) + ": " + OneLine(e.what()) + "\n";
    return failed;
  }
}

}  // namespace kvt::headless
