#pragma once
// "Resolve Photo Links": walks the link file once, matches every photo to
// a student by ID or by name, asks where the match is not certain, and on
// Save replaces the link file with the walk's lines and shares it. Or
// lists the unresolved photos in the gallery. Modeless; the student
// look-up is in its import mode while the window is loaded.

#include <memory>

#include "platform/ui/Ui.h"
#include "roster/PhotoLinkWalk.h"

namespace kvt {

struct ProgramState;

class frmResPhotoLinks : public ui::Form {
 public:
  static constexpr const char* kName = "frmResPhotoLinks";

  frmResPhotoLinks(ui::Host& host, ProgramState& s);

  ui::OptionButton& Option1 = Add<ui::OptionButton>("Option1");
  ui::OptionButton& Option2 = Add<ui::OptionButton>("Option2");
  ui::CheckBox& skip = Add<ui::CheckBox>("skip");
  ui::CommandButton& cmdStart = Add<ui::CommandButton>("cmdStart");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::Image& photo = Add<ui::Image>("photo");
  ui::Label& PhotoFile = Add<ui::Label>("PhotoFile");
  ui::Label& linkHeading = Add<ui::Label>("linkHeading");
  ui::Label& linkID = Add<ui::Label>("linkID");
  ui::Label& linkName = Add<ui::Label>("linkName");
  ui::Label& linkGrade = Add<ui::Label>("linkGrade");
  ui::Label& kvtHeading = Add<ui::Label>("kvtHeading");
  ui::Label& StudentID = Add<ui::Label>("StudentID");
  ui::Label& StudentName = Add<ui::Label>("StudentName");
  ui::Label& StudentGrade = Add<ui::Label>("StudentGrade");
  ui::Label& yellowName = Add<ui::Label>("yellowName");
  ui::Label& counter = Add<ui::Label>("counter");
  ui::Label& total = Add<ui::Label>("total");
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");

 private:
  void Place();
  void Prepare();
  void StartClicked();
  void Walk();
  void Save();
  void ShowLine();

  ProgramState& s_;
  std::unique_ptr<PhotoLinkWalk> walk_;
  std::string keptHeaderFontSize_;
};

// The resolver shown, modeless; told when the link file is missing.
void ShowResolvePhotoLinks(ProgramState& s);

// The unresolved photos of the link file in the gallery under this title;
// afterLink follows a link made there. With none, the user may start
// resolving instead.
void ShowUnresolvedPhotos(ProgramState& s, const std::string& title,
                          std::function<void(ProgramState&)> afterLink);

}  // namespace kvt
