/*
 * Runs the Options #4 tab: builds its controls, fills them from kvt.dat and the program state, and
 * gathers them again for saving or printing. Edits to text, photos and grades mark the editor
 * dirty and wait for Save, while networking, the version prompt, the tardy method and the ID
 * import act at once. The editor's skipClick flag is shared by these paths: while it is set, the
 * handlers that change state return early, so code can set controls without passing for the user.
 * Layout must come before Wire, and Load before the page's values mean anything.
 */
#include "siteeditor/options4/Options4Page.h"

#include "core/calendar/SchoolYear.h"
#include "core/lookup/GradeText.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/FullNetworking.h"
#include "core/settings/KvtFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "siteeditor/OptionMarkers.h"
#include "siteeditor/options4/Options4Print.h"
#include "siteeditor/options4/Options4Switches.h"
#include "siteeditor/options4/StudentIdImport.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kPathBackOff = ui::Rgb(0xE0, 0xE0, 0xE0);
constexpr Color kPathTextOff = ui::Rgb(0x80, 0x80, 0x80);
constexpr Color kPathTextOn = ui::Rgb(0, 0, 0);
constexpr int kGradeRows = 8;

constexpr const char* kPointerHelp4 = "Move your mouse pointer over objects on this screen to view help.";
constexpr const char* kNetworkHelp = "Uncheck this box to turn network sharing off";
constexpr const char* kShortGradesHelp =
    "Designed for elementary schools, these check boxes can be used to place all students in any grade on short"
    " (usually 7 day) rollover windows.  Unchecking a box will NOT put students back on 14 days. You will also need"
    " to use the GROUPS screen to do that.";
constexpr const char* kRelaunchText = "Relaunch your program";

}  // namespace

// The controls are created in the order the members are declared, so a frame must be declared
// ahead of the controls added to it. Layout then adds the grade boxes that Wire attaches handlers
// to.
Options4Page::Options4Page(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(7)),
      Frame13(page.Add<ui::Frame>("Frame13")),
      Label31(Frame13.Add<ui::Label>("Label31")),
      textSchool(Frame13.Add<ui::TextBox>("textSchool")),
      Label55(Frame13.Add<ui::Label>("Label55")),
      zip(Frame13.Add<ui::TextBox>("zip")),
      chkNet(Frame13.Add<ui::CheckBox>("chkNet")),
      chkNewVersionOverRide(Frame13.Add<ui::CheckBox>("chkNewVersionOverRide")),
      chkTardyMethod(Frame13.Add<ui::CheckBox>("chkTardyMethod")),
      chkPhotos(page.Add<ui::CheckBox>("chkPhotos")),
      Label47(page.Add<ui::Label>("Label47")),
      XRefPath(page.Add<ui::TextBox>("XRefPath")),
      Label48(page.Add<ui::Label>("Label48")),
      StudentPhotosPath(page.Add<ui::TextBox>("StudentPhotosPath")),
      cmdResPhotoLinks(page.Add<ui::CommandButton>("cmdResPhotoLinks")),
      cmdImportStuID(page.Add<ui::CommandButton>("cmdImportStuID")),
      Frame12(page.Add<ui::Frame>("Frame12")),
      chkShortGrade(Frame12.AddArray<ui::CheckBox>("chkShortGrade")),
      chkHelpOption4(page.Add<ui::CheckBox>("chkHelpOption4")),
      helpOption4(page.Add<ui::Label>("helpOption4")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
}

