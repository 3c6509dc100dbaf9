#pragma once
// The custom data window: the collected time-and-location rows, sorted by
// a heading, narrowed by a clicked value (Limit or Exclude) or a date or
// time span, each step saved as a snapshot for Un-Do and Refresh Data;
// printed, exported, or a limited student's record opened. A right-click
// graphs a column in the grid's place (frmTandLGraph.cpp).

#include <optional>
#include <string>

#include "analysis/custom/GraphPrint.h"
#include "analysis/custom/GraphRows.h"
#include "analysis/custom/GridClicks.h"
#include "analysis/custom/Snapshots.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

// Where one opening of the window reads: the folder, whether it is pull
// mode's own (removed at the end), and the kind of entry.
struct CustomSession {
  std::string folder;
  bool pull = false;
  CustomKind kind = CustomKind::Infractions;
};

class frmTandL : public ui::Form {
 public:
  static constexpr const char* kName = "frmTandL";

  frmTandL(ui::Host& host, ProgramState& s);

  ui::Grid& DataGrid = Add<ui::Grid>("DataGrid");
  ui::ControlArray<ui::Label>& heading = AddArray<ui::Label>("heading");
  ui::ControlArray<ui::Label>& imgSortUp = AddArray<ui::Label>("imgSortUp");
  ui::ControlArray<ui::Label>& imgSortDown = AddArray<ui::Label>("imgSortDown");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& ListCount = Add<ui::Label>("ListCount");
  ui::Frame& ClickMode = Add<ui::Frame>("ClickMode");
  ui::OptionButton& optClickLimit = ClickMode.Add<ui::OptionButton>("optClickLimit");
  ui::OptionButton& optClickExclude = ClickMode.Add<ui::OptionButton>("optClickExclude");
  ui::Frame& TimeDate = Add<ui::Frame>("TimeDate");
  ui::ControlArray<ui::OptionButton>& optSpan = TimeDate.AddArray<ui::OptionButton>("optSpan");
  ui::CommandButton& cmdCancelSpan = TimeDate.Add<ui::CommandButton>("cmdCancelSpan");
  ui::Label& ItemClicked = TimeDate.Add<ui::Label>("ItemClicked");
  ui::Label& UserPick = TimeDate.Add<ui::Label>("UserPick");
  ui::CommandButton& cmdView = Add<ui::CommandButton>("cmdView");
  ui::CommandButton& cmdBack = Add<ui::CommandButton>("cmdBack");
  ui::CommandButton& cmdExport = Add<ui::CommandButton>("cmdExport");
  ui::CommandButton& cmdCollectData = Add<ui::CommandButton>("cmdCollectData");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdPrintData = Add<ui::CommandButton>("cmdPrintData");
  ui::TextBox& DragQueen = Add<ui::TextBox>("DragQueen");
  ui::Timer& DragQueenTimer = Add<ui::Timer>("DragQueenTimer");
  ui::CommandButton& cmdXY = Add<ui::CommandButton>("cmdXY");
  // The graph screen.
  ui::Grid& GraphTable = Add<ui::Grid>("GraphTable");
  ui::CommandButton& cmdBackFromGraph = Add<ui::CommandButton>("cmdBackFromGraph");
  ui::CommandButton& cmdSortGraph = Add<ui::CommandButton>("cmdSortGraph");
  ui::CommandButton& cmdColors = Add<ui::CommandButton>("cmdColors");
  ui::CommandButton& cmdPrintGraph = Add<ui::CommandButton>("cmdPrintGraph");
  ui::Frame& ColorPicker = Add<ui::Frame>("ColorPicker");
  ui::ControlArray<ui::Shape>& BottomBar = ColorPicker.AddArray<ui::Shape>("BottomBar");
  ui::ControlArray<ui::Shape>& MidBar = ColorPicker.AddArray<ui::Shape>("MidBar");
  ui::ControlArray<ui::Shape>& TopBar = ColorPicker.AddArray<ui::Shape>("TopBar");
  ui::ControlArray<ui::OptionButton>& optColor = ColorPicker.AddArray<ui::OptionButton>("optColor");
  ui::CommandButton& cmdEditTitle = ColorPicker.Add<ui::CommandButton>("cmdEditTitle");
  ui::CommandButton& Command3 = ColorPicker.Add<ui::CommandButton>("Command3");

  // Collects and, when rows were found, shows the window.
  void Open(CustomSession session);
  bool Collected() const { return collected_; }
  const Snapshot& Current() const { return current_; }
  const SnapshotStack* Snapshots() const { return snapshots_ ? &*snapshots_ : nullptr; }

 private:
  void Lay();
  void PlaceHeadings();  // over their columns, for the captions they have
  void Wire();
  void Opened();
  void Closing();
  void ShowGrid();
  void SetArrows(int shownHeading, bool down);
  void HeadingClicked(int index);
  void CellClicked();
  void SpanChosen(int index);
  void Step();  // saves the snapshot of what the grid shows
  void Restore(const std::optional<Snapshot>& snap);
  void UnDo();
  void RefreshData();
  void ViewRecord();
  void Export();
  void PrintData();
  ClickAction Mode() const;
  // The graph side.
  void LayGraph();
  void WireGraph();
  void RightPress(int x, int y);
  void Graph(int code);
  void FillGraphTable();
  void PaintBars();
  void ShowLabels();
  void LeaveGraph();
  void BlindMorvaNoMore();
  void GraphTableClicked();
  void SortGraphClicked();
  void PrintGraphClicked();
  void ColourChosen(int index);
  void EditTitle();
  void OpenPicker();
  void ShowNotice(const std::string& text, int left, int top);

  ProgramState& s_;
  CustomSession session_;
  Snapshot current_;
  std::optional<SnapshotStack> snapshots_;
  std::optional<SpanPick> span_;
  int arrowHeading_ = 0;
  bool arrowDown_ = true;
  bool collected_ = false;
  bool titleEdited_ = false;
  std::string editedTitle_;
  GraphRows graph_;
  std::string graphTitle_, unblindedTitle_;
  int graphCode_ = 1;
  int colour_ = kBarsBlue;
  bool graphInstead_ = false;
  bool graphSorted_ = false;
  bool blinded_ = false;
};

}  // namespace kvt
