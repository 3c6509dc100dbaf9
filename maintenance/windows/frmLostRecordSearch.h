#pragma once
// "Dr. KVT - Search for a record": one student, by number, in the weekday
// sets the roll-back window lists; one result place a set, the newest at
// the top; the record shown from memory or restored after the last
// student. The work is in maintenance/lostrecords/.

#include <map>

#include "maintenance/lostrecords/LostRecordSearch.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

inline constexpr int kResultPlaces = 7;  // one a weekday set

class frmLostRecordSearch : public ui::Form {
 public:
  static constexpr const char* kName = "frmLostRecordSearch";

  frmLostRecordSearch(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::TextBox& SearchID = Add<ui::TextBox>("SearchID");
  ui::CommandButton& cmdSearchOK = Add<ui::CommandButton>("cmdSearchOK");
  ui::CommandButton& cmdSearchCancel = Add<ui::CommandButton>("cmdSearchCancel");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ControlArray<ui::OptionButton>& FoundRecord = Frame1.AddArray<ui::OptionButton>("FoundRecord");
  ui::Label& Label5 = Add<ui::Label>("Label5");
  ui::CommandButton& cmdViewRecord = Add<ui::CommandButton>("cmdViewRecord");
  ui::CommandButton& cmdRestoreRecord = Add<ui::CommandButton>("cmdRestoreRecord");

 private:
  void Layout();
  void SearchNow();
  const SetFind* Chosen() const;
  void ViewRecord();
  void RestoreRecord();
  void CancelSearch();

  ProgramState& s_;
  std::map<int, SetFind> finds_;  // by result place
};

// Try Harder of the spelling window: the roll-back window loaded unseen
// for its sets, this window modeless.
void ShowLostRecordSearch(ProgramState& s);

}  // namespace kvt