void Options4Page::Layout() {
  Frame13.SetCaption("This school's:");
  Frame13.Move(240, 240, 5520, 2400);
  Label31.SetCaption("Name:");
  Label31.Move(120, 360, 720, 285);
  textSchool.Move(960, 330, 4440, 315);
  Label55.SetCaption("Postal Code:");
  Label55.Move(120, 780, 1200, 285);
  zip.Move(1440, 750, 1800, 315);
  chkNet.SetCaption("Use Full Networking");
  chkNet.Move(120, 1200, 5160, 285);
  chkNewVersionOverRide.SetCaption("Skip New Version Prompt");
  chkNewVersionOverRide.Move(120, 1560, 5160, 285);
  chkNewVersionOverRide.SetVisible(false);
  chkTardyMethod.SetCaption("Use Tardy Method");
  chkTardyMethod.Move(120, 1920, 5160, 285);
  chkTardyMethod.SetVisible(false);
  chkPhotos.SetCaption("Include Student Photos");
  chkPhotos.Move(240, 2760, 5520, 285);
  Label47.SetCaption("Path to X-reference file:");
  Label47.Move(240, 3120, 5520, 285);
  XRefPath.Move(240, 3420, 5520, 315);
  Label48.SetCaption("Path to photo files:");
  Label48.Move(240, 3840, 5520, 285);
  StudentPhotosPath.Move(240, 4140, 5520, 315);
  cmdResPhotoLinks.SetCaption("Resolve Photo Links");
  cmdResPhotoLinks.Move(240, 4620, 2640, 375);
  cmdImportStuID.SetCaption("Import ID Numbers");
  cmdImportStuID.Move(3120, 4620, 2640, 375);
  Frame12.SetCaption("Grades on Short Window:");
  Frame12.Move(6000, 240, 5160, 4320);
  // Sixteen boxes, "none" and fifteen grades, fill two columns of eight. Box 9 goes to column 1,
  // row 1: left 120 + 2520 = 2640, top 300 + 480 = 780.
  for (int k = 0; k <= kShortGradeBoxes; ++k) {
    ui::CheckBox& box = chkShortGrade.Add(k);
    box.Move(120 + (k / kGradeRows) * 2520, 300 + (k % kGradeRows) * 480, 2400, 285);
  }
  chkShortGrade(0).SetCaption("none");
  chkHelpOption4.SetCaption("help");
  chkHelpOption4.Move(6000, 4680, 960, 285);
  helpOption4.SetCaption(kPointerHelp4);
  helpOption4.SetWordWrap(true);
  helpOption4.Move(7080, 4680, 4080, 960);
  helpOption4.SetVisible(false);
  PathsShown(false);
}

void Options4Page::Wire() {
  // One handler serves the four text boxes, since an edit to them does no more than mark the page
  // dirty.
  for (ui::TextBox* box : {&textSchool, &zip, &XRefPath, &StudentPhotosPath}) box->OnChange = [this] { Changed(); };
  chkPhotos.OnClick = [this] { PhotosClicked(); };
  cmdResPhotoLinks.OnClick = [this] { ResolvePhotoLinks(); };
  cmdImportStuID.OnClick = [this] { ImportIds(); };
  chkNet.OnClick = [this] { NetClicked(); };
  chkNewVersionOverRide.OnClick = [this] { VersionClicked(); };
  chkTardyMethod.OnClick = [this] { TardyClicked(); };
  // The index is captured by value, so each handler keeps its own box number after the loop ends.
  for (int k = 0; k <= kShortGradeBoxes; ++k) chkShortGrade(k).OnClick = [this, k] { GradeClicked(k); };
  chkHelpOption4.OnClick = [this] { helpOption4.SetVisible(chkHelpOption4.Value() == ui::kChecked); };
  chkNet.OnMouseMove = [this](int, int, int, int) { Option4Help("network"); };
  Frame12.OnMouseMove = [this](int, int, int, int) { Option4Help("shortGrades"); };
}

