#pragma once
// Every port of the program, one per providing subsystem: the calls that
// one subsystem makes into the work of another (state/ports/README.md lists
// each member and who fills it).

#include "state/ports/AnalysisPort.h"
#include "state/ports/CompanionPorts.h"
#include "state/ports/EntryPort.h"
#include "state/ports/GroupsPort.h"
#include "state/ports/MaintenancePort.h"
#include "state/ports/PrintingPort.h"
#include "state/ports/RecordScreenPort.h"
#include "state/ports/RosterPort.h"
#include "state/ports/SharingPort.h"
#include "state/ports/SiteEditorPort.h"
#include "state/ports/StartupPort.h"

namespace kvt {

struct Ports {
  StartupPort startup;            // 2
  SharingPort sharing;            // 3
  PrintingPort printing;          // 4
  RecordScreenPort recordScreen;  // 5
  EntryPort entry;                // 6
  GroupsPort groups;              // 7
  RosterPort roster;              // 8
  AnalysisPort analysis;          // 9
  SiteEditorPort siteEditor;      // 10
  MaintenancePort maintenance;    // 11
  KeywardPort keyward;            // 12
  LauncherPort launcher;          // 13
};

}  // namespace kvt
