#pragma once
// The options after section 5 of site.dat (the minor word, the triggered
// detentions, the counselor alert, the special slip message, the fading
// days) as the Options #2 page holds them, read from the settings and
// written back as the tail lines.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/SiteTables.h"

namespace kvt {

inline constexpr int kMessageStages = 7;
inline constexpr const char* kNoMessage = "No message";

struct Options2Fields {
  bool triggered = false;  // minors inside the window trigger a detention
  std::string triggerCount = "2";
  bool progressive = false;
  std::string minorWord;
  std::string fading;
  bool counselor = false;
  bool none = true;  // no special message
  std::array<bool, kMessageStages> stages{};
  std::string message;
};

Options2Fields Options2FromSettings(const SiteTables& t);

// "no", "yes" (two minors), "y" and the count, each with "prog" after it
// when the detention is progressive.
std::string TimeOutRuleText(const Options2Fields& f);
// "no", or "@" when stage 1 is chosen, the stage letters, ":" and the text.
std::string SpecialMessageText(const Options2Fields& f);
std::vector<std::string> OptionsTailLines(const Options2Fields& f);

// Blank fields take the values a new site.dat carries (an empty message
// turns the message off); true when the user is to hear of it (a blank
// trigger count is reset silently).
bool ResetBlankOptions(Options2Fields& f);
inline constexpr const char* kOptionsResetWarning =
    "One or more of your settings was out of range and has been reset to default valure";

// Why the minor word cannot be saved as typed; nothing when it can. The
// word is one field of the lists and exports every station writes, so the
// comma and colon that separate fields are refused; a word the reader
// would take for a comment would shift every later option by one line.
std::optional<std::string> MinorWordRefusal(const std::string& word);

}  // namespace kvt
