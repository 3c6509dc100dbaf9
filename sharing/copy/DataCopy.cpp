#include "sharing/copy/DataCopy.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/records/DataLog.h"
#include "core/records/PublishedNames.h"
#include "core/records/SetInPlace.h"
#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "core/services/StartUpTrace.h"
#include "core/services/TimerControl.h"
#include "core/services/ToldOnce.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolderCheck.h"
#include "core/settings/SharingFile.h"
#include "core/settings/StationRole.h"
#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/copy/HoldFiles.h"
#include "sharing/copy/PublishedSet.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/stations/StationRoles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kNoPubFile = "NoPub.txt";
constexpr const char* kLocalWork = ".cpy";
constexpr std::size_t kNewestDayAt = 80 + 6;  // characters 7-8 of History

std::optional<std::filesystem::path> ResolvedFolder(ProgramState& s, const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  try {
    std::error_code ec;
    const std::filesystem::path native = std::filesystem::weakly_canonical(s.fs.Resolve(SharedFolderWithoutSeparators(folder)), ec);
    if (ec) return std::nullopt;
    return native;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool SameFolder(ProgramState& s, const std::string& a, const std::string& b) {
  if (SharedFolderWithoutSeparators(a) == SharedFolderWithoutSeparators(b)) return true;
  const auto pa = ResolvedFolder(s, a), pb = ResolvedFolder(s, b);
  return pa && pb && *pa == *pb;
}

bool SharedFolderIs(ProgramState& s, const std::string& share, const std::string& folder) {
  return !share.empty() && SameFolder(s, folder, share);
}

bool InArchiveMode(const ProgramState& s) { return Contains(s.core.School, "Archive"); }

// A push into the shared folder is the Publisher's alone (bump.tmp turns a
// download round); archive runs carry last year's set, which is no one's
// role.
bool MayPublish(ProgramState& s) {
  if (InArchiveMode(s) || IsPublisherStation(s.core.sharing)) return true;
  return SharingModeOf(s) == SharingMode::Simple && StationRoleOf(s) == StationRole::Publisher;
}

// The published student files of the year, links left out.
std::vector<std::string> PublishedStudentFiles(ProgramState& s, const std::string& shared, const std::string& yearFolder) {
  std::vector<std::string> names;
  for (const std::string& name : s.fs.List(shared + "maindata.*." + yearFolder)) {
    if (PublishedMiddle(name, yearFolder).empty()) continue;
    if (s.fs.IsLink(shared + name)) {
      WriteMasterLog(s, "A published student file is a link and was left alone: " + shared + name);
      continue;
    }
    names.push_back(name);
  }
  return names;
}

std::string SharedSequenceLine(ProgramState& s, const std::string& shared) {
  const std::string path = shared + "pubseq.dat";
  if (!s.fs.FileExists(path)) return "";
  const std::vector<std::string> lines = ReadBoundedLines(s.fs, path, kSmallMarkerLimit);
  return lines.empty() ? "" : Trim(lines.front());
}

// The publication a download takes, "" when there is none; whole is false
// while a newer student file than pubseq.dat names is being put in place.
struct Publication {
  std::string studentFile;
  bool whole = true;
};

Publication CurrentPublication(ProgramState& s, const std::string& shared, const std::string& yearFolder, bool archive) {
  const std::vector<std::string> names = PublishedStudentFiles(s, shared, yearFolder);
  const std::string newest = NewestPublishedStudentFile(names, "", yearFolder);
  if (archive) return {newest, true};
  const std::string sequence = SharedSequenceLine(s, shared);
  const std::string named = NewestPublishedStudentFile(names, sequence, yearFolder);
  const bool pubseqNamesOne = !named.empty() && NamesEqual(PublishedMiddle(named, yearFolder), sequence);
  if (pubseqNamesOne) return {named, NamesEqual(named, newest)};
  return {newest, names.size() <= 1};
}

// The student file as the destination gets it: whole records, an end
// marker added where the last is none, and always one more copy of the
// last record named as the marker after them (the source is never
// written); and the newest entry's day code.
struct StudentCopy {
  std::string bytes;
  std::string newest;
  std::uint32_t records = 0;  // source records, an added end marker counted
};

StudentCopy CopyOfStudentFile(const std::string& source, const std::string& path) {
  const std::size_t n = source.size() / StudentRecord::kLength;
  if (n == 0) throw FileError(ErrBadRecordNumber, path);
  StudentCopy copy;
  // One buffer of the final size: each fresh megabyte costs its page
  // faults, more than the copy itself.
  copy.bytes.reserve((n + 2) * StudentRecord::kLength);
  copy.bytes.append(source, 0, n * StudentRecord::kLength);
  StudentRecord last(std::string_view(copy.bytes).substr((n - 1) * StudentRecord::kLength));
  StudentRecord marker = last;
  marker.SetName(kEndMarkerName);
  if (last.Name() < kEndMarkerName) copy.bytes += marker.Bytes();
  copy.records = static_cast<std::uint32_t>(copy.bytes.size() / StudentRecord::kLength);
  copy.newest = "//";
  for (std::size_t at = kNewestDayAt; at + 2 <= copy.bytes.size(); at += StudentRecord::kLength) {
    const std::string day = copy.bytes.substr(at, 2);
    if (day > copy.newest) copy.newest = day;
  }
  copy.bytes += marker.Bytes();
  return copy;
}

// The first of the station's own records, up to n, with an entry newer
// than every newest entry of the copy.
std::optional<StudentRecord> NewerOwnRecord(const std::string& own, std::uint32_t n, const std::string& newest) {
  for (std::uint32_t k = 0; k < n && (k + 1) * StudentRecord::kLength <= own.size(); ++k) {
    if (own.substr(k * StudentRecord::kLength + kNewestDayAt, 2) > newest) {
      return StudentRecord(std::string_view(own).substr(k * StudentRecord::kLength, StudentRecord::kLength));
    }
  }
  return std::nullopt;
}

std::string LinesWithCrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string RecordBytes(std::string bytes, std::size_t length) {
  bytes.resize(bytes.size() / length * length);
  return bytes;
}

// One file of the run: where it comes from, where it goes, its bytes.
struct Staged {
  std::string work;   // the work name on the destination side
  std::string final;  // the name it takes there
};

class CopyRun {
 public:
  CopyRun(ProgramState& s, std::string from, std::string to, const CopyView& view)
      : s_(s),
        view_(view),
        share_(s.core.sharing.SharedFolder()),
        from_(WithBackslash(std::move(from))),
        to_(WithBackslash(std::move(to))) {}

  CopyResult Run();

 private:
  void Progress(int value) {
    if (view_.progress) view_.progress(value);
  }
  void Phase(int phase, bool done) {
    if (view_.phase) view_.phase(phase, done);
  }
  std::string SourceName(const std::string& local, const std::string& sharedBase) const {
    return kind_ == CopyKind::Download ? from_ + sharedBase + "." + year_ : from_ + local;
  }
  std::string DestinationName(const std::string& local, const std::string& sharedBase) const {
    return kind_ == CopyKind::Publication ? sharedBase + "." + year_ : local;
  }
  std::string WorkName(const std::string& final) const {
    return kind_ == CopyKind::Publication ? final + "." + owner_ + ".wrk" : final + kLocalWork;
  }
  // Written unsynced: Commit syncs the whole set at once before any of it
  // moves, and a work file alone is never taken for the file.
  void Stage(const std::string& final, const std::string& bytes) {
    const Staged staged{WorkName(final), final};
    staged_.push_back(staged);
    inHand_ = final;
    WriteWorkFile(s_.fs, to_ + staged.work, bytes);
  }
  void StageText(const std::string& source, const std::string& final) {
    if (!s_.fs.FileExists(source)) return;
    Trace(s_, to_ + final);
    Stage(final, LinesWithCrLf(ReadBoundedLines(s_.fs, source, kOutsideDataLimit)));
  }
  void Discard();
  CopyResult Fail(const std::exception& e);
  bool Refuse(const StudentCopy& copy, const std::string& source);
  void Commit();

  ProgramState& s_;
  const CopyView& view_;
  const std::string share_;  // the shared folder, with its backslash; "" when none
  std::string from_, to_;
  std::string year_;
  std::string owner_;
  CopyKind kind_ = CopyKind::Local;
  bool archive_ = false;
  SequenceId sequence_;
  std::string studentFinal_;
  std::string inHand_ = "maindata";
  std::vector<Staged> staged_;
};

void CopyRun::Discard() {
  for (const Staged& staged : staged_) {
    try {
      if (s_.fs.FileExists(to_ + staged.work)) s_.fs.Kill(to_ + staged.work);
    } catch (const FileError&) {
      // The next run of this station replaces it.
    }
  }
  staged_.clear();
}

CopyResult CopyRun::Fail(const std::exception& e) {
  // Moves begun through the journal are finished, now or at the next
  // opening; their work files must stay for that.
  bool journalled = false;
  if (kind_ != CopyKind::Publication && s_.fs.FileExists(to_ + kSetJournal)) {
    journalled = true;
    try {
      FinishSetMoves(s_.fs, to_);
    } catch (const FileError&) {
      staged_.clear();
    }
  }
  if (!journalled) Discard();
  const std::string error = e.what();
  const std::string first = "An attempt to copy " + from_ + inHand_ + " to " + to_ + " has failed. ";
  Trace(s_, "--- ERROR TRAP - frmCopyDataFiles/Timer1/Timer/" + error);
  WriteMasterLog(s_, first + error);
  const bool quiet = !share_.empty() && s_.fs.FileExists(share_ + "bumpOn.txt");
  if (!quiet) {
    Trace(s_, "User getting stale data notice");
    Trace(s_, "Prompt begins:" + first);
    const std::string stale = " The data you view may be stale [not updated.]";
    const auto* refused = dynamic_cast<const FileError*>(&e);
    // A file no station writes: relaunching does not help, and it is told once.
    if (refused == nullptr || !TellIfRefused(s_, *refused, first + stale)) {
      Tell(s_, first + stale + "\r\rIf this problem persists, try relaunching your computer.", ui::MsgIcon::None,
           "Sharing Error: " + error);
    }
    try {
      ReplaceLines(s_.fs, kNoPubFile, {s_.dates.ShortDate(s_.clock->Today())});
    } catch (const FileError&) {
      // The message has been given; the block is only a stop for later runs.
    }
  }
  Trace(s_, Rule(35));
  Trace(s_, "SlideOut Error Trap");
  Trace(s_, "SharingPath=" + share_);
  Trace(s_, "MyFile=" + inHand_);
  Trace(s_, "NetUserID=" + s_.core.sharing.NetUserID);
  Trace(s_, "Error: " + error);
  Trace(s_, "We are sliding out of frmCopyDataFiles without getting the job done!");
  Trace(s_, Rule(35));
  return {CopyEnd::Failed, kind_, ""};
}

bool CopyRun::Refuse(const StudentCopy& copy, const std::string& source) {
  if (s_.fs.FileExists("DownLoadAnyWay")) {
    s_.fs.Kill("DownLoadAnyWay");
    return false;
  }
  if (!s_.fs.FileExists("samedata.dat")) return false;
  const std::optional<StudentRecord> newer = NewerOwnRecord(ReadAll(s_.fs, "samedata.dat"), copy.records, copy.newest);
  if (!newer) return false;
  Discard();
  const SharingValues& sh = s_.core.sharing;
  WriteDataLog(s_, sh.NetUserID + " is rejecting data download as " + sh.NetUserStatus);
  WriteDataLogContinuation(s_, "Refused copy: " + source);
  WriteDataLogContinuation(s_, "Most Recent = " + copy.newest + " <> " + newer->History().substr(0, 8) + " - " +
                                   newer->Name());
  AppendDataLogLine(s_, std::string(40, '='));
  WriteAll(s_.fs, "DataRefused", "");
  return true;
}

void CopyRun::Commit() {
  std::vector<std::string> works;
  for (const Staged& staged : staged_) works.push_back(to_ + staged.work);
  SyncWorkFiles(s_.fs, works);
  if (kind_ != CopyKind::Publication) {
    SetMoves moves;
    for (const Staged& staged : staged_) moves.emplace_back(staged.work, staged.final);
    MoveSetIntoPlace(s_.fs, to_, moves);
    staged_.clear();
    return;
  }
  // The student file first (a new name no reader takes yet), pubseq.dat
  // last: until it names the new file, readers keep to the old one. Every
  // work file is on the disk already; one folder sync puts the set's
  // renames there before pubseq.dat's, so a power cut never keeps a
  // pubseq.dat naming a student file the disk lost (a disk that will not
  // sync them fails the publication here, the old set still named), and
  // one more makes the publication saved.
  for (const Staged& staged : staged_) {
    if (NamesEqual(staged.final, "pubseq.dat")) continue;
    inHand_ = staged.final;
    MoveIntoPlace(s_.fs, to_ + staged.work, to_ + staged.final, false);
  }
  SyncFolderBeforeLaterRenames(s_.fs, to_ + studentFinal_);
  for (const Staged& staged : staged_) {
    if (!NamesEqual(staged.final, "pubseq.dat")) continue;
    inHand_ = staged.final;
    MoveIntoPlace(s_.fs, to_ + staged.work, to_ + staged.final, false);
    SyncFolderOf(s_.fs, to_ + staged.final);
  }
  staged_.clear();
  // The older student files go unsynced: one a power cut keeps is older
  // than the file pubseq.dat names, and the next publication removes it.
  for (const std::string& name : PublishedStudentFiles(s_, share_, year_)) {
    if (!NamesEqual(name, studentFinal_)) s_.fs.Kill(to_ + name);
  }
}

CopyResult CopyRun::Run() {
  const SharingValues& sh = s_.core.sharing;
  if (s_.recordScreen.ShowsStudent() || s_.fs.FileExists(kNoPubFile)) return {};
  for (const char* stale : {"DataRefused", "samedata.dat"}) {
    if (s_.fs.FileExists(stale)) s_.fs.Kill(stale);
  }
  if (s_.fs.FileExists("bump.tmp")) std::swap(from_, to_);
  StopTimers(s_);
  StampLastActivity(s_);
  archive_ = InArchiveMode(s_);
  year_ = YearFolderName(s_);
  if (SharedFolderIs(s_, share_, from_)) {
    kind_ = CopyKind::Download;
    from_ = share_;
  } else if (SharedFolderIs(s_, share_, to_)) {
    kind_ = CopyKind::Publication;
    to_ = share_;
  }
  if (kind_ == CopyKind::Publication) {
    if (!MayPublish(s_)) {
      WriteMasterLog(s_, "The data set was not published: this station does not hold the Publisher role.");
      Tell(s_, "This workstation is not the Publisher, so its data cannot be published to the shared folder.",
           ui::MsgIcon::Exclamation, "Sharing");
      return {CopyEnd::NotRun, kind_, ""};
    }
    if (const SharedFolderFault fault = SharedFolderFaultFor(s_, to_, s_.fs.CurDir()); fault != SharedFolderFault::None) {
      return Fail(FileError(ErrPathFileAccess, to_ + " " + SharedFolderFaultText(fault)));
    }
  }
  owner_ = HoldOwner(s_);
  try {
    const std::function<void()> pause = view_.pause ? view_.pause : std::function<void()>([this] {
      if (s_.host) s_.host->DoEvents();
    });
    WaitForOtherHolds(s_, owner_, pause, view_.notice);
  } catch (const FileError&) {
    // A hold that cannot be looked at is none to wait for.
  }
  try {
    const OwnHold hold(s_, owner_);
    Trace(s_, "SourcePath=" + from_);
    Trace(s_, "DestinationPath =" + to_);
    if (SameFolder(s_, from_, to_)) {
      Trace(s_, "Source and Destination are same place we are bailing out now");
      return {CopyEnd::SamePlace, kind_, ""};
    }
    std::string studentSource = from_ + "maindata.dat";
    if (kind_ == CopyKind::Download) {
      const Publication current = CurrentPublication(s_, share_, year_, archive_);
      if (!current.whole) return {CopyEnd::BeingPublished, kind_, ""};
      if (current.studentFile.empty()) throw FileError(ErrFileNotFound, from_ + "maindata.*." + year_);
      studentSource = from_ + current.studentFile;
      sequence_ = SequenceOfName(current.studentFile);
    } else if (kind_ == CopyKind::Publication) {
      const Publication current = CurrentPublication(s_, share_, year_, archive_);
      if (current.studentFile.empty()) {
        WriteMasterLog(s_, "Maindata in shared folder is not found! Setting Pubsequence to 0");
      } else {
        sequence_ = SequenceOfName(current.studentFile);
      }
      sequence_ = NextPublication(sequence_, sh.NetUserStatus, s_.core.dj);
      // Our own work files of a run that was cut short.
      for (const std::string& name : s_.fs.List(to_ + "*." + owner_ + ".wrk")) s_.fs.Kill(to_ + name);
    }
    Trace(s_, "NetSequence=" + std::to_string(sequence_.number));
    Trace(s_, "NetSequenceDate=" + sequence_.dayCode);
    if (view_.folders) view_.folders("from: " + from_, "to: " + to_);
    s_.core.studentFile.Close();
    s_.core.extendFile.Close();
    Trace(s_, "frmCopyDataFiles/Timer1/Timer is closing all files 1");
    Progress(0);
    Phase(1, false);

    // Phase 1: the student file.
    Trace(s_, "Starting file copying");
    Trace(s_, "Going after: maindata");
    inHand_ = "maindata";
    const StudentCopy student = CopyOfStudentFile(ReadBounded(s_.fs, studentSource, kOutsideDataLimit), studentSource);
    const bool intoDataFolder = kind_ != CopyKind::Publication && !archive_ && SameFolder(s_, to_, s_.fs.CurDir());
    if (intoDataFolder && s_.fs.FileExists("maindata.dat")) CopyWhole(s_.fs, "maindata.dat", "samedata.dat");
    studentFinal_ = kind_ == CopyKind::Publication ? "maindata" + PublishedExtension(sequence_, year_) : "maindata.dat";
    Stage(studentFinal_, student.bytes);
    Progress(3);
    Phase(1, true);
    if (intoDataFolder && Refuse(student, studentSource)) return {CopyEnd::StaleRefused, kind_, ""};

    // Phase 2: the extension file.
    Phase(2, false);
    inHand_ = "extend";
    Trace(s_, "extend");
    const std::string extendSource = SourceName("extend.dat", "extend");
    Stage(DestinationName("extend.dat", "extend"), RecordBytes(ReadBounded(s_.fs, extendSource, kOutsideDataLimit), ExtensionRecord::kLength));
    Progress(6);
    Phase(2, true);

    // Phase 3: the supporting files, the sequence file and the date file.
    Phase(3, false);
    int value = 6;
    for (const SetFile& file : SupportingFiles()) {
      StageText(SourceName(file.local, file.sharedBase), DestinationName(file.local, file.sharedBase));
      Progress(++value);
    }
    if (!archive_) {
      const std::string sequenceLines = LinesWithCrLf({sequence_.Text(), kVersionDate});
      if (kind_ == CopyKind::Publication) {
        inHand_ = "pubseq.dat";
        Stage("pubseq.dat", sequenceLines);
      } else if (s_.fs.FileExists(from_ + "pubseq.dat")) {
        StageText(from_ + "pubseq.dat", "pubseq.dat");
      } else if (kind_ == CopyKind::Download) {
        Stage("pubseq.dat", sequenceLines);
      }
    }
    Progress(16);
    Trace(s_, "Write a copy of date.dat to destination");
    const std::string today = s_.dates.ShortDate(s_.clock->Today());
    Stage(DestinationName("date.dat", "date"), LinesWithCrLf({today, today}));
    Commit();
    if (kind_ == CopyKind::Publication) {
      if (!archive_) ReplaceLines(s_.fs, "pubseq.dat", {sequence_.Text(), kVersionDate});
      AppendPublisherLog(s_, year_,
                         sh.NetUserID + " [" + GetHostName(s_) + "] - maindata." + sequence_.Text() + "." + year_);
    }
    Progress(17);
    Phase(3, true);
    return {CopyEnd::Copied, kind_, kind_ == CopyKind::Publication ? studentFinal_ : ""};
  } catch (const FileError& e) {
    return Fail(e);
  }
}

}  // namespace

bool IsSharedFolder(ProgramState& s, const std::string& folder) {
  return SharedFolderIs(s, s.core.sharing.SharedFolder(), folder);
}

CopyResult RunDataCopy(ProgramState& s, std::string from, std::string to, const CopyView& view) {
  CopyResult result = CopyRun(s, std::move(from), std::move(to), view).Run();
  // The data files are closed after any run: the screen's buffer holds no student now.
  ForgetShownStudent(s);
  return result;
}

}  // namespace kvt