// Fills the page with skipClick set, so that setting a box neither marks the page dirty nor starts
// a click action such as the networking switch, which ends the program. The flag is cleared before
// the photo offer, which marks the page dirty itself when it changes the paths.
void Options4Page::Load() {
  page.SetVisible(true);
  editor_.skipClick = true;
  editor_.SetCaption("KVT Site Data Editor - Options Group 4");
  chkTardyMethod.SetVisible(true);
  chkTardyMethod.SetValue(OptionMarkerOn(s_, kTardyMarker, MarkerPlace::DataFolder) ? ui::kChecked : ui::kUnchecked);
  s_.siteEditor.SiteEditorDirty = false;
  // The fields come from a fresh read of kvt.dat, but the networking state also depends on the
  // install mark and on whether the sharing file exists, so those are passed in with the lines.
  const Options4Fields f = Options4FromKvtLines(ReadLines(s_.fs, "kvt.dat"), s_.install.fullNetworkingMark,
                                                s_.fs.FileExists(kSharingFile), YearFolderName(s_));
  chkNet.SetValue(f.fullNetworking ? ui::kChecked : ui::kUnchecked);
  textSchool.SetText(f.school);
  chkShortGrade(0).SetValue(f.noShortGrades ? ui::kChecked : ui::kUnchecked);
  const std::string& codes = s_.core.kvt.GradeCodes;
  for (int k = 1; k <= kShortGradeBoxes; ++k) {
    ui::CheckBox& box = chkShortGrade(k);
    // Box k stands for the code at position k - 1. With codes "K12", boxes 1 to 3 are shown for K,
    // 1 and 2, and boxes 4 to 15 are hidden and unchecked.
    const bool used = static_cast<std::size_t>(k) <= codes.size();
    const std::string code = used ? codes.substr(static_cast<std::size_t>(k - 1), 1) : "";
    box.SetVisible(used);
    if (used) box.SetCaption(GradeTextOf(s_, code));
    // "none" wins over the stored grade list: while it is set, no grade box is checked, which
    // keeps the two from showing together.
    box.SetValue(used && !f.noShortGrades && f.shortGrades.find(code) != std::string::npos ? ui::kChecked
                                                                                           : ui::kUnchecked);
  }
  chkPhotos.SetValue(f.photos ? ui::kChecked : ui::kUnchecked);
  PathsShown(f.photos);
  cmdResPhotoLinks.SetEnabled(f.photos);
  XRefPath.SetText(f.xrefPath);
  StudentPhotosPath.SetText(f.photoPath);
  zip.SetText(f.postalCode);
  // No control shows this value. It is kept from the load so that Fields can hand it back
  // unchanged when the page is saved.
  singleSheet_ = f.singleSheet;
  // The version box is offered where a shared folder is set; elsewhere it is hidden and unchecked,
  // and the override is not looked up.
  const bool shares = !s_.core.sharing.SharedFolder().empty();
  chkNewVersionOverRide.SetVisible(shares);
  chkNewVersionOverRide.SetValue(shares && VersionOverRideOn(s_) ? ui::kChecked : ui::kUnchecked);
  editor_.skipClick = false;
  OfferThisYearsPhotos();
}

// A new year's photos installed where last year's were: the paths move
// into this year's folder, offered only where that link file exists.
void Options4Page::OfferThisYearsPhotos() {
  // The new paths are worked out from the texts now in the boxes and the two year folder names. An
  // empty result means there is nothing to move, so it must be tested before moved->xref is used.
  const std::optional<PhotoPaths> moved = PhotoPathsForThisYear({XRefPath.Text(), StudentPhotosPath.Text()},
                                                                LastYearFolderName(s_), YearFolderName(s_));
  if (!moved || !s_.fs.FileExists(moved->xref)) return;
  Tell(s_,
       "It appears that new photos have been installed on your computer. Click OK to link the photos, close the "
       "editor and save your changes.",
       ui::MsgIcon::None, "KVT Photos Found");
  XRefPath.SetText(moved->xref);
  StudentPhotosPath.SetText(moved->folder);
  // Set here directly, so the new paths count as an unsaved change whatever the text boxes'
  // handlers do.
  s_.siteEditor.SiteEditorDirty = true;
}

// Reads the controls back into the form that Load started from. Grade letters are collected in the
// order of the codes: with codes "K12" and boxes 2 and 3 checked, shortGrades is "12". The loop
// stops at the last code, so the unused boxes are never read.
Options4Fields Options4Page::Fields() const {
  Options4Fields f;
  f.school = textSchool.Text();
  f.fullNetworking = chkNet.Value() == ui::kChecked;
  f.photos = chkPhotos.Value() == ui::kChecked;
  f.xrefPath = XRefPath.Text();
  f.photoPath = StudentPhotosPath.Text();
  f.postalCode = zip.Text();
  f.singleSheet = singleSheet_;
  f.noShortGrades = chkShortGrade(0).Value() == ui::kChecked;
  const std::string& codes = s_.core.kvt.GradeCodes;
  for (int k = 1; k <= kShortGradeBoxes && static_cast<std::size_t>(k) <= codes.size(); ++k)
    if (chkShortGrade(k).Value() == ui::kChecked) f.shortGrades += codes[static_cast<std::size_t>(k - 1)];
  return f;
}

// Builds the changed lines from the controls and writes them through SaveKvtLines. NetClicked
// calls this too, and goes on to turn networking on only if the result is Saved.
SaveEnd Options4Page::Save() {
  const Options4Fields f = Fields();
  const SaveEnd end = SaveKvtLines(
      s_, Options4Changes(f, s_.install.fullNetworkingMark, s_.core.School, s_.core.kvt.GradeCodes));
  s_.siteEditor.SiteEditorDirty = false;
  if (end != SaveEnd::Saved) return end;
  // After a save the name and postal code are shown again from the program state, which may differ
  // from what was typed. The old flag value is put back rather than false, so a caller that had
  // already set it keeps its guard.
  const bool guard = editor_.skipClick;
  editor_.skipClick = true;
  textSchool.SetText(SchoolNameShown(s_));
  zip.SetText(s_.core.kvt.PostalCode);
  editor_.skipClick = guard;
  return end;
}

