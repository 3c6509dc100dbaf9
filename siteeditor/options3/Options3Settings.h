#pragma once
// The kvt.dat lines of the Options #3 tab: the grade span, the signature
// line, fresh starts and the report options 01 to 04, as the page shows
// them and as the save writes them. The other lines stand as they are.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/SettingsFile.h"
#include "data/KvtSettings.h"
#include "siteeditor/rewrite/SettingsRewrite.h"

namespace kvt {

struct ProgramState;

inline constexpr int kGradeBoxes = 15;
// The grade letters in box order: Kndr, 1 st to 9 th, 10 th to 14 th.
inline constexpr const char* kGradeLetters = "K123456789ABCDE";
inline constexpr std::size_t kOptionLettersLine = 2, kGradeSpanLine = 20, kDemeritsLine = 22, kFreshStartLine = 23,
                             kIncludeMinorsLine = 24, kSignatureLine = 26;

enum class SignatureChoice { All, Auto, None };

struct Options3Fields {
  std::array<bool, kGradeBoxes> grades{};
  std::optional<SignatureChoice> signature;  // nothing while no option is selected
  bool freshStart = false;
  bool legend = false;         // 01
  bool totalDemerits = false;  // 02
  bool printDemerits = false;  // 03
  bool includeMinors = false;  // 04
};

// "Kndr", "1 st", "2 nd", "3 rd", "4 th" ... "14 th".
std::string GradeBoxCaption(int box);

Options3Fields Options3FromSettings(const KvtSettings& k);

// Line 2 with the letter "e" among its option letters (after the first
// ":") or without it; the text before the ":" is never changed.
std::string WithLegendLetter(const std::string& line2, bool on);
// The ticked grades' letters in order, then the old line's part from its
// first ":" on.
std::string GradeSpanLine(const std::array<bool, kGradeBoxes>& grades, const std::string& oldLine20);
bool AnyGrade(const std::array<bool, kGradeBoxes>& grades);

inline constexpr const char* kEmptyGradeSpanMessage =
    "Please check at least one grade under \"Include Grades:\". Your changes were not saved.";

// The six lines the save writes, given the old lines 2 and 20. The
// signature line is left as it stands while no option is selected. The
// caller refuses an empty grade span first.
std::vector<SettingChange> Options3Changes(const Options3Fields& f, const std::string& oldLine2,
                                           const std::string& oldLine20);

// The page saved into kvt.dat through SaveKvtLines; an empty grade span is
// refused (told, nothing written), since the reader would pass over an
// empty line 20 and take every later line one place early.
SaveEnd SaveOptions3(ProgramState& s, const Options3Fields& f);

}  // namespace kvt
