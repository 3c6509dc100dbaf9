/*
 * Runs the student search's windows modally and hands back what the user settled as a value. Each
 * lookup registers the windows, fetches its own, and gives a fixed answer when there is none;
 * otherwise it passes the question in, shows the window and reads the choice. ShowSpellCheck then
 * carries the spelling choice into the registers and the current student.
 */
#include "core/lookup/LookupWindows.h"

#include <memory>
#include <string>

#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/windows/frmDuplicateNames.h"
#include "core/windows/frmShortName.h"
#include "core/windows/frmSpellCheck.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

template <class T>
void RegisterWindow(ProgramState& s) {
  // Every lookup registers again, so a window already known is left alone.
  if (s.forms->Registered(T::kName)) return;
  // The factory holds s by reference and dereferences host only when the window is made, so both
  // must still be there then.
  s.forms->Register<T>([&s] { return std::make_unique<T>(*s.host, s); });
}

bool HasScreen(const ProgramState& s) { return s.host && s.forms; }

}  // namespace

void RegisterLookupWindows(ProgramState& s) {
  if (!HasScreen(s)) return;
  RegisterWindow<frmSpellCheck>(s);
  RegisterWindow<frmDuplicateNames>(s);
  RegisterWindow<frmShortName>(s);
}

// Without a screen each lookup answers as its window closed unanswered
// would: a search run unattended goes on.
SpellingChoice ChooseSpelling(ProgramState& s, const std::string& searched) {
  RegisterLookupWindows(s);
  auto* window = WindowIfShown<frmSpellCheck>(s);
  if (!window) return {SpellCheckResult::NothingChosen, std::nullopt, std::string(kNoStudent)};
  window->Unload();
  window->AskAbout(searched);
  window->ShowModal();
  // Copied into a local before Unload, so the answer does not depend on the window staying loaded.
  SpellingChoice chosen = window->Choice();
  window->Unload();
  return chosen;
}

SpellCheckResult ShowSpellCheck(ProgramState& s) {
  const SpellingChoice chosen = ChooseSpelling(s, s.core.registers.StudentName);
  s.core.registers.StudentName = chosen.name;
  // AskAnswer keeps its text when a student was chosen; a stopped import sets it to kNoStudent as
  // well, while StudentName carries the window's own name.
  if (chosen.result != SpellCheckResult::StudentCurrent) s.core.registers.AskAnswer = kNoStudent;
  ShowOnScreen(s, chosen.student);
  return chosen.result;
}

SameNameChoice ChooseAmongSameNames(ProgramState& s, const StudentOnFile& found, const std::string& name) {
  RegisterLookupWindows(s);
  auto* window = WindowIfShown<frmDuplicateNames>(s);
  if (!window) return {found, name};  // the student found stays the answer
  window->Unload();
  window->AskAbout(found, name);
  window->ShowModal();
  SameNameChoice chosen = window->Choice();
  window->Unload();
  return chosen;
}

ShortNameChoice AskShortName(ProgramState& s, const std::string& word) {
  RegisterLookupWindows(s);
  auto* window = WindowIfShown<frmShortName>(s);
  if (!window) return {};
  s.host->Beep();
  s.host->Beep();
  // Taken before Load, after which a window that was closed could no longer be told from one
  // already open.
  const bool open = window->Loaded() && window->Visible();
  window->Load();
  window->AskAbout(word);
  if (open) return {};
  window->ShowModal();
  // A window no longer loaded after its modal run has no choice to read and counts as
  // NothingChosen.
  return window->Loaded() ? window->Choice() : ShortNameChoice{};
}

}  // namespace kvt
