/*
 * Builds the two help texts that vary: one with whether the list is empty, the other with the web
 * address in the install settings.
 */
#include "analysis/windows/AnalysisHelp.h"

#include "state/ProgramState.h"

namespace kvt {

std::string ViewListHelp(bool listEmpty) {
  std::string text = "Click here to display list you have requested. ";
  // Added only while the list is empty, as it explains the disabled buttons.
  if (listEmpty)
    text += " The PRINT LIST and SHOW AWARD FRAME buttons are disabled because your list is currently empty.  Click "
            "here first.";
  return text;
}

std::string TabStripHelp(const ProgramState& s) {
  return std::string("These routines are part of the work in progress of this beta version of KVT.") +
         " Some of these tabs are not yet available.  Check the web at: " + s.install.makerWebAddress +
         " to see if there is a more current version available to download.";
}

}  // namespace kvt
