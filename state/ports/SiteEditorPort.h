#pragma once
// The site data editor, as the start-up presses it. Filled by
// ConnectSiteEditor (siteeditor/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct SiteEditorPort {
  // frmSiteEditor loaded with the caption "Software Updated", "Refresh Web"
  // pressed, unloaded.
  PortStep refreshWeb;

  PortMembers Members() const { return {{"refreshWeb", bool(refreshWeb)}}; }
};

}  // namespace kvt
