#include "entry/admin/LevelActions.h"

#include "core/records/BravoEntry.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/LevelEntry.h"
#include "core/records/StudentFile.h"
#include "core/services/ChangeRequests.h"
#include "core/settings/StationRole.h"
#include "entry/admin/DirectAssignment.h"
#include "entry/posting/StudentPosting.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The Publisher's role word is lent away while the record screen closes,
// so Close applies no waiting request over the new entry; given back on a
// throw too.
class PublisherRoleAside {
 public:
  explicit PublisherRoleAside(ProgramState& s) : s_(s), word_(s.core.sharing.NetUserStatus) {
    if (Contains(AsciiLower(word_), "pub")) s_.core.sharing.NetUserStatus = "xxx";
  }
  ~PublisherRoleAside() { s_.core.sharing.NetUserStatus = word_; }
  PublisherRoleAside(const PublisherRoleAside&) = delete;
  PublisherRoleAside& operator=(const PublisherRoleAside&) = delete;

 private:
  ProgramState& s_;
  std::string word_;
};

// The entry at the head of the shown student's history, in one record
// write; false when there is no room.
bool WriteLevelEntry(ProgramState& s, const std::string& entry) {
  const SharingValues& sharing = s.core.sharing;
  RecordTransaction record(s, ShownStudent(s));
  if (!PutLevelEntry(s, record.Record(), HistoryEntry(entry))) return false;
  const bool editor = IsEditorStation(sharing);
  if (editor) record.Record().SetChangeMark('X');
  record.Commit();
  if (editor) PostRequest(s, "EVE", sharing.NetUserID, entry + record.Student().record.Name());
  return true;
}

}  // namespace

bool GiveFreshStart(ProgramState& s, std::string_view dayCode) {
  const std::string entry = "FRESH-" + std::string(dayCode);
  if (!WriteLevelEntry(s, entry)) return false;
  RereadAfterChange(s, dayCode, 1);
  return true;
}

bool ForceLevel(ProgramState& s, char levelDigit, std::string_view dayCode) {
  const std::string entry = "FORCE" + std::string(1, levelDigit) + std::string(dayCode);
  if (!WriteLevelEntry(s, entry)) return false;
  PublisherRoleAside aside(s);
  RereadAfterChange(s, dayCode, 1);
  return true;
}

bool ToggleLevelLock(ProgramState& s, bool unlock) {
  const SharingValues& sharing = s.core.sharing;
  StudentOnFile student = ShownStudent(s);
  std::string flags = student.record.FlagRegister();
  const std::size_t at = flags.find(unlock ? '+' : '?');
  if (at != std::string::npos) {
    flags[at] = unlock ? '?' : '+';
    student.record.SetFlagRegister(flags);
    WriteStudent(s, student);
  }
  if (!sharing.NetUserStatus.empty() && !IsPublisherStation(sharing)) {
    // By ID, as the Publisher's reader finds a student surely; a name may be shared.
    PostRequest(s, "FLG", sharing.NetUserID, ">" + RequestStudentText(student.record) + student.record.FlagRegister());
  }
  return at != std::string::npos;
}

bool GiveBravoPoints(ProgramState& s, std::string_view staffKey, char points, std::string_view dayCode) {
  StudentOnFile student = ShownStudent(s);
  if (!WriteBravoEntry(s, student, staffKey, points, dayCode)) return false;
  RereadAfterChange(s, dayCode, 1);
  return true;
}

}  // namespace kvt
