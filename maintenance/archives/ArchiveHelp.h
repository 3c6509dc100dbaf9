#pragma once
// The Archive Assistant's help texts, by the control the pointer is over.

#include <string>

namespace kvt {

struct ArchiveHelpContext {
  bool switchShown = false;
  bool targetChosen = false;  // SisterDir no longer ends in "???"
  bool detailsShown = false;  // the Details button reads "Hide"
};

// "" for a control without a text.
std::string ArchiveHelpText(const std::string& control, const ArchiveHelpContext& at);

}  // namespace kvt
