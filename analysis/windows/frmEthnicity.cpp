/*
 * Counts the students of each ethnic code or group flag, for the whole school and for four levels,
 * and shows the result as five blocks of labels. Data goes one way: the codes are gathered,
 * counted into count_, turned into the chosen view in shown_, and written to the labels. The
 * option buttons only rebuild the view from count_, while printing and exporting work from shown_,
 * so they give what is on the screen. The mode has to be set before the window loads, because the
 * load does the counting.
 */
#include "analysis/windows/frmEthnicity.h"

#include "analysis/ethnic/EthnicPrint.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/Colors.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kTooManyCodes =
    "Please use the 'Groups' button on the home screen"
    "to reduce the number of ethnic codes. (Max 14).\r\n\r\n"
    "Double click a student's name there and edit his/her ethnic code.";
constexpr Color kTotalBlue = 0x0000FF, kPurple = 0xFF80FF, kRed = 0xFF0000, kBlack = 0x000000;

Color ColourOf(RowColour c) {
  switch (c) {
    case RowColour::Purple: return kPurple;
    case RowColour::Red: return kRed;
    case RowColour::Blue: return kTotalBlue;
    case RowColour::Black: break;
  }
  return kBlack;
}

}  // namespace

std::vector<std::string> EthnicScreenHelp(const std::string& levelWord) {
  // The level word is expected in the singular: the first sentence adds its own "s", the others
  // use the word as it is.
  return {"UNDERSTANDING THIS SCREEN:",
          "",
          "The data on this screen indicates to what level (if any) an ethnic group is",
          "disproportionally represented on each of the " + levelWord + "s. Data displayed in",
          "black indicates little difference between the percentage of students of a race",
          "on the " + levelWord + " and the percentage of students of that race in your school.",
          "",
          "Data displayed in purple indicates a difference in percentage of more than 5",
          "but less than 10 percentage points.",
          "",
          "Data displayed in red indicates a difference in percentage of more than 10",
          "points",
          "",
          "A + before the ethnic code indicates that a greater percentage of that group",
          "is on that " + levelWord + " than the groups representation in the whole student body",
          "",
          "A - before the ethnic code indicates a smaller portion of the students of this",
          "race is on this " + levelWord + " than the percentage of students of the race.",
          ""};
}

frmEthnicity::frmEthnicity(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  // Has to run before the form can load, since it fills the three label lists that Opened and
  // ShowView index.
  Lay();
  // No Close button: Esc closes it as its close box does.
  SetEscapeCloses(true);
  OnLoad = [this] { Opened(); };
  optByRace.OnClick = [this] { ShowView(); };
  optByQX.OnClick = [this] { ShowView(); };
  cmdPrintTable.OnClick = [this] { PrintTable(); };
  Command1.OnClick = [this] { Export(); };
}

void frmEthnicity::Lay() {
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 10335, 6375);
  optByRace.Move(240, 120, 3135, 255);
  optByQX.Move(240, 480, 3135, 255);
  ScrollingHelp.Move(3480, 120, 6375, 645);
  const char* titles[kEthnicBlocks] = {"All School", "Quorin Level One", "Quorin Level Two", "Quorin Level Three",
                                       "Quorin Level Four"};
  for (std::size_t b = 0; b < kEthnicBlocks; ++b) {
    ui::Frame& f = Frame1.Add(static_cast<int>(b));
    f.SetCaption(titles[b]);
    // Frames are 1920 apart but 1935 wide, so neighbours overlap by 15 and their borders meet.
    f.Move(240 + 1920 * static_cast<int>(b), 960, 1935, 4335);
    for (int r = 0; r < kEthnicRowsPerBlock; ++r) {
      // The number in the name equals the label's position in the three lists, because blocks and
      // rows are added in order. Block 2, row 3 gives 16 * 2 + 3 = 35, so its code label is
      // "EthnicCodeAll35" and is also codes_[35]. Adding labels in another order would break the
      // index sums in ShowView.
      const std::string i = std::to_string(kEthnicRowsPerBlock * static_cast<int>(b) + r);
      const int top = 240 + 240 * r;
      ui::Label& code = f.Add<ui::Label>("EthnicCodeAll" + i);
      code.Move(120, top, 360, 240);
      ui::Label& count = f.Add<ui::Label>("CountAll" + i);
      count.Move(480, top, 555, 240);
      count.SetAlignment(ui::kAlignRight);
      ui::Label& share = f.Add<ui::Label>("PerCentAll" + i);
      share.Move(1080, top, 735, 240);
      share.SetAlignment(ui::kAlignRight);
      codes_.push_back(&code);
      counts_.push_back(&count);
      shares_.push_back(&share);
    }
  }
  Command1.SetCaption("Export");
  Command1.Move(1320, 5400, 1575, 495);
  cmdPrintTable.SetCaption("Print Table");
  cmdPrintTable.Move(6720, 5400, 1575, 495);
}

