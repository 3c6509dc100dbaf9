#include "entry/tnl/TnlEntrySeams.h"

#include "entry/tnl/frmEditLocations.h"
#include "entry/tnl/frmTimeLocation.h"
#include "entry/windows/frmInfractions.h"
#include "state/ProgramState.h"

namespace kvt {

void WireTimeAndLocationWindows(frmInfractions& w, ProgramState& s) {
  ConnectTimeAndLocationWindows(s);
  w.TimeBox.OnMouseUp = [&s](int button, int, int, int) {
    if (button == ui::kRightButton) ShowTimeLocation(s);
  };
  w.LocationList.OnMouseUp = [&s](int button, int, int, int) {
    if (button == ui::kRightButton) ShowEditLocations(s);
  };
  w.LocationList.OnClick = [&w, &s] {
    if (w.LocationList.ListIndex() != 0) return;
    if (w.LocationList.ListCount() > 1) w.LocationList.SetListIndex(1);
    w.LocationList.SetVisible(false);
    ShowEditLocations(s);
  };
  ui::Handler locationFocus = w.Location.OnGotFocus;
  w.Location.OnGotFocus = [&w, &s, locationFocus] {
    if (w.LocationList.ListCount() == 0) {
      ShowEditLocations(s);
      return;
    }
    if (locationFocus) locationFocus();
  };
  ui::Handler switched = w.chkUseTimeLocation.OnClick;
  // A switch on from the six-column layout opens the time window, even when
  // no time list exists yet to tick the box in the rebuilt window; the tick
  // of the window's own opening does not.
  w.chkUseTimeLocation.OnClick = [&w, &s, switched] {
    const bool opensTimes = w.Visible() && w.InfractionGrid.Cols() == 6 && w.chkUseTimeLocation.Value() == ui::kChecked;
    if (switched) switched();
    if (opensTimes) ShowTimeLocation(s);
  };
}

}  // namespace kvt
