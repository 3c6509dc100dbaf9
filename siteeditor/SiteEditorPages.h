#pragma once
// The twelve tabs of the site editor: each tab's caption, tool tip, the
// window caption its page sets and the frame that holds it. The pages'
// loaders, savers and printers are filled in as the pages are built; a
// tab whose page has no loader yet shows the not-available notice.

#include <array>
#include <cstddef>
#include <string>

namespace kvt {

inline constexpr int kSiteEditorTabs = 12;
inline constexpr int kInfoTab = 1, kInfractionsTab = 2, kMinorsTab = 3, kSpecialConsequencesTab = 5, kDirectsTab = 6, kStaffCodesTab = 11,
                     kWebTab = 12;
inline constexpr int kConsequencesTab = 4, kOptions1Tab = 7, kOptions2Tab = 8, kOptions3Tab = 9, kOptions4Tab = 10;
// Where a page stands: the information frame, one of the nine frames of
// the `frame` array (0 to 8), or the web frame.
inline constexpr int kInfoFrame = -1, kWebFrame = 9;

struct SiteEditorTab {
  const char* caption;
  const char* toolTip;
  const char* windowCaption;
  int frame;
};

// Tab n (1 to 12) at index n - 1.
const std::array<SiteEditorTab, kSiteEditorTabs>& SiteEditorTabs();
const SiteEditorTab& TabOf(int tab);

inline constexpr const char* kSaveChangesPrompt = "Save changes?                        ";
inline constexpr const char* kSiteEditorTitle = "Site Editor";

}  // namespace kvt
