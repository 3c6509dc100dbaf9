#include "core/lookup/LookupWindows.h"

#include <memory>
#include <string>

#include "core/lookup/StudentNames.h"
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

SpellCheckResult ShowSpellCheck(ProgramState& s) {
  if (!HasScreen(s)) {
    s.core.registers.StudentName = kNoStudent;
    s.core.registers.AskAnswer = kNoStudent;
    s.core.CurrentRecordNo = 0;
    return SpellCheckResult::NothingChosen;
  }
  RegisterLookupWindows(s);
  auto& window = s.forms->Get<frmSpellCheck>();
  window.Unload();
  window.ShowModal();
  window.Unload();
  if (s.core.registers.StudentName == "cancel") return SpellCheckResult::ImportStopped;
  return NobodyCurrent(s) ? SpellCheckResult::NothingChosen : SpellCheckResult::StudentCurrent;
}

DuplicateChoice ShowDuplicateNames(ProgramState& s) {
  if (!HasScreen(s)) return DuplicateChoice::StudentCurrent;  // the student found stays current
  RegisterLookupWindows(s);
  auto& window = s.forms->Get<frmDuplicateNames>();
  window.Unload();
  window.ShowModal();
  window.Unload();
  return NobodyCurrent(s) ? DuplicateChoice::NoneChosen : DuplicateChoice::StudentCurrent;
}

ShortNameResult AskShortName(ProgramState& s) {
  if (!HasScreen(s)) return ShortNameResult::NothingChosen;
  RegisterLookupWindows(s);
  s.host->Beep();
  s.host->Beep();
  auto& window = s.forms->Get<frmShortName>();
  const bool open = window.Loaded() && window.Visible();
  window.Load();
  window.AskAbout(s.core.registers.AskAnswer);
  if (open) return ShortNameResult::NothingChosen;
  window.ShowModal();
  return window.Loaded() ? window.Result() : ShortNameResult::NothingChosen;
}

}  // namespace kvt
