/*
 * Turns the biographical editor's boxes into a change plan and carries that plan out. BioBoxesOf
 * fills the boxes from a record; PlanBioEdit compares them with the kept record and returns either
 * the first refusal or a BioEdit holding the record before and after. SaveBioEdit takes that plan,
 * checks the folder targets of a new ID, writes the record, renames the folders and then posts the
 * requests. The plan must come first, since SaveBioEdit doesn't look at the values again.
 */
#include "roster/BioEdit.h"

#include "core/records/StudentFile.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFolders.h"
#include "core/records/StudentIds.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "roster/NewStudent.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A key without a staff code is shown between exclamation marks, so key 17 would appear as !17!.
std::string StaffBoxOfKey(const ProgramState& s, const std::string& key) {
  const std::optional<std::string> code = StaffCodeOfKey(s.core.StaffTable, key);
  return code ? *code : "!" + key + "!";
}

// The record is already written when this runs, so a FileError is told to the user and goes no
// further; the requests after it are still sent.
void PostOrTell(ProgramState& s, const std::string& kind, const std::vector<std::string>& payload) {
  try {
    PostRequest(s, kind, s.core.sharing.NetUserID, payload);
  } catch (const FileError& e) {
    Tell(s, "The change could not be sent to the Publisher. " + FileErrorMessage(s, e), ui::MsgIcon::Exclamation,
         "Network Sharing");
  }
}

// The requests, each naming the student as the Publisher has it once the
// requests before it are applied.
void PostBioRequests(ProgramState& s, const BioEdit& edit, bool notesMoved) {
  CoreState& c = s.core;
  StudentRecord known = edit.before;
  auto bio = [&](char letter, const std::string& value) {
    // The port call gets only a letter and a value, so the student it concerns is put in
    // c.CurrentRecord first. This overwrites the buffer, which SaveBioEdit fills again afterwards.
    c.CurrentRecord = known;
    std::string sent = value;
    RunStep(s, s.ports.sharing.postBioChange, std::string(1, letter), sent);
  };
  const bool shares = !c.sharing.NetUserStatus.empty();
  // Starts out true when there is nothing to send: flags unchanged, no NetUserStatus, or this
  // station is the Publisher.
  bool flagsSent = !edit.flagsChanged || !shares || IsPublisherStation(c.sharing);
  auto flags = [&] {
    if (!flagsSent) PostOrTell(s, "FLG", {">" + RequestStudentText(known) + edit.after.FlagRegister()});
    flagsSent = true;
  };
  for (const auto& [letter, value] : edit.changes) {
    // Flags have no letter in the changes, so they are slotted in before the date. Changes n, g, d
    // go out as n, g, FLG, d; without a d, the call after the loop sends FLG last. flagsSent keeps
    // it from going twice.
    if (letter == 'd') flags();
    bio(letter, value);
    // From here on the requests carry the new name. The ID in known stays the old one throughout,
    // which is why the ID change is posted last.
    if (letter == 'n') known.SetName(edit.after.Name());
  }
  flags();
  if (edit.IdChanged()) {
    if (notesMoved && shares) PostOrTell(s, "CID", {edit.oldId, edit.newId});
    bio('i', edit.newId);
  }
}

}  // namespace

BioShown BioShownOf(const StudentRecord& record) { return {SwappedNameOrder(record.Name())}; }

StudentBoxes BioBoxesOf(ProgramState& s, const StudentRecord& r) {
  StudentBoxes b;
  b.name = SwappedNameOrder(r.Name());
  b.phone = RTrim(r.Phone());
  b.roll = StaffBoxOfKey(s, r.RollKey());
  b.advisor = StaffBoxOfKey(s, r.AdvisorKey());
  b.grade = GradeBoxText(r.GradeCode());
  b.ethnic = r.EthnicCode();
  b.flags = r.FlagRegister();
  b.id = RTrim(r.StudentID());
  b.date = DateCode(s, r.DataSince());
  return b;
}

