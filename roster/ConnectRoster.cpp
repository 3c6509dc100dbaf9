/*
 * Hooks the roster's windows and entry functions into the program state, so that other code can
 * reach them through s.forms and s.ports.roster.
 */
#include "roster/ConnectRoster.h"

#include <memory>

#include "roster/windows/frmAddStudent.h"
#include "roster/windows/frmAutoReports.h"
#include "roster/windows/frmEditBio.h"
#include "roster/windows/frmImport.h"
#include "roster/windows/frmResPhotoLinks.h"
#include "roster/windows/frmRoomNumbers.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectRoster(ProgramState& s) {
  // Without a form registry only the factories are skipped; the ports below are filled either way.
  if (s.forms) {
    // The factories hold s by reference, so it must outlive them. s.host is dereferenced only when
    // a window is made, not here.
    s.forms->Register<frmAddStudent>([&s] { return std::make_unique<frmAddStudent>(*s.host, s); });
    s.forms->Register<frmEditBio>([&s] { return std::make_unique<frmEditBio>(*s.host, s); });
    s.forms->Register<frmAutoReports>([&s] { return std::make_unique<frmAutoReports>(*s.host, s); });
    s.forms->Register<frmImport>([&s] { return std::make_unique<frmImport>(*s.host, s); });
    s.forms->Register<frmRoomNumbers>([&s] { return std::make_unique<frmRoomNumbers>(*s.host, s); });
    s.forms->Register<frmResPhotoLinks>([&s] { return std::make_unique<frmResPhotoLinks>(*s.host, s); });
  }
  s.ports.roster.showAddStudent = ShowAddStudent;
  s.ports.roster.editBiographic = ShowEditBio;
  s.ports.roster.showImport = ShowImport;
  s.ports.roster.roomNumbers = RoomNumbersAtStart;
  s.ports.roster.showResolvePhotoLinks = ShowResolvePhotoLinks;
}

}  // namespace kvt
