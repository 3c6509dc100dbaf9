/*
 * Shows a list of student photos in rows of five, with an enlargement and a delete confirmation
 * that open over them. gallery_ holds the whole list and first_ the 1-based row at the first slot;
 * SlotRow turns a slot into a row, and FillSlots redraws whenever first_ or the gallery changes. A
 * click stores its slot in enlarged_, from which EnlargedPhoto finds the entry that the
 * enlargement's buttons act on. ShowGallery supplies the data and resets this state, so it must
 * run before anything is shown. Linking or deleting a photo closes the window and then runs the
 * gallery's callback, if it has one.
 */
#include "groups/windows/frmPhotos.h"

#include "core/lookup/NameForms.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/PhotoLinks.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/PhotoSettings.h"
#include "groups/PhotoPages.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kPhotoSlotWidth = 1800;
constexpr int kSlotHeight = 2160;
constexpr int kSlotStep = 1920;
// Holds the picture, a gap of 60 and the name of 255, together 2475, which leaves 285 before the
// next row.
constexpr int kRowStep = 2760;

// The enlargement stands over the clicked photo's column.
int EnlargeLeft(int slot) {
  // Columns 1 to 3 share the middle position. Slot 9 gives column 4 and 5640, where the frame's
  // 3360 end at 9000, inside the form's 9960.
  const int column = slot % 5;
  if (column == 0) return 960;
  if (column == 4) return 5640;
  return 3240;
}

}  // namespace

// Place creates the photo and student elements that later code reaches by index, so it has to come
// before anything that uses them.
frmPhotos::frmPhotos(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Place();
  Wire();
}

void frmPhotos::Place() {
  Move(0, 0, 9960, 6960);
  for (int slot = 0; slot < kGallerySlots; ++slot) {
    // Slots run left to right, five to a row: slot 7 is column 2 of row 1, at left 240 + 3840 =
    // 4080 and top 120 + 2760 = 2880.
    const int left = 240 + (slot % 5) * kSlotStep, top = 120 + (slot / 5) * kRowStep;
    ui::Image& picture = photo.Add(slot);
    picture.Move(left, top, kPhotoSlotWidth, kSlotHeight);
    picture.SetStretch(true);
    picture.SetBorderStyle(1);
    picture.SetVisible(false);
    ui::Label& name = student.Add(slot);
    name.Move(left, top + kSlotHeight + 60, kPhotoSlotWidth, 255);
    name.SetAlignment(ui::kAlignCenter);
    name.SetVisible(false);
  }
  // This is 5760, just under two rows of slots. A third row would start at 5640 and run into the
  // buttons.
  const int buttonTop = 120 + 2 * kRowStep + 120;
  const std::pair<ui::CommandButton*, const char*> paging[] = {
      {&Command2, "<- Prev. Student"}, {&Command6, "Prev. Row"}, {&Command5, "Next Row"}, {&Command1, "Next Student ->"}};
  for (int n = 0; n < 4; ++n) {
    paging[n].first->SetCaption(paging[n].second);
    paging[n].first->Move(240 + n * 1920, buttonTop, 1800, 420);
    paging[n].first->SetVisible(false);
  }
  Command2.SetEnabled(false);
  Command6.SetEnabled(false);
  Command7.SetCaption("Close");
  Command7.Move(8040, buttonTop, 1560, 420);
  Command7.SetVisible(false);

  EnlargeFrame.Move(960, 120, 3360, 5400);
  enlargement.Move(120, 240, 3120, 3744);
  enlargement.SetStretch(true);
  bigName.Move(120, 4050, 3120, 255);
  bigName.SetAlignment(ui::kAlignCenter);
  Command3.SetCaption("Go to Record");
  Command3.Move(120, 4380, 2400, 375);
  Command4.SetCaption("X");
  Command4.Move(2640, 4380, 600, 375);
  cmdDeletePhoto.SetCaption("Delete Photo");
  cmdDeletePhoto.Move(120, 4860, 1500, 375);
  // Deleting and linking are offered only for an unresolved gallery; Enlarge decides that at each
  // click.
  cmdDeletePhoto.SetVisible(false);
  cmdLinkPhoto.SetCaption("Link To Student Record");
  cmdLinkPhoto.Move(1680, 4860, 1560, 375);
  cmdLinkPhoto.SetVisible(false);
  EnlargeFrame.SetVisible(false);

  frmDeleteOK.SetCaption("Delete this photo?");
  frmDeleteOK.Move(3000, 120, 3960, 5400);
  deletePhoto.Move(600, 300, 2760, 3300);
  deletePhoto.SetStretch(true);
  DeleteLinkName.Move(120, 3720, 3720, 255);
  DeleteFileName.Move(120, 4020, 3720, 255);
  DeleteLinkID.Move(120, 4320, 3720, 255);
  for (ui::Label* l : {&DeleteLinkName, &DeleteFileName, &DeleteLinkID}) l->SetAlignment(ui::kAlignCenter);
  Command8.SetCaption("OK");
  Command8.Move(360, 4800, 1440, 420);
  Command9.SetCaption("Cancel");
  Command9.Move(2160, 4800, 1440, 420);
  frmDeleteOK.SetVisible(false);
  // The two frames stand over the slots.
  EnlargeFrame.ZOrder(0);
  // Brought forward after the enlargement, so the confirmation is on top where the two overlap.
  frmDeleteOK.ZOrder(0);
}

