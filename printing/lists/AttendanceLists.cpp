/*
 * Prints the attendance lists from the sorted attendance file, one section for each consequence,
 * and gathers the same rows for the web page during the first copy. PrintDetentionListsPages
 * rebuilds the file, reads it once and lets a single ListRun print the copies. In ListRun, Copy
 * walks the lines, Row decides on page breaks and new sections, and Student prints the row. A
 * section starts whenever the list name differs from that of the row before, so the lines must
 * arrive grouped.
 */
#include "printing/lists/AttendanceLists.h"

#include <algorithm>
#include <optional>

#include "core/lookup/GradeText.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/PageHelpers.h"
#include "core/services/PortCalls.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/ui/PropertyNames.h"
#include "printing/lists/AttendanceFile.h"
#include "printing/queue/QueueLine.h"
#include "state/ProgramState.h"
#include "state/ports/WebListPage.h"

namespace kvt {
namespace {

// Column bases in twips from the left of the printable area.
constexpr double kListBase[] = {0, 1100, 2100, 3100, 4100, 8500, 10000};
// A new list does not start below this share of the page.
constexpr double kListBreakShare = 0.8;
constexpr double kListBottomGap = 720;
constexpr const char* kContinuedNextPage = "continued next page ...";
constexpr const char* kDetentionPage = "detention";

double ListFontPoints(const std::string& size) { return Val(size); }

// Pads to three places: 7 gives "  7. ". The remainder keeps the number within three digits, since
// a fourth would make the padding length wrap around; row 1000 shows as 0.
std::string ListRowNumberText(long row) {
  std::string digits = std::to_string(row % 1000);
  return std::string(3 - digits.size(), ' ') + digits + ". ";
}

// The level title the web page shows beside a student.
std::string WebLevelTitle(const ProgramState& s, const StudentRecord& r) {
  const SiteTables& site = s.core.site;
  long demerits = static_cast<long>(Val(r.DemeritCount()));
  // A "+" in the register puts the student past the third limit, whatever the count. Otherwise a
  // count equal to a limit stays on the lower level: with limits 5, 10 and 15, 10 demerits give
  // title 2 and 11 give title 3.
  if (HoldsChar(r.FlagRegister(), '+')) demerits = site.LevelThreeMax + 1;
  std::size_t title = 1;
  if (demerits > site.LevelOneMax) title = 2;
  if (demerits > site.LevelTwoMax) title = 3;
  if (demerits > site.LevelThreeMax) title = 4;
  return site.LevelTitles[title];
}

class ListRun {
 public:
  // The switches are read once here, so that the copies of a run follow the same settings.
  ListRun(ProgramState& s, const AttendanceOptions& o) : s_(s), o_(o), p_(s.host->printer()) {
    const std::string special = s.core.kvt.SpecialRequest;
    lunchAsAdvisor_ = s.fs.FileExists(s.core.sharing.SharedFolder() + "LunchAsAdvisor");
    includeId_ = s.fs.FileExists("includeID.txt");
    noPhone_ = HoldsChar(special, 'p');
    pagePerList_ = HoldsChar(special, 'y');
    dayMark_ = !s.fs.FileExists("AdayBday") ? "" : (o.byRoll ? " [A Day]" : " [B Day]");
  }

  // One ListRun serves several copies, so the state of the previous copy is cleared first. With
  // current_ empty, the first row opens its list again.
  void Copy(int copy, const std::vector<std::string>& lines, WebListPage* web) {
    copy_ = copy;
    web_ = web;
    page_ = 0;
    current_.reset();
    adminSeen_ = repeatSeen_ = anyRow_ = listOnCopy_ = false;
    SetSimplex(s_, p_);
    Header();
    Size(Slip());
    for (const std::string& line : lines) {
      // A line starting with "z" ends the copy, and lines after it are not read. If no student was
      // printed before it, the sheet says so.
      if (line.starts_with("z")) {
        if (!anyRow_) PrintLine(p_, kNoOneOnList);
        break;
      }
      const long n = AttendanceRecordOf(line);
      // Skips lines without a readable record number, which come back as 0, and numbers beyond the
      // student file.
      if (n < 1 || static_cast<std::uint32_t>(n) > s_.core.StudentCount) continue;
      Row(line, AttendanceRowOf(line[0]), ReadStudent(s_, static_cast<std::uint32_t>(n)).record);
    }
    Legends();
    // page_ counts the pages NextPage has closed. After two of them the last page is number 3,
    // while a single-page copy passes 0 to the footer.
    if (page_ != 0) ++page_;
    PrintPageFooter(s_, p_, page_, true);
  }

 private:
  double Slip() const { return ListFontPoints(s_.core.kvt.SlipFontSize); }
  double Heading() const { return ListFontPoints(s_.core.kvt.HeaderFontSize); }
  void Size(double points) { p_.Font.size = points; }
  void At(double x) { p_.CurrentX = x; }

