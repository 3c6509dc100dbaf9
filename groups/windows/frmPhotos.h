#pragma once
// The photo gallery: ten photos at a time in two rows of five with each
// name below, paged one photo or one row at a time. A click enlarges a
// photo; a double click on a name opens the record. In the unresolved
// modes an enlarged photo can be linked to a student or deleted.

#include "platform/ui/Ui.h"
#include "state/ports/PhotoGallery.h"

namespace kvt {

struct ProgramState;

class frmPhotos : public ui::Form {
 public:
  static constexpr const char* kName = "frmPhotos";

  frmPhotos(ui::Host& host, ProgramState& s);

  ui::ControlArray<ui::Image>& photo = AddArray<ui::Image>("photo");
  ui::ControlArray<ui::Label>& student = AddArray<ui::Label>("student");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "<- Prev. Student"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Next Student ->"
  ui::CommandButton& Command6 = Add<ui::CommandButton>("Command6");  // "Prev. Row"
  ui::CommandButton& Command5 = Add<ui::CommandButton>("Command5");  // "Next Row"
  ui::CommandButton& Command7 = Add<ui::CommandButton>("Command7");  // "Close"
  ui::Frame& EnlargeFrame = Add<ui::Frame>("EnlargeFrame");
  ui::Image& enlargement = EnlargeFrame.Add<ui::Image>("enlargement");
  ui::Label& bigName = EnlargeFrame.Add<ui::Label>("bigName");
  ui::CommandButton& Command3 = EnlargeFrame.Add<ui::CommandButton>("Command3");  // "Go to Record"
  ui::CommandButton& Command4 = EnlargeFrame.Add<ui::CommandButton>("Command4");  // "X"
  ui::CommandButton& cmdDeletePhoto = EnlargeFrame.Add<ui::CommandButton>("cmdDeletePhoto");
  ui::CommandButton& cmdLinkPhoto = EnlargeFrame.Add<ui::CommandButton>("cmdLinkPhoto");
  ui::Frame& frmDeleteOK = Add<ui::Frame>("frmDeleteOK");
  ui::Image& deletePhoto = frmDeleteOK.Add<ui::Image>("deletePhoto");
  ui::Label& DeleteFileName = frmDeleteOK.Add<ui::Label>("DeleteFileName");
  ui::Label& DeleteLinkID = frmDeleteOK.Add<ui::Label>("DeleteLinkID");
  ui::Label& DeleteLinkName = frmDeleteOK.Add<ui::Label>("DeleteLinkName");
  ui::CommandButton& Command8 = frmDeleteOK.Add<ui::CommandButton>("Command8");  // "OK"
  ui::CommandButton& Command9 = frmDeleteOK.Add<ui::CommandButton>("Command9");  // "Cancel"

  // Shown modeless with these photos from the first.
  void ShowGallery(PhotoGallery gallery);
  int FirstRow() const { return first_; }

 private:
  void Place();
  void Wire();
  void FillSlots();
  void Page(int by);
  void Enlarge(int slot);
  void GoToRecord(const std::string& shownName, const std::string& linkId);
  void LinkPhoto();
  void AskDelete();
  void DeletePhoto();
  const GalleryPhoto* EnlargedPhoto() const;
  std::string SlotPath(const GalleryPhoto& p);

  ProgramState& s_;
  PhotoGallery gallery_;
  int first_ = 1;
  int enlarged_ = -1;
};

// The member list's "View": these students' photos, by their IDs.
void ShowMemberPhotos(ProgramState& s, const std::string& title, std::vector<GalleryPhoto> students);

}  // namespace kvt
