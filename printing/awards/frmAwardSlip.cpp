/*
 * Runs the window where award slips are set up, previewed and printed. Loading fills the controls
 * from the program state and the data folder; after that the controls themselves hold the choices,
 * and Run gathers them into an AwardRun whenever something is printed. Batch and test printing
 * hand that run to the print functions in one go, while single slips build up one page over
 * several button presses, counted by singleCount_. The loading_ flag keeps the filling of controls
 * from counting as an edit, and changed_ decides whether closing writes maker.dat.
 */
#include "printing/awards/frmAwardSlip.h"

#include <algorithm>

#include "core/services/PrintJob.h"
#include "core/settings/FullNetworking.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/services/PageHelpers.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kAwardExport = "Export.txt";
constexpr const char* kAwardExportTitle = "ExportTitle.txt";
constexpr int kAwardTrackBox = 8;  // boxes 8 to 10 are tracks A to C in track mode

// Trailing blanks are cut from each line. A missing file gives an empty list, which BatchPressed
// still passes on as a list in use, not as no list.
std::vector<std::string> AwardImportIds(ProgramState& s) {
  std::vector<std::string> ids;
  if (!s.fs.FileExists(kAwardExport)) return ids;
  for (const std::string& line : ReadLines(s.fs, kAwardExport)) ids.push_back(RTrim(line));
  return ids;
}

}  // namespace

frmAwardSlip::frmAwardSlip(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  // Design comes before the handlers are attached, so the starting values it sets run none of
  // them.
  Design();
  OnLoad = [this] { SlipMakerLoaded(); };
  OnActivate = [this] { CentreOnScreen(); };  // the edits and the chosen date stay
  OnUnload = [this](int&) { Closing(); };
  // Esc closes the window from any control, as its close box does.
  OnKeyDown = [this](int& keyCode, int) {
    if (keyCode != ui::key::Escape) return;
    keyCode = 0;
    Unload();
  };
  Text1.OnChange = [this] { lblPrevSmall.SetCaption(Text1.Text()); Changed(); };
  Text2.OnChange = [this] { lblPrevLarge.SetCaption(Text2.Text()); Changed(); };
  optRoll.OnClick = [this] { lblPrevSort.SetCaption("roll"); Changed(); };
  Option2.OnClick = [this] { lblPrevSort.SetCaption("advs"); Changed(); };
  // The box number is ignored because LevelClicked looks at all five boxes again.
  chkQXevel.Handle(&ui::CheckBox::OnClick, [this](int) { LevelClicked(); });
  cmdBack.OnClick = [this] { StepDate(-1); };
  cmdForward.OnClick = [this] { StepDate(1); };
  cmdBatch.OnClick = [this] { BatchPressed(); };
  cmdTest.OnClick = [this] { TestPressed(); };
  cmdSingle.OnClick = [this] { SinglePressed(); };
  cmdAddAnother.OnClick = [this] { AddAnotherPressed(); };
  cmdPrintNow.OnClick = [this] { SingleEnded(true); };
  cmdCancelSingle.OnClick = [this] { SingleEnded(false); };
  imgDelete.OnClick = [this] { DeleteImportClicked(); };
  imgDelete.OnMouseMove = [this](int, int, int, int) {
    if (imgDelete.Visible()) lblImportTitle.SetCaption("Delete Import file?");
  };
  cmdBatch.OnMouseMove = [this](int, int, int, int) { HelpOver("Click here when you are ready to print your slips."); };
  cmdSingle.OnMouseMove = [this](int, int, int, int) {
    HelpOver("Use this button if you would like to print individual slips.");
  };
  for (ui::CommandButton* b : {&cmdBack, &cmdForward})
    b->OnMouseMove = [this](int, int, int, int) {
      HelpOver("Click these buttons to change the date that will be printed on the slip.");
    };
  Text1.OnMouseMove = [this](int, int, int, int) {
    HelpOver("Edit this window to include one or two lines of small text on each slip.");
  };
  Text2.OnMouseMove = [this](int, int, int, int) {
    HelpOver("Edit this window to include one or two lines of large text on each slip.");
  };
  OnMouseMove = [this](int, int, int, int) { HelpOver("Move pointer over any object to view help."); };
}

