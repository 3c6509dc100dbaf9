#pragma once
// The Options #1 tab on the editor's frame(4): the level maxima and
// titles, the print economy, the call-home, non-progressive and short
// window settings, the lists with the Welcome Back extra line, the person
// in charge, the verification code (masked, never printed) and the copies
// of the attendance lists.

#include "platform/ui/Ui.h"
#include "siteeditor/options1/LevelOptions.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class Options1Page {
 public:
  Options1Page(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::Frame& Frame3;
  ui::Label& Label1Max;
  ui::Label& Label21;
  ui::Label& Label22;
  ui::TextBox& TextMax1;
  ui::TextBox& textMax2;
  ui::TextBox& textMax3;
  ui::Frame& Frame20;
  ui::OptionButton& optSavePaper;
  ui::OptionButton& optSaveTime;
  ui::OptionButton& optOnePerPage;
  ui::Frame& Frame22;
  ui::ControlArray<ui::Label>& AliasLabel;
  ui::ControlArray<ui::TextBox>& Alias;
  ui::Frame& Frame4;
  ui::CheckBox& chkIncludeCallHome;
  ui::TextBox& textCallHomeEvents;
  ui::Label& Label23;
  ui::TextBox& textCallHomeDays;
  ui::Label& Label24;
  ui::Frame& Frame5;
  ui::CheckBox& chkIncludeNonProg;
  ui::TextBox& textNonProgDays;
  ui::Label& Label25;
  ui::Frame& Frame23;
  ui::TextBox& textShortWindow;
  ui::Label& LabelShort;
  ui::Label& Label28;
  ui::TextBox& textPrincipal;
  ui::Label& Label27;
  ui::TextBox& textVerificationCode;
  ui::Label& Label20;
  ui::TextBox& textNumberOfLists;
  ui::CheckBox& chkIncludeGroupRating;
  ui::CheckBox& chkIncludeBetter;
  ui::Label& LabelExtra;
  ui::TextBox& ExtraText;
  ui::CheckBox& chkHelpOptionGroup1;
  ui::Label& helpOption1;

  void Load();
  void Save();
  Options1Fields Fields() const;

 private:
  void Layout();
  void Wire();
  void WireChecks();
  void WireHelp();
  void Show(const Options1Fields& f);
  void Dirty();
  void CallHomeShown(bool on);
  void NonProgShown(bool on);
  void LevelLeft(bool three);
  void Notice(const std::string& text);

  frmSiteEditor& editor_;
  ProgramState& s_;
};

}  // namespace kvt
