#pragma once
// What the set-up wizard's pages hold, as plain values, and the files they
// become: kvt.prv (26 lines), site.prv (59 lines), NZ.dat and the sample
// student. Lines in, lines out, no file system: the window fills the
// answers, the steps (SetUpWizardSteps.h) write what these return.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

// The school-year options: "AUG -> JUL", "JAN  -> DEC", "DEC -> NOV".
enum class SchoolYearSpan { AugJul, JanDec, DecNov };

inline constexpr int kWizardGradeBoxes = 13;
inline constexpr int kWizardInfractions = 10;
inline constexpr int kWizardConsequences = 7;
inline constexpr int kWizardStaffBoxes = 8;

// A box's index (as the window's control arrays count) into the arrays below.
constexpr std::size_t WizardSlot(int index) { return static_cast<std::size_t>(index); }

struct WizardAnswers {
  SchoolYearSpan span = SchoolYearSpan::AugJul;
  std::string school, name;
  // The codes of the ticked grade boxes, in box order; built by the grades
  // page's Next, cleared by a click on any grade box.
  std::string grades;
  std::array<std::string, kWizardInfractions> infraction, demerits;
  std::array<std::string, kWizardConsequences> consequence;
  std::string verificationCode;
};

// The suggested infractions and consequences, with the installation's
// verification code (never a code of the program's own).
WizardAnswers DefaultWizardAnswers(const std::string& verificationCode);

// The option a start date picks: "JAN" in it picks JAN -> DEC, "DEC"
// DEC -> NOV, anything else AUG -> JUL (letter case ignored).
SchoolYearSpan SpanOfStartDate(const std::string& startDate);

// NZ.dat's line for the option, the school year starting in firstYear;
// nothing for AUG -> JUL (the start-up's default start date applies).
std::optional<std::string> StartDateLine(SchoolYearSpan span, int firstYear);

// The grade code of box i (0 "K", 1 to 9, then "A" to "C").
char GradeCodeOfBox(int box);
// The box a grade code ticks; nothing for a code that names none.
std::optional<int> BoxOfGradeCode(char code);
std::string GradesOfTickedBoxes(const std::array<bool, kWizardGradeBoxes>& ticked);

// kvt.dat line 19: the stage digits of the named consequences, "none"
// when there is none (an empty line would be passed over by the reader
// and shift every later line).
std::string StageDigits(const std::array<std::string, kWizardConsequences>& consequence);

// kvt.prv. gradeLine is what line 20 holds: the built grade string, else
// the ticked boxes' codes, else every grade (never an empty line).
std::vector<std::string> WizardKvtLines(const WizardAnswers& a, const std::string& gradeLine);
std::vector<std::string> WizardSiteLines(const WizardAnswers& a);

// A rescue copy read back into the pages of a run that follows it.
// kvt.prv: line 4 the school, line 5 the name, line 20 the grades (codes
// that name no box left out). site.prv: lines 14 to 22 the items 1 to 9,
// lines 26 to 32 the consequences. A short file fills what it holds.
void TakeKvtRescueLines(const std::vector<std::string>& lines, WizardAnswers& a);
void TakeSiteRescueLines(const std::vector<std::string>& lines, WizardAnswers& a);

// Why the demerit boxes cannot go into site.prv: the item number of the
// first box that is not one digit from 0 to 9; nothing when all are.
std::optional<int> BadDemeritItem(const WizardAnswers& a);

// maindata.dat of a new school: "Student Sample" in the given grade and
// the end marker, two 256-byte records.
std::string SampleStudentFile(char gradeCode);

}  // namespace kvt
