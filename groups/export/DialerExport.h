#pragma once
// The phone-dialer export written: the export file in the folder
// PhoneDialer beside the data folder and LastList.txt in the data folder,
// each whole. A student the list names but the student file does not hold
// is passed over and said; a name without a blank is written as a last
// name alone and said, so the list is never cut short.

#include <cstdint>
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
  std::vector<std::string> noBlank;   // the no-blank messages of names written as one word
};

// Where the school's dialer profile lives: DialerProfile.txt in the data
// folder, line 1 the profile's name, line 2 "yes" to preset the file name
// and header, line 3 the FixedColumns dialer file on the network share.
inline constexpr const char* kDialerSettingsFile = "DialerProfile.txt";
inline constexpr const char* kDefaultFixedColumnsFile = "\\\\DIALER\\Import\\students.txt";
struct DialerSettings {
  DialerProfile profile = DialerProfile::Standard;
  bool preset = false;
  std::string fixedColumnsFile = kDefaultFixedColumnsFile;
};
DialerSettings ReadDialerSettings(ProgramState& s);

// The file name and header the profile presets, when DialerPreset is on.
struct DialerPresetChoice {
  std::optional<std::string> fileName, header;
  std::optional<bool> noHeader;
};
DialerPresetChoice PresetFor(const DialerSettings& settings, bool lastListExists);

// "View Record": the first record, in record order, the ID part names
// (ViewRecordIdsMatch); 0 when none.
std::uint32_t RecordForView(ProgramState& s, const std::string& idPart);

// The saved list: no header, header, file name and the lines after "---".
struct SavedDialerList {
  bool noHeader = false;
  std::string header, fileName;
  std::vector<std::string> lines;
};
std::optional<SavedDialerList> ReadLastList(ProgramState& s);

// The export file's path for the name typed.
std::string DialerExportPath(const std::string& fileName);

// The file as the user is told of it: the PhoneDialer folder beside the
// data folder, "\" and the name as typed; a full path as it is.
std::string DialerFileShown(const std::string& dataFolder, const std::string& fileName);

// Writes both files (FileError when one cannot be written).
DialerResult WriteDialerExport(ProgramState& s, const DialerRequest& request);

}  // namespace kvt
