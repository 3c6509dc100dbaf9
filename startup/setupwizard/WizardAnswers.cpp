/*
 * Turns the wizard's answers into the lines of the settings files and reads such lines back. Both
 * directions work by fixed line numbers, so a line added or dropped in a writer must be matched in
 * its Take function and shifts everything after it. The functions share no state: they work on the
 * values passed in, and the caller does the reading and writing of files.
 */
#include "startup/setupwizard/WizardAnswers.h"

#include "data/StudentRecord.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SettingsLine.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// A code's position is its box index. There are thirteen boxes, so the last two codes, D and E,
// belong to no box.
constexpr const char* kWizardGradeCodes = "K123456789ABCDE";

// A text of a page on one line of a settings file; an empty box stays
// empty (the reader passes over an empty consequence line).
std::string WizardLineText(const std::string& text) {
  return Trim(text).empty() ? std::string() : SafeSettingValue(text);
}

// Line n counted from 1, as the settings files are described; past the end it gives an empty
// string. n must not be 0.
std::string WizardPhysicalLine(const std::vector<std::string>& lines, std::size_t n) {
  return n <= lines.size() ? lines[n - 1] : std::string();
}

}  // namespace

// The digit string pairs with the items by position: item 3 gets 3 demerits, items 4 to 9 get 5
// each. Item 0 is filled too, but WizardSiteLines and BadDemeritItem start at item 1. Two
// consequences stay blank, so StageDigits gives "12345" for these defaults.
WizardAnswers DefaultWizardAnswers(const std::string& verificationCode) {
  WizardAnswers a;
  const char* demerits = "0113555555";
  const char* items[kWizardInfractions] = {"<< Absent/Excused >>",
                                           "Arrive to class on time",
                                           "Come to class with all necessary materials",
                                           "Move through the building in an orderly manner.",
                                           "Use appropriate language",
                                           "Respect school property and the property of others",
                                           "Settle conflicts appropriately",
                                           "Treat peers with respect",
                                           "Treat staff with respect",
                                           "Report to detention as assigned."};
  for (int i = 0; i < kWizardInfractions; ++i) {
    a.infraction[WizardSlot(i)] = items[WizardSlot(i)];
    a.demerits[WizardSlot(i)] = std::string(1, demerits[WizardSlot(i)]);
  }
  a.consequence = {"15 Minute Lunch Detention", "30 Minute Lunch Detention", "After School Detention",
                   "In-School Suspension", "Administrative Action", "", ""};
  a.verificationCode = verificationCode;
  return a;
}

// DEC is tested last, so it wins if a text holds both. The lines StartDateLine builds lead back to
// the same option.
SchoolYearSpan SpanOfStartDate(const std::string& startDate) {
  const std::string upper = AsciiUpper(startDate);
  SchoolYearSpan span = SchoolYearSpan::AugJul;
  if (upper.find("JAN") != std::string::npos) span = SchoolYearSpan::JanDec;
  if (upper.find("DEC") != std::string::npos) span = SchoolYearSpan::DecNov;
  return span;
}

std::optional<std::string> StartDateLine(SchoolYearSpan span, int firstYear) {
  switch (span) {
    // January falls in the second calendar year of the school year: firstYear 2024 gives "JAN 1,
    // 2025", while December gives "DEC 1, 2024".
    case SchoolYearSpan::JanDec: return "JAN 1, " + std::to_string(firstYear + 1);
    case SchoolYearSpan::DecNov: return "DEC 1, " + std::to_string(firstYear);
    case SchoolYearSpan::AugJul: break;
  }
  return std::nullopt;
}

// The index is not checked, so box must lie inside the code string.
char GradeCodeOfBox(int box) { return kWizardGradeCodes[box]; }

// Letter case counts: "K" gives box 0, "k" gives nothing.
std::optional<int> BoxOfGradeCode(char code) {
  for (int i = 0; i < kWizardGradeBoxes; ++i) {
    if (kWizardGradeCodes[i] == code) return i;
  }
  return std::nullopt;
}

std::string GradesOfTickedBoxes(const std::array<bool, kWizardGradeBoxes>& ticked) {
  std::string grades;
  for (int i = 0; i < kWizardGradeBoxes; ++i) {
    if (ticked[WizardSlot(i)]) grades += GradeCodeOfBox(i);
  }
  return grades;
}

std::string StageDigits(const std::array<std::string, kWizardConsequences>& consequence) {
  std::string digits;
  for (int i = 0; i < kWizardConsequences; ++i) {
    // The digit is the stage's own position, not a running count: with only the first and third
    // consequences named the result is "13".
    if (!Trim(consequence[WizardSlot(i)]).empty()) digits += static_cast<char>('1' + i);
  }
  return digits.empty() ? "none" : digits;
}

