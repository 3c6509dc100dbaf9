/*
 * Turns the boxes ticked on the tab into either a report window or a CSV file. The controls
 * themselves hold the choices: Choices() reads them afresh for each run, and both View List and
 * Export go on only when the date check passes and Choices() returns a value. The box index ties
 * the parts together, since boxes 1 to 16 match the same rows of the consequence table and the
 * last box, kStuConsBoxes, is the once-only one. A box counts as chosen when it is both checked
 * and visible.
 */
#include "analysis/windows/StuConsPanel.h"

#include <stdexcept>

#include "analysis/consequences/ConsequenceCount.h"
#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/frmStuConsReport.h"
#include "core/services/ExportedFiles.h"
#include "core/services/UserTalk.h"
#include "core/windows/DrawnPicture.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {


}  // namespace

// Members are built in the order the header declares them, so Frame3 and Frame10 must stay
// declared ahead of the controls placed inside them. The initialisers use the frame parameter
// because frame_ is set near the end.
StuConsPanel::StuConsPanel(ProgramState& s, ui::Frame& frame, ReportLinks links)
    : chkCons(frame.AddArray<ui::CheckBox>("chkCons")),
      Frame3(PlacedIn<ui::Frame>(frame, "Frame3", "Count:", 120, 2460, 3135, 1095)),
      optAdminOnly(PlacedIn<ui::OptionButton>(Frame3, "optAdminOnly", "Only Administrative Assignments", 120, 240, 2895, 255)),
      optInfractionsOnly(
          PlacedIn<ui::OptionButton>(Frame3, "optInfractionsOnly", "Only Infraction Slip Entries", 120, 510, 2895, 255)),
      optCountBoth(PlacedIn<ui::OptionButton>(Frame3, "optCountBoth", "Count Both", 120, 780, 2895, 255)),
      chkSplitCounts(PlacedIn<ui::CheckBox>(frame, "chkSplitCounts", "", 3360, 2640, 255, 255)),
      Label5(PlacedIn<ui::Label>(frame, "Label5", "Split Counts", 3660, 2655, 975, 255)),
      cmdViewStuConsList(PlacedIn<ui::CommandButton>(frame, "cmdViewStuConsList", "View List", 2760, 3660, 1095, 375)),
      cmdCheckAll(PlacedIn<ui::CommandButton>(frame, "cmdCheckAll", "Check All", 3960, 3660, 1095, 375)),
      Command6(PlacedIn<ui::CommandButton>(frame, "Command6", "Close", 5160, 3660, 1095, 375)),
      Frame10(PlacedIn<ui::Frame>(frame, "Frame10", "Export", 4680, 2460, 1695, 1095)),
      Image2(PlacedIn<ui::Image>(Frame10, "Image2", "", 90, 300, 420, 420)),
      lblExport(PlacedIn<ui::Label>(Frame10, "lblExport", "CSV - [Excel]", 555, 390, 1095, 255)),
      s_(s),
      frame_(frame),
      links_(std::move(links)) {
  Lay();
  cmdViewStuConsList.OnClick = [this] { ViewList(); };
  cmdCheckAll.OnClick = [this] {
    // Box 0 exists but Lay() hides it, so the visibility test passes over it.
    for (int i = 0; i < kStuConsBoxes; ++i)
      if (chkCons(i).Visible()) chkCons(i).SetValue(ui::kChecked);
  };
  Command6.OnClick = [this] { links_.close(); };
  Image2.OnClick = [this] { Export(); };
  const auto help = [this](ui::Control& c, const std::string& text) {
    // The text is captured by value because the handler outlives the constructor, where strings
    // such as split are locals.
    c.OnMouseMove = [this, text](int, int, int, int) { links_.helpAlways(text); };
  };
  help(frame_, "Select the consequences you want to include in your report by checking boxes here.");
  help(cmdViewStuConsList, "Click here and the data you have requested will be displayed on your screen.");
  help(Frame3, "Administrative Assingment entries and infraction slips can use some of the same consequences."
               " Chose which to include here.");
  const std::string split = "This data may be easier to understand if a blank line is inserted between"
                            " students with a different number of consequences. When this box is"
                            " is checked blank lines will be inserted.";
  help(chkSplitCounts, split);
  help(Label5, split);
}

