// The custom data window's graph side: a column's values as bars of
// coloured cells in the grid's place, the colours and title, the hidden
// names, the sort and the print, and the way on to the cross-tab picker.

#include <algorithm>

#include "analysis/CountLines.h"
#include "analysis/custom/BlindFile.h"
#include "analysis/custom/TitleSets.h"
#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/frmGraphDataPicker.h"
#include "analysis/windows/frmTandL.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/windows/DrawnPicture.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kGraphButtonsTop = 6600, kGraphButtonHeight = 375;
constexpr int kTableOutOfView = 15480, kTableTop = 480, kTableHeight = 5895;
constexpr int kBarSide = 16;
constexpr int kSampleWidths[4] = {2535, 1535, 535, 2235};
constexpr int kSampleLeft = 120, kSampleTop = 240, kSampleHeight = 255, kSampleGap = 10;
constexpr int kNoticeMs = 6000;
// Room for a four-digit count in the table's font beside its cell margins.
constexpr int kCountWidth = 700;

// Three bands a bar picture: the top 4 pixel rows, the middle 7, the bottom 5.
ui::Picture BarPicture(ProgramState& s, int colour) {
  const GraphColour& c = kGraphColour[colour];
  const PixelAt bands = [c](int, int y) { return y < 4 ? c.top : y < 11 ? c.middle : c.bottom; };
  return ui::LoadPicture(DrawnPicturePath(s, std::string("KvtGraphBar") + c.caption + ".bmp", kBarSide, bands));
}

}  // namespace

void frmTandL::LayGraph() {
  GraphTable.Move(kTableOutOfView, kTableTop, DataGrid.Width(), kTableHeight);
  GraphTable.SetFixedRows(0);
  GraphTable.SetFixedCols(0);
  GraphTable.SetFontName("Lucida Console");
  GraphTable.SetFontSize(9);
  GraphTable.SetGridLines(false);
  GraphTable.SetHighLight(false);
  GraphTable.SetVisible(false);
  Label2.Move(360, 120, 13095, 300);
  Label2.SetFontSize(12);
  Label2.SetFontBold(true);
  Placed(cmdBackFromGraph, "Back", 3720, kGraphButtonsTop, 1335, kGraphButtonHeight).SetVisible(false);
  Placed(cmdSortGraph, "Sort Graph", 5160, kGraphButtonsTop, 1335, kGraphButtonHeight).SetVisible(false);
  Placed(cmdColors, "Title && Colors", 6600, kGraphButtonsTop, 1215, kGraphButtonHeight).SetVisible(false);
  Placed(cmdPrintGraph, "Print", 10440, kGraphButtonsTop, 975, kGraphButtonHeight).SetVisible(false);
  Placed(ColorPicker, "Graph Title && Colors", 9240, 3960, 4095, 2175).SetVisible(false);
  for (int i = 0; i < kGraphColours; ++i) {
    Placed(optColor.Add(i), kGraphColour[i].caption, 3000, 240 + 240 * i, 1000, 225)
        .SetForeColor(kGraphColour[i].middle);
  }
  Placed(cmdEditTitle, "Edit Graph Title", 120, 1560, 1455, 375).SetVisible(false);
  Placed(Command3, "OK", 1680, 1560, 975, 375);
  for (int i = 0; i < 4; ++i) {
    for (auto* bars : {&BottomBar, &MidBar, &TopBar}) {
      ui::Shape& bar = Placed(bars->Add(i), "", kSampleLeft, kSampleTop, kSampleWidths[i], kSampleHeight);
      bar.SetFillStyle(0);
    }
  }
}

void frmTandL::WireGraph() {
  GraphTable.OnClick = [this] { GraphTableClicked(); };
  cmdBackFromGraph.OnClick = [this] {
    if (blinded_) {
      BlindMorvaNoMore();  // the first Back shows the names again, the next leaves the graph
      return;
    }
    LeaveGraph();
  };
  cmdSortGraph.OnClick = [this] { SortGraphClicked(); };
  cmdPrintGraph.OnClick = [this] { PrintGraphClicked(); };
  cmdColors.OnClick = [this] {
    ColorPicker.SetVisible(true);
    ColorPicker.ZOrder(0);
  };
  optColor.Handle(&ui::OptionButton::OnClick, [this](int i) { ColourChosen(i); });
  Command3.OnClick = [this] {
    ColorPicker.SetVisible(false);
    PaintBars();
  };
  cmdEditTitle.OnClick = [this] { EditTitle(); };
  cmdXY.OnClick = [this] { OpenPicker(); };
  // The sample bars: the top shade over the top 30 %, the middle down to 70 %, 10 twips apart.
  for (int i = 0; i < 4; ++i) {
    const int top = kSampleTop + i * (kSampleHeight + kSampleGap);
    BottomBar(i).SetTop(top);
    MidBar(i).Move(kSampleLeft, top, kSampleWidths[i], kSampleHeight * 7 / 10);
    TopBar(i).Move(kSampleLeft, top, kSampleWidths[i], kSampleHeight * 3 / 10);
    BottomBar(i).ZOrder(0);
    MidBar(i).ZOrder(0);
    TopBar(i).ZOrder(0);
  }
  optColor(kBarsBlue).SetValue(true);
  ColourChosen(kBarsBlue);
}

