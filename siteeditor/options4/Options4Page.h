#pragma once
// The Options #4 tab on the editor's frame(7): the school's name and
// postal code, the photo option and its paths and the short-window grades
// saved into kvt.dat; Full Networking, Skip New Version Prompt, the tardy
// method, Import ID Numbers and the short-day flags taken off act at the
// click, apart from saving.

#include <string>

#include "platform/ui/Ui.h"
#include "siteeditor/options4/Options4Settings.h"
#include "siteeditor/rewrite/SettingsRewrite.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;
struct Options4Printed;

// One box for each grade code there can be.
inline constexpr int kShortGradeBoxes = 15;

class Options4Page {
 public:
  Options4Page(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::Frame& Frame13;
  ui::Label& Label31;
  ui::TextBox& textSchool;
  ui::Label& Label55;
  ui::TextBox& zip;
  ui::CheckBox& chkNet;
  ui::CheckBox& chkNewVersionOverRide;
  ui::CheckBox& chkTardyMethod;
  ui::CheckBox& chkPhotos;
  ui::Label& Label47;
  ui::TextBox& XRefPath;
  ui::Label& Label48;
  ui::TextBox& StudentPhotosPath;
  ui::CommandButton& cmdResPhotoLinks;
  ui::CommandButton& cmdImportStuID;
  ui::Frame& Frame12;
  ui::ControlArray<ui::CheckBox>& chkShortGrade;  // 0 "none", then one a grade code
  ui::CheckBox& chkHelpOption4;
  ui::Label& helpOption4;

  void Load();
  SaveEnd Save();
  Options4Fields Fields() const;
  Options4Printed Printed() const;
  void Option4Help(const std::string& topic);

 private:
  void Layout();
  void Wire();
  void PathsShown(bool on);
  void OfferThisYearsPhotos();
  void Changed();
  void PhotosClicked();
  void ResolvePhotoLinks();
  void ImportIds();
  void NetClicked();
  void VersionClicked();
  void TardyClicked();
  void GradeClicked(int index);
  void SetGuarded(ui::CheckBox& box, bool on);

  frmSiteEditor& editor_;
  ProgramState& s_;
  bool singleSheet_ = false;
};

}  // namespace kvt
