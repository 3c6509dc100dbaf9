#pragma once
// The numbered options 05 to 12 of the Options #3 tab, each done at the
// click: a marker made or taken away, the rolling window's length written,
// the time-and-location list switched, the birth-date option switched.
// Each returns what the files show afterwards, which is what its box
// shows, whatever the user answered or whatever failed (failures told).

#include <string>

#include "siteeditor/OptionMarkers.h"

namespace kvt {

struct ProgramState;

struct NumberedMarker {
  const char* file;
  MarkerPlace place;
  const char* option;  // the box's caption, as a failure names it
};

inline constexpr NumberedMarker kIncludeIdMarker{"includeID.txt", MarkerPlace::DataFolder,
                                            "05 - Include Student Number on Detention Attendance Lists"};
inline constexpr NumberedMarker kAlwaysCommentsMarker{"AlwaysPrintComments.txt", MarkerPlace::DataFolder,
                                                 "06 - Always include comments when printing reports"};
inline constexpr NumberedMarker kThresholdsMarker{"ThresholdsOn", MarkerPlace::SharedFolder,
                                             "09 - Use QX3/QX4 Threshold markers"};
inline constexpr NumberedMarker kSmtpOffMarker{"SMTPoff", MarkerPlace::SharedFolder, "10 - Disable SMTP reporting"};
inline constexpr NumberedMarker kOverRideDpxMarker{"OverRideDPX", MarkerPlace::DataFolder,
                                              "11 - OverRide Printer Duplexing"};

bool MarkerOn(ProgramState& s, const NumberedMarker& m);
// Ticked or cleared; the shared-folder ones tell the user what changed.
bool SwitchNumberedMarker(ProgramState& s, const NumberedMarker& m, bool on);
// Option 05: the file's presence, not the box, decides the way.
bool ToggleNumberedMarker(ProgramState& s, const NumberedMarker& m);

// Option 07. Asks the caution question, then (ticked) the day count;
// DaysInWindow changes only with the file. Whether DaysInWindow.txt stands.
bool SwitchExtendedWindow(ProgramState& s, bool ticked);
// The box's caption after a click, and at loading.
std::string ExtendedWindowCaption(bool on, long days);
std::string LoadedExtendedWindowCaption(bool on, long days);

// Option 08. On: the list back in place, the earlier entries converted
// once when the user wants, the set-up window shown (on, unless a step
// failed). Off: the list parked; whether TnL-Times.txt still stands.
std::string TimeLocationFolder(const ProgramState& s);
bool TimeLocationOn(ProgramState& s);
bool SwitchTimeLocation(ProgramState& s, bool on);

// Option 12 through the sharing port; whether the option is on.
bool SwitchBirthDate(ProgramState& s, bool on);

inline constexpr const char* kExtendedWindowOption = "07 - Experimental Extended Roll Over Window";
inline constexpr const char* kTimeLocationOption = "08 - Activate 'Times and Locations' Feature";

}  // namespace kvt