void frmPhotos::Wire() {
  OnLoad = [this] {
    CentreOnScreen();
    const double ratio = s_.core.kvt.PhotoRatio;
    // Without a positive ratio the heights from Place stand, which are 1.2 times the width: 2160
    // to 1800 and 3744 to 3120. A ratio of 1 would give 1800 and 3120.
    if (ratio <= 0) return;
    for (int slot = 0; slot < kGallerySlots; ++slot)
      photo(slot).SetHeight(static_cast<int>(ratio * photo(slot).Width()));
    enlargement.SetHeight(static_cast<int>(ratio * enlargement.Width()));
  };
  Command1.OnClick = [this] { Page(1); };
  Command2.OnClick = [this] { Page(-1); };
  // Five is the number of columns in Place, so the pictures move by exactly one row.
  Command5.OnClick = [this] { Page(5); };
  Command6.OnClick = [this] { Page(-5); };
  Command7.OnClick = [this] { Unload(); };
  photo.Handle(&ui::Image::OnClick, [this](int slot) { Enlarge(slot); });
  student.Handle(&ui::Label::OnDblClick, [this](int slot) {
    // The slot is checked first because an empty one has no entry, and the index below would fall
    // outside the vector.
    if (!SlotShown(first_, slot, gallery_.photos.size())) return;
    GoToRecord(student(slot).Caption(), gallery_.photos[static_cast<std::size_t>(SlotRow(first_, slot) - 1)].linkId);
  });
  const auto hideEnlargement = [this] { EnlargeFrame.SetVisible(false); };
  enlargement.OnClick = hideEnlargement;
  Command4.OnClick = hideEnlargement;
  Command3.OnClick = [this] {
    if (const GalleryPhoto* p = EnlargedPhoto()) GoToRecord(bigName.Caption(), p->linkId);
  };
  bigName.OnDblClick = [this] { Command3.Press(); };
  cmdLinkPhoto.OnClick = [this] { LinkPhoto(); };
  cmdDeletePhoto.OnClick = [this] { AskDelete(); };
  Command8.OnClick = [this] { DeletePhoto(); };
  Command9.OnClick = [this] { frmDeleteOK.SetVisible(false); };
}

