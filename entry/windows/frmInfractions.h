#pragma once
// The entry window: a batch of infraction or minor-infraction slips typed
// one line a slip, checked at "Next", posted at "Done". The checks, the
// rows and "Done" are plain functions (entry/lines, entry/batch); the
// window maps its grid to EntryRows and back and keeps the boxes' colours.

#include <string>
#include <vector>

#include "entry/batch/EarlierBatches.h"
#include "entry/lines/EntryRow.h"
#include "entry/lines/NextLine.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

// The highlight of a box whose text is left from the line before, or that
// failed a check (&HFFAAAA).
inline constexpr Color kEntryHighlight = ui::Rgb(170, 170, 255);
inline constexpr Color kEntryWhite = ui::Rgb(255, 255, 255);
inline constexpr int kEntryGridStartRows = 13;
inline constexpr int kEntryGridMaxRows = 99;
inline constexpr int kEntryHintAfter = 75;

class frmInfractions : public ui::Form {
 public:
  static constexpr const char* kName = "frmInfractions";

  frmInfractions(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // " Student Name"
  ui::TextBox& StuName = Add<ui::TextBox>("StuName");
  ui::Label& Label2 = Add<ui::Label>("Label2");  // " Staff Code"
  ui::TextBox& StaffCode = Add<ui::TextBox>("StaffCode");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "Infraction Code(s)"
  ui::TextBox& InfractCode = Add<ui::TextBox>("InfractCode");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");  // "Use this date:"
  ui::TextBox& TextDate = Frame2.Add<ui::TextBox>("TextDate");
  ui::CommandButton& Command5 = Frame2.Add<ui::CommandButton>("Command5");  // "<"
  ui::CommandButton& Command4 = Frame2.Add<ui::CommandButton>("Command4");  // ">"
  ui::Label& Label4 = Frame2.Add<ui::Label>("Label4");                      // "[pgDwn]  [PgUp] "
  ui::CheckBox& Check1 = Add<ui::CheckBox>("Check1");                       // "Change all "
  ui::Label& Label6 = Add<ui::Label>("Label6");                             // "entries to this date!"
  ui::Label& Label7 = Add<ui::Label>("Label7");                             // "Time of Event"
  ui::TextBox& TimeCode = Add<ui::TextBox>("TimeCode");
  ui::Label& Label8 = Add<ui::Label>("Label8");  // "Location"
  ui::TextBox& Location = Add<ui::TextBox>("Location");
  ui::ListBox& TimeBox = Add<ui::ListBox>("TimeBox");
  ui::ListBox& LocationList = Add<ui::ListBox>("LocationList");
  ui::CheckBox& chkUseTimeLocation = Add<ui::CheckBox>("chkUseTimeLocation");
  ui::Label& EditTimePrompt = Add<ui::Label>("EditTimePrompt");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Next"
  ui::CommandButton& cmdDone = Add<ui::CommandButton>("cmdDone");    // "Done" / "Export"
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Cancel"
  ui::CommandButton& Delete = Add<ui::CommandButton>("Delete");
  ui::CommandButton& Cancel = Add<ui::CommandButton>("Cancel");  // "Cancel Delete"
  ui::Label& warning = Add<ui::Label>("warning");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // "Hint:"
  ui::Label& Label5 = Frame1.Add<ui::Label>("Label5");
  ui::CommandButton& cmdConfrimationManager = Add<ui::CommandButton>("cmdConfrimationManager");
  ui::CommandButton& cmdUndoClear = Add<ui::CommandButton>("cmdUndoClear");
  ui::Label& counter = Add<ui::Label>("counter");
  ui::Grid& InfractionGrid = Add<ui::Grid>("InfractionGrid");
  ui::Frame& frameAltEntry = Add<ui::Frame>("frameAltEntry");  // "Others' Entries:"
  ui::ListBox& listAltEntry = frameAltEntry.Add<ui::ListBox>("listAltEntry");
  ui::Frame& frameWorking = Add<ui::Frame>("frameWorking");  // "Currently Working:"
  ui::ListBox& listWorking = frameWorking.Add<ui::ListBox>("listWorking");
  ui::CommandButton& cmdOverRide = Add<ui::CommandButton>("cmdOverRide");  // "Over Ride"
  ui::Frame& framePrevEntries = Add<ui::Frame>("framePrevEntries");      // "Previous Entries:"
  ui::ListBox& SortedFiles = framePrevEntries.Add<ui::ListBox>("SortedFiles");
  ui::ListBox& PrevEntries = Add<ui::ListBox>("PrevEntries");  // hidden, oldest first
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");                // the batch viewed
  ui::Label& lblViewing = Frame4.Add<ui::Label>("lblViewing");
  ui::ListBox& NoteStack = Add<ui::ListBox>("NoteStack");
  ui::ListBox& SortList = Add<ui::ListBox>("SortList");
  ui::Image& imgGraphic = Add<ui::Image>("imgGraphic");    // a note attached
  ui::Image& imgGraphic2 = Add<ui::Image>("imgGraphic2");  // no note yet
  ui::Timer& NoBounceTimer = Add<ui::Timer>("NoBounceTimer");

  // The grid as rows, from the top; and back.
  EntryRows Rows() const;
  bool WithTimesAndLocations() const { return InfractionGrid.Cols() == 8; }
  void FillTimeBox();
  void FillLocationList();
  void RefreshAltEntry();
  // The names of the shared batches this window loaded (claimed .del).
  const std::vector<std::string>& LoadedBatches() const { return loadedBatches_; }

 private:
  void Design();
  void WireBoxes();
  void WireDate();
  void WireGrid();
  void WireTimes();
  void Loading();
  void Unloading();
  void LayOutGrid(bool withTimes);
  void Next();
  void Done();
  void CancelBatch();
  void ShowSharedBatchesAtOpening();
  void ListPreviousEntries();
  void LoadAltEntry();
  void OverRide();
  void ViewEarlierBatch();
  void UndoClear();
  void ShowProblem(const EntryProblem& problem);
  ui::TextBox* BoxOf(EntryBox box);
  void InsertRows(const EntryRows& rows);
  void PutRow(int row, const EntryRow& values);
  void StepDate(long days);
  void DateChanged();
  void ChangeAll();
  void GridReleased(int x, int y);
  void SelectSlip(int clicked);
  void NoteForLine(int row);
  void ClearSelection();
  void DeleteSlip();
  void SwitchTimesAndLocations();
  void KeepMinimumRows();
  int NoteColumn() const { return InfractionGrid.Cols() - 1; }
  int Counter() const;
  void SetCounter(int n);

  ProgramState& s_;
  bool noBounce_ = false;
  int selectedFirst_ = -1, selectedLast_ = -1;  // the slip selected, -1 none
  std::vector<std::string> loadedBatches_;
  std::vector<EarlierBatch> earlier_;  // SortedFiles' items, in its order
  bool viewingEarlier_ = false;
};

// The main window's "Infractions" and "Minor Infractions" (MinorEntryMode
// says which): the window shown, its counter at "1".
void ShowInfractions(ProgramState& s);

}  // namespace kvt
