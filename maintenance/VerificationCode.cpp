/*
 * Asks for a masked code before a tool goes on and limits the wrong answers. AskVerificationCode
 * and AskSupportCode each supply their own test of the answer to AskCode, which does the asking,
 * counting and logging. The count lives in the program state, so both kinds of code draw on the
 * same tries.
 */
#include "maintenance/VerificationCode.h"

#include <functional>
#include <optional>

#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kTriesUsedUp =
    "Too many wrong verification codes were given. Close KVT and start it again to try once more.";

CodeCheck UsedUp(ProgramState& s, const std::string& title) {
  Tell(s, kTriesUsedUp, ui::MsgIcon::Exclamation, title);
  return CodeCheck::TriesUsedUp;
}

}  // namespace

std::string VerificationCodeWanted(const ProgramState& s) {
  const std::string& set = s.core.site.VerificationCode;
  return set.empty() ? s.install.verificationCode : set;
}

namespace {

CodeCheck AskCode(ProgramState& s, const std::string& prompt, const std::string& title,
                  const std::function<bool(const std::string&)>& right) {
  // This is a reference, so the increment below reaches the shared count. A right answer does not
  // reset it.
  int& failures = s.maintenance.VerificationCodeFailures;
  if (failures >= kVerificationCodeTries) return UsedUp(s, title);
  const std::optional<std::string> answer = AskMasked(s, prompt, title);
  if (!answer || answer->empty()) return CodeCheck::Cancelled;
  if (right(*answer)) return CodeCheck::Right;
  ++failures;
  WriteMasterLogDated(s, "A wrong verification code was given to " + title + ".");
  // With three tries, the first two wrong answers leave 1 and 2 and return Wrong; the third makes
  // 3 and returns TriesUsedUp after telling the user.
  return failures < kVerificationCodeTries ? CodeCheck::Wrong : UsedUp(s, title);
}

}  // namespace

CodeCheck AskVerificationCode(ProgramState& s, const std::string& prompt, const std::string& title,
                              bool orSupportCode) {
  const std::string wanted = VerificationCodeWanted(s);
  const std::string& support = s.install.supportCode;
  return AskCode(s, prompt, title, [&](const std::string& answer) {
    // The site's code must match letter for letter. An empty code on either side is ruled out, so
    // a code that is not set matches nothing.
    return (!wanted.empty() && answer == wanted) || (orSupportCode && !support.empty() && answer == support);
  });
}

CodeCheck AskSupportCode(ProgramState& s, const std::string& prompt, const std::string& title) {
  const std::string support = AsciiUpper(s.install.supportCode);
  // This comes before AskCode, so NotSet is returned even when the tries are used up.
  if (support.empty()) return CodeCheck::NotSet;
  return AskCode(s, prompt, title, [&](const std::string& answer) { return AsciiUpper(answer) == support; });
}

}  // namespace kvt
