/*
 * Asks for the administrator's access key and holds the program there until it is right. Loading
 * settles the current folder first, then reads the school and shared folder to show. OK checks the
 * typed key against the installation's setting; the right one is left in the session, granted_ is
 * set and the window unloads, after which the caller reads Granted(). Cancel, a missing key
 * setting and too many wrong tries end the whole program.
 */
#include "keyward/windows/frmKeywardAccessKey.h"

#include <string>
#include <vector>

#include "core/windows/frmMultiDir.h"
#include "keyward/AccessKey.h"
#include "keyward/KeywardSession.h"
#include "keyward/KeywardStart.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/CompanionState.h"

namespace kvt {
namespace {

constexpr const char* kCaption = "KVT Network Administration Access Key";

// The chooser of the main program, reading MultiDir.txt of the current
// folder only; its choice only becomes the current folder.
void ChooseFromMultiDir(KeywardSession& k) {
  ui::Forms& forms = *k.s.forms;
  // Registered on first use only. The factory and its hook keep a reference to the session, which
  // must therefore outlive the registered window.
  if (!forms.Registered(frmMultiDir::kName)) {
    forms.Register<frmMultiDir>([&k] {
      MultiDirHooks hooks;
      // The bare name is looked up when the list is read, in whatever folder is current then.
      hooks.readList = [&k] { return ReadLines(k.s.fs, "MultiDir.txt"); };
      return std::make_unique<frmMultiDir>(*k.s.host, std::move(hooks));
    });
  }
  const std::string chosen = ChooseFolderIn(forms.Get<frmMultiDir>());
  try {
    k.s.fs.ChDir(chosen);
  } catch (const FileError&) {
    EndNotInstalled(*k.s.host);
  }
}

}  // namespace

frmKeywardAccessKey::frmKeywardAccessKey(ui::Host& host, KeywardSession& session)
    : Form(host, kName), k_(session) {
  SetCaption(kCaption);
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetShowInTaskbar(false);
  SetBackColor(ui::FromBgr(0x0000C000));
  Move(0, 0, 5490, 3600);
  // The texts stand centred across the window, on its green.
  const struct {
    ui::Label& label;
    int top, height;
    std::string caption;
  } lines[] = {
      {Label2, 240, 375, ""},
      {Label4, 780, 255, "Enter your administrator's access key here."},
      {Label1, 2220, 255, "For assistance call " + session.s.install.supportPhone + " after 7:00 am Pacific Time."},
      {currentDir, 2580, 255, "Current Directory"},
      {Label3, 2940, 255, "Version date: 09-30-11"},
  };
  for (const auto& line : lines) {
    line.label.Move(240, line.top, 4935, line.height);
    line.label.SetCaption(line.caption);
    line.label.SetAlignment(2);
    line.label.SetBackStyle(0);
  }
  Label2.SetFontSize(12);
  Label2.SetFontBold(true);
  AccessKey.Move(1320, 1140, 2775, 375);
  AccessKey.SetPasswordChar('+');
  Command1.Move(1320, 1680, 1215, 375);
  Command1.SetCaption("OK");
  Command1.SetDefault(true);
  Command2.Move(2880, 1680, 1215, 375);
  Command2.SetCaption("Cancel");
  Command2.SetCancel(true);

  OnLoad = [this] { LoadFolder(); };
  Command1.OnClick = [this] { TryKey(); };
  Command2.OnClick = [] { EndProgram("Cancel", 0); };
}

void frmKeywardAccessKey::LoadFolder() {
  // Centred across, but with its middle a third of the way down: a screen 9000 high and a window
  // 3600 high give a top of 3000 - 1800 = 1200.
  Move((ScreenWidth() - Width()) / 2, ScreenHeight() / 3 - Height() / 2);
  // A grant from an earlier load must not count for this one; wrongTries_ is not reset and goes on
  // counting.
  granted_ = false;
  KeyWindowFacts facts;
  try {
    // The choice comes first because ReadKeyWindowFacts is given no folder, so the facts depend on
    // the one made current here.
    if (k_.s.fs.FileExists("MultiDir.txt")) ChooseFromMultiDir(k_);
    facts = ReadKeyWindowFacts(k_.s.fs, k_.s.install.fullNetworkingMark);
  } catch (const FileError&) {
    EndNotInstalled(host());
  }
  if (facts.sharedFolder) currentDir.SetCaption(*facts.sharedFolder);
  Label2.SetCaption(facts.school.value_or(kRunMainProgramFirst));
  // Without a school no key can be entered: the heading carries the hint instead and Cancel is
  // left.
  Command1.SetEnabled(facts.school.has_value());
}

void frmKeywardAccessKey::TryKey() {
  const std::string& setting = k_.s.install.adminAccessKey;
  const std::string typed = AccessKey.Text();
  // Emptied before the check, so a wrong key does not stay in the box and the next try starts
  // afresh.
  AccessKey.SetText("");
  // Only the right key gets past the switch. The NoKeySet case has no break because EndProgram
  // does not return.
  switch (CheckAccessKey(setting, typed)) {
    case KeyCheck::NoKeySet:
      ui::MsgBox(host(),
                 "No administrator's access key is set up on this computer. The school's administrator puts the line " +
                     std::string(kAccessKeySetting) + "= followed by a key of their own choosing into " +
                     kInstallSettingsFile + " in the program folder; this program then keeps only its digest.",
                 ui::MsgButtons::OK, ui::MsgIcon::Exclamation, kKeywardBoxTitle);
      EndProgram("no access key set", 0);
    case KeyCheck::Wrong:
      SetCaption("Access Denied!");
      host().Beep();
      // Counted before comparing: with a limit of 3, the first two wrong keys return to the window
      // and the third ends the program.
      if (++wrongTries_ >= kAccessKeyTries) {
        ui::MsgBox(host(), "The access key was wrong " + std::to_string(kAccessKeyTries) + " times. The program ends.",
                   ui::MsgButtons::OK, ui::MsgIcon::Critical, kKeywardBoxTitle);
        EndProgram("access denied", 1);
      }
      return;
    case KeyCheck::Right:
      break;
  }
  // The offer is a side matter: declined or failed, it does not keep the right key from being
  // granted.
  if (AccessKeyKeptPlain(setting)) OfferDigest(typed);
  // Kept as typed, since OpenSigningKey is given this key later in the start.
  k_.accessKey = typed;
  granted_ = true;
  Unload();
}

void frmKeywardAccessKey::OfferDigest(const std::string& key) {
  const std::string question = std::string(kInstallSettingsFile) +
                               " keeps the access key as it was typed, so anyone who can read that file can read "
                               "the key. Keep only its digest there from now on?";
  if (ui::MsgBox(host(), question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, kKeywardBoxTitle) != ui::MsgResult::Yes) {
    return;
  }
  try {
    // The full path is needed because the current folder is by now the data folder or one chosen
    // from MultiDir.txt. A failed write is reported here and goes no further.
    StoreAccessKeyDigest(k_.s.fs, k_.s.BasePath() + kInstallSettingsFile, key);
  } catch (const FileError& e) {
    ui::MsgBox(host(), std::string(kInstallSettingsFile) + " could not be rewritten (" + e.what() +
                           "); the access key stays as it was.",
               ui::MsgButtons::OK, ui::MsgIcon::Exclamation, kKeywardBoxTitle);
  }
}

}  // namespace kvt
