/*
 * Turns the queue of list.dat into three sorts of printed slip: detention, confirmation and
 * welcome back. PrintSlips stops the timers, collects the sorted lines and feeds them one by one
 * to a SlipRun inside a print job. SlipRun reads the line's student into student_, and Head, a
 * body, Tail and Band draw from that shared record; the welcome slip goes without Tail. counter_
 * and pageDue_ place the slips, while unsent_ holds back the marking of confirmations until their
 * document is sent. Finish must follow the last line, or the open document and its confirmations
 * are left unfinished.
 */
#include "printing/slips/PrintSlips.h"

#include <set>
#include <string>
#include <vector>

#include "core/services/ToldOnce.h"
#include "core/settings/FullNetworking.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "core/settings/SharedFolder.h"
#include "platform/fs/BoundedRead.h"
#include "platform/text/ByteText.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/standing/Level.h"
#include "core/standing/PointsStanding.h"
#include "core/standing/Standing.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "printing/clearing/ConfirmationMarks.h"
#include "printing/queue/QueueLine.h"
#include "core/services/SortFile.h"
#include "printing/reminders/ServeDates.h"
#include "printing/slips/SlipTexts.h"
#include "core/standing/LevelProjection.h"
#include "printing/standing/StandingOfRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kBigPoints = 14;
constexpr double kSmallPoints = 10;
constexpr double kDateX = 150, kStaffX = 820, kKindX = 1500, kDemeritsX = 2800, kTextX = 3000;
constexpr double kBandMargin = 1600;
// Only pages filled with four slips count towards the five; a page cut short by a change of group
// does not.
constexpr int kPagesPerDocument = 5;
constexpr const char* kOldCarryOver[] = {"MoreConfirms.txt", "EvenMoreConfirms.txt"};

// Eight characters leave room for the four of the group and the four of the record tag, so the
// substr calls on a kept line cannot run past its end.
bool IsQueueLine(const std::string& line) { return line.size() >= 8 && line != "done"; }

class SlipRun {
 public:
  explicit SlipRun(ProgramState& s) : s_(s), pointsStanding_(PointsStandingOn(s)), p_(s.host->printer()) {}

  // Takes one queue line, for example "AB12z1007": group "AB12", kind 'z', record 1007 - 1000 = 7.
  // The kind 'z' is tested before '$', so a line with both prints as a welcome slip.
  void Line(const std::string& line) {
    const SiteTables& site = s_.core.site;
    // The group is followed before the record is checked, so a line skipped below can still make a
    // new page due. Without SaveTimeMode the slips run on across groups.
    if (site.SaveTimeMode) Group(line.substr(0, 4), site.OnePerPage);
    const long n = QueueLineRecord(line);
    // A tag that names no record gives 0 or less, and one above StudentCount has no student; both
    // are passed over without a message.
    if (n < 1 || static_cast<std::uint32_t>(n) > s_.core.StudentCount) return;
    student_ = ReadStudent(s_, static_cast<std::uint32_t>(n));
    // This test stands before the kinds part, so a marked student gets no slip of any sort,
    // welcome and confirmations included.
    if (HoldsChar(student_.record.FlagRegister(), kSlipGivenMark)) return;
    const char kind = line.size() > 4 ? line[4] : ' ';
    if (kind == 'z') {
      Head(line);
      Welcome();
      Band();
    } else if (HoldsChar(line, '$')) {
      Confirmations(line);
    } else {
      Head(line);
      Detention(kind);
      Tail();
      Band();
    }
  }

  void Finish() { Send(); }

 private:
  // Confirmations count as printed only once the printer took their
  // document: a printer that fails leaves them waiting for the next run.
  void Send() {
    PageBreak(s_, p_, true);
    // A document without confirmations leaves the confirmations folder untouched.
    if (unsent_.empty()) return;
    WriteAll(s_.fs, ConfirmationsFolder(s_) + "Tag4Clear", "");
    for (const std::string& file : unsent_) MarkConfirmationsPrinted(s_, file);
    // Emptied so that the next document marks only the files drawn in it.
    unsent_.clear();
  }

  void Size(double points) { p_.Font.size = points; }
  void Blank() { PrintLine(p_, " "); }

