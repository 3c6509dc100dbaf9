/*
 * Keeps the site editor's fixed tab table and looks up a row by its tab number, counted from 1.
 */
#include "siteeditor/SiteEditorPages.h"

#include <stdexcept>
#include <string>

namespace kvt {

const std::array<SiteEditorTab, kSiteEditorTabs>& SiteEditorTabs() {
  // The row order is the tab number, so it must match the tab constants in the header. Infractions
  // and Minor Infractions share frame 0; from Consequences to Staff Codes the frame is the tab
  // number less 3, as in 4 to 1 and 11 to 8. A row left out would still compile, with null
  // captions at the end.
  static const std::array<SiteEditorTab, kSiteEditorTabs> tabs{{
      {"Info", "Information about this editor", "KVT Site Data Editor - Information", kInfoFrame},
      {"Infractions", "Infractions from the teachers' slips", "KVT Site Data Editor - Infractions", 0},
      {"Minor Infractions", "Edit minor infractions or Time Outs",
       "KVT Site Data Editor - Minor Infractions/TimeOuts ", 0},
      {"Consequences", "Edit the 7 stages of consequence", "KVT Site Data Editor - Consequences", 1},
      {"Special Consequences", "Cons. used in Admin. Assignments.", "KVT Site Data Editor - Special Consequences", 2},
      {"Admin. Assign.", "Big Ticket Offences", "KVT Site Data Editor - Admin. Assign. Infractions", 3},
      {"Options #1", "QX dmrts, Callhome, Non-Progs, and more", "KVT Site Data Editor - Options Group 1", 4},
      {"Options #2", "couns. alert, spcl. msg. on slips...more", "KVT Site Data Editor - Options Group 2", 5},
      {"Options #3", "grade span, fresh start, signature line and more", "KVT Site Data Editor - Options Group 3", 6},
      {"Options #4", "school name, networking, photo links, printer codes", "KVT Site Data Editor - Options Group 4", 7},
      {"Staff Codes", "Edit Staff Codes", "KVT Site Data Editor - Edit Staff Codes", 8},
      {"Web Engine", "", "KVT Site Data Editor - Web Engine", kWebFrame},
  }};
  return tabs;
}

const SiteEditorTab& TabOf(int tab) {
  // Checked before the cast, because tab 0 would turn into a huge unsigned index.
  if (tab < 1 || tab > kSiteEditorTabs) throw std::out_of_range("site editor tab " + std::to_string(tab));
  return SiteEditorTabs()[static_cast<std::size_t>(tab - 1)];
}

}  // namespace kvt