std::variant<BioEdit, BioRefusal> PlanBioEdit(ProgramState& s, const StudentRecord& kept, std::uint32_t keptNo,
                                              const StudentBoxes& boxes) {
  BioEdit edit;
  edit.before = kept;
  StudentRecord& r = edit.after;
  r = kept;

  const std::string name = CleanTypedName(boxes.name);
  // Compared in the shown order, so an untouched name box never rewrites the stored name.
  if (name != BioShownOf(kept).name) {
    if (const auto refusal = NameRefusal(name)) return BioRefusal{StudentBox::Name, *refusal};
    r.SetName(StoredNameOf(name));
    // Typed text that differs but is stored as the same name counts as no change.
    if (r.Name() != kept.Name()) {
      edit.nameChanged = true;
      edit.changes.emplace_back('n', RTrim(r.Name()));
    }
  }

  if (RTrim(kept.Phone()) != boxes.phone) {
    const std::string phone = LTrim(boxes.phone);
    r.SetPhone(phone);
    edit.changes.emplace_back('p', phone);
  }

  // Roll goes before advisor, which fixes both the order of r and a in the changes and which
  // refusal is met first.
  for (const bool roll : {true, false}) {
    const auto key = StaffKeyOfBox(s, roll ? boxes.roll : boxes.advisor, roll ? StudentBox::Roll : StudentBox::Advisor);
    if (const auto* refusal = std::get_if<BoxRefusal>(&key)) return BioRefusal{refusal->box, refusal->message};
    const std::string& found = std::get<std::string>(key);
    if (found == (roll ? kept.RollKey() : kept.AdvisorKey())) continue;
    roll ? r.SetRollKey(found) : r.SetAdvisorKey(found);
    edit.changes.emplace_back(roll ? 'r' : 'a', found);
  }

  const std::optional<char> grade = GradeCodeOf(Trim(boxes.grade), s.core.kvt.GradeCodes);
  if (!grade) return BioRefusal{StudentBox::Grade, GradeRefusal(s)};
  if (*grade != kept.GradeCode()) {
    r.SetGradeCode(*grade);
    edit.changes.emplace_back('g', std::string(1, *grade));
  }

  const std::optional<std::string> ethnic = EthnicCodeOf(boxes.ethnic);
  if (!ethnic) return BioRefusal{StudentBox::Ethnic, kEthnicTooLong};
  if (*ethnic != RTrim(kept.EthnicCode())) {
    r.SetEthnicCode(*ethnic);
    edit.changes.emplace_back('e', *ethnic);
  }

  if (Trim(boxes.flags) != kept.FlagRegister()) {
    r.SetFlagRegister(FlagRegisterOf(boxes.flags));
    // Compared again after FlagRegisterOf, so a box that differs only in how it was typed posts
    // nothing.
    edit.flagsChanged = r.FlagRegister() != kept.FlagRegister();
  }

  const std::optional<std::string> shortDate = ShortDateText(s, boxes.date);
  if (!shortDate) return BioRefusal{StudentBox::Date, kNoValidDate};
  const std::string day = DateCode(s, *shortDate);
  // The day codes are compared, not the typed text, so another spelling of the same day is no
  // change.
  if (day != kept.DataSince()) {
    r.SetDataSince(day);
    edit.changes.emplace_back('d', day);
  }

  edit.oldId = RTrim(kept.StudentID());
  edit.newId = Trim(boxes.id);
  if (edit.newId.empty())
    return BioRefusal{StudentBox::Id, "Please enter a Student ID number for " + BioShownOf(kept).name, BioTell::MessageBox};
  if (edit.IdChanged()) {
    if (!StudentIdPathComponent(edit.newId)) return BioRefusal{StudentBox::Id, kIdCrashes, BioTell::MessageBox};
    const std::uint32_t other = StudentWithId(s, edit.newId);
    // Zero means no student has the ID, and keptNo is this student's own record. With keptNo 12, a
    // result of 0 or 12 passes while 40 is refused with that student's name.
    if (other != 0 && other != keptNo) {
      const StudentRecord holder(s.core.studentFile.Read(other));
      return BioRefusal{StudentBox::Id, kUsedIdStart + SwappedNameOrder(holder.Name()) + "!", BioTell::MessageBox};
    }
    r.SetStudentID(edit.newId);
  }
  if (edit.Changed()) r.SetChangeMark('C');
  return edit;
}

