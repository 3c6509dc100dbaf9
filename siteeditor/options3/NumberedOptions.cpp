/*
 * Carries out each option at once, talking to the user where needed, and answers with the state
 * found after the attempt rather than the state asked for. Plain markers go through
 * SwitchNumberedMarker, while the rolling window and the time-and-location list have their own
 * sequence of questions, file writes and a final check. In those two a FileError ends in a message
 * instead of reaching the caller. The birth-date option is handed to the sharing port and read
 * back from the program state.
 */
#include "siteeditor/options3/NumberedOptions.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/SharedFileWrite.h"
#include "core/services/UserTalk.h"
#include "core/settings/RollingWindow.h"
#include "core/settings/TimesListSwitch.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kConvertedMarker = "DataConverted";

constexpr const char* kExtendOnWarning =
    "Proceed with CAUTION\r\nThis feature is for experimental use only. \r\n\r\n"
    "It allows you to attempt to override the normal 14 day \r\n"
    "window with a window of greater length. Some routines \r\n"
    "may not be able to handle the longer window. Please \r\n"
    "report any errors you encounter if you activate \r\n"
    "this feature.\r\n\r\n"
    "If you are viewing KVT data on more than one computer \r\n"
    "this box must be checked at each computer. This means \r\n"
    "that subscribe only workstations will need to be \r\n"
    "configured as 'Publisher' in order to change this setting.";
constexpr const char* kExtendOffWarning =
    "You are about to deactivate the extended rollover window.\r\n"
    "If you want to change the number of days, turn this feature off\r\n"
    "and then back on. If you want to switch to 14 days, just\r\n"
    "turn this off.";
constexpr const char* kConvertQuestion =
    "Would you like to convert entries posted earlier \r\nthan this activation to the Time and Location format?"
    "\r\n\r\nThese entries will display both Time and Location as: 'n/a'.";

void TellOptionFailure(ProgramState& s, const FileError& e, const std::string& option) {
  Tell(s, FileErrorMessage(s, e) + " The option \"" + option + "\" was not changed.", ui::MsgIcon::Exclamation,
       "Site Editor");
}

// The file names are compared as pointers, so the marker passed in has to be kThresholdsMarker or
// a copy of it, not one built from an equal text. Everything else gets the SMTP wording, so a
// further shared-folder marker needs a branch of its own. The SMTP texts run the other way round
// because ticking that box turns reporting off.
const char* SwitchedText(const NumberedMarker& m, bool on) {
  if (m.file == kThresholdsMarker.file)
    return on ? "Your Threshold option has been activated" : "Your Threshold option has been de-activated";
  return on ? "Your SMTP reporting option has been disabled" : "Your SMTP reporting option has been re-enabled";
}


// A station that worked alone and shares now brings its lists along; a
// file another station put there first stays.
void BringLocalLists(ProgramState& s, const std::string& shared) {
  const std::string local = TnLFolderName(s);
  // Without a shared folder both paths are the same, so there is nothing to bring. An existing
  // shared list folder also ends the matter, as does a station that has no list of its own.
  if (s.core.sharing.SharedFolder().empty() || s.fs.FolderExists(shared) || !s.fs.FolderExists(local)) return;
  MakeFolderUnlessThere(s.fs, shared);
  for (const std::string& name : s.fs.List(local)) CreateSharedFileUnlessThere(s, shared + name, ReadAll(s.fs, local + name));
}

void OfferConversion(ProgramState& s, const std::string& folder) {
  // The marker limits the conversion to one time. Answering No leaves no marker, so the question
  // comes again at the next switching on.
  if (s.fs.FileExists(folder + kConvertedMarker)) return;
  if (Ask(s, kConvertQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::None, "Time and Location Set Up") !=
      ui::MsgResult::Yes)
    return;
  OpenWindow(s, s.ports.analysis.simulateData);
  // The marker is made after the conversion window call returns, so an error thrown there leaves
  // the conversion still on offer. The path is given from the shared folder down, since the place
  // already names that folder.
  SwitchOptionMarker(s, TnLFolderName(s) + kConvertedMarker, MarkerPlace::SharedFolder, true, kTimeLocationOption);
}

}  // namespace

bool MarkerOn(ProgramState& s, const NumberedMarker& m) { return OptionMarkerOn(s, m.file, m.place); }

