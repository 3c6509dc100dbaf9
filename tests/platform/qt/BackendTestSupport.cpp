/*
 * Builds what the Qt tests stand on: program states on a data folder, a host that prints to PDF
 * files, and a form made from a table of controls. StartSampleSchool takes the bare state from
 * EmptyDataFolderState, fills its folder, then attaches the host and starts the program. TestHost
 * draws its printouts folder from FreshFolder, which notes it in a list shared by the whole
 * process until RemoveFreshFolders deletes what is on it. The picture and widget checks work on a
 * host and a form that are already up.
 */
#include "BackendTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/clock/Clock.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/Shell.h"
#include "platform/shell/Spawn.h"
#include "startup/KvtProgram.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "programs/ProgramFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SampleSchool.h"

namespace kvt::qt::testing {

// Binary mode keeps line ends and other bytes as they are on every platform.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string PdfToText(const std::filesystem::path& pdf, const std::vector<std::string>& options) {
  const std::string tool = spawn::FindProgram("pdftotext", "");
  if (tool.empty()) return "";
  // The text goes beside the PDF under a fixed name, so a second call in the same folder writes
  // over it; it is read back before returning.
  const auto out = pdf.parent_path() / "out.txt";
  // The first argument is the program's own name by custom, then come the options, the PDF and the
  // output file.
  std::vector<std::string> argv{"pdftotext"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(pdf.string());
  argv.push_back(out.string());
  // A run without a result and a nonzero exit code both end as an empty text, so callers check for
  // that alone.
  const auto rc = spawn::RunDetachedWithin(tool, argv, std::chrono::seconds(30));
  if (!rc || *rc != 0) return "";
  return ReadAll(out);
}

std::unique_ptr<ProgramState> EmptyDataFolderState(const std::filesystem::path& root, const DateTime& now) {
  std::filesystem::create_directories(root / "kvt" / "kvt21");
  InstallSettings settings = DefaultInstallSettings(root);
  // Maps drive c: to the test's root, so that c:\kvt\kvt21 means root/kvt/kvt21, the folder made
  // above.
  settings.drives['c'] = root;
  auto state = std::make_unique<ProgramState>(root / "kvt", std::move(settings), std::make_unique<FakeClock>(now),
                                              std::make_unique<RecordingShell>());
  return state;
}

// The order matters: the school's files and KVTpath.txt are in place before prepare runs, so
// prepare can change them, and the host is attached only afterwards, just before the start-up that
// needs both.
std::unique_ptr<ProgramState> StartSampleSchool(QtHost& host, const std::filesystem::path& root,
                                                const std::function<void(ProgramState&)>& prepare) {
  auto state = EmptyDataFolderState(root, DateTime{Date{2021, 9, 13}, 8, 0, 0});
  test::CopySampleSchool(root / "kvt" / "kvt21");
  WriteLines(state->fs, state->BasePath() + "KVTpath.txt", {"c:\\kvt\\kvt21"});
  if (prepare) prepare(*state);
  state->AttachUi(host);
  StartKvt(*state);
  RunEventsFor(20);
  return state;
}

bool SavedPicture(QtHost& host, const ui::Form& form, const std::string& name, std::uintmax_t atLeast) {
  const std::filesystem::path png = OutputFolder() / name;
  std::error_code ec;
  // Removes the picture of an earlier run first, so a save that fails cannot pass on the old file.
  std::filesystem::remove(png, ec);
  if (!SaveScreenshot(host, form, png)) return false;
  // When file_size fails it returns the largest possible number, which would pass the size check,
  // so ec has to be looked at as well. With the default limit a file of exactly 2000 bytes still
  // fails.
  return std::filesystem::file_size(png, ec) > atLeast && !ec;
}

std::filesystem::path OutputFolder() {
  const auto folder = kvt::ProgramFolder() / "qt-output";
  std::filesystem::create_directories(folder);
  return folder;
}

// CTest runs each test in its own process, in parallel: every folder gets
// a unique name so that tests never share one.
namespace {
// A static inside the function is built on first use, so the list is ready however early a folder
// is asked for.
std::vector<std::filesystem::path>& Made() {
  static std::vector<std::filesystem::path> made;
  return made;
}
}  // namespace

std::filesystem::path FreshFolder(const std::string& name) {
  Made().push_back(kvt::test::MakeTempFolder(name, OutputFolder()));
  return Made().back();
}

// Errors are swallowed, so one folder that cannot be deleted does not keep the others from going.
// Clearing the list makes a second call do nothing.
void RemoveFreshFolders() {
  std::error_code ec;
  for (const auto& folder : Made()) std::filesystem::remove_all(folder, ec);
  Made().clear();
}

// The callbacks hold this, so a TestHost must stay where it was built while its printer is in use.
// Members go in reverse order, the host before the device and the device handle before the two
// members the callbacks use.
TestHost::TestHost(const std::string& name) : printouts(FreshFolder(name)) {
  QtPrinterOptions options;
  options.pdfOnly = true;
  options.printoutsFolder = [this] { return printouts; };
  options.printedToFile = [this](const std::filesystem::path& f) { toldFiles.push_back(f); };
  device = std::make_shared<QtPrinterDevice>(options);
  QtHostOptions hostOptions;
  hostOptions.printerDevice = device;
  host = std::make_unique<QtHost>(std::move(hostOptions));
}

// A frame's row must come before the rows that name it as parent, as the constructor adds them in
// this order. Positions inside a frame count from the frame: optGrade9 at 120 in fraGrade at 4440
// stands at about 4560 on the form.
const std::vector<ControlRow>& SampleForm::Table() {
  static const std::vector<ControlRow> kTable{
      {"Frame", "fraStudent", 120, 60, 4200, 1320, "Student", ""},
      {"Label", "lblLast", 120, 300, 1080, 240, "&Last name:", "fraStudent"},
      {"TextBox", "txtLast", 1260, 255, 2820, 300, "SMITH", "fraStudent"},
      {"Label", "lblFirst", 120, 750, 1080, 240, "&First name:", "fraStudent"},
      {"TextBox", "txtFirst", 1260, 705, 2820, 300, "Anna", "fraStudent"},
      {"Frame", "fraGrade", 4440, 60, 2040, 1320, "Grade", ""},
      {"OptionButton", "optGrade9", 120, 300, 1800, 255, "Grade &9", "fraGrade"},
      {"OptionButton", "optGrade10", 120, 600, 1800, 255, "Grade 1&0", "fraGrade"},
      {"CheckBox", "chkNotes", 120, 930, 1800, 255, "Show &notes", "fraGrade"},
      {"Label", "lblStudents", 120, 1500, 2000, 240, "&Students:", ""},
      {"ListBox", "lstStudents", 120, 1740, 2400, 1290, "", ""},
      {"Label", "lblLevel", 2640, 1500, 1200, 240, "Le&vel:", ""},
      {"ComboBox", "cboLevel", 2640, 1740, 1680, 315, "", ""},
      {"ProgressBar", "prgLoad", 2640, 2160, 1680, 240, "", ""},
      {"Shape", "shpLevel", 2640, 2520, 1680, 510, "", ""},
      {"Label", "lblLevelName", 2760, 2640, 1440, 255, "Level 2", ""},
      {"PictureBox", "picSlip", 4440, 1500, 2040, 1530, "", ""},
      {"Grid", "grdHistory", 120, 3120, 6360, 1140, "", ""},
      {"Line", "linRule", 120, 4335, 6480, 4335, "", ""},
      {"Label", "lblStatus", 120, 4440, 3600, 240, "Ready.", ""},
      {"CommandButton", "cmdOK", 4080, 4380, 1140, 360, "OK", ""},
      {"CommandButton", "cmdCancel", 5340, 4380, 1140, 360, "Cancel", ""},
      {"Timer", "tmrClock", 0, 0, 0, 0, "", ""},
  };
  return kTable;
}

namespace {

// A kind missing here throws, so a misspelt table row stops the form from being built instead of
// leaving out a control.
ui::Control& AddOfKind(ui::Container& parent, const std::string& kind, const std::string& name) {
  if (kind == "Frame") return parent.Add<ui::Frame>(name);
  if (kind == "Label") return parent.Add<ui::Label>(name);
  if (kind == "TextBox") return parent.Add<ui::TextBox>(name);
  if (kind == "CheckBox") return parent.Add<ui::CheckBox>(name);
  if (kind == "OptionButton") return parent.Add<ui::OptionButton>(name);
  if (kind == "ListBox") return parent.Add<ui::ListBox>(name);
  if (kind == "ComboBox") return parent.Add<ui::ComboBox>(name);
  if (kind == "ProgressBar") return parent.Add<ui::ProgressBar>(name);
  if (kind == "Shape") return parent.Add<ui::Shape>(name);
  if (kind == "PictureBox") return parent.Add<ui::PictureBox>(name);
  if (kind == "Grid") return parent.Add<ui::Grid>(name);
  if (kind == "Line") return parent.Add<ui::LineControl>(name);
  if (kind == "CommandButton") return parent.Add<ui::CommandButton>(name);
  if (kind == "Timer") return parent.Add<ui::Timer>(name);
  throw std::logic_error("no kind " + kind);
}

// Each cast gives null for another kind, so a control without a caption, such as a list or timer,
// is left alone. For a text box the caption column is its text.
void SetCaptionOf(ui::Control& c, const std::string& caption) {
  if (auto* x = dynamic_cast<ui::Frame*>(&c)) x->SetCaption(caption);
  if (auto* x = dynamic_cast<ui::Label*>(&c)) x->SetCaption(caption);
  if (auto* x = dynamic_cast<ui::TextBox*>(&c)) x->SetText(caption);
  if (auto* x = dynamic_cast<ui::CheckBox*>(&c)) x->SetCaption(caption);
  if (auto* x = dynamic_cast<ui::OptionButton*>(&c)) x->SetCaption(caption);
  if (auto* x = dynamic_cast<ui::CommandButton*>(&c)) x->SetCaption(caption);
}

}  // namespace

SampleForm::SampleForm(ui::Host& host, std::string name) : ui::Form(host, std::move(name)) {
  SetCaption("Student Lookup");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(1200, 900, 6690, 5460);
  for (const ControlRow& row : Table()) {
    ui::Container* parent = this;
    // An empty parent name means the form itself; otherwise the frame is looked up among the
    // controls added so far.
    if (*row.parent) parent = FindAs<ui::Container>(row.parent);
    ui::Control& c = AddOfKind(*parent, row.kind, row.name);
    // For a line the four numbers are its two ends, not a place and a size: linRule runs from
    // 120,4335 to 6480,4335.
    if (auto* line = dynamic_cast<ui::LineControl*>(&c)) line->SetEnds(row.left, row.top, row.width, row.height);
    else c.Move(row.left, row.top, row.width, row.height);
    SetCaptionOf(c, row.caption);
  }
  auto& list = Get<ui::ListBox>("lstStudents");
  for (const char* s : {"ADAMS, Jordan", "BAKER, Riley", "SMITH, Anna", "YOUNG, Casey"}) list.AddItem(s);
  // Indexes count from 0 and need the items in place: 2 is "SMITH, Anna", the student in the text
  // boxes, and 1 in the combo below is "Level 2", as in lblLevelName.
  list.SetListIndex(2);
  auto& combo = Get<ui::ComboBox>("cboLevel");
  combo.SetStyle(ui::kDropDownList);
  for (const char* s : {"Level 1", "Level 2", "Level 3", "Level 4"}) combo.AddItem(s);
  combo.SetListIndex(1);
  Get<ui::ProgressBar>("prgLoad").SetValue(60);
  auto& shape = Get<ui::Shape>("shpLevel");
  shape.SetKind(ui::kRoundedRectangle);
  shape.SetFillStyle(0);
  shape.SetFillColor(ui::Rgb(255, 255, 225));
  shape.SetBorderColor(ui::Rgb(128, 128, 128));
  auto& level = Get<ui::Label>("lblLevelName");
  level.SetBackStyle(0);
  level.SetAlignment(ui::kAlignCenter);
  level.SetFontBold(true);
  Get<ui::PictureBox>("picSlip").SetBackColor(kWhite);
  auto& grid = Get<ui::Grid>("grdHistory");
  grid.SetCols(3);
  grid.SetFixedCols(0);
  grid.SetRows(4);
  // The three widths add up to 6180, a little under the grid's 6360, so all columns fit side by
  // side. Row 0 holds the headings.
  grid.SetColWidth(0, 1200);
  grid.SetColWidth(1, 900);
  grid.SetColWidth(2, 4080);
  grid.SetCell(0, 0, "Date");
  grid.SetCell(0, 1, "Code");
  grid.SetCell(0, 2, "Description");
  grid.SetCell(1, 0, "09-14-21");
  grid.SetCell(1, 1, "T");
  grid.SetCell(1, 2, "Tardy to first period");
  grid.SetCell(2, 0, "09-20-21");
  grid.SetCell(2, 1, "D2");
  grid.SetCell(2, 2, "Disruption in class");
  grid.SetCell(3, 0, "10-01-21");
  grid.SetCell(3, 1, "B");
  grid.SetCell(3, 2, "Bravo: helped a classmate");
  auto& ok = Get<ui::CommandButton>("cmdOK");
  ok.SetDefault(true);
  Get<ui::CommandButton>("cmdCancel").SetCancel(true);
  Get<ui::OptionButton>("optGrade10").SetValue(true);
  Get<ui::LineControl>("linRule").SetBorderColor(ui::Rgb(128, 128, 128));

  mnuFile = &Add<ui::Menu>("mnuFile");
  mnuFile->SetCaption("&File");
  mnuPrint = &mnuFile->Add<ui::Menu>("mnuPrint");
  mnuPrint->SetCaption("&Print slip");
  mnuPrint->SetShortcut("Ctrl+P");
  mnuFile->Add<ui::Menu>("mnuSep").SetCaption("-");
  mnuExit = &mnuFile->Add<ui::Menu>("mnuExit");
  mnuExit->SetCaption("E&xit");
  auto& help = Add<ui::Menu>("mnuHelp");
  help.SetCaption("&Help");
  help.Add<ui::Menu>("mnuAbout").SetCaption("&About KVT");

  // The slip is drawn when the form loads, not while it is built. The position is set before each
  // Print, so each text starts at a known place.
  OnLoad = [this] {
    auto& slip = Get<ui::PictureBox>("picSlip").Surface();
    slip.Font = FontSpec{"Arial", 8};
    slip.CurrentX = 90;
    slip.CurrentY = 60;
    slip.Print("Slip preview");
    slip.Line(90, 330, 1800, 330, ui::Rgb(128, 128, 128));
    slip.CurrentX = 90;
    slip.CurrentY = 420;
    slip.Print("SMITH, Anna");
  };
}

// A failed ASSERT leaves only this function: the remaining rows go unchecked, but the calling test
// runs on. The trace names the row at fault, and comparing the four numbers as one vector shows
// them all in one message.
void ExpectWidgets(QtHost& host, const ui::Form& form, const std::vector<ExpectedWidget>& table) {
  for (const ExpectedWidget& e : table) {
    SCOPED_TRACE(e.name);
    const ui::Control* c = form.Find(e.name);
    ASSERT_NE(c, nullptr);
    const WidgetProbe p = Probe(host, *c);
    ASSERT_TRUE(p.exists);
    EXPECT_EQ(p.kind, e.kind);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}), (std::vector<int>{e.x, e.y, e.width, e.height}));
    EXPECT_EQ(p.text, e.text);
    EXPECT_TRUE(p.visible);
  }
}

}  // namespace kvt::qt::testing
