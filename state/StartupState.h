#pragma once
// Program-wide values of the start-up, the main window and the shut-down.

#include <string>

#include "platform/fs/OpenLog.h"

namespace kvt {

struct ProgramState;

struct StartupState {
  // Request-file extensions.
  std::string SosExtension = ".sos", SosExtension2 = ".s0s";

  // Folders.
  std::string LaunchFolder;  // the program folder without its separator
  std::string DataPath;      // filled by the directory chooser
  std::string DataFolder;    // the data folder of this run

  bool StartUpLogOn = false;
  OpenLog StartUpLogFile;  // the trace's one open handle (core/services/StartUpTrace.h)
  std::string HighestStage;
  int passes = 0;            // passes that reached the pass counter
  int folderPasses = 0;      // passes that failed in the data-folder stretch

  int CurrentTab = 0;

  // The new-year check's runs of one launch (bounded, so a step that
  // sends the start-up back to the top every time cannot loop).
  int newYearRuns = 0;

  // This run's program came with the download update the start took up:
  // the close-down has the updater push it to the other stations.
  bool programReceived = false;
};

}  // namespace kvt
