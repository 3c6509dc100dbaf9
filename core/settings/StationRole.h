#pragma once
// The station's role as workstation sharing leaves it in NetUserStatus.
// The role word is tested on its first three letters in lower case, so
// "Edit", "edit" and "Editor" name one role, as "Publish" and "publish" do.
// The one role test of every subsystem.

#include <string>

#include "data/SharingValues.h"
#include "platform/text/ByteText.h"

namespace kvt {

inline std::string RoleOf(const SharingValues& sharing) { return AsciiLower(sharing.NetUserStatus.substr(0, 3)); }

// An Editor of Full Networking.
inline bool IsEditorStation(const SharingValues& sharing) { return RoleOf(sharing) == "edi"; }

// The Publisher of Full Networking. Simple Networking leaves no status:
// there the main window's caption names the role.
inline bool IsPublisherStation(const SharingValues& sharing) { return RoleOf(sharing) == "pub"; }

// A Staff station: it may look at groups but opens no member list.
inline bool IsStaffStation(const SharingValues& sharing) { return RoleOf(sharing) == "sta"; }

// A new student (ADD, and the record marked "X" until the Publisher has
// it) is sent only from a station whose status is exactly "edit" or
// "contribute", in any letter case.
inline bool SendsNewStudents(const SharingValues& sharing) {
  const std::string status = AsciiLower(sharing.NetUserStatus);
  return status == "edit" || status == "contribute";
}

// A changed field of a student (BIO, FLG) is sent from an Editor or a
// Contributor, by the first three letters.
inline bool SendsStudentChanges(const SharingValues& sharing) {
  const std::string role = RoleOf(sharing);
  return role == "edi" || role == "con";
}

struct ProgramState;

// The Publisher (Full or Simple Networking) or a station that works alone:
// the only stations whose copy of the student file is the whole truth, so
// the only ones that may delete a shared queue file for want of a student.
// Also the only ones that may delete records (the member list's hidden
// delete, rebuilding the student file).
// mainCaption: the main window's caption as it stood before a print run.
bool KnowsEveryStudent(const ProgramState& s, const std::string& mainCaption);
// The same, on the main window's caption as it stands.
bool KnowsEveryStudent(const ProgramState& s);

// Auto Fill of an advisor group: only a station whose status is exactly
// "Publish" or that has none, as the fill posts no requests.
inline bool MayFillAdvisorGroup(const SharingValues& sharing) {
  return sharing.NetUserStatus == "Publish" || sharing.NetUserStatus.empty();
}

}  // namespace kvt
