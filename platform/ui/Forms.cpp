/*
 * Keeps factories by name and the windows they made in order of making. Get looks among the made
 * windows first and runs a factory only when none matches, so a window keeps its identity until
 * DestroyAll.
 */
#include "platform/ui/Forms.h"

#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

Forms::~Forms() { DestroyAll(); }

void Forms::DestroyAll() {
  // Newest first; each window stops its timers as it goes.
  while (!made_.empty()) made_.pop_back();
}

void Forms::Register(std::string name, Factory make) { factories_[std::move(name)] = std::move(make); }

bool Forms::Registered(std::string_view name) const {
  for (const auto& [n, f] : factories_)
    if (Is(n, name)) return true;
  return false;
}

std::vector<std::string> Forms::Names() const {
  std::vector<std::string> names;
  for (const auto& [n, f] : factories_) names.push_back(n);
  return names;
}

Form* Forms::Existing(std::string_view name) const {
  for (const auto& f : made_)
    if (Is(f->Name(), name)) return f.get();
  return nullptr;
}

Form& Forms::Get(std::string_view name) {
  if (Form* f = Existing(name)) return *f;
  for (const auto& [n, make] : factories_) {
    if (!Is(n, name)) continue;
    auto form = make();
    // The name must match because Existing finds windows by their own name; a mismatch would make
    // every later Get build another one.
    if (!form || !Is(form->Name(), n))
      throw UiError(ErrInvalidCall, "the window made for " + n + " is named otherwise");
    // Design ends before the window joins made_, so lookups find only finished windows.
    form->EndDesign();
    made_.push_back(std::move(form));
    return *made_.back();
  }
  throw UiError(ErrInvalidCall, "no window named " + std::string(name));
}

Form& Forms::Loaded(std::string_view name) {
  Form& f = Get(name);
  f.Load();
  return f;
}

std::vector<Form*> Forms::LoadedForms() const {
  std::vector<Form*> loaded;
  for (const auto& f : made_)
    if (f->Loaded()) loaded.push_back(f.get());
  return loaded;
}

void Forms::UnloadAll() {
  // Unloading leaves the objects in made_, so pointers to them stay valid.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->Unload(kAppWindows);
}

}  // namespace kvt::ui
