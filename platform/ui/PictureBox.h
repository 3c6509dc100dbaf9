#pragma once
// Images and picture boxes. A picture box is also a container and has the
// drawing surface of forms and the printer.

#include <memory>
#include <string>

#include "platform/ui/Container.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Picture.h"

namespace kvt::ui {

class Image final : public Control {
 public:
  Image();
  const char* TypeName() const override { return "Image"; }

  const Picture& GetPicture() const { return s_.picture; }
  // Without Stretch the image takes the picture's size; with it the picture
  // is drawn to the image's size.
  void SetPicture(Picture p);
  void ClearPicture() { SetPicture(Picture{}); }
  bool Stretch() const { return s_.stretch; }
  void SetStretch(bool on);
  int BorderStyle() const { return s_.borderStyle; }
  void SetBorderStyle(int b);

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  bool ClickBeforeMouseUp() const override { return false; }
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    Picture picture;
    bool stretch = false;
    int borderStyle = 0;
  };
  State s_, design_;
};

class PictureBox final : public Container {
 public:
  PictureBox();
  const char* TypeName() const override { return "PictureBox"; }
  bool CanHoldFocus() const override { return true; }

  const Picture& GetPicture() const { return s_.picture; }
  // With AutoSize the box takes the picture's size.
  void SetPicture(Picture p);
  void ClearPicture() { SetPicture(Picture{}); }
  bool AutoSize() const { return s_.autoSize; }
  void SetAutoSize(bool on);
  int BorderStyle() const { return s_.borderStyle; }  // 0 none, 1 fixed single
  void SetBorderStyle(int b);
  bool AutoRedraw() const { return s_.autoRedraw; }
  void SetAutoRedraw(bool on) { s_.autoRedraw = on; }
  // Inside size (without the border).
  int ScaleWidth() const;
  int ScaleHeight() const;

  // The drawing surface (Print, Cls, Line, Box, CurrentX ...). Its font
  // follows the box's font.
  DrawingArea& Surface();
  const DrawingArea& Surface() const;
  void SetFont(const FontSpec& f) override;
  void Cls() { Surface().Cls(); }

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  bool ClickBeforeMouseUp() const override { return false; }
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;
  void FormUnloaded() override;

 private:
  struct State {
    Picture picture;
    bool autoSize = false, autoRedraw = false;
    int borderStyle = 1;
  };
  State s_, design_;
  mutable std::unique_ptr<DrawingArea> surface_;
};

}  // namespace kvt::ui
