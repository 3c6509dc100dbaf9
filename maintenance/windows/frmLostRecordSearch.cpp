/*
 * Looks for one student number through the weekday sets of the roll-back window and lets the user
 * view or restore a copy that was found. SearchNow borrows that window's set list and captions, so
 * ShowLostRecordSearch loads it first. Finds are kept in finds_ under the index of their set,
 * which is also the index of their option button. Chosen turns the selected button back into a
 * find, and both ViewRecord and RestoreRecord start from it.
 */
#include "maintenance/windows/frmLostRecordSearch.h"

#include "core/lookup/NameForms.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "maintenance/rollback/RollBackSets.h"
#include "maintenance/windows/frmRollBack.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kPlaceTop = 240;
constexpr int kPlaceStep = 300;

}  // namespace

frmLostRecordSearch::frmLostRecordSearch(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  OnLoad = [this] { CentreOnScreen(); };
  cmdSearchOK.OnClick = [this] { SearchNow(); };
  // Both buttons start disabled and are enabled by the first click on a result, so neither is
  // offered before a set is picked.
  FoundRecord.Handle(&ui::OptionButton::OnClick, [this](int) {
    cmdViewRecord.SetEnabled(true);
    cmdRestoreRecord.SetEnabled(true);
  });
  cmdViewRecord.OnClick = [this] { ViewRecord(); };
  cmdRestoreRecord.OnClick = [this] { RestoreRecord(); };
  cmdSearchCancel.OnClick = [this] { CancelSearch(); };
}

void frmLostRecordSearch::Layout() {
  SetCaption("Dr. KVT - Search for a record");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 6240, 5160);
  Label1.SetCaption("Enter the ID number of a student below");
  Label1.Move(240, 240, 5640, 300);
  SearchID.Move(240, 600, 2400, 375);
  cmdSearchOK.SetCaption("OK");
  cmdSearchOK.SetDefault(true);
  cmdSearchOK.Move(2760, 600, 1215, 375);
  cmdSearchCancel.SetCaption("Cancel");
  cmdSearchCancel.SetCancel(true);
  cmdSearchCancel.Move(4680, 4200, 1215, 420);
  Label5.SetWordWrap(true);
  Label5.Move(240, 1080, 5640, 480);
  Label5.SetVisible(false);
  Frame1.SetCaption("Select one:");
  Frame1.Move(240, 1560, 5640, 2460);
  Frame1.SetVisible(false);
  for (int i = 0; i < kResultPlaces; ++i) {
    ui::OptionButton& place = FoundRecord.Add(i);
    place.Move(120, kPlaceTop + i * kPlaceStep, 5400, 285);
    place.SetVisible(false);
  }
  cmdViewRecord.SetCaption("View Record");
  cmdViewRecord.Move(240, 4200, 1935, 420);
  cmdViewRecord.SetVisible(false);
  cmdViewRecord.SetEnabled(false);
  cmdRestoreRecord.SetCaption("Restore Record");
  cmdRestoreRecord.Move(2400, 4200, 1935, 420);
  cmdRestoreRecord.SetVisible(false);
  cmdRestoreRecord.SetEnabled(false);
}

// An empty number, an absent roll-back window or a search without finds returns early and leaves
// the entry controls up for another try.
void frmLostRecordSearch::SearchNow() {
  if (SearchID.Text().empty()) return;
  auto* rollBack = ExistingWindow<frmRollBack>(s_);
  if (!rollBack) return;
  const std::vector<std::string>& items = rollBack->RollBackList();
  const std::vector<SetFind> finds = SearchSets(s_, items, SearchID.Text());
  if (finds.empty()) return;
  bool first = finds_.empty();
  int row = 0;
  for (const SetFind& find : finds) {
    // The set's index serves as the button index here and in optRollBack, so the caption copied
    // below belongs to the same set. Rows count separately: finds in sets 1 and 4 use buttons 1
    // and 4 but sit at tops 240 and 540, without a gap.
    const int place = static_cast<int>(find.item);
    if (place >= kResultPlaces) continue;
    Label5.SetCaption(FindMessage(SwappedNameOrder(find.record.NameTrimmed()), first));
    first = false;
    FoundRecord(place).SetCaption(FindCaption(rollBack->optRollBack(place).Caption(), find.recordNo));
    FoundRecord(place).SetVisible(true);
    FoundRecord(place).SetTop(kPlaceTop + row++ * kPlaceStep);
    finds_[place] = find;
  }
  Label1.SetVisible(false);
  cmdSearchOK.SetVisible(false);
  Frame1.SetVisible(true);
  for (ui::Control* shown : std::initializer_list<ui::Control*>{&Label5, &cmdViewRecord, &cmdRestoreRecord})
    shown->SetVisible(true);
}

// The pointer leads into finds_, so it must not be kept past a change to that map; null means no
// result is selected.
const SetFind* frmLostRecordSearch::Chosen() const {
  for (const auto& [place, find] : finds_) {
    if (FoundRecord(place).Visible() && FoundRecord(place).Value()) return &find;
  }
  return nullptr;
}

void frmLostRecordSearch::ViewRecord() {
  const SetFind* find = Chosen();
  if (!find) return;
  OpenWindow(s_, s_.ports.recordScreen.video, ViewedFoundRecord(find->record));
}

void frmLostRecordSearch::RestoreRecord() {
  const SetFind* find = Chosen();
  if (!find) return;
  StudentOnFile restored;
  try {
    restored = RestoreFoundRecord(s_, find->record);
  } catch (const FileError& e) {
    Tell(s_, "The record was not restored. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         "Dr. KVT - Search for a record");
    // Returning here keeps the window and its finds, so the restore can be tried again.
    return;
  }
  // The restored student is held in a local, so opening the record screen needs nothing from the
  // two windows unloaded first.
  Unload();
  if (auto* rollBack = ExistingWindow<frmRollBack>(s_)) rollBack->Unload();
  OpenWindow(s_, s_.ports.recordScreen.video, restored);
}

void frmLostRecordSearch::CancelSearch() {
  Unload();
  auto* rollBack = ExistingWindow<frmRollBack>(s_);
  // Search in the roll-back window ticks hiddenCheck when it hides itself; a window that was
  // merely loaded for its list has no such tick and is not brought up.
  if (rollBack && rollBack->Loaded() && rollBack->hiddenCheck.Value() == ui::kChecked) rollBack->Show();
}

void ShowLostRecordSearch(ProgramState& s) {
  auto* rollBack = WindowToOpen<frmRollBack>(s);
  if (!rollBack) return;
  // Loading runs the roll-back window's WhenLoaded, which reads the sets and fills the captions
  // SearchNow copies; it also stops the timers.
  if (!rollBack->Loaded()) rollBack->Load();
  if (auto* window = WindowToOpen<frmLostRecordSearch>(s)) window->Show();
}

}  // namespace kvt