BioSaveEnd SaveBioEdit(ProgramState& s, std::uint32_t keptNo, const BioEdit& edit, bool mergeNotes) {
  CoreState& c = s.core;
  if (!edit.Changed()) return BioSaveEnd::Saved;
  const FolderClash clash = mergeNotes ? FolderClash::Merge : FolderClash::Refuse;
  const StudentFolderPlaces places = StudentFolderPlacesOf(s);
  std::vector<FileChange> alongside;
  // Looked at before anything is written, so these refusals leave the record and folders as they
  // were.
  if (edit.IdChanged()) {
    switch (CheckStudentFolderRename(s, places, edit.oldId, edit.newId, clash)) {
      case FolderRenameEnd::Renamed: break;
      case FolderRenameEnd::BadNewId: return BioSaveEnd::BadId;
      case FolderRenameEnd::ConfirmationExists: return BioSaveEnd::ConfirmationExists;
      case FolderRenameEnd::NotesExist: return BioSaveEnd::NotesExist;
    }
    alongside.push_back({kIdRenameMarker, IdRenameMarkerText(places, edit.oldId, edit.newId, clash)});
  }
  if (edit.nameChanged || edit.IdChanged()) {
    std::vector<std::string> exceptions;
    // The file is written whole below, so its present lines are read first and the new ones added
    // at the end.
    if (s.fs.FileExists(kExceptionsFile)) exceptions = ReadLines(s.fs, kExceptionsFile);
    if (c.dj.empty()) TODAY(s);
    // When name and ID both change, two lines are added: the old ID with the old name, then the
    // new ID with the new name.
    if (edit.nameChanged) exceptions.push_back(ExceptionLineText(c.dj, edit.before.StudentID(), edit.before.Name()));
    if (edit.IdChanged()) exceptions.push_back(ExceptionLineText(c.dj, edit.after.StudentID(), edit.after.Name()));
    std::string bytes;
    for (const std::string& line : exceptions) bytes += line + "\r\n";
    alongside.push_back({kExceptionsFile, bytes});
  }
  // The record, its exception lines and the note of the renames to come, as one.
  WriteRecordsTogether(s, {{false, keptNo, edit.after.Bytes()}}, alongside);
  FillRecordBuffer(s, {keptNo, edit.after});

  BioSaveEnd end = BioSaveEnd::Saved;
  bool notesMoved = false;
  if (edit.IdChanged()) {
    try {
      const FolderRename rename = RenameStudentFoldersIn(s, places, edit.oldId, edit.newId, clash);
      // Taken before the marker is removed, so a failing Kill still lets the CID request go out.
      notesMoved = rename.notesMoved;
      if (rename.end != FolderRenameEnd::Renamed) end = BioSaveEnd::FilesLeft;  // made by another station meanwhile
      s.fs.Kill(kIdRenameMarker);
    } catch (const FileError&) {
      end = BioSaveEnd::FilesLeft;  // the marker stays: the next opening renames them
    }
  }
  // Posted even when the end is FilesLeft, because the record itself has been saved by then.
  PostBioRequests(s, edit, notesMoved);
  // Posting can leave the old ID in c.CurrentRecord, so the buffer gets the edited record again.
  FillRecordBuffer(s, {keptNo, edit.after});
  return end;
}

}  // namespace kvt
