#pragma once
// Errors of the forms model, carrying the error numbers callers test
// (5, 340, 380, 381, 383, 400, 32755 ...), like FileError does for files.

#include <stdexcept>
#include <string>

namespace kvt::ui {

enum UiErrorNumber : int {
  ErrInvalidCall = 5,             // invalid procedure call or argument
  ErrNoSuchElement = 340,         // control array element does not exist
  ErrElementLoaded = 360,         // object already loaded
  ErrDesignElement = 362,         // cannot unload a design-time element
  ErrInvalidValue = 380,          // invalid property value
  ErrInvalidIndex = 381,          // invalid property array index
  ErrReadOnly = 383,              // property is read-only
  ErrAlreadyShown = 400,          // form already displayed; can't show modally
  ErrDialogCancelled = 32755,     // common dialog: the user chose Cancel
};

std::string UiErrorText(int number);

class UiError : public std::runtime_error {
 public:
  // what() is the user's text for the number, then the detail.
  UiError(int number, const std::string& detail);
  int Number() const { return number_; }

 private:
  int number_;
};

}  // namespace kvt::ui
