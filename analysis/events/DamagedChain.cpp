#include "analysis/events/DamagedChain.h"

#include "core/records/ExceptionLine.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/records/StudentFile.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/Text.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool WriteBack(ProgramState& s, std::uint32_t recordNo, const StudentRecord& r) {
  try {
    s.core.studentFile.Write(recordNo, r.Bytes());
    return true;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
    return false;
  }
}

// Off the Publisher the mark is only this station's until the Publisher
// has it too, as every other flag change is sent.
void PostFlags(ProgramState& s, const StudentRecord& r) {
  const SharingValues& sharing = s.core.sharing;
  if (sharing.NetUserStatus.empty() || IsPublisherStation(sharing)) return;
  try {
    PostRequest(s, "FLG", sharing.NetUserID, ">" + RequestStudentText(r) + r.FlagRegister());
  } catch (const FileError& e) {
    Tell(s, "The withdrawn mark could not be sent to the Publisher; it is kept on this station only. " +
                FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, "Network Sharing");
  }
}

// The other stations drop the student too: the deletion is posted as the
// Publisher knows the student, and the buffer is given back as it was.
void PostDeletion(ProgramState& s, std::uint32_t recordNo, const StudentRecord& was) {
  // The sharing port's change posting reads its student from the buffer.
  const KeptRecordBuffer kept(s);
  s.core.CurrentRecord = was;
  s.core.CurrentRecordNo = recordNo;
  std::string id = RTrim(was.StudentID());
  RunStep(s, s.ports.sharing.postBioChange, std::string("X"), id);
}

}  // namespace

bool MarkWithdrawnForRepair(ProgramState& s, std::uint32_t recordNo) {
  if (s.core.RecordBufferReadOnly) {
    Tell(s, kReadOnlyMarkNotice, ui::MsgIcon::Exclamation);
    return false;
  }
  StudentOnFile student = ReadStudent(s, recordNo);
  StudentRecord& r = student.record;
  std::string flags = r.FlagRegister();
  if (HoldsChar(flags, 'W')) return true;
  // A flag already there is never written over (a place holding the slip-given mark is not free).
  const std::size_t free = flags.find('?');
  if (free == std::string::npos) {
    Tell(s, r.NameTrimmed() + kNoFreePlaceForWithdrawn, ui::MsgIcon::Exclamation);
    return false;
  }
  flags[free] = 'W';
  r.SetFlagRegister(flags);
  // A screen open on the student takes the mark too: its later write keeps it.
  try {
    WriteStudent(s, student);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
    return false;
  }
  PostFlags(s, r);
  return true;
}

bool DeleteDamagedRecord(ProgramState& s, std::uint32_t recordNo) {
  const StudentRecord was(s.core.studentFile.Read(recordNo));
  StudentRecord gone = was;
  gone.SetName(kEndMarkerName);
  if (!WriteBack(s, recordNo, gone)) return false;
  try {
    AppendExceptionLine(s, was);
    WriteMasterLogDated(s, "Deleted (damaged history): " + was.NameTrimmed() + " " + RTrim(was.StudentID()));
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
  }
  PostDeletion(s, recordNo, was);
  return true;
}

DamagedAnswer OfferChainRepair(ProgramState& s, std::uint32_t recordNo) {
  const StudentRecord r(s.core.studentFile.Read(recordNo));
  const std::string title = r.Name();
  switch (Ask(s, kDamagedChainQuestion, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, title)) {
    case ui::MsgResult::Yes: MarkWithdrawnForRepair(s, recordNo); return DamagedAnswer::GoOn;
    case ui::MsgResult::Cancel: return DamagedAnswer::Cancel;
    default: break;
  }
  if (!AskYes(s, kDeleteInsteadQuestion, title)) return DamagedAnswer::GoOn;
  if (recordNo == ShownStudent(s).recordNo) {
    Tell(s, kRecordOpenNotice, ui::MsgIcon::Exclamation, title);
    return DamagedAnswer::GoOn;
  }
  const std::string code = Trim(AskMasked(s, kCodePrompt, title).value_or(""));
  const std::string& wanted = s.core.site.VerificationCode;
  if (wanted.empty() || code != Trim(wanted)) {
    Tell(s, kWrongCode, ui::MsgIcon::Exclamation, title);
    return DamagedAnswer::GoOn;
  }
  DeleteDamagedRecord(s, recordNo);
  return DamagedAnswer::GoOn;
}

}  // namespace kvt