// Can be called again on an open window: the new gallery replaces the old one and starts at its
// first photo.
void frmPhotos::ShowGallery(PhotoGallery gallery) {
  gallery_ = std::move(gallery);
  first_ = 1;
  // An old slot number would point at an unrelated photo in the new gallery.
  enlarged_ = -1;
  // Loading must come before FillSlots, since the load handler sets the picture heights.
  if (!Loaded()) Load();
  SetCaption(gallery_.title);
  EnlargeFrame.SetVisible(false);
  frmDeleteOK.SetVisible(false);
  const bool paging = PagingShown(gallery_.photos.size());
  for (ui::CommandButton* b : {&Command1, &Command2, &Command5, &Command6}) b->SetVisible(paging);
  Command7.SetVisible(true);
  FillSlots();
  Show();
}

// Returns an empty path when no photo is found. An entry with a file name, or with a link ID
// starting with "~", is looked up by file only; any other entry goes through the link for its ID,
// as the member list's entries do.
std::string frmPhotos::SlotPath(const GalleryPhoto& p) {
  if (!p.file.empty() || p.linkId.starts_with("~")) return ExistingPhoto(s_, p.file).value_or("");
  const auto linked = FindLinkedPhoto(s_, p.linkId);
  return linked ? linked->path : "";
}

void frmPhotos::FillSlots() {
  const std::size_t count = gallery_.photos.size();
  for (int slot = 0; slot < kGallerySlots; ++slot) {
    const bool shown = SlotShown(first_, slot, count);
    photo(slot).SetVisible(shown);
    student(slot).SetVisible(shown);
    if (!shown) {
      // The caption is emptied as well as the picture, because Enlarge takes an empty caption to
      // mean an empty slot.
      photo(slot).ClearPicture();
      student(slot).SetCaption("");
      continue;
    }
    // Rows count from 1 and the vector from 0, hence the subtraction; SlotShown has already
    // confirmed that the row exists.
    const GalleryPhoto& p = gallery_.photos[static_cast<std::size_t>(SlotRow(first_, slot) - 1)];
    photo(slot).SetPicture(PhotoPicture(s_, SlotPath(p)));
    student(slot).SetCaption(GalleryName(p.name));
  }
  Command1.SetEnabled(NextEnabled(first_, count));
  Command5.SetEnabled(NextEnabled(first_, count));
  Command2.SetEnabled(PrevEnabled(first_));
  Command6.SetEnabled(PrevEnabled(first_));
}

// Repeats the buttons' own test before moving. The step is added without clamping, so SlotShown
// has to reject slots whose row falls outside the gallery.
void frmPhotos::Page(int by) {
  if (by > 0 ? !NextEnabled(first_, gallery_.photos.size()) : !PrevEnabled(first_)) return;
  // enlarged_ is a slot, not a photo, so after the move it would stand for a different one than
  // the enlargement shows.
  EnlargeFrame.SetVisible(false);
  first_ += by;
  FillSlots();
}

void frmPhotos::Enlarge(int slot) {
  if (student(slot).Caption().empty()) return;
  enlarged_ = slot;
  const bool unresolved = gallery_.unresolved;
  cmdDeletePhoto.SetVisible(unresolved);
  cmdLinkPhoto.SetVisible(unresolved);
  // Closes a confirmation still open for another photo.
  if (unresolved) frmDeleteOK.SetVisible(false);
  // Reuses the picture already loaded in the slot instead of reading the file again.
  enlargement.SetPicture(photo(slot).GetPicture());
  EnlargeFrame.SetLeft(EnlargeLeft(slot));
  bigName.SetCaption(student(slot).Caption());
  EnlargeFrame.SetVisible(true);
}

// Null when nothing was enlarged or the slot is now empty. The pointer leads into gallery_ and is
// good only until that is replaced.
const GalleryPhoto* frmPhotos::EnlargedPhoto() const {
  if (enlarged_ < 0 || !SlotShown(first_, enlarged_, gallery_.photos.size())) return nullptr;
  return &gallery_.photos[static_cast<std::size_t>(SlotRow(first_, enlarged_) - 1)];
}

