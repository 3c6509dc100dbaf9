#include "core/lookup/StudentIdPath.h"
#include "core/records/OpenFiles.h"
#include "core/records/PublishedNames.h"
#include "core/records/StudentIds.h"
#include "core/services/SchoolMode.h"
#include "core/services/TimerControl.h"
#include "core/services/ToldOnce.h"
#include "core/services/UserTalk.h"
#include "core/settings/TestBench.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PassOver.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/rescue/RecordRescue.h"
#include "sharing/rescue/SosFile.h"
#include "core/services/SharedFileWrite.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kRejection = "REJ,";

// The answers claimed by renaming; a claimed file a stopped station left
// is read first. Each refusal is shown once: the file goes after its
// reading, also when a box could not be shown.
void ShowAnswers(ProgramState& s, const std::string& base) {
  const std::string ack = base + ".ack", axx = base + ".axx";
  RefuseLink(s.fs, ack);
  RefuseLink(s.fs, axx);
  if (!s.fs.FileExists(axx)) {
    if (!s.fs.FileExists(ack)) return;
    s.fs.Rename(ack, axx);
  }
  const std::vector<std::string> lines = SharedLinesOrAside(s, axx, kRequestFileLimit);
  try {
    // The text stands whole after the kind, commas and all.
    for (const std::string& line : lines)
      if (line.starts_with(kRejection)) Tell(s, line.substr(4), ui::MsgIcon::Exclamation, "Networking Sharing");
  } catch (...) {
    s.fs.Kill(axx);
    throw;
  }
  s.fs.Kill(axx);
}

// A call: this station's copy of the student, when its publication is
// newer than the caller's, goes into the first SOS file, and every
// caller learns the newer sequence.
bool AnswerCall(ProgramState& s, const std::string& caller) {
  const std::string share = s.core.sharing.SharedFolder();
  const std::string own = OwnPublishSequence(s);
  if (!(PublicationStampOf(caller) < PublicationStampOf(own))) return true;
  const std::vector<std::string> offers = s.fs.List(share + "*" + kSosExtension);
  if (offers.empty()) return false;
  const std::optional<std::string> id = StudentIdPathComponent(SosFileId(offers[0]));
  const std::uint32_t n = id ? StudentWithId(s, *id) : 0;
  if (n == 0) return true;
  const SosFile sos{StudentRecord(s.core.studentFile.Read(n)), own, s.core.sharing.NetUserID};
  ReplaceSharedFile(s, share + *id + kSosExtension, SosBytes(sos));
  for (const std::string& call : s.fs.List(share + "*.pgg")) {
    if (s.fs.IsLink(share + call)) continue;
    ReplaceSharedFile(s, share + call, own + "\r\n");
  }
  return true;
}

void AnswerCalls(ProgramState& s, const std::string& base) {
  const std::string pgg = base + ".pgg";
  RefuseLink(s.fs, pgg);
  if (!s.fs.FileExists(pgg)) return;
  const std::vector<std::string> lines = SharedLinesOrAside(s, pgg, kSmallMarkerLimit);
  const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines[0]);
  if (!AnswerCall(s, fields.empty() ? "" : Trim(fields[0]))) return;
  s.fs.Kill(pgg);
}

// The publication waiting for this station: the marker back, then the copy.
void TakePublication(ProgramState& s, const std::string& base) {
  const std::string tkl = base + MarkerExtension(MarkerKind::Tickle);
  const std::string act = base + MarkerExtension(MarkerKind::Active);
  RefuseLink(s.fs, tkl);
  if (!s.fs.FileExists(tkl)) return;
  try {
    s.fs.Rename(tkl, act);
  } catch (const FileError& e) {
    // An .act beside it (or one a share's cache still shows) gives way:
    // the station stays signed on under the one marker.
    if (e.Number() != ErrFileAlreadyExists) throw;
    try {
      s.fs.Kill(act);
    } catch (const FileError& gone) {
      if (gone.Number() != ErrFileNotFound) throw;
    }
    s.fs.Rename(tkl, act);
  }
  if (!Contains(s.core.sharing.NetUserStatus, "Pub")) RefreshFromPublisher(s);
}

}  // namespace

void CheckForAck(ProgramState& s) {
  StopTimers(s);
  SharingValues& sharing = s.core.sharing;
  if (sharing.SharedFolder().empty() || sharing.NetUserID.empty() || s.recordScreen.ShowsStudent()) return;
  const std::string base = sharing.SharedFolder() + sharing.NetUserID;
  for (void (*step)(ProgramState&, const std::string&) : {ShowAnswers, AnswerCalls, TakePublication}) {
    PassOver("a step the shared folder fails waits for the next tick", [&] { step(s, base); });
  }
  LogTestBenchExit(s, "CheckForAck");
}

void RefreshFromPublisher(ProgramState& s) {
  if (s.recordScreen.ShowsStudent()) return;
  SharingValues& sharing = s.core.sharing;
  if (DDRS(s).end == DdrsEnd::Failed) return;
  CopyDataFiles(s, sharing.SharedFolder(), s.fs.CurDir());
  {
    const LentSchoolMode skipCheck(s, SchoolMode::SkipCheck);
    OpenFiles(s);
  }
}

}  // namespace kvt
