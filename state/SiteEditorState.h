#pragma once
// Program-wide values of the site data editor.

namespace kvt {

struct SiteEditorState {
  // The page shown has changes that are not saved: set by the pages'
  // editing handlers, cleared by the loaders, the save prompt and every save.
  bool SiteEditorDirty = false;
  // The editor's page shown, 1 to 12; the analysis window keeps its own.
  int CurrentTab = 0;
};

}  // namespace kvt