std::vector<std::string> WizardKvtLines(const WizardAnswers& a, const std::string& gradeLine) {
  const std::string school = SafeSettingValue(a.school, "No School Name");
  const std::string name = SafeSettingValue(a.name, "xxx");
  // Line 2 holds no ":" (no special options) and is not a line the reader
  // passes over.
  std::vector<std::string> lines = {school + " - " + name, "x", "xxx", school, name};
  for (int i = 1; i <= 6; ++i) lines.push_back("xxx " + std::to_string(i));
  for (int i = 1; i <= 4; ++i) lines.push_back("no photos " + std::to_string(i));
  for (const char* line : {"yes", "101", "yes"}) lines.push_back(line);
  lines.push_back(StageDigits(a.consequence));
  lines.push_back(gradeLine.empty() ? std::string("K123456789ABC") : gradeLine);
  for (const char* line : {"no mask", "no", "no", "no", "no mask", "all"}) lines.push_back(line);
  return lines;
}

std::vector<std::string> WizardSiteLines(const WizardAnswers& a) {
  std::vector<std::string> lines = {SafeSettingValue(a.name, "Principal"),
                                    "0", "10", "20", "21", "yes", "21", "yes", "7", "yes", "yes",
                                    SafeSettingValue(a.verificationCode, "xxx"),
                                    "1"};
  for (int i = 1; i < kWizardInfractions; ++i) {
    const std::size_t slot = WizardSlot(i);
    // Item digit, demerit digit, space, text: item 4 with the defaults gives "45 Use appropriate
    // language". The reader takes the demerit from the second character and the text from the
    // fourth on, so the demerit must be exactly one digit, which BadDemeritItem checks.
    lines.push_back(std::to_string(i) + Trim(a.demerits[slot]) + " " + WizardLineText(a.infraction[slot]));
  }
  for (const char* line : {"done", "done", "free"}) lines.push_back(line);
  // A blank consequence still takes up its line, which keeps the later ones on their numbers.
  for (const std::string& c : a.consequence) lines.push_back(WizardLineText(c));
  AppendDefaultSiteTail(lines);
  return lines;
}

void TakeKvtRescueLines(const std::vector<std::string>& lines, WizardAnswers& a) {
  if (lines.size() >= 4) a.school = lines[3];
  if (lines.size() >= 5) a.name = lines[4];
  std::string grades;
  for (char code : WizardPhysicalLine(lines, 20)) {
    if (BoxOfGradeCode(code) && grades.find(code) == std::string::npos) grades += code;
  }
  a.grades = grades;
}

void TakeSiteRescueLines(const std::vector<std::string>& lines, WizardAnswers& a) {
  for (std::size_t item = 1; item < kWizardInfractions; ++item) {
    const std::size_t n = 13 + item;
    // The consequences come after the items, so a file that ends here has none to read either; the
    // remaining answers keep their values.
    if (n > lines.size()) return;
    const std::string& line = lines[n - 1];
    // A line too short for a demerit leaves the box empty, which BadDemeritItem then reports.
    a.demerits[item] = line.size() >= 2 ? line.substr(1, 1) : "";
    a.infraction[item] = line.size() >= 4 ? line.substr(3) : "";
  }
  for (std::size_t stage = 0; stage < kWizardConsequences; ++stage) {
    const std::size_t n = 26 + stage;
    if (n > lines.size()) return;
    a.consequence[stage] = lines[n - 1];
  }
}

std::optional<int> BadDemeritItem(const WizardAnswers& a) {
  for (int i = 1; i < kWizardInfractions; ++i) {
    // Trimmed as in WizardSiteLines, so " 5" passes here and is written as "5"; "10" and an empty
    // box are refused.
    const std::string d = Trim(a.demerits[WizardSlot(i)]);
    if (d.size() != 1 || d[0] < '0' || d[0] > '9') return i;
  }
  return std::nullopt;
}

// The records are joined without line ends, since the file is read by record size. The second
// name, "zzz zzz", is the end marker and gets the same fields as the sample student.
std::string SampleStudentFile(char gradeCode) {
  std::string bytes;
  for (const char* name : {"Student Sample", "zzz zzz"}) {
    StudentRecord r;
    r.SetName(name);
    r.SetRollKey("n1");
    r.SetAdvisorKey("n1");
    r.SetFlagRegister("??????");
    r.SetGradeCode(gradeCode);
    r.SetSpareCode("AA");
    r.SetConsequenceByte(0);
    r.SetLevelMarks("..4");
    r.SetHistory(std::string(StudentField::History.width, '/'));
    bytes += r.Bytes();
  }
  return bytes;
}

}  // namespace kvt