void frmEthnicity::Opened() {
  CentreOnScreen();
  const bool ethnic = mode_ == EthnicMode::Ethnic;
  SetCaption(std::string(ethnic ? "Ethnicity" : "Groups") + " and Disproportionallity at " + s_.core.School);
  optByRace.SetCaption(ethnic ? "Percentage of Quorin Level by Race" : "Percentage of Quorin Level by Group");
  optByQX.SetCaption(ethnic ? "Percentage of Race on Quorin Levels" : "Percentage of Group on Quorin Levels");
  // Selected before the labels are blanked and the results dropped, so nothing a click handler
  // might draw from an earlier count can stay on the screen.
  optByRace.SetValue(true);
  ScrollingHelp.Clear();
  // ShowView writes only the rows of the present codes and the total row. Without this blanking, a
  // load with fewer codes would leave old rows standing below the new ones.
  for (int i = 0; i < static_cast<int>(codes_.size()); ++i) {
    EthnicCodeAll(i).SetCaption("");
    CountAll(i).SetCaption("");
    PerCentAll(i).SetCaption("");
  }
  // Both are dropped before the steps that can fail. After an early return the window stays open
  // but empty, and the option, print and export handlers find nothing to work on.
  count_.reset();
  shown_.reset();
  const std::optional<std::vector<std::string>> codes = CodesToCount();
  if (!codes) return;
  try {
    count_ = CountEthnicTable(s_, mode_, *codes, ethnic ? kEthnicScanLine : kGroupScanLine);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Cannot Proceed");
    return;
  }
  ShowView();
  for (const std::string& line : EthnicScreenHelp(s_.core.LevelWord)) ScrollingHelp.AddItem(line);
}

std::optional<std::vector<std::string>> frmEthnicity::CodesToCount() {
  std::vector<std::string> codes;
  if (mode_ == EthnicMode::Ethnic) {
    codes = EthnicCodesOf(s_);
  } else {
    try {
      codes = GroupCodesOf(ReadLines(s_.fs, "flag.dat"));
    } catch (const FileError& e) {
      Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Cannot Proceed");
      return std::nullopt;
    }
  }
  // The limit keeps the codes, a blank row and the total within a block's 16 rows. An empty list
  // is not refused; it goes on to the count, unlike the nullopt that stops the load.
  if (codes.size() > kMostEthnicCodes) {
    Tell(s_, kTooManyCodes, ui::MsgIcon::Question, "Cannot Proceed");
    return std::nullopt;
  }
  return codes;
}

void frmEthnicity::ShowView() {
  if (!count_) return;
  // Changing the view reads no records again; both views are derived from the one count made at
  // load.
  shown_ = ViewEthnicTable(*count_, optByQX.Value() ? EthnicView::CodeOnLevels : EthnicView::LevelByCode);
  const std::size_t n = count_->codes.size();
  for (std::size_t b = 0; b < kEthnicBlocks; ++b) {
    const EthnicBlock& block = (*shown_)[b];
    const int base = kEthnicRowsPerBlock * static_cast<int>(b);
    for (std::size_t r = 0; r < n; ++r) {
      const int i = base + static_cast<int>(r);
      const EthnicRow& row = block.rows[r];
      EthnicCodeAll(i).SetCaption(row.label);
      CountAll(i).SetCaption(std::to_string(row.count));
      PerCentAll(i).SetCaption(ShareText(row.share));
      for (ui::Label* l : {&EthnicCodeAll(i), &CountAll(i), &PerCentAll(i)}) l->SetForeColor(ColourOf(row.colour));
    }
    // One blank row separates the codes from the total. With 5 codes, block 1 starts at 16, its
    // codes fill 16 to 20, row 21 stays blank and the total stands at 22. With 14 codes the total
    // takes the block's last row, base + 15.
    const int total = base + static_cast<int>(n) + 1;
    // A total of zero is left blank, while a code's own count of zero is shown as "0".
    CountAll(total).SetCaption(block.total > 0 ? std::to_string(block.total) : "");
    PerCentAll(total).SetCaption(block.totalShareShown ? ShareText(block.totalShare) : "");
    CountAll(total).SetForeColor(kTotalBlue);
    PerCentAll(total).SetForeColor(kTotalBlue);
  }
}

void frmEthnicity::PrintTable() {
  if (!shown_) return;
  // Hidden while it prints, back also when the printer fails.
  struct Hidden {
    ui::CommandButton& button;
    explicit Hidden(ui::CommandButton& b) : button(b) { button.SetVisible(false); }
    ~Hidden() { button.SetVisible(true); }
  } hidden(cmdPrintTable);
  // The caption of the selected option goes along with the table, to tell which of the two views
  // is printed.
  PrintEthnicTable(s_, *shown_, Caption(), optByRace.Value() ? optByRace.Caption() : optByQX.Caption());
}

void frmEthnicity::Export() {
  if (!shown_) return;
  const std::string failure = ExportEthnicTable(s_, *shown_);
  // An empty text means the export succeeded, and the beep is the only sign the user gets;
  // otherwise the text itself is shown.
  if (failure.empty()) {
    host().Beep();
    return;
  }
  Tell(s_, failure, ui::MsgIcon::Exclamation, "Export");
}

void OpenEthnicity(ProgramState& s, EthnicMode mode) {
  auto* window = WindowToOpen<frmEthnicity>(s);
  // A loaded window keeps its mode and its count, so asking for the other mode has no effect until
  // the window is closed.
  if (!window || window->Loaded()) return;
  window->Mode(mode);
  window->Show();
}

}  // namespace kvt
