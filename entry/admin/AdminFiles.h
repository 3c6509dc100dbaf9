#pragma once
// The files the direct-assignment window keeps beside the data set: its
// two default markers, the switch of the phone lists, the policy texts of
// the items and the phone list of a consequence.

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// The step-up box starts checked while this marker lies in the data folder.
inline constexpr const char* kStepUpMarker = "StepUp.dat";
// The confirmation box starts checked while this marker lies in the
// confirmation-slip queue folder.
inline constexpr const char* kConfirmSettingMarker = "ConfirmSettingOn.dat";
// Where PhoneListExportOn lives until the site editor gives it its place:
// a marker file in the data folder (off while it is missing).
inline constexpr const char* kPhoneListExportMarker = "PhoneListExportOn.txt";

bool PhoneListExportOn(const ProgramState& s);

// Makes or removes a default marker (an empty file; the folder of a
// marker in a folder is made when missing). Yes leaves a marker that
// exists as it is.
void SetDefaultMarker(ProgramState& s, const std::string& path, bool on);

// SharingPath + "Policy\" (the data folder's "Policy\" when alone).
std::string PolicyFolder(const ProgramState& s);

// The policy folder made when missing (FileError when it cannot be).
void MakePolicyFolder(ProgramState& s);

// The policy file's name of an item as its list row shows it ("05 ...").
std::string PolicyFileName(std::string_view itemRow);

// The policy text of the item, nothing when it has none.
std::optional<std::string> ReadPolicy(ProgramState& s, std::string_view itemRow);
// Writes the text (and a line end) as the item's policy file, whole; the
// folder is made when missing.
void SavePolicy(ProgramState& s, std::string_view itemRow, const std::string& text);

// "..\PhoneDialer\" + title + ".export.text", beside the data folder;
// nothing when the title cannot be one plain file name there (a path
// separator, a drive colon, "..", a control character, or nothing left).
std::optional<std::string> PhoneListPath(std::string_view consequenceTitle);

// The student ID field (as stored) appended to the phone list, the file
// rewritten whole; the folder is made when missing. FileError on failure.
void AddToPhoneList(ProgramState& s, const std::string& path, const std::string& studentIdField);

}  // namespace kvt
