#include "analysis/LandscapePages.h"

#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {

LandscapePages::LandscapePages(ProgramState& s, Printer& p) : s_(s), p_(p), portraitBottom_(s.core.kvt.PageBottom) {
  const double tall = p_.ScaleHeight();
  p_.SetOrientation(2);
  const double lost = tall - p_.ScaleHeight();
  if (lost > 0) s_.core.kvt.PageBottom = portraitBottom_ - lost;
}

LandscapePages::~LandscapePages() {
  s_.core.kvt.PageBottom = portraitBottom_;
  try {
    p_.SetOrientation(1);
  } catch (...) {
    // No printer left to turn: the next printout sets its own.
  }
}

}  // namespace kvt