  // Compares a line with the one before it only. A change makes a page due and restarts counter_,
  // so the next slip takes the top band; the first line merely records its group, as the page is
  // still fresh.
  void Group(const std::string& group, bool onePerPage) {
    if (!started_) {
      started_ = true;
      group_ = group;
    } else if (group != group_) {
      group_ = group;
      pageDue_ = true;
      counter_ = 0;
    }
    // A one-character group can never equal the four characters of the next line, so each later
    // line starts a new page. Several confirmations of one line still share a page, since the
    // group is looked at once per line.
    if (onePerPage) group_ = std::string(1, '\x01');
  }

  void Head(const std::string& line) {
    // A new page only once a slip needs it: no blank page at the end or
    // between a full page and the next staff group.
    if (pageDue_) PageBreak(s_, p_, false);
    // Cleared whether or not a break was made, so one due page gives one break, however many slips
    // follow.
    pageDue_ = false;
    ++counter_;
    ++printed_;
    if (wait_) wait_->Progress(static_cast<std::size_t>(printed_));
    const StudentRecord& r = student_.record;
    Blank();
    Size(kBigPoints);
    PrintText(p_, line.substr(0, 4));
    PrintText(p_, " - " + GradeTextOf(s_, std::string(1, r.GradeCode())));
    PrintCentred(s_, p_, SwappedNameOrder(r.Name()));
    Size(kSmallPoints);
  }

  // The row is the highest consequence while the owed bit is set, and 1 otherwise: owed with stage
  // 3 reads row 3, while stage 3 without the owed bit reads row 1.
  std::string SlipTextOfStage() const {
    const std::uint8_t v = student_.record.ConsequenceByte();
    const int stage = HighestConsequence(v);
    const std::size_t row = (v & kOwedBit) != 0 && stage > 0 ? static_cast<std::size_t>(stage) : 1;
    return s_.core.site.ConsequenceTable[row][1];
  }

  // Draws one row by setting CurrentX before each column; the closing PrintLine ends the row. A
  // row that would start at or below PageBottom is left out.
  void Reason(const SlipReason& reason) {
    if (p_.CurrentY >= s_.core.kvt.PageBottom) return;
    p_.CurrentX = kDateX;
    PrintText(p_, reason.date);
    p_.CurrentX = kStaffX;
    if (reason.freshStart) {
      PrintLine(p_, "Fresh Start!");
      return;
    }
    PrintText(p_, reason.staff);
    p_.CurrentX = kKindX;
    PrintText(p_, reason.kind);
    if (!reason.demerits.empty()) {
      p_.CurrentX = kDemeritsX;
      PrintText(p_, reason.demerits);
    }
    p_.CurrentX = kTextX;
    PrintLine(p_, reason.description);
  }

  void Detention(char stageLetter) {
    const StudentRecord& r = student_.record;
    PrintCentred(s_, p_, "You have been assigned to");
    Size(kBigPoints);
    PrintCentred(s_, p_, SlipTextOfStage());
    Size(kSmallPoints);
    Blank();
    PrintLine(p_, HoldsChar(s_.core.kvt.SpecialRequest, 'n') ? "You were assigned this consequence for:"
                                                            : "You were assigned to this for failure to:");
    const SlipReasons reasons = WalkSlipReasons(s_, r);
    for (const SlipReason& reason : reasons.lines) Reason(reason);
    const std::string more = MoreReasonsText(reasons.more);
    // Only a real "more" text is moved to the description column; the single space needs no place.
    if (reasons.more != 0) p_.CurrentX = kTextX;
    PrintLine(p_, more);
    // Pads the list to the same height whatever its length: two reasons, the "more" line and two
    // blanks take five rows, as do four reasons and the "more" line.
    for (std::size_t k = reasons.lines.size(); k < static_cast<std::size_t>(kReasonLines); ++k) Blank();
    // Kept for Tail, which prints it below the reasons.
    notice_ = Notice(stageLetter);
  }

  // Picks the notice in two steps: the site's message for the stage letter, then the serve-date
  // reminder, which replaces it when the reminder file exists and the student has the '\' mark or
  // owes a consequence.
  std::string Notice(char stageLetter) {
    const StudentRecord& r = student_.record;
    const SlipNotice notice = NoticeFromMessage(s_.core.site.SpecialMessage, stageLetter);
    // Said once a run: ending here would leave the queue half printed.
    if (notice.malformed && !toldMalformed_) {
      // Set before Tell, and kept for the life of the run, so later slips with the same bad
      // message stay quiet.
      toldMalformed_ = true;
      Tell(s_, kStudyPromptError);
    }
    std::string text = notice.text;
    if (s_.fs.FileExists(kReminderFile) &&
        (HoldsChar(r.LevelMarks(), '\\') || (r.ConsequenceByte() & kOwedBit) != 0))
      text = ReminderNotice(s_, ReminderStageOf(r.ConsequenceByte()));
    return text;
  }