  void Header() {
    PrintTopMargin(p_);
    PrintSetup(s_, p_);
    Size(Heading());
    PrintCentred(s_, p_, "KVT Attendance List");
    Size(Slip());
    if (copy_ == 2) {
      At(0);
      PrintText(p_, "List for " + s_.core.site.PrincipalTitle);
    }
    PrintCentred(s_, p_, "printed on " + s_.core.dt + dayMark_);
    PrintLine(p_, std::string(90, '_'));
  }

  void NextPage() {
    ++page_;
    PrintPageFooter(s_, p_, page_, false);
    Header();
    Size(Slip());
    PrintLine(p_, "");
  }

  // The page break is checked before the list change. Only a list that carries on gets the
  // "continued" heading; a different one gets its own from StartList.
  void Row(const std::string& line, std::size_t row, const StudentRecord& r) {
    const std::string list = s_.core.site.ConsequenceTable[row][0];
    const double bottom = s_.core.kvt.PageBottom;
    if (p_.CurrentY > bottom - kListBottomGap) {
      PrintLine(p_, kContinuedNextPage);
      NextPage();
      if (current_ && *current_ == list) {
        PrintLine(p_, "");
        At(kListBase[1] - 200);
        PrintLine(p_, "List for " + list + " continued ...");
      }
    }
    if (!current_ || *current_ != list) StartList(list, row);
    Student(r, line.ends_with('$'));
  }

  void StartList(const std::string& list, std::size_t row) {
    // listOnCopy_ is still false for the first list, which therefore stays on the page Copy has
    // begun.
    if (listOnCopy_ && pagePerList_) NextPage();
    if (p_.CurrentY > kListBreakShare * s_.core.kvt.PageBottom) {
      PrintLine(p_, kContinuedNextPage);
      NextPage();
    }
    PrintLine(p_, " ");
    PrintLine(p_, " ");
    Size(Heading());
    At(kListBase[1] - 200);
    PrintText(p_, "List for " + list);
    // Rows 8 to 16 come from the letters "A" to "I".
    if (row > 7) {
      Size(Slip() - 4);
      PrintText(p_, " [Direct Admin. Assign.]");
    }
    PrintLine(p_, "");
    Size(Slip());
    PrintLine(p_, " ");
    At(kListBase[1]);
    PrintText(p_, "PRSNT");
    At(kListBase[2] - 150);
    PrintText(p_, "ABS/EXC");
    At(kListBase[3] + 150);
    PrintText(p_, "N/S");
    At(kListBase[4] + 150);
    PrintText(p_, "NAME");
    // The student ID wins over the phone when both apply. The null case must match the condition
    // in Student, or the column would lack its heading or its contents.
    const char* fifth = includeId_ ? "STUID" : (noPhone_ ? nullptr : "PHONE");
    if (fifth) {
      At(kListBase[5]);
      PrintText(p_, fifth);
    }
    At(kListBase[6]);
    PrintLine(p_, s_.core.sharing.ModSetActive ? AsciiUpper(s_.core.GradeWord) : std::string("GRADE"));
    rowCounter_ = 0;
    current_ = list;
    listOnCopy_ = true;
    // Opened before the students are printed, because Student adds its web rows to the last list.
    if (web_) web_->lists.push_back(WebList{"List for " + list, {}});
  }

  std::string StaffCode(const StudentRecord& r) const {
    // LunchAsAdvisor prints the other staff member of the day's choice.
    const bool roll = o_.byRoll != lunchAsAdvisor_;
    // With byRoll true and the LunchAsAdvisor file present, roll is false and the advisor key is
    // used.
    return QueueStaffCode(s_.core.StaffTable, roll ? r.RollKey() : r.AdvisorKey());
  }

  void Student(const StudentRecord& r, bool confirmation) {
    // The "*" becomes part of the name, so the web row carries it too.
    std::string name = CommaForm(r.Name());
    if (HoldsChar(r.FlagRegister(), kSlipGivenMark)) {
      name = "*" + name;
      repeatSeen_ = true;
    }
    ++rowCounter_;
    anyRow_ = true;
    const std::string number = ListRowNumberText(rowCounter_);
    // A rule goes above rows 1, 4, 7 and so on, setting the rows off in threes.
    if (rowCounter_ % 3 == 1) PrintRule(s_, p_, kListBase[1]);
    if (s_.printing.ListExtraBoxOn) {
      At(kListBase[1] - 200);
      PrintText(p_, "[  ]");
    }
    for (int b = 1; b <= 3; ++b) {
      At(kListBase[b] + 200);
      PrintText(p_, "[  ]");
    }
    // Moves left by the text's width, so the numbers end at 4200 whatever their length, 50 twips
    // before the name.
    At(kListBase[4] + 100 - p_.TextWidth(number));
    PrintText(p_, number);
    At(kListBase[4] + 150);
    p_.Font.underline = confirmation;
    PrintText(p_, name);
    // Switched off at once, or the columns that follow would be underlined too.
    p_.Font.underline = false;
    if (confirmation) adminSeen_ = true;
    if (includeId_ || !noPhone_) {
      At(kListBase[5] - 50);
      PrintText(p_, includeId_ ? r.StudentID() : r.Phone());
    }
    if (s_.printing.ListFlagColumnOn) {
      // This column stands left of the phone or ID though it is printed later; At sets an absolute
      // position, so the order does not matter.
      At(kListBase[5] - 1200);
      PrintText(p_, r.FlagRegister().substr(0, 1));
    }
    const std::string grade = GradeTextOf(s_, std::string(1, r.GradeCode()));
    const std::string staff = StaffCode(r);
    At(kListBase[6] + 50);
    PrintLine(p_, grade + " " + staff);
    if (web_ && !web_->lists.empty())
      web_->lists.back().rows.push_back(WebListRow{name, confirmation, staff, grade, WebLevelTitle(s_, r), {}});
  }

