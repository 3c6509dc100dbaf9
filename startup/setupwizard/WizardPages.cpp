/*
 * Holds the wizard's page texts and its Back navigation as plain lookups without state.
 * WizardBackFrom mostly reuses WizardHeading for the page it leads to, so a changed heading shows
 * up in both directions.
 */
#include "startup/setupwizard/WizardPages.h"

namespace kvt {

std::string WizardHeading(WizardPage page) {
  switch (page) {
    case WizardPage::Intro:
      return "The SetUp Wizard will walk you through the steps needed to get KVT up and running the first time.";
    case WizardPage::SchoolYear: return "Set up school calendar year.";
    case WizardPage::SchoolAndName: return "Tell the wizard about you and your school.";
    case WizardPage::StaffCodes: return "Set up staff member codes.";
    case WizardPage::Grades: return "Set up your grade span.";
    case WizardPage::Infractions:
      return "You will print your own infraction slip. You may edit items 1 through 8 here.";
    case WizardPage::Consequences: return "Set up your consequences here.";
    case WizardPage::Finish: return "The wizard is ready to write your data files";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

bool IsTallWizardPage(WizardPage page) {
  return page == WizardPage::Infractions || page == WizardPage::Consequences;
}

// From the end the chain runs Finish, Consequences, Infractions, Grades, StaffCodes, SchoolYear,
// SchoolAndName. The strip changes only when a move crosses between a tall page and another one.
WizardPageMove WizardBackFrom(WizardPage page) {
  switch (page) {
    // The school-year page comes before the name page going forward, but
    // its Back leads to the name page, and the staff page's Back to the
    // school year.
    case WizardPage::SchoolYear:
      return {WizardPage::SchoolAndName, WizardHeading(WizardPage::SchoolAndName), WizardStrip::Unchanged};
    case WizardPage::StaffCodes:
      // The one move whose heading differs from what WizardHeading gives for its page.
      return {WizardPage::SchoolYear, "In which month does your school year begin?", WizardStrip::Unchanged};
    case WizardPage::Grades:
      return {WizardPage::StaffCodes, WizardHeading(WizardPage::StaffCodes), WizardStrip::Unchanged};
    case WizardPage::Infractions:
      // Leaves the tall pages, so the strip widens again.
      return {WizardPage::Grades, WizardHeading(WizardPage::Grades), WizardStrip::Wide};
    case WizardPage::Consequences:
      // Both pages are tall, so the strip is already narrow.
      return {WizardPage::Infractions, WizardHeading(WizardPage::Infractions), WizardStrip::Unchanged};
    case WizardPage::Finish:
      // Enters the tall pages from the far end, so the strip has to narrow here.
      return {WizardPage::Consequences, WizardHeading(WizardPage::Consequences), WizardStrip::Narrow};
    case WizardPage::Intro:
    case WizardPage::SchoolAndName: break;
  }
  return {page, WizardHeading(page), WizardStrip::Unchanged};
}

}  // namespace kvt
