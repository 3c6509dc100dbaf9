/*
 * Shows the model's drive, folder and file lists in Qt widgets. SyncKind fills a view from its
 * model; clicks go back through Run to the model. The folder list differs from the other two: it
 * puts the open folder's ancestors above the subfolders, so its rows and the model's indexes are
 * apart by ancestors_, which SyncKind sets and Mouse uses.
 */
#include "platform/qt/FileListBindings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/qt/Cp1252.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/ListBindings.h"
#include "platform/ui/FileLists.h"

namespace kvt::qt {
namespace {

// "c:\kvt\data" gives "data". A drive's root would leave nothing after its backslash, so paths of
// up to three characters are returned whole.
std::string LastPart(const std::string& path) {
  if (path.size() <= 3) return path;  // "c:\"
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class DriveListBinding final : public Binding {
 public:
  DriveListBinding(FormWindow& window, ui::DriveListBox& drives) : Binding(window, drives), drives_(drives) {
    view_ = new DropDownCombo(ParentWidget());
    Adopt(view_);
    QObject::connect(view_, &QComboBox::activated, this, [this](int index) {
      const std::string drive = drives_.List(index);
      Run([&] { drives_.UserSetValue(drive); });
      // The combo already shows the user's pick. Setting it from the model again takes the pick
      // back if the model did not accept it; window code may have ended the binding in the
      // meantime, so Alive is asked first.
      if (Alive()) SyncKind(ui::Prop::ListIndex);
    });
  }
  QString ShownText() const override { return view_->currentText(); }

 protected:
  bool ClickFromSignal() const override { return true; }
  void DoubleClick(QWidget&, QMouseEvent&) override {}
  void SyncKind(ui::Prop what) override {
    // Refilling the combo changes its current index, which would otherwise send signals as if
    // something had been chosen.
    const QSignalBlocker block(view_);
    if (what == ui::Prop::Items) {
      view_->clear();
      const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
      for (int i = 0; i < drives_.ListCount(); ++i) view_->addItem(icon, ToQt(drives_.List(i)));
    }
    if (what == ui::Prop::Items || what == ui::Prop::ListIndex || what == ui::Prop::Text)
      view_->setCurrentIndex(drives_.ListIndex());
  }

 private:
  ui::DriveListBox& drives_;
  DropDownCombo* view_;
};

// The open folder's ancestors (each indented one step more), then its
// subfolders.
class DirListBinding final : public Binding {
 public:
  DirListBinding(FormWindow& window, ui::DirListBox& folders) : Binding(window, folders), folders_(folders) {
    view_ = new QListWidget(ParentWidget());
    Adopt(view_, {view_->viewport()});
  }
  QString ShownText() const override {
    QStringList rows;
    for (int i = 0; i < view_->count(); ++i) rows << view_->item(i)->text().trimmed();
    return rows.join(u'\n');
  }

 protected:
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }

  void SyncKind(ui::Prop what) override {
    if (what != ui::Prop::Items && what != ui::Prop::Text && what != ui::Prop::ListIndex) return;
    const QSignalBlocker block(view_);
    view_->clear();
    // The model gives the open folder at -1, its parent at -2 and so on, and an empty string past
    // the top. The limit of 64 ends the count whatever the model returns.
    ancestors_ = 0;
    while (ancestors_ < 64 && !folders_.List(-(ancestors_ + 1)).empty()) ++ancestors_;
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Three ancestors take rows 0 to 2, topmost first, with indents of 0, 2 and 4 spaces; the
    // subfolders follow from row 3 with 6.
    for (int k = ancestors_; k >= 1; --k) {
      const QString indent(2 * (ancestors_ - k), u' ');
      view_->addItem(new QListWidgetItem(open, indent + ToQt(LastPart(folders_.List(-k)))));
    }
    const QString indent(2 * ancestors_, u' ');
    for (int i = 0; i < folders_.ListCount(); ++i)
      view_->addItem(new QListWidgetItem(closed, indent + ToQt(LastPart(folders_.List(i)))));
    // With three ancestors, list index 1 is row 4. With no subfolder chosen the mark stands on the
    // open folder, row 2.
    const int current = folders_.ListIndex() >= 0 ? ancestors_ + folders_.ListIndex() : ancestors_ - 1;
    view_->setCurrentRow(current);
  }

  bool Mouse(QWidget& on, QMouseEvent& event) override {
    if (&on != view_->viewport()) return Binding::Mouse(on, event);
    const int row = view_->indexAt(event.position().toPoint()).row();
    const int index = row - ancestors_;  // -1 the open folder, -2 its parent ...
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton && row >= 0) {
      // A press on the open folder or a subfolder becomes the model's list index. On a higher
      // ancestor nothing changes, yet the press still counts as handled.
      if (index >= -1) Run([&] {
          if (Reachable()) folders_.SetListIndex(index);
        });
      return true;
    }
    if (event.type() == QEvent::MouseButtonDblClick && event.button() == Qt::LeftButton && row >= 0) {
      // With three ancestors, row 0 is index -3, the topmost folder. The path is copied before
      // Run, since opening a folder changes the list.
      const std::string path = folders_.List(index);
      Run([&] { folders_.UserSetValue(path); });
      return true;
    }
    return event.type() == QEvent::MouseButtonRelease || Binding::Mouse(on, event);
  }

 private:
  ui::DirListBox& folders_;
  QListWidget* view_;
  int ancestors_ = 0;
};

class FileListBinding final : public Binding {
 public:
  FileListBinding(FormWindow& window, ui::FileListBox& files) : Binding(window, files), files_(files) {
    view_ = new QListWidget(ParentWidget());
    Adopt(view_, {view_->viewport()});
  }
  QString ShownText() const override {
    QStringList rows;
    for (int i = 0; i < view_->count(); ++i) rows << view_->item(i)->text();
    return rows.join(u'\n');
  }

 protected:
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }

  void SyncKind(ui::Prop what) override {
    if (what == ui::Prop::Items) ShowItems(*view_, files_);
    if (what == ui::Prop::Items || what == ui::Prop::ListIndex) ShowCurrent(*view_, files_, false);
    if (what == ui::Prop::Selection) ShowTop(*view_, files_);
  }

  bool Mouse(QWidget& on, QMouseEvent& event) override {
    if (&on != view_->viewport()) return Binding::Mouse(on, event);
    const int row = view_->indexAt(event.position().toPoint()).row();
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton && row >= 0) {
      // Rows match the model's indexes here, with no offset. The press passes on the name, not the
      // row, as the user's value.
      const std::string name = files_.List(row);
      Run([&] { files_.UserSetValue(name); });
      return true;
    }
    if (event.type() == QEvent::MouseButtonDblClick && event.button() == Qt::LeftButton && row >= 0) {
      // The press before it has already chosen the file, so only the event is raised.
      Run([&] {
        if (Reachable()) files_.RaiseDblClick();
      });
      return true;
    }
    return event.type() == QEvent::MouseButtonRelease || Binding::Mouse(on, event);
  }

 private:
  ui::FileListBox& files_;
  QListWidget* view_;
};

}  // namespace

std::unique_ptr<Binding> BindDriveList(FormWindow& window, ui::DriveListBox& drives) {
  return std::make_unique<DriveListBinding>(window, drives);
}

std::unique_ptr<Binding> BindDirList(FormWindow& window, ui::DirListBox& folders) {
  return std::make_unique<DirListBinding>(window, folders);
}

std::unique_ptr<Binding> BindFileList(FormWindow& window, ui::FileListBox& files) {
  return std::make_unique<FileListBinding>(window, files);
}

}  // namespace kvt::qt