void frmTandL::RightPress(int x, int y) {
  // The column under the mouse, wherever the grid is scrolled.
  const int col = DataGrid.CellAt(x, y).second;
  if (col < 0) return;
  const int code = GraphCodeOfColumn(col);
  graphInstead_ = true;
  cmdPrintData.SetVisible(false);
  ClickMode.SetVisible(false);
  TimeDate.SetVisible(false);
  span_.reset();
  Label1.SetVisible(false);
  cmdXY.SetVisible(false);
  cmdView.SetVisible(false);
  cmdPrintGraph.SetVisible(true);
  cmdBackFromGraph.SetVisible(true);
  cmdEditTitle.SetVisible(true);
  BlindMorvaNoMore();
  Graph(code);
}

void frmTandL::Graph(int code) {
  graphSorted_ = false;
  graphCode_ = code;
  for (int i = 0; i < heading.Count(); ++i) {
    heading(i).SetVisible(false);
    imgSortUp(i).SetVisible(false);
    imgSortDown(i).SetVisible(false);
  }
  DataGrid.SetVisible(false);
  cmdBack.SetVisible(false);
  cmdExport.SetVisible(false);
  cmdSortGraph.SetVisible(true);
  cmdColors.SetVisible(true);
  graph_ = MakeGraphRows(current_.rows, code);
  // The title names the data set and this column; a title the user typed stays as typed.
  graphTitle_ = titleEdited_ ? editedTitle_ : WithCrumb(current_.graphTitle, GraphColumnName(code));
  Label2.SetCaption(graphTitle_);
  FillGraphTable();
  GraphTable.Move(DataGrid.Left(), kTableTop, DataGrid.Width(), kTableHeight);
  GraphTable.SetVisible(true);
  Label2.SetVisible(true);
}

void frmTandL::FillGraphTable() {
  GraphTable.SetRows(1);
  GraphTable.SetCols(1);
  GraphTable.SetRow(0);
  GraphTable.SetCol(0);
  GraphTable.SetText("");
  GraphTable.ClearCellPicture();
  const int last = LastBarColumn(graph_);
  GraphTable.SetRows(std::max<int>(1, static_cast<int>(graph_.size())));
  GraphTable.SetCols(last + 2);
  const int w = kCustomColWidths[static_cast<std::size_t>(GraphColumnRead(graphCode_))];
  const int cell = std::max(1, (GraphTable.Width() - 6000) / 300 - 3);
  GraphTable.SetColWidth(0, std::clamp(6000 - w - 500, 0, 3000));
  GraphTable.SetColWidth(1, w);
  GraphTable.SetColWidth(2, kCountWidth);
  GraphTable.SetColAlignment(2, ui::kGridRight);
  for (int c = 3; c <= last; ++c) GraphTable.SetColWidth(c, cell);
  GraphTable.SetColWidth(last + 1, 8000);
  for (std::size_t r = 0; r < graph_.size(); ++r) {
    const int row = static_cast<int>(r);
    GraphTable.SetCell(row, 2, graph_[r].count ? WideCountField(*graph_[r].count) : "");
  }
  ShowLabels();
  PaintBars();
}

void frmTandL::ShowLabels() {
  for (std::size_t r = 0; r < graph_.size(); ++r) GraphTable.SetCell(static_cast<int>(r), 1, ShownLabel(graph_[r]));
}

void frmTandL::PaintBars() {
  ui::Picture bar;
  try {
    bar = BarPicture(s_, colour_);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Graph");  // the counts still show
  }
  const int keptRow = GraphTable.Row(), keptCol = GraphTable.Col();
  for (std::size_t r = 0; r < graph_.size(); ++r) {
    for (int k = 0; k < graph_[r].barCells && kGraphBarFirstCol + k < GraphTable.Cols(); ++k) {
      GraphTable.SetRow(static_cast<int>(r));
      GraphTable.SetCol(kGraphBarFirstCol + k);
      GraphTable.SetCellPicture(bar);
    }
  }
  GraphTable.SetRow(std::min(keptRow, GraphTable.Rows() - 1));
  GraphTable.SetCol(std::min(keptCol, GraphTable.Cols() - 1));
}

