#pragma once
// Controls sharing a name, told apart by an index (Label3(0..167)). Events
// of the elements carry the index: Handle(&Label::OnClick, handler(index))
// wires every element, also those loaded later.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

class ControlArrayBase {
 public:
  ControlArrayBase(const ControlArrayBase&) = delete;
  ControlArrayBase& operator=(const ControlArrayBase&) = delete;
  virtual ~ControlArrayBase() = default;

  const std::string& Name() const { return name_; }
  // The element, nullptr when the index has none.
  Control* Element(int index) const;
  bool Exists(int index) const { return Element(index) != nullptr; }
  int Count() const { return static_cast<int>(elements_.size()); }
  // Lowest and highest index; -1 when empty.
  int LBound() const;
  int UBound() const;
  std::vector<int> Indexes() const;

  // Unloads an element loaded at run time (362 for a design element, 340
  // when there is none).
  void Unload(int index);

 protected:
  ControlArrayBase(Form& form, Container& parent, std::string name)
      : form_(form), parent_(parent), name_(std::move(name)) {}
  // Makes the element: design or run time (copy of the lowest element,
  // hidden). 360 when the index is taken.
  Control& Create(int index, bool runTime);
  virtual std::unique_ptr<Control> Make() const = 0;
  virtual void Wire(Control& element) = 0;

 private:
  friend class Form;
  // At unload: forget the run-time elements (the form disposes of them).
  void DropRunTimeElements();

  Form& form_;
  Container& parent_;
  std::string name_;
  std::map<int, Control*> elements_;
  std::map<int, bool> runTime_;
};

template <class T>
class ControlArray final : public ControlArrayBase {
 public:
  ControlArray(Form& form, Container& parent, std::string name)
      : ControlArrayBase(form, parent, std::move(name)) {}

  // Label3(4); 340 when the element does not exist.
  T& operator()(int index) const {
    Control* c = Element(index);
    if (!c) throw UiError(ErrNoSuchElement, Name() + "(" + std::to_string(index) + ")");
    return static_cast<T&>(*c);
  }
  // A design element (in the window's constructor).
  T& Add(int index) { return static_cast<T&>(Create(index, false)); }
  // An element made at run time: a hidden copy of the lowest element.
  T& Load(int index) { return static_cast<T&>(Create(index, true)); }

  // Wires one event of every element, present and future, to a handler
  // that gets the element's index first.
  template <class C, class... A>
    requires std::is_base_of_v<C, T>
  void Handle(std::function<void(A...)> C::*event,
              std::type_identity_t<std::function<void(int, A...)>> handler) {
    wirings_.push_back([event, handler](T& element) {
      const int index = element.Index();
      element.*event = [handler, index](A... args) { handler(index, args...); };
    });
    for (int i : Indexes()) wirings_.back()((*this)(i));
  }

 protected:
  std::unique_ptr<Control> Make() const override { return std::make_unique<T>(); }
  void Wire(Control& element) override {
    for (auto& w : wirings_) w(static_cast<T&>(element));
  }

 private:
  std::vector<std::function<void(T&)>> wirings_;
};

}  // namespace kvt::ui
