/*
 * Lets the user walk through linked history extension records. Loading asks for a student, shows
 * the history and, if it holds a link, the record the link names. From then on shown_ is the
 * centre: the plus, minus, Trace, look-ahead and bookmark actions all start from it, and
 * ShowRecord is the one place that changes it. Scan instead steps through the student file to the
 * next student whose history has a link.
 */
#include "analysis/windows/frmExtensions.h"

#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/services/PortCalls.h"
#include "platform/fs/FieldInput.h"
#include "platform/ui/Colors.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kYellowPanel = ui::Rgb(255, 255, 192);
constexpr Color kGreenPanel = ui::Rgb(192, 255, 192);
constexpr Color kCyanPanel = ui::Rgb(192, 255, 255);

void Panel(ui::Label& label, Color colour, bool courier) {
  label.SetBackColor(colour);
  if (!courier) return;
  label.SetWordWrap(true);
  label.SetFontName("Courier New");
  label.SetFontSize(8.25);
}

}  // namespace

frmExtensions::frmExtensions(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Lay();
  Wire();
}

void frmExtensions::Lay() {
  SetCaption("Extension Viewer");
  Move(0, 0, 9690, 5490);
  Label1.Move(120, 120, 3375, 255);
  cmdScan.SetCaption("Scan");
  cmdScan.Move(3840, 0, 1095, 375);
  ScanPointer.SetText("0");
  ScanPointer.Move(5400, 120, 495, 285);
  Label2.Move(120, 480, 9375, 855);
  Panel(Label2, kYellowPanel, true);
  Label3.Move(120, 1440, 735, 375);
  Panel(Label3, kGreenPanel, false);
  const std::pair<ui::CommandButton*, const char*> buttons[] = {
      {&Command1, "+"}, {&Command2, "-"}, {&Command3, "Last"}, {&Command4, "Trace"}, {&cmdMark, "Bookmark"}};
  // Matched by position with the buttons above: entry 3, "Trace", stands at 3600 and is 735 wide.
  // A new button needs an entry in all three lists and a higher loop limit.
  const int lefts[] = {960, 1560, 2760, 3600, 4440}, widths[] = {495, 495, 735, 735, 1215};
  for (int i = 0; i < 5; ++i) {
    buttons[i].first->SetCaption(buttons[i].second);
    buttons[i].first->Move(lefts[i], 1440, widths[i], 375);
  }
  Label4.Move(120, 1920, 9375, 735);
  Panel(Label4, kGreenPanel, true);
  Label5.Move(120, 2760, 735, 375);
  Panel(Label5, kCyanPanel, false);
  Label6.Move(120, 3240, 9375, 735);
  Panel(Label6, kCyanPanel, true);
  lblChainNote.Move(120, 4080, 9375, 255);
  lblChainNote.SetCaption("");
  for (ui::Label* l : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6}) l->SetCaption(l->Name());
}

void frmExtensions::Wire() {
  OnLoad = [this] { Opened(); };
  Command1.OnClick = [this] { ShowRecord(shown_ + 1); };
  // shown_ is unsigned and starts at 0, so a plain subtraction there would wrap round to a huge
  // number; the step back stops at record 1.
  Command2.OnClick = [this] { ShowRecord(shown_ > 1 ? shown_ - 1 : 1); };
  Command3.OnClick = [this] { ShowRecord(LastExtensionRecord(s_)); };
  Command4.OnClick = [this] { Trace(); };
  Label4.OnClick = [this] { LookAhead(); };
  cmdMark.OnClick = [this] { Bookmark(); };
  cmdScan.OnClick = [this] { Scan(); };
}

void frmExtensions::Opened() {
  CentreOnScreen();
  StudentRecord chosen;
  {
    // The look-up makes its student current; the viewer gives the buffer back.
    const KeptRecordBuffer kept(s_);
    std::string title = "Who's extensions shall we view?";
    AskForStudent(s_, title);
    // Copied out inside the block, because the buffer's earlier content is back once kept goes out
    // of scope.
    chosen = s_.core.CurrentRecord;
  }
  ShowStudent(chosen);
}

void frmExtensions::ShowStudent(const StudentRecord& r) {
  Label1.SetCaption(r.Name());
  const std::string history(r.HistoryView());
  Label2.SetCaption(history);
  lblChainNote.SetCaption("");
  // A history without a link leaves the record panels and the trace as they were.
  if (const auto link = LinkIn(history)) {
    ShowRecord(*link);
    trace_.Start(*link);
  }
}

void frmExtensions::ShowRecord(std::uint32_t n) {
  // The number is tried before anything changes, so stepping past either end keeps the present
  // record on the screen and in shown_.
  const auto record = ExtensionRecordAt(s_, n);
  if (!record) return;  // before the header or past the file's end
  shown_ = n;
  Label3.SetCaption(std::to_string(n));
  Label4.SetCaption(InGroups(*record));
}

void frmExtensions::Trace() {
  const auto record = ExtensionRecordAt(s_, shown_);
  const auto link = record ? LinkIn(*record) : std::nullopt;
  if (!link) return;
  // When the trace refuses the link, the notice appears and the present record stays, so repeated
  // clicks don't run round a loop.
  if (!trace_.Step(*link)) {
    lblChainNote.SetCaption(LoopNotice(*link));
    return;
  }
  ShowRecord(*link);
}

// Shows the next record in the lower panel without moving shown_ or the trace; both labels go
// blank when there is no link or no record behind it.
void frmExtensions::LookAhead() {
  const auto record = ExtensionRecordAt(s_, shown_);
  const auto link = record ? LinkIn(*record) : std::nullopt;
  const auto ahead = link ? ExtensionRecordAt(s_, *link) : std::nullopt;
  Label5.SetCaption(ahead ? std::to_string(*link) : "");
  Label6.SetCaption(ahead ? InGroups(*ahead) : "");
}

void frmExtensions::Bookmark() {
  // The caption itself is the memory. With record 12 shown, the first click turns it into "12";
  // the next click goes back to record 12 and frees the button again.
  if (cmdMark.Caption() == "Bookmark") {
    cmdMark.SetCaption(std::to_string(shown_));
    return;
  }
  ShowRecord(static_cast<std::uint32_t>(Val(cmdMark.Caption())));
  cmdMark.SetCaption("Bookmark");
}

void frmExtensions::Scan() {
  const std::uint32_t j = s_.core.StudentCount;
  // Negative input becomes 0, as a negative number cannot be converted to an unsigned one.
  auto at = static_cast<std::uint32_t>(std::max(0.0, Val(ScanPointer.Text())));
  std::string read;
  while (at < j) {
    // The pointer names the last student looked at, so reading starts one further on. After a hit
    // at 7 it stays at 7 and the next click begins with 8. When nothing is found it ends at the
    // student count, and a lower number must be typed to scan again.
    ++at;
    ScanPointer.SetText(std::to_string(at));
    const StudentRecord r(s_.core.studentFile.View(at, read));
    Label1.SetCaption(r.Name());
    Label2.SetCaption(std::string(r.HistoryView()));
    if (LinkIn(r.HistoryView())) {
      ShowStudent(r);
      return;
    }
  }
}

void ShowExtensions(ProgramState& s) {
  auto* window = WindowToOpen<frmExtensions>(s);
  if (!window) return;
  window->Show();
}

}  // namespace kvt
