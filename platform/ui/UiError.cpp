/*
 * Turns error numbers into the text an exception carries, while the number stays readable by
 * itself.
 */
#include "platform/ui/UiError.h"

namespace kvt::ui {

std::string UiErrorText(int number) {
  switch (number) {
    case ErrInvalidCall: return "Invalid procedure call or argument";
    case ErrNoSuchElement: return "Control array element doesn't exist";
    case ErrElementLoaded: return "Object already loaded";
    case ErrDesignElement: return "Can't unload controls created at design time";
    case ErrInvalidValue: return "Invalid property value";
    case ErrInvalidIndex: return "Invalid property array index";
    case ErrReadOnly: return "Property is read-only";
    case ErrAlreadyShown: return "Form already displayed; can't show modally";
    case ErrDialogCancelled: return "Cancel was selected.";
    case 481: return "Invalid picture";
    case 30009: return "Invalid Row value";
    case 30010: return "Invalid Column value";
    case 30015: return "Cannot remove last non-fixed row";
    // Numbers without a text of their own still give a readable message: 7 becomes "Error 7".
    default: return "Error " + std::to_string(number);
  }
}

// ErrInvalidValue with the detail "Box MaxLength" reads "Invalid property value: Box MaxLength".
// An empty detail adds no colon.
UiError::UiError(int number, const std::string& detail)
    : std::runtime_error(detail.empty() ? UiErrorText(number) : UiErrorText(number) + ": " + detail),
      number_(number) {}

}  // namespace kvt::ui
