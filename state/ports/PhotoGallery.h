#pragma once
// What the photo gallery (frmPhotos, groups/) is given to show: one photo
// a slot, paged ten at a time. In the unresolved modes a photo can be
// linked to a student or deleted; the caller says what follows.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct GalleryPhoto {
  std::string name;    // last name first, as the member list shows it
  std::string file;    // the photo file; empty: found by the ID through the link file
  std::string linkId;  // the student ID, or the link ID beginning "~"
};

struct PhotoGallery {
  std::string title;
  std::vector<GalleryPhoto> photos;
  bool unresolved = false;  // Link and Delete offered
  // After a photo was linked (the gallery then closes).
  std::function<void(ProgramState&)> afterLink;
  // After a photo was deleted (the gallery then closes): lists again.
  std::function<void(ProgramState&)> afterDelete;
};

}  // namespace kvt