void frmAwardSlip::Design() {
  SetCaption("KVT - Award Slip Maker");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  // The Esc handler depends on this to see the key whichever control has the focus.
  SetKeyPreview(true);
  Move(0, 0, 11400, 7200);
  fraSort.SetCaption("Sort by:");
  fraSort.Move(120, 120, 2400, 900);
  optRoll.SetCaption("Roll");
  optRoll.SetValue(true);
  optRoll.Move(120, 280, 1000, 255);
  Option2.SetCaption("Advisor");
  Option2.Move(120, 560, 1200, 255);
  lblSmall.SetCaption("Edit Small Print Here: ");
  lblSmall.Move(2700, 120, 3000, 240);
  Text1.SetMultiLine(true);
  Text1.Move(2700, 380, 4000, 620);
  lblLarge.SetCaption("Edit Large Print Here:");
  lblLarge.Move(6900, 120, 3000, 240);
  Text2.SetMultiLine(true);
  Text2.Move(6900, 380, 4300, 620);
  fraLevel.SetCaption("Select Quorin Level: ");
  fraLevel.Move(120, 1140, 2400, 1900);
  // Box 0 is All Stars and boxes 1 to 4 are the levels, the same order as AwardSettings::levels,
  // which Settings and ShowSettings index with the box number.
  for (int n = 0; n <= 4; ++n) {
    ui::CheckBox& box = chkQXevel.Add(n);
    box.SetCaption(n == 0 ? "QX-All Stars" : "QX-" + std::to_string(n));
    box.Move(120, 280 + n * 310, 2200, 255);
  }
  fraBatch.SetCaption("Select Batch: ");
  fraBatch.Move(2700, 1140, 5400, 1900);
  // Five boxes to a row: box 7 lands in the second column of the second row, at 1160, 580. They
  // stay hidden until SlipMakerLoaded knows which grades or tracks they stand for.
  for (int n = 1; n <= 13; ++n) {
    ui::CheckBox& box = chkBatch.Add(n);
    box.Move(120 + ((n - 1) % 5) * 1040, 280 + ((n - 1) / 5) * 300, 1000, 255);
    box.SetVisible(false);
  }
  chkIgnoreRestartMarkers.SetCaption("Ignore Restart Markers");
  chkIgnoreRestartMarkers.SetVisible(false);
  chkIgnoreRestartMarkers.Move(120, 1220, 2400, 255);
  optByGrade.SetCaption("by grade");
  optByGrade.SetValue(true);
  optByGrade.Move(120, 1540, 1100, 255);
  const char* others[] = {"by Roll", "by Advs", "by Flagged Group"};
  ui::OptionButton* disabled[] = {&optByRoll, &optByAdvs, &optByFlag};
  for (int n = 0; n < 3; ++n) {
    disabled[n]->SetCaption(others[n]);
    disabled[n]->SetEnabled(false);
    disabled[n]->Move(1260 + n * 1100, 1540, n == 2 ? 1800 : 1060, 255);
  }
  chkImport.SetCaption("Import batch from list");
  chkImport.SetEnabled(false);
  chkImport.Move(8280, 1200, 2900, 255);
  lblImportCount.Move(8280, 1500, 2900, 240);
  lblImportTitle.Move(8280, 1780, 2900, 480);
  lblImportTitle.SetWordWrap(true);
  imgDelete.SetCaption("X");
  imgDelete.SetBorderStyle(1);
  imgDelete.SetAlignment(2);
  imgDelete.SetVisible(false);
  imgDelete.Move(10800, 1500, 300, 255);
  lblDateCap.SetCaption("Date on slip: ");
  lblDateCap.Move(8280, 2340, 1200, 240);
  lblSlipDate.Move(9480, 2340, 1400, 240);
  cmdBack.SetCaption("Back");
  cmdBack.Move(8280, 2620, 900, 330);
  cmdForward.SetCaption("Forward");
  cmdForward.Move(9240, 2620, 900, 330);
  fraEconomy.SetCaption("Economy: ");
  fraEconomy.Move(120, 3120, 2400, 900);
  optSaveTime.SetCaption("Save Time");
  optSaveTime.SetValue(true);
  optSaveTime.Move(120, 280, 1600, 255);
  optSavePaper.SetCaption("Save Paper");
  optSavePaper.Move(120, 560, 1600, 255);
  fraPreview.Move(2700, 3120, 8500, 2700);
  lblPrevName.SetCaption("Student Name");
  lblPrevName.SetAlignment(2);
  lblPrevName.SetFont(FontSpec{"Times New Roman", 14, false});
  lblPrevName.Move(1500, 240, 5500, 360);
  lblPrevSort.Move(120, 260, 1200, 300);
  lblPrevDate.SetAlignment(1);
  lblPrevDate.Move(7000, 260, 1400, 300);
  lblPrevLevel.SetCaption("Quorin Level");
  lblPrevLevel.SetAlignment(2);
  lblPrevLevel.SetFont(FontSpec{"Times New Roman", 14, false});
  lblPrevLevel.Move(1500, 620, 5500, 360);
  lblPrevSmall.SetAlignment(2);
  lblPrevSmall.SetFont(FontSpec{"Times New Roman", 12, false});
  lblPrevSmall.Move(500, 1000, 7500, 540);
  lblPrevLarge.SetAlignment(2);
  lblPrevLarge.SetFont(FontSpec{"Times New Roman", 14, false});
  lblPrevLarge.Move(500, 1560, 7500, 640);
  lblPrevSchool.SetAlignment(2);
  lblPrevSchool.SetFont(FontSpec{"Times New Roman", 12, false});
  lblPrevSchool.Move(500, 2240, 7500, 300);
  cmdTest.SetCaption("Test Print");
  cmdTest.Move(120, 5960, 1300, 420);
  cmdBatch.SetCaption("Print Batch");
  // Enabled by LevelClicked once a level box is checked.
  cmdBatch.SetEnabled(false);
  cmdBatch.Move(1500, 5960, 1300, 420);
  cmdSingle.SetCaption("Print Single");
  cmdSingle.Move(2880, 5960, 1300, 420);
  cmdPartial.SetCaption("Print Partial");
  cmdPartial.SetEnabled(false);
  cmdPartial.Move(4260, 5960, 1300, 420);
  chkHelp.SetCaption("help");
  chkHelp.Move(5700, 6040, 800, 255);
  lblHelp.SetWordWrap(true);
  lblHelp.Move(6600, 5960, 4600, 600);
  ProgressBar1.SetVisible(false);
  ProgressBar1.Move(120, 6480, 5440, 240);
  fraSingle.SetCaption("Print Single Slips");
  fraSingle.SetVisible(false);
  // Covers the place of the two text boxes and their labels, so SinglePressed hides those while
  // this frame is up.
  fraSingle.Move(2700, 120, 8500, 920);
  lstSingle.Move(120, 240, 3800, 620);
  lblCounter.Move(4000, 300, 400, 240);
  cmdAddAnother.SetCaption("Add Another Student");
  cmdAddAnother.Move(4500, 260, 1800, 400);
  cmdPrintNow.SetCaption("Print Now");
  cmdPrintNow.SetEnabled(false);
  cmdPrintNow.Move(6360, 260, 1000, 400);
  cmdCancelSingle.SetCaption("Cancel");
  cmdCancelSingle.Move(7420, 260, 960, 400);
}

