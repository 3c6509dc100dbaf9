#pragma once
// Names of the windows that code below or beside their own subsystem
// reaches by name: the record layer and the start cannot include the main
// window's, the entry window's or the lost-record window's class. A
// window's class takes its kName from
// here; every other window names itself in its own class.

namespace kvt {

inline constexpr const char* kMainWindowName = "frmMain";
inline constexpr const char* kEntryWindowName = "frmInfractions";
inline constexpr const char* kLostRecordSearchWindowName = "frmLostRecordSearch";

}  // namespace kvt