void Options4Page::Option4Help(const std::string& topic) {
  if (chkHelpOption4.Value() != ui::kChecked) return;
  if (topic == "network") {
    // This text explains how to turn sharing off, so it is shown only while the box is checked;
    // otherwise the previous help text stays.
    if (chkNet.Value() == ui::kChecked) helpOption4.SetCaption(kNetworkHelp);
  } else if (topic == "shortGrades") {
    helpOption4.SetCaption(kShortGradesHelp);
  }
}

// Enabling and colours change together here, so the path boxes look grey exactly when this has
// turned them off. Layout, Load and the photo click go through it.
void Options4Page::PathsShown(bool on) {
  for (ui::TextBox* box : {&XRefPath, &StudentPhotosPath}) {
    box->SetEnabled(on);
    box->SetBackColor(on ? ui::kSysWindowBackground : kPathBackOff);
    box->SetForeColor(on ? kPathTextOn : kPathTextOff);
  }
}

void Options4Page::Changed() {
  if (!editor_.skipClick) s_.siteEditor.SiteEditorDirty = true;
}

// Sets a box from code without its click handler acting, then puts the flag back as found. The
// handlers use it to correct their own box; a plain SetValue there could start the action again.
void Options4Page::SetGuarded(ui::CheckBox& box, bool on) {
  const bool guard = editor_.skipClick;
  editor_.skipClick = true;
  box.SetValue(on ? ui::kChecked : ui::kUnchecked);
  editor_.skipClick = guard;
}

void Options4Page::PhotosClicked() {
  if (editor_.skipClick) return;
  s_.siteEditor.SiteEditorDirty = true;
  const bool on = chkPhotos.Value() == ui::kChecked;
  PathsShown(on);
  // The resolver works on the saved link file: it opens after a save with photos on.
  if (!on) cmdResPhotoLinks.SetEnabled(false);
}

void Options4Page::ResolvePhotoLinks() {
  // The link file is taken from the stored settings, not from the path box, so a path typed but
  // not yet saved has no effect here.
  const std::string& link = s_.core.kvt.PhotoLinkFile;
  if (!link.empty() && s_.fs.FileExists(link)) {
    OpenWindow(s_, s_.ports.roster.showResolvePhotoLinks);
    return;
  }
  Tell(s_, "Unable to locate the file " + link, ui::MsgIcon::Critical, "Resolving Photo Links");
}

// The editor keeps the timers stopped while it is open and runs them
// again when it closes, so the import leaves them to it.
void Options4Page::ImportIds() {
  // Any answer but OK leaves before the file is looked for. A missing file and a failed read are
  // told separately, and in both cases no student record has been touched yet.
  if (Ask(s_, "Continue if you have created a CSV file: StuIDs.csv in your working folder.", ui::MsgButtons::OKCancel,
          ui::MsgIcon::Information, "Importing Student ID numbers.") != ui::MsgResult::OK)
    return;
  if (!s_.fs.FileExists(kStudentIdFile)) {
    Tell(s_, "The file StuIDs.csv was not found.", ui::MsgIcon::Exclamation, "Importing failed.");
    return;
  }
  std::vector<std::string> lines;
  try {
    lines = ReadLines(s_.fs, kStudentIdFile);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Importing failed.");
    return;
  }
  const StuIdImport done = ImportStudentIds(s_, ReadStudentIdLines(lines));
  // An empty failure text is the sign of success; it picks the icon and the title, while the
  // closing text is made from the whole result.
  const bool failed = !done.failure.empty();
  Tell(s_, StudentIdClosingText(done), failed ? ui::MsgIcon::Exclamation : ui::MsgIcon::Information,
       failed ? "Importing failed." : "Importing successful.");
}

