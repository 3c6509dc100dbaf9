/*
 * Picks a help text by the control's name, compared exactly, and by what the window currently
 * shows. ArchiveHelpText is the only way in; the two longest texts are built by helpers, and the
 * flags in the context choose between wordings where the window changes with use. Nothing is
 * stored, so the caller must pass flags that match the window at that moment.
 */
#include "maintenance/archives/ArchiveHelp.h"

namespace kvt {
namespace {

constexpr const char* kBreaks = "\r\n\r\n";

std::string WindowText() {
  // The leading std::string makes each + an append, since two literals cannot be added with +.
  // Literals that merely follow each other are joined by the compiler and need none.
  return std::string("If you do not see the archive you are looking for, it may be located in another parent directory.") +
         " You may need to choose that directory from the previous window. Click on 'Cancel' and switch your" +
         " Working Directory." + kBreaks +
         "The 'Archive Assistant' only recognizes directories named 'kvt00', 'kvt99', 'kvt98', etc. The directory" +
         " name indicates the year of the archive back as far as 1995. You may need to change the directory name" +
         " if your archive was not named this way.";
}

std::string OptionText(bool switchShown) {
  return std::string("When this window opened the computer scanned the your working directory's parent directory for "
                     "possible archives.") +
         " Each archive is a directory named 'kvt' and the last two digits of the year its school year began." +
         " The directory 'kvt99' holds the 1999-2000 archive." +
         " An archive kept in another place is chosen as the working directory in the previous window." + kBreaks +
         (switchShown ? "Click on an Archive to select it." : "Click on the an Archive to show the Switch Directory button.");
}

}  // namespace

std::string ArchiveHelpText(const std::string& control, const ArchiveHelpContext& at) {
  // The window itself and its search prompt share one text.
  if (control == "frmArchives" || control == "SearchPrompt") return WindowText();
  if (control == "optArchive") return OptionText(at.switchShown);
  if (control == "Label1" || control == "Label2")
    return std::string("'Current Working Directory' refers the to directory KVT is using right now. It is show in red "
                       "on this window.") +
           kBreaks +
           "It would not make sence to switch to this directory because you are already there. The program will stop "
           "you.";
  if (control == "HoldDir")
    return std::string("This window shows you the full path to the current working directory.") +
           " This is the exact path used to find the archived or current data indicated in red above.";
  if (control == "SisterDir") {
    if (!at.targetChosen)
      return std::string("When you select an item from the list above this box will show you the full path on your "
                         "computer to that directory.") +
             " It currently ends with '??" "?' because YOU haven't selected an item.";
    return "In this box you see the full path on your computer to the directory that you have selected above.";
  }
  if (control == "cmdDetails") {
    // The wording follows the button's present caption: once the details are shown the same button
    // hides them.
    if (at.detailsShown) return "Click the 'Hide' button to hide the paths to your directories.";
    return std::string("Click the 'Details' button to see the full path of the current directory and the path") +
           " to the new directory.";
  }
  // An unknown name is no error: the caller gets an empty text.
  return "";
}

}  // namespace kvt