void frmTandL::LeaveGraph() {
  GraphTable.SetLeft(kTableOutOfView);
  GraphTable.SetVisible(false);
  ColorPicker.SetVisible(false);
  TimeDate.SetVisible(false);
  for (int i = 0; i < heading.Count(); ++i) heading(i).SetVisible(true);
  cmdExport.SetVisible(true);
  Label1.SetVisible(true);
  Label2.SetVisible(false);
  DataGrid.SetVisible(true);
  graphInstead_ = false;
  cmdXY.SetVisible(true);
  cmdView.SetVisible(false);
  cmdPrintGraph.SetVisible(false);
  cmdPrintData.SetVisible(true);
  ClickMode.SetVisible(true);
  cmdBackFromGraph.SetVisible(false);
  cmdSortGraph.SetVisible(false);
  cmdColors.SetVisible(false);
  cmdEditTitle.SetVisible(false);
  cmdBack.SetVisible(snapshots_ && snapshots_->Size() > 1);
}

void frmTandL::BlindMorvaNoMore() {
  // The file is taken away whatever it holds; the names come back from the
  // window's own rows, so an empty or short file, or a sort meanwhile,
  // never puts a name on another student's bar.
  TakeBlindFile(s_);
  if (!blinded_) return;
  blinded_ = false;
  for (GraphRow& r : graph_) r.hidden = false;
  graphTitle_ = unblindedTitle_;
  Label2.SetCaption(graphTitle_);
  ShowLabels();
}

void frmTandL::GraphTableClicked() {
  if (GraphTable.Col() != 1) return;
  if (blinded_) {
    BlindMorvaNoMore();
    return;
  }
  const std::size_t row = static_cast<std::size_t>(GraphTable.Row());
  if (row >= graph_.size()) return;
  if (!WriteBlindFile(s_, graphTitle_, graph_)) return;  // told: the names stay as they are
  blinded_ = true;
  unblindedTitle_ = graphTitle_;
  HideLabels(graph_, row);
  graphTitle_ = BlindTitle(graphTitle_, graph_[row].label);
  Label2.SetCaption(graphTitle_);
  ShowLabels();
}

void frmTandL::SortGraphClicked() {
  cmdSortGraph.SetVisible(false);
  graphSorted_ = true;
  SortGraph(graph_);
  if (blinded_) WriteBlindFile(s_, unblindedTitle_, graph_);  // the file keeps the rows' new order
  FillGraphTable();
}

void frmTandL::PrintGraphClicked() {
  if (!PrintGraph(s_, GraphPrintout{graph_, graphTitle_, titleEdited_, graphSorted_, colour_})) return;
  ShowNotice("Your Graph is Printing", GraphTable.Left() + 500, GraphTable.Top() + 200);
}

void frmTandL::ShowNotice(const std::string& text, int left, int top) {
  DragQueen.SetText(text);
  DragQueen.Move(left, top, DragQueen.Width(), DragQueen.Height());
  DragQueen.SetVisible(true);
  DragQueen.ZOrder(0);
  DragQueenTimer.SetInterval(kNoticeMs);
}

void frmTandL::ColourChosen(int index) {
  if (index < 0 || index >= kGraphColours) return;
  colour_ = index;
  const GraphColour& c = kGraphColour[index];
  for (int i = 0; i < 4; ++i) {
    TopBar(i).SetFillColor(c.top);
    TopBar(i).SetBorderColor(c.top);
    MidBar(i).SetFillColor(c.middle);
    MidBar(i).SetBorderColor(c.middle);
    BottomBar(i).SetFillColor(c.bottom);
    BottomBar(i).SetBorderColor(c.bottom);
  }
}

void frmTandL::EditTitle() {
  ui::InputRequest ask{"Enter a new title here:", "Edit Report/Graph Title", graphTitle_, Left() + 200, Top() + 600};
  const std::optional<std::string> answer = AskText(s_, ask);
  if (!titleEdited_) editedTitle_ = graphTitle_;
  titleEdited_ = true;  // later steps stop adding to the title, and it prints whole
  if (!answer || answer->empty()) return;
  editedTitle_ = *answer;
  graphTitle_ = *answer;
  if (blinded_) unblindedTitle_ = *answer;
  Label2.SetCaption(graphTitle_);
}

void frmTandL::OpenPicker() {
  cmdView.SetVisible(false);
  auto* picker = WindowToOpen<frmGraphDataPicker>(s_);
  if (!picker) return;
  picker->Show();
  Hide();
}

}  // namespace kvt
