/*
 * Switches the record screen between this year's record and the same student's record in last
 * year's folder. ViewArchive is the toggle: one way the student is looked up, the state to restore
 * is kept in lastYearReturn and last year's files are opened in place of this year's; the other
 * way all of that is put back. The caption of cmdViewArchive tells which year is showing. Two
 * small files in this year's folder serve the way back: one holds the record number to return to,
 * the other a name match still to be confirmed.
 */
#include "recordscreen/lastyear/LastYearView.h"

#include <string>

#include "core/calendar/SchoolYear.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/SchoolMode.h"
#include "core/services/UserTalk.h"
#include "platform/clock/Date.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/ui/Colors.h"
#include "recordscreen/Video.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/services/PortCalls.h"
#include "recordscreen/lastyear/LastYearMatch.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kLastYearColour = ui::Rgb(192, 64, 0);
constexpr Color kThisYearColour = ui::Rgb(0, 0, 0);
constexpr const char* kLastYearHoldFile = "hold.dat";
constexpr const char* kLastYearFixMatchFile = "FixArchiveMatch.dat";
// The button names the year it leads to, not the one on screen. LastYearRecordShown looks for
// "This" in the caption, so rewording either text can turn the toggle the wrong way.
constexpr const char* kThisYearCaption = "Last Yr's Record";
constexpr const char* kLastYearCaption = "This Yr's Record";

frmVideo* LastYearScreen(ProgramState& s) {
  return ExistingWindow<frmVideo>(s);
}

std::string InYearFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

std::optional<std::uint32_t> RecordNumberInFile(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return std::nullopt;
  const std::vector<std::string> lines = ReadLines(s.fs, path);
  if (lines.empty()) return std::nullopt;
  const double v = Val(lines.front());
  // Written as a negation so that a NaN fails too. The upper bound keeps the value within 32 bits,
  // whose largest number is 4294967295.
  if (!(v >= 1 && v <= 4.0e9)) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

// The student files the view opens there: a folder without them would
// send the opening into the new-year or repair windows of last year.
bool LastYearFilesThere(ProgramState& s, const std::string& folder) {
  const std::string students = InYearFolder(folder, "maindata.dat");
  return s.fs.FileExists(students) && s.fs.FileLen(students) >= StudentRecord::kLength &&
         s.fs.FileExists(InYearFolder(folder, "extend.dat")) && s.fs.FileExists(InYearFolder(folder, "teacher.dat"));
}

void ColourViewedFields(frmVideo& w, Color colour) {
  w.grdVideoExtra.SetForeColor(colour);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&w.Frame1, &w.kidName, &w.Phone, &w.StuNumber, &w.grade,
                                                            &w.roll, &w.Advisor, &w.flags}) {
    c->SetForeColor(colour);
  }
}

// The counterpart of ShowArchive: a control that is hidden or recoloured there needs its line here
// as well.
void UndoLastYearLook(frmVideo& w) {
  ColourViewedFields(w, kThisYearColour);
  w.DataCollectedDate.SetVisible(true);
  w.recordNum.SetVisible(true);
  // Video shows the days back where the standing has them.
  w.DaysBack.SetVisible(false);
  w.Frame5.SetVisible(false);
  w.cmdReports(1).SetVisible(true);
  w.cmdSummery.SetVisible(true);
  w.cmdViewArchive.SetCaption(kThisYearCaption);
}

// Opens last year's files with its folder current and the buffer on
// record n there; the order check and the archive notice stay off, the
// view only reads. Nothing when the record there is no longer this
// student.
std::optional<std::uint32_t> OpenLastYearOn(ProgramState& s, const std::string& lastYearFolder, std::uint32_t n) {
  CoreState& c = s.core;
  LastYearViewReturn& back = s.recordScreen.lastYearReturn;
  ForgetShownStudent(s);  // the files under the buffer are closed and opened anew
  CloseDataFiles(s);
  s.fs.ChDir(lastYearFolder);
  c.dataYear = LastYearData(s.install.schoolYear);
  {
    // The mode is lent only inside this block, so it covers the opening and nothing after it.
    const LentSchoolMode quiet(s, SchoolMode::SkipCheck);
    OpenFiles(s);
  }
  // The opening may have rebuilt the file: the number is checked again.
  const LastYearMatch again = FindLastYearMatch(c.studentFile.ReadAllRecords(), back.thisYearStudent, n);
  if (again.by == LastYearFoundBy::Nothing) return std::nullopt;
  // While this is set, ShowEditHistory refuses to edit the record. BackToThisYear puts the earlier
  // value back.
  c.RecordBufferReadOnly = true;
  c.CurrentRecord = StudentRecord(c.studentFile.Read(again.recordNo));
  c.CurrentRecordNo = again.recordNo;
  return again.recordNo;
}

