/*
 * Connects the groups windows to the rest of the program. The form registry gets one factory for
 * each window, and the slots of s.ports.groups get functions that find or open those windows when
 * called. The factories capture s by reference, so s must outlive the registry's use of them; the
 * port functions capture nothing and work on the state passed to them.
 */
#include "groups/ConnectGroups.h"

#include <memory>
#include <optional>

#include "core/services/PortCalls.h"
#include "groups/FlagFile.h"
#include "groups/windows/frmCSV.h"
#include "groups/windows/frmExport2Detention.h"
#include "groups/windows/frmAutoFlag.h"
#include "groups/windows/frmDefineGroups.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "groups/windows/frmPhoneDialer.h"
#include "groups/windows/frmPhotos.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectGroups(ProgramState& s) {
  // Without a form registry the factories are skipped, but the port below is still filled.
  if (s.forms) {
    // s.host is dereferenced when a factory runs, not here, so it has to be set only by the time a
    // window is made.
    s.forms->Register<frmFlags>([&s] { return std::make_unique<frmFlags>(*s.host, s); });
    s.forms->Register<frmListMembers>([&s] { return std::make_unique<frmListMembers>(*s.host, s); });
    s.forms->Register<frmCSV>([&s] { return std::make_unique<frmCSV>(*s.host, s); });
    s.forms->Register<frmExport2Detention>([&s] { return std::make_unique<frmExport2Detention>(*s.host, s); });
    s.forms->Register<frmDefineGroups>([&s] { return std::make_unique<frmDefineGroups>(*s.host, s); });
    s.forms->Register<frmAutoFlag>([&s] { return std::make_unique<frmAutoFlag>(*s.host, s); });
    s.forms->Register<frmPhotos>([&s] { return std::make_unique<frmPhotos>(*s.host, s); });
    s.forms->Register<frmPhoneDialer>([&s] { return std::make_unique<frmPhoneDialer>(*s.host, s); });
  }
  GroupsPort& port = s.ports.groups;
  port.showFlags = ShowFlags;
  // Creates the flags only when the flag file is missing, so a call with the file in place changes
  // nothing.
  port.createFlags = [](ProgramState& st) {
    if (!st.fs.FileExists(kFlagFile)) CreateFlags(st);
  };
  port.flagLines = ReadFlagLines;
  port.showCsv = [](ProgramState& st, const std::string& title) { return ShowCsv(st, title, CsvDialogUse::OtherExport); };
  // More than a question: when the member list is loaded, the student is handed to AppendStudent
  // and the answer is true. With no such window, or one not loaded, nothing changes and the answer
  // is false.
  port.isMember = [](ProgramState& st, const StudentOnFile& student) {
    auto* list = ExistingWindow<frmListMembers>(st);
    if (!list || !list->Loaded()) return false;
    list->AppendStudent(student);
    return true;
  };
  // The students' photos straight into the gallery: an open member list
  // keeps its own group.
  port.showStudentPhotos = [](ProgramState& st, const std::string& caption,
                              const std::vector<std::pair<std::string, std::string>>& students) {
    std::vector<GalleryPhoto> photos;
    for (const auto& [name, id] : students) photos.push_back({RTrim(name), "", id});
    ShowMemberPhotos(st, caption, std::move(photos));
  };
  port.showPhotoGallery = [](ProgramState& st, const PhotoGallery& gallery) {
    if (auto* window = WindowToOpen<frmPhotos>(st)) window->ShowGallery(gallery);
  };
  port.showListMembers = [](ProgramState& st, const std::string& flagItem) {
    auto* groups = WindowToOpen<frmFlags>(st);
    if (!groups) return;
    // The window has to be loaded before ViewSingleFlag; one that is loaded already is not loaded
    // a second time.
    if (!groups->Loaded()) groups->Load();
    groups->ViewSingleFlag(flagItem);
  };
  port.closePhotoGallery = [](ProgramState& st) {
    // Looks only for an existing window, so closing when there is no gallery does not create one
    // first.
    if (auto* gallery = ExistingWindow<frmPhotos>(st)) gallery->Unload();
  };
  port.memberListCorner = [](ProgramState& st) -> std::optional<WindowCorner> {
    const auto* list = ExistingWindow<frmListMembers>(st);
    // An empty result tells the caller that there is no list window to take a position from.
    if (!list) return std::nullopt;
    return WindowCorner{list->Left(), list->Top()};
  };
}

}  // namespace kvt
