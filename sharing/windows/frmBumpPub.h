#pragma once
// "Bump Publisher?": the Publisher seat that this station wants is held
// under another name. Who holds it, from which computer, and the choices
// (sharing/seat/SeatChoices.h). Modal; it returns to its caller only
// through the downgrade; every other choice ends the program.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmBumpPub : public ui::Form {
 public:
  static constexpr const char* kName = "frmBumpPub";

  frmBumpPub(ui::Host& h, ProgramState& s);

  ui::Label& CurrentUser = Add<ui::Label>("CurrentUser");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& OtherHost = Add<ui::Label>("OtherHost");
  ui::Label& Label6 = Add<ui::Label>("Label6");
  ui::Label& OurGal = Add<ui::Label>("OurGal");
  ui::Label& Label7 = Add<ui::Label>("Label7");
  ui::Label& ThisHost = Add<ui::Label>("ThisHost");
  ui::Label& Label5 = Add<ui::Label>("Label5");
  ui::Label& Version = Add<ui::Label>("Version");
  ui::Label& Label4 = Add<ui::Label>("Label4");
  ui::Label& Path = Add<ui::Label>("Path");
  ui::ListBox& PubList = Add<ui::ListBox>("PubList");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::Label& cmdIsMe = Add<ui::Label>("cmdIsMe");
  ui::Label& cmdOtherHost = Add<ui::Label>("cmdOtherHost");
  ui::Label& cmdBumpPub = Add<ui::Label>("cmdBumpPub");
  ui::Label& cmdDownGrade = Add<ui::Label>("cmdDownGrade");
  ui::Label& cmdCancel = Add<ui::Label>("cmdCancel");
  ui::Label& help = Add<ui::Label>("help");

  // The station's seat name and the holder's, for the next showing.
  void Prepare(std::string seat, std::string holder);

 private:
  void Design();
  void Fill();
  void Hover(ui::Label* choice, const std::string& text);

  ProgramState& s_;
  std::string seat_, holder_;
};

// The window shown modal for seat and holder. False when it cannot be
// shown (no screen): the caller goes on as if the user downgraded.
bool ShowSeatHandOver(ProgramState& s, const std::string& seat, const std::string& holder);

}  // namespace kvt
