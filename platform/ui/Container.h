#pragma once
// A control that holds others: the form, a frame, a picture box, a menu.
// Children's places are relative to the container, so moving it moves them;
// the order of Children() is the stacking order, back to front, so a later
// child covers an earlier one.

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace kvt::ui {

template <class T>
class ControlArray;

class Container : public Control {
 public:
  // A control made at design time (in the window's constructor); the
  // definitions are in Form.h. Names are unique on a form, except for the
  // elements of a control array.
  template <class T>
  T& Add(std::string name);
  // A control array in this container; add its design elements with
  // array.Add(index), load more at run time with array.Load(index).
  template <class T>
  ControlArray<T>& AddArray(std::string name);

  const std::vector<Control*>& Children() const { return children_; }

 protected:
  Container() = default;

 private:
  friend class Control;
  friend class Form;
  std::vector<Control*> children_;
};

}  // namespace kvt::ui
