#pragma once
// The set-up wizard's pages (one frame each, Frame(n)) and where each Back
// button leads: the page it shows, that page's heading and what becomes
// of the picture strip (narrow beside the two tall pages).

#include <string>

namespace kvt {

// The value is the index of the page's frame.
enum class WizardPage { Intro = 0, SchoolAndName = 1, StaffCodes = 2, Grades = 3, Infractions = 4,
                        Consequences = 5, Finish = 6, SchoolYear = 7 };

enum class WizardStrip { Unchanged, Wide, Narrow };

struct WizardPageMove {
  WizardPage to;
  std::string heading;
  WizardStrip strip;
};

// The heading a page shows when Next leads to it.
std::string WizardHeading(WizardPage page);
// The infraction and consequence pages stand at the top, beside the
// narrowed strip.
bool IsTallWizardPage(WizardPage page);
// Back from the page. The intro and the school and name page have no
// Back button; for them the move stays where it is.
WizardPageMove WizardBackFrom(WizardPage page);

}  // namespace kvt