  void Confirmations(const std::string& line) {
    const std::string id = RTrim(student_.record.StudentID());
    const std::string file = id + ".txt";
    const std::string folder = ConfirmationsFolder(s_);
    // A second '$' line for the same student in one document must not draw the slips again: the
    // file is marked only in Send, so its lines would still read as waiting.
    if (unsent_.contains(file) || !s_.fs.FileExists(folder + file)) return;
    // Each line waiting to print gets its slip once.
    std::vector<std::string> waiting;
    // A line waits when its tenth character is '1'; the length test keeps shorter lines from being
    // read past their end.
    for (const std::string& l : SharedLinesOrAside(s_, folder + file, kOutsideTextLimit))
      if (l.size() > 9 && l[9] == '1') waiting.push_back(l);
    for (const std::string& l : waiting) {
      Head(line);
      Confirmation(ConfirmationFieldsOf(l));
      // Replaces the notice a detention slip before this one may have left, which Tail would
      // otherwise print here.
      notice_ = " ";
      Tail();
      Band();
    }
    // Added only after the last slip is drawn. Band may send a document in the middle of the loop,
    // and a file added earlier would then be marked with some of its slips still undrawn.
    if (!waiting.empty()) unsent_.insert(file);
  }

  void Confirmation(const ConfirmationFields& f) {
    PrintCentred(s_, p_, "Confirming Administrative Assignment to:");
    Size(kBigPoints);
    PrintCentred(s_, p_, f.name);
    Size(kSmallPoints);
    Blank();
    Blank();
    PrintText(p_, "You were assigned this consequence on " + f.date);
    PrintLine(p_, " for " + f.infraction);
    PrintLine(p_, "You were assigned this consequence by " + f.staff);
    Blank();
    Blank();
    Blank();
  }

  // Prints its own school name and date because no Tail follows; the level is therefore not worked
  // out and the record not written for this slip.
  void Welcome() {
    const std::string& word = s_.core.LevelWord;
    Blank();
    Size(kBigPoints);
    PrintCentred(s_, p_, AsciiUpper(word) + " ONE");
    Blank();
    PrintCentred(s_, p_, "Welcome Back!");
    Size(kSmallPoints);
    Blank();
    PrintCentred(s_, p_, "It is good to see you back on " + word + " One.");
    Blank();
    PrintCentred(s_, p_, welcome_);
    Blank();
    PrintText(p_, SchoolNameShown(s_));
    PrintRight(s_, p_, "This slip printed on " + s_.core.dt);
    Blank();
  }

  void Tail() {
    CoreState& c = s_.core;
    Size(kBigPoints);
    // The width is measured in the big font set just above, so a notice too wide for the page
    // drops to the small size before it is centred.
    if (p_.TextWidth(notice_) > c.kvt.PageWidth) Size(kSmallPoints);
    PrintCentred(s_, p_, notice_);
    Size(kSmallPoints);
    // Worked out before the 'f' request can end the slip, so changed marks are written even when
    // neither title nor standing line prints. The flags below are read after it, from the record
    // as it then stands.
    const LevelStanding standing = StudentLevel();
    const StudentRecord& r = student_.record;
    const bool locked = HoldsChar(r.FlagRegister(), '+');
    std::string title = locked ? "Locked on " + s_.core.LevelWord + " Four" : standing.levelTitle;
    const bool full = HoldsChar(c.kvt.SpecialRequest, 'f');
    // Leading blanks are cut. For an all-blank title find_first_not_of gives npos, and min turns
    // that into the title's length, so substr gives an empty text instead of throwing.
    if (!full && p_.CurrentY < c.kvt.PageBottom) PrintText(p_, title.substr(std::min(title.size(), title.find_first_not_of(' '))));
    if (!HoldsChar(c.kvt.SpecialRequest, 'd')) PrintRight(s_, p_, "This slip printed on " + c.dt);
    PrintText(p_, SchoolNameShown(s_));
    if (full) return;
    StandingInputs in;
    in.locked = locked;
    in.printDemerits = AsciiLower(c.kvt.PrintDemerits).starts_with("y");
    in.pointsStanding = pointsStanding_;
    in.demerits = standing.demerits;
    in.principalTitle = c.site.PrincipalTitle;
    in.levelWord = s_.core.LevelWord;
    in.levelOneTitle = c.site.LevelTitles[1];
    // The digit "4", not "1", is what counts as level One here.
    in.onLevelOne = standing.levelDigit == "4";
    // The student's own projection: a history that gives none leaves no
    // earlier student's day behind.
    if (!locked && !in.onLevelOne) in.backOnDate = BackOnLevelOneDate(s_, r).value_or("");
    PrintRight(s_, p_, StandingLineText(in));
  }

