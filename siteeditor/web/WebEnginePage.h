#pragma once
// The Web Engine tab on the editor's FrameWeb: the engine switched on and
// off, its folder chosen, refreshed from the seed files, the home-page
// message published or deleted, the news-bar words set, and the site
// viewed. Every setting acts when its button is used; the page has no saver.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

inline constexpr const char* kSoftwareUpdatedCaption = "Software Updated";

class WebEnginePage {
 public:
  WebEnginePage(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::CheckBox& chkActivate;
  ui::CheckBox& chkWebOff;
  ui::Label& WebWiz;
  ui::Frame& Frame21;
  ui::DriveListBox& WebDrive;
  ui::DirListBox& WebDir;
  ui::Label& WebPathText;
  ui::CommandButton& cmdSetWebPath;
  ui::CommandButton& cmdWebFolder;
  ui::CommandButton& cmdTutorial;
  ui::CommandButton& cmdRefresh;
  ui::CommandButton& cmdViewWeb;
  ui::TextBox& HomePageText;
  ui::CommandButton& cmdHomePageText;  // "Publish Message"
  ui::CommandButton& cmdDeleteWebText;
  ui::CommandButton& cmdTimeStamp;
  ui::CommandButton& cmdDate;
  ui::Label& TextPrompt;
  ui::Label& PubPrompt;
  ui::CommandButton& cmdNews;
  ui::TextBox& NewsKey;

  // EditWebEngine.
  void Load();
  // Refresh Web, as its button and the presses from outside do it.
  void Refresh();

 private:
  void Layout();
  void Wire();
  void ActivateClicked();
  void SwitchOn();
  void HideSettings();
  void WebOffClicked();
  void ShowMessageButtons(bool shown);
  void DriveChanged();
  void FolderChanged();
  void NewFolderClicked();
  void SetPathClicked();
  bool FirstSetUpAgreed(const std::string& folder);
  void MessageChanged();
  void Stamp(const std::string& text);
  void PublishMessage();
  void DeleteMessage();
  void NewsClicked();
  void ViewWeb();
  void Tutorial();
  bool MoveListsTo(const std::string& folder);
  void RenderHomePage(const std::string& page);
  void TellFailure(const std::string& what);

  frmSiteEditor& editor_;
  ProgramState& s_;
};

}  // namespace kvt
