/*
 * Sends a notice through whichever seam is filled, so callers need not test the seams themselves.
 */
#include "core/windows/Notice.h"

#include "state/ProgramState.h"

namespace kvt {

void ShowNotice(ProgramState& s, const std::string& text, ui::MsgIcon icon, const std::string& title) {
  CoreSeams& seams = s.core.seams;
  if (seams.showNotice) {
    seams.showNotice(s, text, icon, title);
  } else if (seams.showMessage) {
    seams.showMessage(s, text);
  }
}

}  // namespace kvt