bool SwitchNumberedMarker(ProgramState& s, const NumberedMarker& m, bool on) {
  const bool now = SwitchOptionMarker(s, m.file, m.place, on, m.option);
  // The user is told of a change only when the state found matches the one asked for; after a
  // failed switch the success text would be false. Data-folder markers change without a word.
  if (now == on && m.place == MarkerPlace::SharedFolder) Tell(s, SwitchedText(m, on));
  return now;
}

bool ToggleNumberedMarker(ProgramState& s, const NumberedMarker& m) {
  return SwitchNumberedMarker(s, m, !MarkerOn(s, m));
}

std::string ExtendedWindowCaption(bool on, long days) {
  return on ? "7- Experimental Roll Over Window Using  " + std::to_string(days) + " days."
            : "7- Experimental Roll Over Window.";
}

std::string LoadedExtendedWindowCaption(bool on, long days) {
  return on ? "07 - Experimental Roll Over Window Using  " + std::to_string(days) + " days."
            : "07 - Experimental Roll Over Window";
}

// Each way out answers with standing(), which looks at the disk when it is called, so a cancelled
// question or a failed write puts the box back to what the file shows.
bool SwitchExtendedWindow(ProgramState& s, bool ticked) {
  long& days = s.core.site.DaysInWindow;
  const auto standing = [&s] { return s.fs.FileExists(kDaysInWindowFile); };
  if (Ask(s, ticked ? kExtendOnWarning : kExtendOffWarning, ui::MsgButtons::OKCancel, ui::MsgIcon::Critical) !=
      ui::MsgResult::OK)
    return standing();
  // Clearing the box asks for no number and writes the standard length.
  long wanted = kStandardWindowDays;
  if (ticked) {
    const std::optional<std::string> answer =
        AskText(s, "Enter the number of days you want in your window.",
                "Activate Experimental Feature at your own risk", std::to_string(days));
    // A cancelled box, a blank or a zero counts as a change of mind and ends quietly; another
    // answer that WindowDaysOf does not accept is explained to the user.
    if (!answer || Val(*answer) == 0) return standing();
    const std::optional<long> taken = WindowDaysOf(*answer);
    if (!taken) {
      Tell(s, "The window takes 1 to " + std::to_string(kLongestWindowDays) + " whole days. Nothing was changed.",
           ui::MsgIcon::Exclamation, "Site Editor");
      return standing();
    }
    wanted = *taken;
  }
  try {
    // The file is written before the setting in memory, so a failed write leaves the old length in
    // force in both the setting and the answer's caption.
    WriteDaysInWindow(s.fs, wanted);
    days = wanted;
  } catch (const FileError& e) {
    TellOptionFailure(s, e, kExtendedWindowOption);
  }
  return standing();
}

// With no shared folder set, this is the station's own list folder, relative to where it runs.
std::string TimeLocationFolder(const ProgramState& s) { return s.core.sharing.SharedFolder() + TnLFolderName(s); }

bool TimeLocationOn(ProgramState& s) { return s.fs.FileExists(TimeLocationFolder(s) + kTimesListOn); }

bool SwitchTimeLocation(ProgramState& s, bool on) {
  const std::string folder = TimeLocationFolder(s);
  try {
    if (!on) {
      // With no folder there is no list to park, and the switch is not tried.
      if (s.fs.FolderExists(folder)) SwitchTimesList(s.fs, folder, false);
      return TimeLocationOn(s);
    }
    // The local lists are brought first, because BringLocalLists does nothing once the shared
    // folder exists. The conversion is offered last, when the list has been switched on.
    BringLocalLists(s, folder);
    SwitchTimesList(s.fs, folder, true);
    OfferConversion(s, folder);
  } catch (const FileError& e) {
    TellOptionFailure(s, e, kTimeLocationOption);
    // The failure may come after the list was switched on, for instance during the conversion, so
    // the answer is read from the file and may still be true.
    return TimeLocationOn(s);
  }
  OpenWindow(s, s.ports.entry.showTimeLocation);
  // On a first switch the list is still to be made in the set-up window.
  return true;
}

bool SwitchBirthDate(ProgramState& s, bool on) {
  // The answer is the flag as it stands once the port has run, so a step that changed nothing puts
  // the box back.
  RunStep(s, on ? s.ports.sharing.startUsingDOB : s.ports.sharing.stopUsingDOB);
  return s.core.BirthDateInPhone;
}

}  // namespace kvt