  // Explains only the marks that really appeared on this copy.
  void Legends() {
    if (adminSeen_) {
      PrintLine(p_, " ");
      At(kListBase[1] - 200);
      Size(Slip() - 4);
      p_.Font.underline = true;
      PrintText(p_, "Underlined Name");
      p_.Font.underline = false;
      PrintLine(p_, " Indicates Administrative Assignment");
      Size(Slip());
    }
    if (repeatSeen_) {
      PrintLine(p_, " ");
      PrintLine(p_, "* indicates no slip printed, name repeated today");
    }
  }

  ProgramState& s_;
  // Held by reference: the options must outlive the run.
  const AttendanceOptions& o_;
  Printer& p_;
  bool lunchAsAdvisor_ = false, includeId_ = false, noPhone_ = false, pagePerList_ = false;
  std::string dayMark_;
  int copy_ = 0;
  int page_ = 0;
  std::optional<std::string> current_;
  bool adminSeen_ = false, repeatSeen_ = false, anyRow_ = false, listOnCopy_ = false;
  long rowCounter_ = 0;
  WebListPage* web_ = nullptr;
};

std::string WebFolderWithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

// With "7th" and "9th" ticked and "8th" not, the label is "7th - 9th". It is also empty when no
// box is ticked.
std::string PartialListLabel(const std::vector<GradeBoxChoice>& boxes) {
  const bool partial = std::any_of(boxes.begin(), boxes.end(), [](const GradeBoxChoice& b) { return !b.ticked; });
  if (!partial) return {};
  std::string label;
  for (const GradeBoxChoice& b : boxes) {
    if (!b.ticked) continue;
    if (!label.empty()) label += " - ";
    label += b.caption;
  }
  return label;
}

void FileDetentionPage(ProgramState& s, const std::string& webFolder, const std::string& label,
                       const std::string& dayCode) {
  const std::string folder = WebFolderWithBackslash(webFolder);
  const std::string today = ui::LowerAscii("." + dayCode);
  // The plain "detention.htm" has no hyphen before the word, so this sweep does not touch it. Both
  // sides are lowercased, so letter case in file names does not matter.
  for (const std::string& page : s.fs.List(folder + "*.htm")) {
    const std::string lower = ui::LowerAscii(page);
    if (lower.find("-detention") != std::string::npos && lower.find(today) == std::string::npos)
      s.fs.Kill(folder + page);
  }
  if (label.empty() || !s.fs.FileExists(folder + "detention.htm")) return;
  const std::string dated = folder + label + "-detention." + dayCode + ".htm";
  // Clears the page of an earlier run of the same day, so that the new name is free for the
  // rename.
  if (s.fs.FileExists(dated)) s.fs.Kill(dated);
  s.fs.Rename(folder + "detention.htm", dated);
}

static void PrintDetentionListsPages(ProgramState& s, const AttendanceOptions& options) {
  CoreState& c = s.core;
  WaitWindow wait(s, "Printing Detention Attendance Lists.", 0);
  BuildAttendanceFile(s);
  const std::vector<std::string> lines = ReadLines(s.fs, kAttendanceFile);
  // A setting of 0 or less prints no copy and so makes no web page either.
  const int copies = static_cast<int>(std::min<long>(c.site.AttendanceCopies, kMostListCopies));
  const bool webCopy = !c.sharing.WebPath.empty();
  ListRun run(s, options);
  for (int copy = 1; copy <= copies; ++copy) {
    WebListPage page;
    run.Copy(copy, lines, copy == 1 && webCopy ? &page : nullptr);
    if (copy != 1 || !webCopy) continue;
    page.legend = "Underlined Names Indicate Direct Administrative Assignment";
    // When the step yields false, filing and publishing are skipped, but the remaining copies
    // still print.
    if (!RunStepOr(s, s.ports.sharing.renderListPage, false, std::string(kDetentionPage), page)) continue;
    // Filed before publishing, so that the page already has its final name by then.
    FileDetentionPage(s, c.sharing.WebPath, PartialListLabel(options.gradeBoxes), c.dj);
    RunStep(s, s.ports.sharing.publishWeb);
  }
}

bool PrintDetentionLists(ProgramState& s, const AttendanceOptions& options) {
  return PrintJob(s, PrintTitle{"Detention Lists"}, [&] { PrintDetentionListsPages(s, options); });
}

}  // namespace kvt
