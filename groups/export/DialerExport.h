#pragma once
// The phone-dialer export written: the export file in the folder
// PhoneDialer beside the data folder and LastList.txt in the data folder,
// each whole. A student the list names but the student file does not hold
// is passed over and said; a name without a blank stops the export where
// the profile needs one, with what came before kept.

#include <optional>
#include <string>
#include <vector>

#include "groups/export/DialerLines.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kLastListFile = "LastList.txt";
inline constexpr const char* kDialerFolder = "..\\PhoneDialer\\";

struct DialerRequest {
  DialerProfile profile = DialerProfile::Standard;
  std::vector<std::string> lines;  // the phone list
  bool noHeader = false;
  std::string header = "Referencecode";
  std::string fileName = "studentexport.txt";  // as typed; relative to PhoneDialer unless a full path
};

struct DialerResult {
  std::string path;                   // the export file written
  std::vector<std::string> printed;   // the name parts of the lines written, for the hard copy
  std::vector<std::string> notFound;  // list lines passed over
  std::string stopMessage;            // the no-blank message when the export stopped
};

// The saved list: no header, header, file name and the lines after "---".
struct SavedDialerList {
  bool noHeader = false;
  std::string header, fileName;
  std::vector<std::string> lines;
};
std::optional<SavedDialerList> ReadLastList(ProgramState& s);

// The export file's path for the name typed.
std::string DialerExportPath(const std::string& fileName);

// Writes both files (FileError when one cannot be written).
DialerResult WriteDialerExport(ProgramState& s, const DialerRequest& request);

}  // namespace kvt
