/*
 * Walks through the photo link file to match its lines with student records, and opens the gallery
 * of photos not yet linked. The start button drives the walk: its caption says whether the next
 * press starts, continues or saves, and walk_ keeps the position and the lines between presses.
 * Nothing is written until Save, which first compares the file with what the walk read. The
 * gallery and the resolver can each open the other, so a link made in the gallery closes a
 * resolver opened beforehand.
 */
#include "roster/windows/frmResPhotoLinks.h"

#include "core/records/PhotoLinks.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/PhotoSettings.h"
#include "core/windows/ScreenCatchUp.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kResolverTitle = "Resolve Photo Links";
constexpr const char* kUnresolvedGalleryTitle = "These photos are not currently linked to any student record.";

bool HoldsUnresolved(const std::vector<std::string>& lines) {
  // One line with a tilde is enough; the tilde is what marks a link as unresolved here.
  for (const std::string& line : lines)
    if (line.find('~') != std::string::npos) return true;
  return false;
}

bool SkipsStaff(ProgramState& s) {
  // Without an open resolver there is no box to read, and staff are not skipped.
  const auto* resolver = ExistingWindow<frmResPhotoLinks>(s);
  return resolver && resolver->Loaded() && resolver->skip.Value() == ui::kChecked;
}

// A link made in the gallery rewrote the file under the walk: the
// resolver closes, its walk abandoned.
void CloseResolver(ProgramState& s) {
  if (auto* resolver = ExistingWindow<frmResPhotoLinks>(s)) resolver->Unload();
}

}  // namespace

