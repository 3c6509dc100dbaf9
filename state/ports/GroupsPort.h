#pragma once
// Groups and member lists, as the main window and the short-name window
// open them. Filled by ConnectGroups (groups/).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/StudentOnFile.h"
#include "state/ports/PhotoGallery.h"
#include "state/ports/PortTypes.h"

namespace kvt {

struct GroupsPort {
  PortWindow showFlags;  // the Groups window, modeless
  // CreateFlags: the default flag.dat, when there is none.
  PortStep createFlags;
  // The flag lines of flag.dat ("<letter>-<group>"), the default file
  // written first when there is none; FileError when it cannot be read.
  std::function<std::vector<std::string>(ProgramState&)> flagLines;
  // IsMember: the student as the next row of the open member list (its
  // standing refreshed and stored); false when no member list is open.
  std::function<bool(ProgramState&, const StudentOnFile&)> isMember;
  // The member list of one flag group as the groups window views it (the
  // data-analysis export's "< Data Analysis Export").
  std::function<void(ProgramState&, const std::string& flagItem)> showListMembers;
  // Show Photos: frmListMembers with these students (28-character name,
  // StudentID) and its photo view pressed.
  std::function<void(ProgramState&, const std::string& caption,
                     const std::vector<std::pair<std::string, std::string>>& students)>
      showStudentPhotos;
  // frmPhotos, modeless, with these photos (the resolver's and the
  // biographical editor's unresolved photos).
  std::function<void(ProgramState&, const PhotoGallery&)> showPhotoGallery;
  // frmCSV, modal: the CSV file the user names for an export whose title is
  // given (the proposed file name is made from it); "" when cancelled.
  std::function<std::string(ProgramState&, const std::string& title)> showCsv;
  // frmPhotos unloaded where it is open (the resolver starts over).
  PortStep closePhotoGallery;
  // Where the member list stands, nothing while it was never made (the
  // removal of withdrawn records places itself beside it).
  std::function<std::optional<WindowCorner>(ProgramState&)> memberListCorner;

  PortMembers Members() const {
    return {{"showFlags", bool(showFlags)},
            {"createFlags", bool(createFlags)},
            {"flagLines", bool(flagLines)},
            {"isMember", bool(isMember)},
            {"showListMembers", bool(showListMembers)},
            {"showStudentPhotos", bool(showStudentPhotos)},
            {"showPhotoGallery", bool(showPhotoGallery)},
            {"showCsv", bool(showCsv)},
            {"closePhotoGallery", bool(closePhotoGallery)},
            {"memberListCorner", bool(memberListCorner)}};
  }
};

}  // namespace kvt