void frmPhotos::GoToRecord(const std::string& shownName, const std::string& linkId) {
  StopTimers(s_);
  // A member is found by the ID the list gave; a photo's own name by name.
  const std::string id = Trim(linkId);
  const std::string wanted = !id.empty() && !id.starts_with("~") ? id : SwappedNameOrder(shownName);
  const StudentSearch found = SearchStudent(s_, wanted, false);
  // A student who cannot be found opens nothing.
  if (found.end != SearchEnd::Found) return;
  OpenWindow(s_, s_.ports.recordScreen.video, *found.student);
}

void frmPhotos::LinkPhoto() {
  const GalleryPhoto* p = EnlargedPhoto();
  if (!p) return;
  // Copied before the question is put, so the name does not depend on the gallery entry staying in
  // place meanwhile.
  const std::string file = p->file;
  std::string title = "Link this photo to which kid?";
  const StudentAsk ask = AskStudent(s_, title);
  if (!ask.student) {
    EnlargeFrame.SetVisible(false);
    return;
  }
  // If the link is not made, the window stays open with the photo still enlarged.
  if (!LinkPhotoTo(s_, ask.student->record, file, "", Caption())) return;
  // Copied before unloading: a callback that shows a new gallery would overwrite gallery_ while
  // its own function was running.
  const auto afterLink = gallery_.afterLink;
  Unload();
  if (afterLink) afterLink(s_);
}

void frmPhotos::AskDelete() {
  const GalleryPhoto* p = EnlargedPhoto();
  if (!p) return;
  EnlargeFrame.SetVisible(false);
  DeleteLinkName.SetCaption(SwappedNameOrder(p->name));
  deletePhoto.SetPicture(PhotoPicture(s_, ExistingPhoto(s_, p->file).value_or("")));
  // DeletePhoto reads the file name back from this caption, so it must hold the exact name and no
  // added wording.
  DeleteFileName.SetCaption(p->file);
  DeleteLinkID.SetCaption(p->linkId);
  frmDeleteOK.SetVisible(true);
}

// The link file loses the photo's lines first: a photo file nobody links
// to is harmless, a photo lost while its lines stay is not.
void frmPhotos::DeletePhoto() {
  const std::string file = DeleteFileName.Caption();
  frmDeleteOK.SetVisible(false);
  try {
    // The earlier lines are kept because SharePhotoChanges needs them after the link file has been
    // rewritten.
    const std::vector<std::string> before = ReadLinkLines(s_);
    ReplaceLinkFile(s_, WithoutPhoto(before, file));
    const std::optional<std::string> path = PhotoPathFor(s_, file);
    // Another station may have taken it already; a link in its place is left alone.
    if (path && !s_.fs.IsLink(*path) && s_.fs.FileExists(*path)) {
      try {
        s_.fs.Kill(*path);
      } catch (const FileError&) {
        // A failed removal is ignored if the file has gone in the meantime. If it is still there,
        // the error passes to the outer handler, which reports it and leaves the window open.
        if (s_.fs.FileExists(*path)) throw;
      }
    }
    SharePhotoChanges(s_, before);
  } catch (const FileError& e) {
    Tell(s_, "The photo was not deleted. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
    return;
  }
  const auto afterDelete = gallery_.afterDelete;
  Unload();
  if (afterDelete) afterDelete(s_);
}

// Sets only the title and the photos, so no callbacks are attached. If no window can be had,
// nothing happens.
void ShowMemberPhotos(ProgramState& s, const std::string& title, std::vector<GalleryPhoto> students) {
  auto* window = WindowToOpen<frmPhotos>(s);
  if (!window) return;
  PhotoGallery gallery;
  gallery.title = title;
  gallery.photos = std::move(students);
  window->ShowGallery(std::move(gallery));
}

}  // namespace kvt
