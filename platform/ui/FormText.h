#pragma once
// A form's look drawn as text and lines on a surface: what PrintForm
// prints when the backend has no picture of the window. Captions and texts
// at their places, tick marks of boxes and options, the visible items of
// lists, grid cells, and the drawing of the form and its picture boxes.

#include "platform/print/DrawingSurface.h"

namespace kvt::ui {

class Form;

void DrawFormText(const Form& form, DrawingSurface& out);

}  // namespace kvt::ui