frmResPhotoLinks::frmResPhotoLinks(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  SetCaption(kResolverTitle);
  Place();
  OnLoad = [this] { Prepare(); };
  OnUnload = [this](int&) {
    // Closing at any point drops the walk, and with it all results not yet saved.
    walk_.reset();
    s_.core.kvt.HeaderFontSize = keptHeaderFontSize_;
  };
  cmdStart.OnClick = [this] { StartClicked(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmResPhotoLinks::Place() {
  Move(0, 0, 9360, 5640);
  Option1.SetCaption("Scan all links");
  Option1.Move(240, 240, 2400, 300);
  Option1.SetValue(true);
  Option2.SetCaption("View Unresolved Photos");
  Option2.Move(240, 600, 2400, 300);
  Option2.SetEnabled(false);
  skip.SetCaption("Skip Staff Members");
  skip.Move(240, 960, 2400, 300);
  photo.Move(240, 1440, 2160, 2700);
  photo.SetStretch(true);
  photo.SetBorderStyle(1);
  PhotoFile.Move(240, 4200, 2160, 255);
  linkHeading.SetCaption("                        LINK DATA   ");
  linkHeading.Move(2760, 240, 3120, 255);
  kvtHeading.SetCaption("   KVT DATA                          ");
  kvtHeading.Move(6000, 240, 3120, 255);
  ui::Label* const link[] = {&linkID, &linkName, &linkGrade};
  ui::Label* const kvt[] = {&StudentID, &StudentName, &StudentGrade};
  for (int row = 0; row < 3; ++row) {
    link[row]->Move(2760, 600 + row * 420, 3120, 300);
    link[row]->SetBorderStyle(1);
    kvt[row]->Move(6000, 600 + row * 420, 3120, 300);
    kvt[row]->SetBorderStyle(1);
  }
  linkName.SetCaption("Link Name");
  yellowName.Move(2760, 2040, 6360, 375);
  yellowName.SetBackColor(ui::Rgb(255, 255, 0));
  counter.Move(2760, 2640, 1200, 255);
  total.Move(4080, 2640, 1200, 255);
  ProgressBar1.Move(2760, 3000, 6360, 300);
  ProgressBar1.SetVisible(false);
  cmdStart.SetCaption("Start");
  cmdStart.Move(2760, 4560, 1800, 495);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(7320, 4560, 1800, 495);
}

void frmResPhotoLinks::Prepare() {
  // Kept before the early return, because unloading puts this value back whether or not photos are
  // on. Taken later, it would be restored as an empty string.
  keptHeaderFontSize_ = s_.core.kvt.HeaderFontSize;
  if (!s_.core.kvt.Photos) return;
  const std::vector<std::string> lines = ReadLinkLines(s_);
  total.SetCaption(std::to_string(lines.size()));
  Option2.SetEnabled(HoldsUnresolved(lines));
  s_.core.kvt.HeaderFontSize = "frmImport";
}

void frmResPhotoLinks::StartClicked() {
  if (!s_.core.kvt.Photos) {
    Tell(s_, "Photos are not turned on for this station.", ui::MsgIcon::Exclamation, kResolverTitle);
    return;
  }
  // The caption is the state of the walk, so changing its text changes what a press does. Save is
  // tested before the options, so a finished walk is saved whichever option is now selected.
  if (cmdStart.Caption() == "Save") return Save();
  if (Option2.Value()) return ShowUnresolvedPhotos(s_, kUnresolvedGalleryTitle, CloseResolver);
  Walk();
}

void frmResPhotoLinks::Walk() {
  StopTimers(s_);
  // A walk that stopped midway is taken up again with the lines and the staff choice it began
  // with. Ticking the skip box in between has no effect on it.
  if (!walk_) {
    walk_ = std::make_unique<PhotoLinkWalk>(s_, ReadLinkLines(s_), skip.Value() == ui::kChecked);
    walk_->onLine = [this] { ShowLine(); };
    total.SetCaption(std::to_string(walk_->Total()));
    // The maximum is at least 1, so an empty file does not give the bar an empty range.
    ProgressBar1.SetMax(static_cast<double>(std::max<std::size_t>(walk_->Total(), 1)));
    ProgressBar1.SetValue(0);
  }
  // Hidden while Run is at work, so the walk cannot be started again from inside itself.
  cmdStart.SetVisible(false);
  cmdStart.SetCaption("Continue");
  ProgressBar1.SetVisible(true);
  const WalkStop stop = walk_->Run();
  cmdStart.SetCaption(stop == WalkStop::End ? "Save" : "Continue");
  cmdStart.SetVisible(true);
}

void frmResPhotoLinks::ShowLine() {
  const PhotoWalkView& v = walk_->View();
  counter.SetCaption(std::to_string(walk_->Counter()));
  ProgressBar1.SetValue(static_cast<double>(walk_->Counter()));
  photo.SetPicture(PhotoPicture(s_, v.photoPath));
  PhotoFile.SetCaption(v.photoFile);
  linkID.SetCaption(v.linkId);
  linkName.SetCaption(v.linkName.empty() ? "Link Name" : v.linkName);
  linkGrade.SetCaption(v.linkGrade);
  StudentID.SetCaption(v.studentId);
  StudentName.SetCaption(v.studentName);
  StudentGrade.SetCaption(v.studentGrade);
  yellowName.SetCaption(v.yellowName);
  // Run goes on to further lines within the same call, so the window needs this pause to show each
  // one.
  RepaintPause(s_);
}

void frmResPhotoLinks::Save() {
  // A link or a delete in the gallery while the walk stood still changed
  // the file the walk read: its lines would undo that change.
  if (ReadLinkLines(s_) != walk_->Read()) {
    // Without dropping the old walk, the next Start would resume it with its outdated lines.
    walk_.reset();
    cmdStart.SetCaption("Start");
    Tell(s_, "The photo link file was changed while its links were being resolved. Nothing was saved; press Start to resolve the file as it is now.",
         ui::MsgIcon::Exclamation, kResolverTitle);
    return;
  }
  try {
    ReplaceLinkFile(s_, walk_->Written());
  } catch (const FileError& e) {
    // The walk and the "Save" caption are kept, so the user can press again once the cause is
    // removed.
    Tell(s_, "The photo link file was not saved. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kResolverTitle);
    return;
  }
  // The file is already replaced by now. A failure here is told separately and the window still
  // closes, since there is nothing left to save on this station.
  try {
    SharePhotoChanges(s_, walk_->Read());
  } catch (const FileError& e) {
    Tell(s_, "The photo links were saved on this station but could not be shared. " + FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, kResolverTitle);
  }
  Unload();
}

void ShowResolvePhotoLinks(ProgramState& s) {
  const std::string& path = s.core.kvt.PhotoLinkFile;
  if (path.empty() || !s.fs.FileExists(path)) {
    Tell(s, "Unable to locate the file " + path, ui::MsgIcon::Critical, "Resolving Photo Links");
    return;
  }
  auto* window = WindowToOpen<frmResPhotoLinks>(s);
  if (!window) return;
  window->Show();
}

void ShowUnresolvedPhotos(ProgramState& s, const std::string& title, std::function<void(ProgramState&)> afterLink) {
  const std::vector<std::string> lines = ReadLinkLines(s);
  // Read before the gallery is filled, so that it follows the open resolver's staff choice.
  const bool skipStaff = SkipsStaff(s);
  PhotoGallery gallery;
  gallery.title = title;
  gallery.unresolved = true;
  for (const UnresolvedPhoto& p : UnresolvedPhotos(lines, s.core.kvt.PhotoLinkFields, skipStaff))
    gallery.photos.push_back({p.name, p.file, p.linkId});
  // Asks about the whole file, not the filtered list: if unresolved lines exist but skipping staff
  // leaves no photos, the question is not put. Answering no still opens the gallery, though empty.
  if (!HoldsUnresolved(lines) &&
      AskYes(s, "There does not seem to be any unlinked photos. Would you like to resolve the unlinked photos at this time?",
             "Resolved Photos")) {
    RunStep(s, s.ports.groups.closePhotoGallery);
    auto* resolver = WindowToOpen<frmResPhotoLinks>(s);
    if (!resolver) return;
    resolver->Show();
    // The caption and option are set first so that the press leads to the walk, not to Save or
    // back to this gallery.
    resolver->cmdStart.SetCaption("Start");
    resolver->Option1.SetValue(true);
    resolver->cmdStart.Press();
    return;
  }
  gallery.afterLink = std::move(afterLink);
  // Copies the action from gallery.afterLink because the parameter was moved from just above.
  // After a delete the gallery is built again from the file, with the same title and the same
  // action.
  gallery.afterDelete = [title, link = gallery.afterLink](ProgramState& st) { ShowUnresolvedPhotos(st, title, link); };
  OpenWindow(s, s.ports.groups.showPhotoGallery, gallery);
}

}  // namespace kvt
