#pragma once
// Names of the windows that code below or beside their own subsystem
// reaches by name, as the original's windows reach each other: the record
// layer cannot include the main window's class, and the entry and lost-
// record windows are not built yet. A window's class takes its kName from
// here; every other window names itself in its own class.

namespace kvt {

inline constexpr const char* kMainWindowName = "frmMain";
inline constexpr const char* kEntryWindowName = "frmInfractions";
inline constexpr const char* kLostRecordSearchWindowName = "frmLostRecordSearch";

}  // namespace kvt
