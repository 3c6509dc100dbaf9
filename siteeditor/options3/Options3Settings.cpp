/*
 * Translates between the stored settings, the page's fields and the lines of kvt.dat. Loading
 * turns the settings into fields; saving refuses an empty grade span, reads the two old lines
 * whose other content must survive, builds the replacement lines and hands them to SaveKvtLines in
 * one call. The line builders work on plain strings and touch no file.
 */
#include "siteeditor/options3/Options3Settings.h"

#include <algorithm>

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"


namespace kvt {
namespace {

bool BeginsWithY(const std::string& text) { return !text.empty() && (text[0] == 'y' || text[0] == 'Y'); }
std::string YesNoWord3(bool on) { return on ? "yes" : "no"; }

}  // namespace

std::string GradeBoxCaption(int box) {
  if (box == 0) return "Kndr";
  // The suffix test needs no case for 21 and up, because the boxes end at 14; 11, 12 and 13
  // rightly fall through to " th".
  const char* suffix = box == 1 ? " st" : box == 2 ? " nd" : box == 3 ? " rd" : " th";
  return std::to_string(box) + suffix;
}

Options3Fields Options3FromSettings(const KvtSettings& k) {
  Options3Fields f;
  const std::string letters = kGradeLetters;
  for (const char code : k.GradeCodes) {
    // A code's position in kGradeLetters is its box number: 'A' is found at 10 and ticks "10 th".
    // Codes not in the list are passed over.
    const std::size_t at = letters.find(code);
    if (at != std::string::npos) f.grades[at] = true;
  }
  f.signature = k.SignatureMode == 1    ? SignatureChoice::All
                : k.SignatureMode == -1 ? SignatureChoice::Auto
                                        : SignatureChoice::None;
  f.freshStart = BeginsWithY(k.FreshStartOn);
  f.legend = k.SpecialRequest.find('e') != std::string::npos;
  f.totalDemerits = k.ShowTotalDemerits;
  f.printDemerits = BeginsWithY(k.PrintDemerits);
  f.includeMinors = BeginsWithY(k.IncludeMinorsOn);
  return f;
}

// The search starts after the colon, so an "e" in the text before it doesn't count. Turning on
// makes "x:ab" into "x:abe" and "x" into "x:e"; turning off makes "x:e" into "x", since a colon
// left with nothing after it is dropped.
std::string WithLegendLetter(const std::string& line2, bool on) {
  const std::size_t colon = line2.find(':');
  const std::size_t e = colon == std::string::npos ? std::string::npos : line2.find('e', colon + 1);
  if (on) {
    if (e != std::string::npos) return line2;
    return line2 + (colon == std::string::npos ? ":e" : "e");
  }
  if (e == std::string::npos) return line2;
  std::string line = line2;
  line.erase(e, 1);
  if (line.back() == ':') line.pop_back();
  return line;
}

bool AnyGrade(const std::array<bool, kGradeBoxes>& grades) {
  return std::find(grades.begin(), grades.end(), true) != grades.end();
}

// With Kndr, 1 and 2 ticked, an old line "345:x" becomes "K12:x"; without a colon the old line is
// replaced whole.
std::string GradeSpanLine(const std::array<bool, kGradeBoxes>& grades, const std::string& oldLine20) {
  std::string line;
  for (int box = 0; box < kGradeBoxes; ++box)
    if (grades[static_cast<std::size_t>(box)]) line += kGradeLetters[box];
  const std::size_t colon = oldLine20.find(':');
  if (colon != std::string::npos) line += oldLine20.substr(colon);
  return line;
}

std::vector<SettingChange> Options3Changes(const Options3Fields& f, const std::string& oldLine2,
                                           const std::string& oldLine20) {
  std::vector<SettingChange> changes{
      {kOptionLettersLine, WithLegendLetter(oldLine2, f.legend)},
      {kGradeSpanLine, GradeSpanLine(f.grades, oldLine20)},
      {kDemeritsLine, YesNoWord3(f.printDemerits) + ":" + YesNoWord3(f.totalDemerits)},
      {kFreshStartLine, YesNoWord3(f.freshStart)},
      {kIncludeMinorsLine, YesNoWord3(f.includeMinors)},
  };
  if (f.signature) {
    const SignatureChoice c = *f.signature;
    changes.push_back({kSignatureLine, c == SignatureChoice::All ? "all" : c == SignatureChoice::Auto ? "yes" : "no"});
  }
  return changes;
}

SaveEnd SaveOptions3(ProgramState& s, const Options3Fields& f) {
  if (!AnyGrade(f.grades)) {
    Tell(s, kEmptyGradeSpanMessage, ui::MsgIcon::Exclamation, "Site Editor");
    return SaveEnd::Refused;
  }
  std::string line2, line20;
  // Both old lines are read before anything is written, so a failed read leaves the file as it
  // was.
  try {
    line2 = KvtSettingLine(s, kOptionLettersLine);
    line20 = KvtSettingLine(s, kGradeSpanLine);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + " Your changes were not saved.", ui::MsgIcon::Exclamation, "Site Editor");
    return SaveEnd::WriteFailed;
  }
  return SaveKvtLines(s, Options3Changes(f, line2, line20));
}

}  // namespace kvt