// Fills the window once per load. Grades come first, then the track captions over boxes 8 to 10,
// then the saved checks, since each later step overrides what the earlier one set. The kept texts
// and levels go in last, while loading_ still holds Changed back.
void frmAwardSlip::SlipMakerLoaded() {
  loading_ = true;
  CoreState& c = s_.core;
  const int width = std::min(static_cast<int>(s_.core.kvt.PageWidth), ScreenWidth());
  // The window takes the smaller of the page and screen widths but never less than the 11400 the
  // controls need: a page of 15000 on a screen of 12000 gives 12000, and a screen of 10000 still
  // gives 11400.
  Move(0, Top(), std::max(width, 11400), Height());
  chkIgnoreRestartMarkers.SetVisible(s_.fs.FileExists("restart.dat"));
  const std::string& grades = c.kvt.GradeCodes;
  // Box n stands for character n of GradeCodes, and BatchPressed turns the box back into the code
  // by the same position. Boxes past the end of the codes stay hidden and unchecked.
  for (int n = 1; n <= 13 && static_cast<std::size_t>(n) <= grades.size(); ++n) {
    chkBatch(n).SetCaption(GradeTextOf(s_, grades.substr(static_cast<std::size_t>(n - 1), 1)));
    chkBatch(n).SetVisible(true);
    chkBatch(n).SetValue(ui::kChecked);
  }
  if (s_.fs.FileExists(kAwardExport)) {
    const std::size_t n = ReadLines(s_.fs, kAwardExport).size();
    lblImportCount.SetCaption(std::to_string(n) + (n == 1 ? " student" : " students"));
    chkImport.SetEnabled(true);
    imgDelete.SetVisible(true);
    if (s_.fs.FileExists(kAwardExportTitle)) {
      const std::vector<std::string> title = ReadLines(s_.fs, kAwardExportTitle);
      lblImportTitle.SetCaption(title.empty() ? std::string() : title[0]);
    }
  }
  if (s_.printing.TrackModeOn) {
    const char* tracks[] = {"TrkA", "TrkB", "TrkC"};
    for (int n = 0; n < 3; ++n) {
      chkBatch(kAwardTrackBox + n).SetCaption(tracks[n]);
      chkBatch(kAwardTrackBox + n).SetVisible(true);
    }
    if (s_.fs.FileExists("Pelk.txt")) {
      const std::vector<std::string> pelk = ReadLines(s_.fs, "Pelk.txt");
      for (std::size_t n = 0; n < pelk.size() && n < 13; ++n)
        chkBatch(static_cast<int>(n) + 1).SetValue(Val(pelk[n]) != 0 ? ui::kChecked : ui::kUnchecked);
    }
  }
  slipDate_ = SchoolToday(s_);
  lblSlipDate.SetCaption(s_.dates.ShortDate(slipDate_));
  lblPrevDate.SetCaption(lblSlipDate.Caption());
  lblPrevSchool.SetCaption(SchoolNameShown(s_));
  chkQXevel(0).SetCaption("QX-" + c.site.LevelTitles[0]);
  // Read once: an activation after a lookup keeps what was typed.
  const MakerRead read = ReadMakerFile(s_);
  // A damaged file is removed and the window shows the defaults. A file with a different first
  // line is not reported as damaged, so it stays where it is.
  if (read.damaged) s_.fs.Kill(kMakerFile);
  ShowSettings(read.settings);
  // Both flags are cleared only after ShowSettings, whose call to LevelClicked would otherwise
  // mark the window as changed and make Closing write the file without an edit.
  loading_ = false;
  changed_ = false;
}

