#include "core/lookup/LookupWindows.h"

#include <memory>
#include <string>

#include "core/lookup/StudentNames.h"
#include "core/services/PortCalls.h"
#include "core/windows/frmDuplicateNames.h"
#include "core/windows/frmShortName.h"
#include "core/windows/frmSpellCheck.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

template <class T>
void RegisterWindow(ProgramState& s) {
  if (s.forms->Registered(T::kName)) return;
  s.forms->Register<T>([&s] { return std::make_unique<T>(*s.host, s); });
}

bool HasScreen(const ProgramState& s) { return s.host && s.forms; }

bool NobodyCurrent(const ProgramState& s) {
  return s.core.registers.StudentName == kNoStudent || s.core.CurrentRecordNo == 0;
}

}  // namespace

void RegisterLookupWindows(ProgramState& s) {
  if (!HasScreen(s)) return;
  RegisterWindow<frmSpellCheck>(s);
  RegisterWindow<frmDuplicateNames>(s);
  RegisterWindow<frmShortName>(s);
}

// Without a screen each lookup answers as its window closed unanswered
// would: a search run unattended goes on.
SpellCheckResult ShowSpellCheck(ProgramState& s) {
  RegisterLookupWindows(s);
  auto* window = WindowIfShown<frmSpellCheck>(s);
  if (!window) {
    s.core.registers.StudentName = kNoStudent;
    s.core.registers.AskAnswer = kNoStudent;
    s.core.CurrentRecordNo = 0;
    return SpellCheckResult::NothingChosen;
  }
  window->Unload();
  window->ShowModal();
  window->Unload();
  if (s.core.registers.StudentName == "cancel") return SpellCheckResult::ImportStopped;
  return NobodyCurrent(s) ? SpellCheckResult::NothingChosen : SpellCheckResult::StudentCurrent;
}

DuplicateChoice ShowDuplicateNames(ProgramState& s) {
  RegisterLookupWindows(s);
  auto* window = WindowIfShown<frmDuplicateNames>(s);
  if (!window) return DuplicateChoice::StudentCurrent;  // the student found stays current
  window->Unload();
  window->ShowModal();
  window->Unload();
  return NobodyCurrent(s) ? DuplicateChoice::NoneChosen : DuplicateChoice::StudentCurrent;
}

ShortNameResult AskShortName(ProgramState& s) {
  RegisterLookupWindows(s);
  auto* window = WindowIfShown<frmShortName>(s);
  if (!window) return ShortNameResult::NothingChosen;
  s.host->Beep();
  s.host->Beep();
  const bool open = window->Loaded() && window->Visible();
  window->Load();
  window->AskAbout(s.core.registers.AskAnswer);
  if (open) return ShortNameResult::NothingChosen;
  window->ShowModal();
  return window->Loaded() ? window->Result() : ShortNameResult::NothingChosen;
}

}  // namespace kvt
