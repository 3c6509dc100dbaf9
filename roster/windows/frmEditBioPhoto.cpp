// The biographical editor's photo correction.

#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/PhotoLinks.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "roster/windows/frmEditBio.h"
#include "roster/windows/frmResPhotoLinks.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kChoosePhoto = "Choose a Photo";
constexpr const char* kIdPhoto = "Id this Photo";

}  // namespace

// The frame is built hidden and set in front of the form's other controls. PhotoClicked is what
// brings it up.
void frmEditBio::PlacePhotoCorrection() {
  Frame3.SetCaption("Correct Photo by ...");
  Frame3.Move(4980, 120, 3540, 2640);
  optFindPhoto.Move(120, 330, 255, 255);
  Label12.SetCaption("choosing another photo from a group of unresolved photos.");
  Label12.Move(420, 300, 3000, 480);
  Label12.SetWordWrap(true);
  optIDKid.Move(120, 990, 255, 255);
  Label13.SetCaption("identifying the name of the student who is pictured here.");
  Label13.Move(420, 960, 3000, 480);
  Label13.SetWordWrap(true);
  cmdCorrectPhoto.SetCaption(kChoosePhoto);
  cmdCorrectPhoto.Move(120, 1860, 1560, 435);
  cmdCancelPhoto.SetCaption("Cancel");
  cmdCancelPhoto.Move(1860, 1860, 1560, 435);
  optFindPhoto.SetValue(true);
  Frame3.SetVisible(false);
  Frame3.ZOrder(0);
}

void frmEditBio::WirePhotoCorrection() {
  photo.OnClick = [this] { PhotoClicked(); };
  photoBehind.OnClick = [this] { PhotoClicked(); };
  optFindPhoto.OnClick = [this] { cmdCorrectPhoto.SetCaption(kChoosePhoto); };
  optIDKid.OnClick = [this] { cmdCorrectPhoto.SetCaption(kIdPhoto); };
  Label12.OnClick = [this] { optFindPhoto.SetValue(true); };
  // The label has no enabled check of its own, so it asks the option first. Otherwise a click on
  // the grey text would choose identification when no photo is shown.
  Label13.OnClick = [this] {
    if (optIDKid.Enabled()) optIDKid.SetValue(true);
  };
  cmdCancelPhoto.OnClick = [this] { Frame3.SetVisible(false); };
  cmdCorrectPhoto.OnClick = [this] { CorrectPhoto(); };
}

// Identifying needs a loaded picture and a caption that is a bare photo name, because IdThisPhoto
// uses that caption as the file to link. When either is missing the choice falls back to picking
// another photo, and the button's caption is then set from the option that is really chosen.
void frmEditBio::PhotoClicked() {
  if (!s_.core.kvt.Photos) return;
  const bool shown = !photo.GetPicture().Empty() && IsBarePhotoName(photoFileName.Caption());
  optIDKid.SetEnabled(shown);
  Label13.SetForeColor(shown ? ui::Rgb(0, 0, 0) : ui::Rgb(0x80, 0x80, 0x80));
  if (!shown) optFindPhoto.SetValue(true);
  cmdCorrectPhoto.SetCaption(optIDKid.Value() ? kIdPhoto : kChoosePhoto);
  Frame3.SetVisible(true);
}

void frmEditBio::CorrectPhoto() {
  StopTimers(s_);
  if (optIDKid.Value() && optIDKid.Enabled()) return IdThisPhoto();
  s_.core.LastSearchedName = StuName.Text();
  Frame3.SetVisible(false);
  ShowUnresolvedPhotos(s_, "Which photo should be linked to " + StuName.Text() + "'s student record?",
                       [](ProgramState& st) {
                         // The gallery calls back later, when this editor may have been closed, so
                         // the window is looked up afresh rather than captured. Pressing OK
                         // finishes the edit with photoChanged_ already set.
                         auto* editor = ExistingWindow<frmEditBio>(st);
                         if (!editor || !editor->Loaded()) return;
                         editor->photoChanged_ = true;
                         editor->Command1.Press();
                       });
}

// The photo shown goes to the student it pictures; this student's links
// go, and the other student's earlier links become unresolved.
void frmEditBio::IdThisPhoto() {
  const std::string file = photoFileName.Caption();
  std::string title = "Link this photo to which kid?";
  // With no student chosen, or with the link not made, the method returns before it touches the
  // form. The photo and the frame stay as they were and the user can try again.
  const StudentAsk ask = AskStudent(s_, title);
  if (!ask.student) return;
  if (!LinkPhotoTo(s_, ask.student->record, file, RTrim(opened_.StudentID()), Caption())) return;
  StudentRecord kept;
  // The current record is read again only if the kept student is still found, so a student who is
  // gone is not loaded into the buffer.
  if (ReadKeptStudent(kept)) ReadCurrentRecord(s_, keptNo_);
  // The photo now belongs to someone else. Clearing the picture also makes PhotoClicked refuse a
  // second identification of it.
  photo.ClearPicture();
  photoFileName.SetCaption("No Photo Available");
  photoChanged_ = true;
  Frame3.SetVisible(false);
}

}  // namespace kvt