void frmAwardSlip::ShowSettings(const AwardSettings& a) {
  Text1.SetText(a.smallText);
  Text2.SetText(a.largeText);
  lblPrevSmall.SetCaption(a.smallText);
  lblPrevLarge.SetCaption(a.largeText);
  (a.byRoll ? optRoll : Option2).SetValue(true);
  lblPrevSort.SetCaption(a.byRoll ? "roll" : "advs");
  for (int n = 0; n <= 4; ++n) chkQXevel(n).SetValue(a.levels[static_cast<std::size_t>(n)] ? ui::kChecked : ui::kUnchecked);
  // Called directly so that cmdBatch matches the loaded levels whether or not setting the boxes
  // raised a click.
  LevelClicked();
}

AwardSettings frmAwardSlip::Settings() const {
  AwardSettings a;
  a.smallText = Text1.Text();
  a.largeText = Text2.Text();
  a.byRoll = optRoll.Value();
  for (int n = 0; n <= 4; ++n) a.levels[static_cast<std::size_t>(n)] = chkQXevel(n).Value() == ui::kChecked;
  return a;
}

void frmAwardSlip::Changed() {
  if (!loading_) changed_ = true;
}

void frmAwardSlip::LevelClicked() {
  bool any = false;
  for (int n = 0; n <= 4; ++n) any = any || chkQXevel(n).Value() == ui::kChecked;
  cmdBatch.SetEnabled(any);
  Changed();
}

// Run prints the caption of lblSlipDate, not slipDate_, so the label has to follow each step.
void frmAwardSlip::StepDate(long days) {
  slipDate_ = AddDays(slipDate_, days);
  lblSlipDate.SetCaption(s_.dates.ShortDate(slipDate_));
  lblPrevDate.SetCaption(lblSlipDate.Caption());
}