  // The level the slip shows; a record whose marks it changed is written.
  LevelStanding StudentLevel() {
    // Copied before LevelOf, which works on the record in place; afterwards there would be nothing
    // to compare with.
    const std::string before = student_.record.Bytes();
    LevelStanding standing = LevelOf(s_, student_.record);
    WriteWhenChanged(s_, student_, before);
    return standing;
  }

  // Moves to the foot of the slip's quarter and rules it off. With a ScaleHeight of 15600 the
  // height is 14000, so the third slip ends at 14000 * 3 / 4 = 10500. After a fourth slip the page
  // is full: the fifth full page sends the document and sets up the next, and an earlier one only
  // makes a page due.
  void Band() {
    const double height = p_.ScaleHeight() - kBandMargin;
    p_.CurrentX = 0;
    p_.CurrentY = height * SlipBand(counter_) / 4;
    PrintRuleLine(s_, p_);
    if (counter_ % 4 != 0) return;
    if (++pages_ == kPagesPerDocument) {
      Send();
      PrintSetup(s_, p_);
      p_.CurrentX = 0;
      p_.CurrentY = 0;
      pages_ = 0;
    } else {
      pageDue_ = true;
    }
  }

 public:
  std::string welcome_ = " ";
  // May stay null; Head then shows no progress. The window belongs to PrintSlips and must outlive
  // the run.
  WaitWindow* wait_ = nullptr;

 private:
  ProgramState& s_;
  const bool pointsStanding_;
  Printer& p_;
  bool started_ = false;
  std::string group_;
  // Slips drawn in the current group, not on the page: it runs on past 4, and only its remainder
  // picks the band.
  long counter_ = 0;
  long printed_ = 0;
  int pages_ = 0;
  bool pageDue_ = false;
  std::string notice_ = " ";
  bool toldMalformed_ = false;
  std::set<std::string> unsent_;  // confirmation files drawn in the open document
  StudentOnFile student_;         // the student of the line being printed
};

// Gives the first line of ExtraWelcome.txt, a single space without the file, and an empty text
// when the file has no lines.
std::string WelcomeText(ProgramState& s) {
  if (!s.fs.FileExists("ExtraWelcome.txt")) return " ";
  const std::vector<std::string> lines = ReadLines(s.fs, "ExtraWelcome.txt");
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

// An empty queue is no failure: the user is told and the result is true. The timers stop first, so
// each way out below has to start them again.
bool PrintSlips(ProgramState& s) {
  StopTimers(s);
  for (const char* old : kOldCarryOver)
    if (s.fs.FileExists(old)) s.fs.Kill(old);
  std::vector<std::string> lines;
  if (s.fs.FileExists("list.dat")) {
    // Sorted before it is read, because Group sees a change only between neighbouring lines.
    SortFile(s, "list.dat");
    for (std::string& line : ReadLines(s.fs, "list.dat"))
      if (IsQueueLine(line)) lines.push_back(std::move(line));
  }
  if (lines.empty()) {
    if (s.host) s.host->Beep();
    Tell(s, kNoSlipsText, ui::MsgIcon::None, "Please Note...");
    StartNetworking(s);
    return true;
  }
  Printer& p = s.host->printer();
  try {
    p.Font.name = "times new roman";
  } catch (const FileError&) {
    // The slips print in the printer's own font.
  }
  WaitWindow wait(s, "Printing Slips", lines.size());
  SetSimplex(s, p);
  SlipRun run(s);
  run.welcome_ = WelcomeText(s);
  run.wait_ = &wait;
  bool printed = false;
  try {
    printed = PrintJob(s, PrintTitle{"Slips"}, [&] {
      for (const std::string& line : lines) run.Line(line);
      // Runs inside the job, so a printer failure on the last document is handled like one on an
      // earlier document.
      run.Finish();
    });
  } catch (const FileError&) {
    // A run around the slips tells it; the timers run again whatever stopped it.
    StartNetworking(s);
    throw;
  }
  wait.Close();
  StartNetworking(s);
  return printed;
}

}  // namespace kvt
