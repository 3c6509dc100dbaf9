#pragma once
// The site data editor, as the utilities window opens it and the start-up
// presses it. Filled by ConnectSiteEditor (siteeditor/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct SiteEditorPort {
  PortWindow showSiteEditor;  // frmSiteEditor, modeless (the utilities' "Site Editor")
  // frmSiteEditor loaded with the caption "Software Updated", "Refresh Web"
  // pressed, unloaded.
  PortStep refreshWeb;

  PortMembers Members() const {
    return {{"showSiteEditor", bool(showSiteEditor)}, {"refreshWeb", bool(refreshWeb)}};
  }
};

}  // namespace kvt