// Last year's own start of the year: its NZ.dat, else this year's start a
// year back. The date routines read last year's day codes from it (a
// label such as "2020-2021" patches no year into the start).
std::string LastYearStartDate(ProgramState& s, const std::string& lastYearFolder) {
  const std::string nz = InYearFolder(lastYearFolder, "NZ.dat");
  const int lastYear = s.install.schoolYear - 1;
  if (s.fs.FileExists(nz)) {
    const std::vector<std::string> lines = ReadLines(s.fs, nz);
    // An empty file or a line that is no date falls through to the start computed below.
    if (!lines.empty() && s.dates.IsDate(RTrim(lines.front()), lastYear)) return RTrim(lines.front());
  }
  std::optional<Date> start = s.dates.Parse(RTrim(s.core.StartUpDate), s.install.schoolYear);
  if (!start) start = s.dates.Parse(s.install.defaultStartDate, s.install.schoolYear);
  if (!start) return s.core.StartUpDate;
  Date back = *start;
  back.year -= 1;
  // A year before 29 February 2024 there is no such day, so the result becomes 28 February 2023.
  if (back.month == 2 && back.day == 29) back.day = 28;
  return s.dates.ShortDate(back);
}

bool StillThisYearsStudent(const StudentRecord& a, const StudentRecord& b) {
  const std::string id = Trim(a.StudentID());
  if (id != Trim(b.StudentID())) return false;
  // Two blank IDs are equal without proving anything, so the name decides between them.
  return !id.empty() || a.Name() == b.Name();
}

// The cache takes a confirmed name match; a rejected one is forgotten.
void SettleNameMatch(ProgramState& s, const std::string& folder) {
  const std::string fix = InYearFolder(folder, kLastYearFixMatchFile);
  if (!s.fs.FileExists(fix)) return;
  if (Ask(s, kConfirmMatchQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::Question, kConfirmMatchTitle) ==
      ui::MsgResult::Yes) {
    const std::vector<std::string> lines = ReadLines(s.fs, fix);
    // The two lines are those LookUpLastYear wrote: the student ID and the record number in last
    // year's file.
    if (lines.size() >= 2) {
      const auto cache = QuickArchiveFile(folder, lines[0]);
      const double n = Val(lines[1]);
      if (cache && n >= 1) ReplaceLines(s.fs, *cache, {Str(static_cast<long>(n))});
    }
  }
  // The file goes after either answer, so the question is put once for each match.
  s.fs.Kill(fix);
}

void BackToThisYear(ProgramState& s) {
  CoreState& c = s.core;
  RecordScreenState& rs = s.recordScreen;
  LastYearViewReturn& back = rs.lastYearReturn;
  const std::string folder = back.active ? back.thisYearFolder : "..\\" + YearFolderName(s);
  // This must come before ChDir: the fallback folder is relative, and from the new current folder
  // it would lead somewhere else.
  SettleNameMatch(s, folder);
  s.fs.ChDir(folder);
  ForgetShownStudent(s);  // this year's files are opened again under the buffer
  c.dataYear = CurrentData();
  if (back.active) {
    c.StartUpDate = back.startUpDate;
    c.dj = back.dj;
    c.dt = back.dt;
    c.RecordBufferReadOnly = back.readOnlyBefore;
  } else {
    c.RecordBufferReadOnly = false;
  }
  rs.ArchiveView = false;
  OpenFiles(s);
  // The name has no folder, so it is found only now that this year's folder is current again.
  const std::optional<std::uint32_t> held = RecordNumberInFile(s, kLastYearHoldFile);
  if (s.fs.FileExists(kLastYearHoldFile)) s.fs.Kill(kLastYearHoldFile);
  std::uint32_t n = held.value_or(0);
  if (back.active) {
    // The opening may have put the file in order: the student is found
    // again where the held number no longer names it.
    if (n < 1 || n > c.StudentCount ||
        !StillThisYearsStudent(StudentRecord(c.studentFile.Read(n)), back.thisYearStudent)) {
      n = FindStudentAgain(s, back.thisYearStudent);
    }
  }
  // Cleared only after its last use above, since back refers to the stored state itself. From here
  // on ViewArchive takes the current folder as this year's.
  back = LastYearViewReturn{};
  if (frmVideo* w = LastYearScreen(s)) UndoLastYearLook(*w);
  // No record number means the student was not found, so the buffer is not refilled and the screen
  // is not redrawn.
  if (n == 0) return;
  c.CurrentRecord = StudentRecord(c.studentFile.Read(n));
  c.CurrentRecordNo = n;
  Video(s);
}

