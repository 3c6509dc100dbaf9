#pragma once
// The utilities' tools that cannot easily be undone (the zero-out, the
// deletion of withdrawn students, the support tools, the fresh starts) ask
// the site's verification code first, typed masked. A run allows
// kVerificationCodeTries wrong answers across all of them; each wrong one
// goes to the master log, and once they are used up no tool asks again
// until the program is started anew. Each caller shows its own message for
// a wrong answer.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr int kVerificationCodeTries = 3;

enum class CodeCheck {
  Right,
  Wrong,        // logged; tries are left
  Cancelled,    // Cancel or an empty answer: not counted
  TriesUsedUp,  // told to the user; this wrong try was the last, or none was left
  NotSet,       // the installation sets no support code: nothing was asked
};

// The code asked for: the site's, else the installation's default ("716").
std::string VerificationCodeWanted(const ProgramState& s);

// orSupportCode: the installation's SupportCode is taken too, when it sets one.
CodeCheck AskVerificationCode(ProgramState& s, const std::string& prompt, const std::string& title,
                              bool orSupportCode = false);

// The installation's SupportCode alone, any case, through the same bound
// on wrong answers; NotSet without asking where it sets none.
CodeCheck AskSupportCode(ProgramState& s, const std::string& prompt, const std::string& title);

}  // namespace kvt
