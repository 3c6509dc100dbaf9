/*
 * Keeps two maps with the same keys, one to the element and one telling whether it was made at run
 * time, so every change must touch both. The form takes ownership of new elements in Adopt and
 * ends them in Dispose; the maps hold plain pointers.
 */
#include "platform/ui/ControlArray.h"

#include "platform/ui/Form.h"

namespace kvt::ui {

Control* ControlArrayBase::Element(int index) const {
  const auto at = elements_.find(index);
  return at == elements_.end() ? nullptr : at->second;
}

int ControlArrayBase::LBound() const { return elements_.empty() ? -1 : elements_.begin()->first; }

int ControlArrayBase::UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

std::vector<int> ControlArrayBase::Indexes() const {
  std::vector<int> indexes;
  for (const auto& [i, c] : elements_) indexes.push_back(i);
  return indexes;
}

void ControlArrayBase::Unload(int index) {
  Control* c = Element(index);
  const std::string what = name_ + "(" + std::to_string(index) + ")";
  if (!c) throw UiError(ErrNoSuchElement, what);
  if (!runTime_[index]) throw UiError(ErrDesignElement, what);
  form_.Dispose(*c);
  elements_.erase(index);
  runTime_.erase(index);
}

Control& ControlArrayBase::Create(int index, bool runTime) {
  const std::string what = name_ + "(" + std::to_string(index) + ")";
  if (index < 0) throw UiError(ErrInvalidIndex, what);
  if (elements_.count(index)) throw UiError(ErrElementLoaded, what);
  // The map is sorted, so the first entry is the lowest index: with elements 2 and 5, loading 7
  // copies 2 and goes into 2's container.
  Control* model = runTime && !elements_.empty() ? elements_.begin()->second : nullptr;
  if (runTime && !model) throw UiError(ErrNoSuchElement, name_ + ": no element to copy");
  Container& parent = model && model->Parent() ? *model->Parent() : parent_;
  Control& c = form_.Adopt(Make(), parent, name_, index);
  if (model) {
    c.CopyFrom(*model);
    // Has to follow CopyFrom, which brings over the model's visible flag.
    c.c_.visible = false;
  }
  elements_[index] = &c;
  runTime_[index] = runTime;
  Wire(c);
  form_.Activated(c);
  return c;
}

void ControlArrayBase::DropRunTimeElements() {
  for (auto it = runTime_.begin(); it != runTime_.end();) {
    if (!it->second) {
      ++it;
      continue;
    }
    form_.Dispose(*elements_[it->first]);
    elements_.erase(it->first);
    // erase returns the next entry, which keeps the loop valid while it removes.
    it = runTime_.erase(it);
  }
}

}  // namespace kvt::ui