void StuConsPanel::Lay() {
  // Boxes 1 to 7 fill the left column and 8 to 16 the right, 240 apart: box 9 lands at left 2760,
  // top 240 + 1 * 240 = 480. The last box goes under box 7, at top 240 + 7 * 240 = 1920. Box 0
  // just keeps the array index equal to the table row.
  for (int i = 0; i <= kStuConsBoxes; ++i) {
    ui::CheckBox& box = chkCons.Add(i);
    if (i == 0) {
      box.SetVisible(false);
    } else if (i <= 7) {
      box.Move(120, 240 + (i - 1) * 240, 2535, 240);
    } else if (i <= 16) {
      box.Move(2760, 240 + (i - 8) * 240, 3615, 240);
    } else {
      box.Move(120, 240 + 7 * 240, 2535, 240);
      box.SetCaption(kOnceOnlyBoxCaption);
      // Stays hidden until Shown() finds that the once-only data is kept.
      box.SetVisible(false);
    }
  }
  optCountBoth.SetValue(true);
  chkSplitCounts.SetValue(ui::kChecked);
  Image2.SetBorderStyle(1);
  constexpr int kIconSide = 26;  // the 420-twip image inside its border
  try {
    Image2.SetPicture(ui::LoadPicture(DrawnPicturePath(s_, "KvtCsvSheet.bmp", kIconSide, SheetOfCellsAt(kIconSide))));
  } catch (const std::runtime_error&) {
    // No picture: the label beside it still says what a click exports.
  }
}

// Needs the boxes Lay() has added. Hiding the once-only box also drops it from the choices, even
// if its check mark is still set, because the readers test Visible() too.
void StuConsPanel::Shown() {
  for (int i = 1; i <= 16; ++i) chkCons(i).SetCaption(s_.core.site.ConsequenceTable[static_cast<std::size_t>(i)][0]);
  chkCons(kStuConsBoxes).SetVisible(DoOnceKept(s_));
}

StuConsKinds StuConsPanel::Kinds() const {
  if (optAdminOnly.Value()) return StuConsKinds::AdminOnly;
  if (optInfractionsOnly.Value()) return StuConsKinds::InfractionsOnly;
  // Also the answer when no option button is set.
  return StuConsKinds::Both;
}

std::vector<std::string> StuConsPanel::ChosenTitles() const {
  std::vector<std::string> titles;
  for (int i = 1; i <= kStuConsBoxes; ++i) {
    if (chkCons(i).Value() != ui::kChecked || !chkCons(i).Visible()) continue;
    // The once-only box has no table row behind it, so its title comes from a constant and not
    // from the table.
    titles.push_back(i == kStuConsBoxes ? std::string(kDoOnceTitle) : s_.core.site.ConsequenceTable[static_cast<std::size_t>(i)][0]);
  }
  return titles;
}

std::optional<StuConsOptions> StuConsPanel::Choices() {
  StuConsOptions o;
  for (int i = 1; i <= kStuConsBoxes; ++i)
    if (chkCons(i).Value() == ui::kChecked && chkCons(i).Visible()) o.consequences += BoxConsequence(i);
  o.kinds = Kinds();
  o.grades = links_.grades();
  // One message at a time: a missing consequence is reported before a missing grade.
  const char* missing = o.consequences.empty() ? "You must check at least one consequence."
                        : o.grades.empty()     ? "You must check at least one grade level."
                                               : nullptr;
  if (missing) {
    Tell(s_, missing, ui::MsgIcon::Information, "Stop");
    // ViewList() has already shown the report by the time it asks for the choices, so a refusal
    // must close it or an empty window would be left behind.
    if (auto* report = ExistingWindow<frmStuConsReport>(s_)) report->Unload();
    return std::nullopt;
  }
  o.window = links_.window();
  return o;
}

void StuConsPanel::ViewList() {
  if (!links_.datesReady()) return;
  // An earlier report is closed first, and the new one is shown in its scanning state before the
  // count starts, so the user has a window to look at while the list is built.
  if (auto* open = ExistingWindow<frmStuConsReport>(s_)) open->Unload();
  auto* report = WindowToOpen<frmStuConsReport>(s_);
  if (!report) return;
  report->Show();
  report->Scanning();
  const auto o = Choices();
  if (!o) return;
  const std::vector<StuConsRow> rows = BuildStuConsList(s_, *o);
  // A callback, so the kind, dates and titles are read when the report asks for them. It captures
  // the panel, which must still exist at that moment.
  report->printTexts = [this] {
    const DateBoxes boxes = links_.boxes();
    return StuConsPrintTexts{Kinds(), boxes.from, boxes.to, ChosenTitles()};
  };
  report->ShowList(rows, chkSplitCounts.Value() == ui::kChecked, ChosenTitles());
}

void StuConsPanel::Export() {
  if (!links_.datesReady()) return;
  const auto o = Choices();
  if (!o) return;
  std::vector<std::string> captions;
  // Uses the same test and box order as Choices(), so the captions run in step with the
  // consequences gathered in o.
  for (int i = 1; i <= kStuConsBoxes; ++i)
    if (chkCons(i).Value() == ui::kChecked && chkCons(i).Visible()) captions.push_back(chkCons(i).Caption());
  const std::string path = AskCsvSavePath(s_);
  // An empty path ends the export before anything is counted or written.
  if (path.empty()) return;
  ExportStuCons(s_, path, StuConsCsvLines(s_, *o, captions));
}

}  // namespace kvt