// On, the mark is saved before the sharing file comes back, so a failure
// or a cut between them leaves the station as it was: off.
void Options4Page::NetClicked() {
  if (editor_.skipClick) return;
  const bool on = chkNet.Value() == ui::kChecked;
  // This is the page's full save, so pending edits to the name, paths and grades are written along
  // with the networking mark. Turning off skips it, and unsaved edits are not written.
  if (on && Save() != SaveEnd::Saved) {
    SetGuarded(chkNet, false);  // the save told why
    return;
  }
  try {
    if (on) {
      UnparkSharingFile(s_);
    } else {
      ParkSharingFile(s_);
    }
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e) + " Full Networking was not changed.", ui::MsgIcon::Exclamation, "Site Editor");
    // The click has already changed the box, so it is set back to the opposite of the value asked
    // for, and the program keeps running.
    SetGuarded(chkNet, !on);
    return;
  }
  // By now the sharing file is back in place. Trouble with the user table is therefore told but
  // not undone, and the program still goes on to end.
  if (on) {
    editor_.Hide();
    try {
      if (!UnparkUserTable(s_))
        Tell(s_,
             "The shared folder holds a parked user table (cntrl.nfn) beside the user table (cntrl.csv). Full "
             "Networking stays off at every start until one of them is removed.",
             ui::MsgIcon::Exclamation, "Site Editor");
    } catch (const FileError& e) {
      Tell(s_,
           FileErrorMessage(s_, e) + " The parked user table cntrl.nfn stays: Full Networking stays off at the next start.",
           ui::MsgIcon::Exclamation, "Site Editor");
    }
  }
  Tell(s_, kRelaunchText);
  EndProgram(kRelaunchText);
}

void Options4Page::VersionClicked() {
  if (editor_.skipClick) return;
  // The box takes the state the switch returns, which need not be the one clicked. The tardy
  // method below works the same way.
  SetGuarded(chkNewVersionOverRide, SwitchVersionOverRide(s_, chkNewVersionOverRide.Value() == ui::kChecked));
}

void Options4Page::TardyClicked() {
  if (editor_.skipClick) return;
  SetGuarded(chkTardyMethod, SwitchTardyMethod(s_, chkTardyMethod.Value() == ui::kChecked));
}

void Options4Page::GradeClicked(int index) {
  if (editor_.skipClick) return;
  s_.siteEditor.SiteEditorDirty = true;
  editor_.skipClick = true;
  // This branch takes clicks on a grade box and the unchecking of "none". If a grade is checked,
  // "none" is cleared: with "none" on, checking box 3 turns box 0 off. Unchecking the last grade
  // does not turn "none" on by itself.
  if (index != 0 || chkShortGrade(0).Value() != ui::kChecked) {
    for (int k = 1; k <= kShortGradeBoxes; ++k)
      if (chkShortGrade(k).Value() == ui::kChecked) chkShortGrade(0).SetValue(ui::kUnchecked);
    editor_.skipClick = false;
    return;
  }
  // Reached only when "none" was just checked. The grade boxes are cleared under the flag, or
  // their handlers would run back into this method.
  for (int k = 1; k <= kShortGradeBoxes; ++k) chkShortGrade(k).SetValue(ui::kUnchecked);
  editor_.skipClick = false;
  // The flag is cleared before the question. OK changes the student records at once, apart from
  // Save; Cancel leaves the records alone but keeps the boxes as now set.
  if (Ask(s_, "Would you like to remove the short day flag from all student records at this time?",
          ui::MsgButtons::OKCancel, ui::MsgIcon::None, "Short Day Flags") == ui::MsgResult::OK)
    RemoveShortDayFlags(s_);
}

Options4Printed Options4Page::Printed() const {
  Options4Printed out;
  out.school = textSchool.Text();
  out.postalCode = zip.Text();
  out.fullNetworking = chkNet.Value() == ui::kChecked;
  out.versionShown = chkNewVersionOverRide.Visible();
  out.versionOn = chkNewVersionOverRide.Value() == ui::kChecked;
  out.tardyShown = chkTardyMethod.Visible();
  out.tardyOn = chkTardyMethod.Value() == ui::kChecked;
  out.tardyCaption = chkTardyMethod.Caption();
  out.photos = chkPhotos.Value() == ui::kChecked;
  out.xrefPath = XRefPath.Text();
  out.photoPath = StudentPhotosPath.Text();
  // Hidden grade boxes belong to no grade code and are left out, so the list can be shorter than
  // the fifteen boxes.
  for (int k = 1; k <= kShortGradeBoxes; ++k)
    if (chkShortGrade(k).Visible()) out.grades.emplace_back(chkShortGrade(k).Caption(), chkShortGrade(k).Value() == ui::kChecked);
  return out;
}

}  // namespace kvt