// A snapshot of the controls at the moment of the call. The restart box counts only while it is
// visible, that is, when restart.dat was there at load.
AwardRun frmAwardSlip::Run() const {
  AwardRun run;
  run.settings = Settings();
  run.slipDate = lblSlipDate.Caption();
  run.ignoreRestarts = chkIgnoreRestartMarkers.Visible() && chkIgnoreRestartMarkers.Value() == ui::kChecked;
  return run;
}

void frmAwardSlip::CloseRecordWindow() {
  if (RunStepOr(s_, s_.ports.recordScreen.recordScreenShown, false))
    RunStep(s_, s_.ports.recordScreen.closeRecordScreen);
}

// Collects the choices, builds the entry list, asks, prints, and then offers to delete the import
// file. The run is taken once near the start, so the list, the question and the slips rest on the
// same settings.
void frmAwardSlip::BatchPressed() {
  CoreState& c = s_.core;
  CloseRecordWindow();
  const AwardRun run = Run();
  if (std::none_of(run.settings.levels.begin(), run.settings.levels.end(), [](bool on) { return on; })) {
    host().Beep();
    return;
  }
  AwardBatchChoice choice;
  // In track mode boxes 8 to 10 mean tracks, so only the first seven may be read as grades.
  const int gradeBoxes = s_.printing.TrackModeOn ? 7 : 13;
  for (int n = 1; n <= gradeBoxes && static_cast<std::size_t>(n) <= c.kvt.GradeCodes.size(); ++n)
    if (chkBatch(n).Value() == ui::kChecked) choice.grades += c.kvt.GradeCodes[static_cast<std::size_t>(n - 1)];
  if (choice.grades.empty()) {
    host().Beep();
    return;
  }
  if (s_.printing.TrackModeOn) {
    const char* codes[] = {"trka", "trkb", "trkc"};
    // A checked track whose code has no staff key adds nothing to the choice.
    for (int n = 0; n < 3; ++n)
      if (chkBatch(kAwardTrackBox + n).Value() == ui::kChecked)
        if (const std::optional<std::string> key = StaffKeyOfCode(c.StaffTable, codes[n])) choice.trackKeys.push_back(*key);
  }
  if (chkImport.Value() == ui::kChecked) choice.importedIds = AwardImportIds(s_);
  // Built before the question because the question gives the count. The pass also refreshes the
  // standing of the students it takes, so that has happened even when the answer is No.
  const std::vector<std::string> entries = AwardBatchEntries(s_, run, choice);
  // With All Stars, 1 and 3 checked the words are "All Stars 1 3 ".
  std::string words = run.settings.levels[0] ? "All Stars " : "";
  for (int n = 1; n <= 4; ++n)
    if (run.settings.levels[static_cast<std::size_t>(n)]) words += std::to_string(n) + " ";
  if (Ask(s_, "Print slips for " + std::to_string(entries.size()) + " students on " +
                  s_.core.LevelWord + ": " + words,
          ui::MsgButtons::YesNo) != ui::MsgResult::Yes)
    return;
  // An empty batch skips the printing but still goes on to the import question.
  if (!entries.empty()) {
    ProgressBar1.SetMax(static_cast<int>(entries.size()));
    ProgressBar1.SetVisible(true);
    PrintAwardBatch(s_, run, entries, [this](std::size_t done) { ProgressBar1.SetValue(static_cast<int>(done)); });
    ProgressBar1.SetVisible(false);
  }
  if (chkImport.Value() == ui::kChecked &&
      Ask(s_, "Would you like to delete the Import List file at this time?", ui::MsgButtons::YesNo,
          ui::MsgIcon::None, "KVT Wizard") == ui::MsgResult::Yes) {
    if (s_.fs.FileExists(kAwardExport)) s_.fs.Kill(kAwardExport);
    chkImport.SetValue(ui::kUnchecked);
    chkImport.SetEnabled(false);
  }
}

void frmAwardSlip::TestPressed() {
  CloseRecordWindow();
  PrintAwardTestPage(s_, Run());
}

