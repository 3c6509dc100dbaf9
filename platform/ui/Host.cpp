/*
 * Tracks which form is active and which modal forms cover the others, and marks the end of a
 * user's turn. ActivateForm keeps the forms in order of last activation, and FormGone falls back
 * on that order when the active form goes and no modal form can take over. ModalScope pushes its
 * form on the modal stack, which BlockedByModal and FormGone read from the innermost outwards.
 */
#include "platform/ui/Host.h"

#include <algorithm>
#include <exception>

#include "platform/print/Printer.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormText.h"
#include "platform/ui/UserTurn.h"

namespace kvt::ui {

void Host::PrintForm(Form& form) {
  Printer& p = printer();
  DrawFormText(form, p);
  p.EndDoc();
}

void Host::ActivateForm(Form* form) {
  if (form) {
    shownOrder_.erase(std::remove(shownOrder_.begin(), shownOrder_.end(), form), shownOrder_.end());
    shownOrder_.push_back(form);
  }
  if (form == active_) return;
  Form* old = active_;
  active_ = form;
  if (old && old->OnDeactivate) old->OnDeactivate();
  // active_ is already the new form when Deactivate runs, and its handler may activate another
  // one; the second test then prevents a stale Activate.
  if (form && active_ == form && form->OnActivate) form->OnActivate();
}

void Host::FormGone(Form& form) {
  shownOrder_.erase(std::remove(shownOrder_.begin(), shownOrder_.end(), &form), shownOrder_.end());
  if (active_ != &form) return;
  Form* next = nullptr;
  for (auto it = modal_.rbegin(); it != modal_.rend() && !next; ++it)
    if (*it != &form && (*it)->Loaded() && (*it)->Visible()) next = *it;
  for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend() && !next; ++it)
    if ((*it)->Loaded() && (*it)->Visible()) next = *it;
  // The form that goes gets no Deactivate (the original raises none on
  // hide or unload); the next one is activated.
  active_ = nullptr;
  if (next) ActivateForm(next);
}

void Host::Forget(Form& form) {
  shownOrder_.erase(std::remove(shownOrder_.begin(), shownOrder_.end(), &form), shownOrder_.end());
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &form), modal_.end());
  if (active_ == &form) active_ = nullptr;
}

bool Host::BlockedByModal(const Form& form) const {
  // Only the innermost modal form still showing counts: with A open and B above it, A is blocked
  // until B hides.
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (!(*it)->Loaded() || !(*it)->Visible()) continue;  // closing: no longer blocks
    return *it != &form;
  }
  return false;
}

Host::ModalScope::ModalScope(Host& host, Form& form) : host_(host) { host_.modal_.push_back(&form); }

Host::ModalScope::~ModalScope() { host_.modal_.pop_back(); }

void Host::UserActionEnded() {
  if (afterUserAction_) afterUserAction_();
}

UserTurn::UserTurn(Host* host) : host_(host), unwinding_(std::uncaught_exceptions()) {}

UserTurn::~UserTurn() noexcept(false) {
  // An exception that started during the turn skips the call, since the count is then higher than
  // at construction.
  if (host_ && std::uncaught_exceptions() == unwinding_) host_->UserActionEnded();
}

}  // namespace kvt::ui