void LookUpLastYear(ProgramState& s) {
  CoreState& c = s.core;
  if (c.CurrentRecordNo == 0) return;
  const std::string thisYear = s.fs.CurDir();
  const std::string lastYear = InYearFolder(thisYear, "..\\" + LastYearFolderName(s));
  const std::string fixFile = InYearFolder(thisYear, kLastYearFixMatchFile);
  // A match left waiting by a run that ended belongs to no question now.
  if (s.fs.FileExists(fixFile)) s.fs.Kill(fixFile);
  ReplaceLines(s.fs, kLastYearHoldFile, {Str(c.CurrentRecordNo)});
  if (!LastYearFilesThere(s, lastYear)) return;
  const StudentRecord student = c.CurrentRecord;
  const auto cacheFile = QuickArchiveFile(thisYear, student.StudentID());
  const std::optional<std::uint32_t> cached = cacheFile ? RecordNumberInFile(s, *cacheFile) : std::nullopt;
  // Last year's file is searched as plain bytes, so this year's files stay open until a match is
  // known.
  const std::string lastYearFile = ReadAll(s.fs, InYearFolder(lastYear, "maindata.dat"));
  const LastYearMatch match = FindLastYearMatch(lastYearFile, student, cached);
  if (match.by == LastYearFoundBy::Nothing) {
    Tell(s, LastYearNotFoundNotice());
    c.CurrentRecord = StudentRecord(c.studentFile.Read(c.CurrentRecordNo));
    return;
  }
  // An ID match is cached at once. A name match could be another student, so it waits for the
  // answer in SettleNameMatch.
  if (match.by == LastYearFoundBy::Id && cacheFile) ReplaceLines(s.fs, *cacheFile, {Str(match.recordNo)});
  if (match.by == LastYearFoundBy::Name) {
    const StudentRecord found(
        std::string_view(lastYearFile)
            .substr(static_cast<std::size_t>(match.recordNo - 1) * StudentRecord::kLength, StudentRecord::kLength));
    Tell(s, NameMatchNotice(student, found));
  }
  LastYearViewReturn& back = s.recordScreen.lastYearReturn;
  // The state must be saved before OpenLastYearOn, which compares against the saved student and
  // then changes the buffer and its read-only flag.
  back =
      LastYearViewReturn{true, thisYear, student, c.CurrentRecordNo, c.StartUpDate, c.dj, c.dt, c.RecordBufferReadOnly};
  std::optional<std::uint32_t> shown;
  try {
    shown = OpenLastYearOn(s, lastYear, match.recordNo);
    // The number written is the one found after the opening, which may differ from the number the
    // search gave.
    if (shown && match.by == LastYearFoundBy::Name) ReplaceLines(s.fs, fixFile, {student.StudentID(), Str(*shown)});
  } catch (const FileError& e) {
    const std::string text = FileErrorMessage(s, e);
    // The return comes before the message, so the user reads it with this year's files open again.
    BackToThisYear(s);
    Tell(s, text);
    return;
  }
  if (!shown) {
    BackToThisYear(s);
    Tell(s, LastYearNotFoundNotice());
    return;
  }
  // Set before the screen is drawn, so that last year's day codes are read against last year's
  // start.
  c.StartUpDate = LastYearStartDate(s, lastYear);
  s.recordScreen.ArchiveView = true;
  ShowArchive(s);
}

}  // namespace

bool LastYearRecordShown(ProgramState& s) {
  const frmVideo* w = LastYearScreen(s);
  return w && w->cmdViewArchive.Caption().find("This") != std::string::npos;
}

void ViewArchive(ProgramState& s) {
  const LastYearViewReturn& back = s.recordScreen.lastYearReturn;
  const std::string thisYear = back.active ? back.thisYearFolder : s.fs.CurDir();
  const std::string cache = InYearFolder(thisYear, "QuickArchive");
  if (!s.fs.FolderExists(cache)) s.fs.MkDir(cache);
  s.recordScreen.ArchiveView = false;
  if (LastYearRecordShown(s)) {
    BackToThisYear(s);
  } else {
    LookUpLastYear(s);
  }
}

void ShowArchive(ProgramState& s) {
  // Video draws the screen in its usual form, so the changes for last year have to follow it. The
  // year is appended to the name caption it leaves.
  Video(s);
  frmVideo* w = LastYearScreen(s);
  if (!w || !w->Loaded()) return;
  w->Frame1.SetCaption("Last Year's Record: " + LastSchoolYearText(s));
  const std::string& last = LastYearFolderName(s);
  // Only the last two characters of the folder name are used: a name ending in "21" adds " 2021".
  w->kidName.SetCaption(w->kidName.Caption() + " 20" + (last.size() >= 2 ? last.substr(last.size() - 2) : last));
  ColourViewedFields(*w, kLastYearColour);
  w->DataCollectedDate.SetVisible(false);
  w->recordNum.SetVisible(false);
  w->DaysBack.SetVisible(false);
  w->Frame5.SetVisible(true);
  w->cmdReports(1).SetVisible(false);
  w->cmdSummery.SetVisible(false);
  w->cmdViewArchive.SetCaption(kLastYearCaption);
}

void ReturnFromLastYearIfShown(ProgramState& s) {
  // Pressing the button takes the same path as a user's click, and nothing happens when this
  // year's record is already showing.
  if (frmVideo* w = LastYearScreen(s); w && LastYearRecordShown(s)) w->cmdViewArchive.Press();
}

}  // namespace kvt
