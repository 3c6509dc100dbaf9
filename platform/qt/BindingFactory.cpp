/*
 * Picks the Qt binding for a model control from its run-time type and gives the caller ownership
 * of it. Each Bind function receives the control as its concrete type, so the binding can use that
 * kind's own members. Nothing is kept between calls.
 */
#include "platform/qt/BindingFactory.h"

#include "platform/qt/ButtonBindings.h"
#include "platform/qt/CommonControlBindings.h"
#include "platform/qt/FileListBindings.h"
#include "platform/qt/FrameBinding.h"
#include "platform/qt/GridBinding.h"
#include "platform/qt/LabelBinding.h"
#include "platform/qt/ListBindings.h"
#include "platform/qt/PictureBindings.h"
#include "platform/qt/ShapeBindings.h"
#include "platform/qt/TextBoxBinding.h"
#include "platform/ui/Ui.h"

namespace kvt::qt {

// The casts run from top to bottom and the first that succeeds wins. A kind derived from another
// kind in the list must therefore stand above its base, or it would get the base's binding.
std::unique_ptr<Binding> MakeBinding(FormWindow& window, ui::Control& c) {
  if (auto* b = dynamic_cast<ui::CommandButton*>(&c)) return BindCommandButton(window, *b);
  if (auto* b = dynamic_cast<ui::CheckBox*>(&c)) return BindCheckBox(window, *b);
  if (auto* b = dynamic_cast<ui::OptionButton*>(&c)) return BindOptionButton(window, *b);
  if (auto* l = dynamic_cast<ui::Label*>(&c)) return BindLabel(window, *l);
  if (auto* t = dynamic_cast<ui::TextBox*>(&c)) return BindTextBox(window, *t);
  if (auto* l = dynamic_cast<ui::ListBox*>(&c)) return BindListBox(window, *l);
  if (auto* k = dynamic_cast<ui::ComboBox*>(&c)) return BindComboBox(window, *k);
  if (auto* f = dynamic_cast<ui::Frame*>(&c)) return BindFrame(window, *f);
  if (auto* g = dynamic_cast<ui::Grid*>(&c)) return BindGrid(window, *g);
  if (auto* i = dynamic_cast<ui::Image*>(&c)) return BindImage(window, *i);
  if (auto* p = dynamic_cast<ui::PictureBox*>(&c)) return BindPictureBox(window, *p);
  if (auto* s = dynamic_cast<ui::Shape*>(&c)) return BindShape(window, *s);
  if (auto* l = dynamic_cast<ui::LineControl*>(&c)) return BindLine(window, *l);
  if (auto* p = dynamic_cast<ui::ProgressBar*>(&c)) return BindProgressBar(window, *p);
  if (auto* t = dynamic_cast<ui::TabStrip*>(&c)) return BindTabStrip(window, *t);
  if (auto* d = dynamic_cast<ui::DriveListBox*>(&c)) return BindDriveList(window, *d);
  if (auto* d = dynamic_cast<ui::DirListBox*>(&c)) return BindDirList(window, *d);
  if (auto* f = dynamic_cast<ui::FileListBox*>(&c)) return BindFileList(window, *f);
  // Null is the normal answer for a kind without a widget, not an error, so callers must test for
  // it. A new kind of control also ends up here until it gets a line above.
  return nullptr;  // Timer, CommonDialog, Menu
}

}  // namespace kvt::qt