void frmAwardSlip::SinglePressed() {
  fraSingle.SetVisible(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Text1, &Text2, &lblSmall, &lblLarge}) c->SetVisible(false);
  cmdAddAnother.SetVisible(true);
  // Goes straight to the student lookup, as if the user had pressed the button.
  cmdAddAnother.UserClick();
}

// Puts one more slip on the page that is being filled. The printer document stays open between
// presses: the first slip starts the run, and the fifth ends the document. Run is called afresh
// for each slip, so a level or date changed in between applies from the next slip on.
void frmAwardSlip::AddAnotherPressed() {
  std::string title = "Print a single slip for:";
  const StudentAsk ask = AskStudent(s_, title);
  // A lookup without a student leaves the page, the list and the counter as they were.
  if (!ask.student) return;
  cmdPrintNow.SetEnabled(true);
  const bool placed = PrintJob(s_, PrintTitle{"Award Slip"}, [&] {
    Printer& p = s_.host->printer();
    if (++singleCount_ == 1) StartAwardRun(s_, p);
    // PrintAwardSlip may change the record it is given and ask is const, so it works on a copy.
    StudentOnFile student = *ask.student;
    PrintAwardSlip(s_, p, Run(), singleCount_, student);
    if (singleCount_ == 5) p.EndDoc();
  });
  if (!placed) {
    // The slips placed so far went with the discarded document.
    SingleEnded(false);
    return;
  }
  lstSingle.AddItem(CommaForm(ask.student->record.Name()));
  lblCounter.SetCaption(std::to_string(singleCount_));
  // The next student then becomes slip 1 and starts a new run. The list keeps the names already
  // printed until SingleEnded clears it.
  if (singleCount_ == 5) {
    singleCount_ = 0;
    cmdPrintNow.SetCaption("Done");
  }
}

// Ends the single slips either way and brings back the text boxes that SinglePressed hid. The
// count must return to 0, or the next slip would take a later slot without StartAwardRun having
// been called.
void frmAwardSlip::SingleEnded(bool print) {
  // Cancel leaves the placed slips for the printer's next document end.
  if (print) PrintJob(s_, PrintTitle{"Award Slip"}, [&] { s_.host->printer().EndDoc(); });
  lstSingle.Clear();
  singleCount_ = 0;
  lblCounter.SetCaption("");
  cmdPrintNow.SetCaption("Print Now");
  fraSingle.SetVisible(false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Text1, &Text2, &lblSmall, &lblLarge}) c->SetVisible(true);
  cmdAddAnother.SetVisible(false);
}

// Deletes at once, without a question; the only notice is the caption shown when the pointer is
// over the X. Files that are not there are passed over.
void frmAwardSlip::DeleteImportClicked() {
  for (const std::string& file : {std::string(kAwardExport), std::string(kAwardExportTitle), s_.BasePath() + "NewExport"})
    if (s_.fs.FileExists(file)) s_.fs.Kill(file);
  lblImportCount.SetCaption("");
  lblImportTitle.SetCaption("File Deleted");
  // Unchecked as well as disabled, because BatchPressed looks only at the value of the box.
  chkImport.SetValue(ui::kUnchecked);
  chkImport.SetEnabled(false);
  imgDelete.SetVisible(false);
}

void frmAwardSlip::Closing() {
  // Without an edit since loading, maker.dat is left untouched.
  if (changed_) WriteMakerFile(s_, Settings());
  if (s_.core.WebTimerWasOn) StartNetworking(s_);
}

// With the help box unchecked the last text stays in place.
void frmAwardSlip::HelpOver(const std::string& text) {
  if (chkHelp.Value() == ui::kChecked) lblHelp.SetCaption(text);
}

void ShowAwardSlip(ProgramState& s, AwardSlipStart start) {
  auto* w = WindowToOpen<frmAwardSlip>(s);
  if (!w) return;
  if (start == AwardSlipStart::ImportedList) {
    // Loading is what enables chkImport when Export.txt exists, so it has to come before the test
    // below. A window already loaded is not loaded again and keeps its edits.
    if (!w->Loaded()) w->Load();
    if (w->chkImport.Enabled()) w->chkImport.SetValue(ui::kChecked);
  }
  w->ShowModal();
}

}  // namespace kvt
