/*
 * Shows the model's progress bar and tab strip in Qt widgets. The model's changes come in through
 * SyncKind; a press on a tab goes the other way, through Run to the strip. The tab strip also
 * reports the height of its extra rows to the FormWindow, which moves the form's controls down by
 * it.
 */
#include "platform/qt/CommonControlBindings.h"

#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalBlocker>

#include <cmath>

#include "platform/qt/Cp1252.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/TabRows.h"
#include "platform/ui/CommonControls.h"

namespace kvt::qt {
namespace {

constexpr int kSteps = 1000;

class ProgressBarBinding final : public Binding {
 public:
  ProgressBarBinding(FormWindow& window, ui::ProgressBar& bar) : Binding(window, bar), bar_(bar) {
    view_ = new QProgressBar(ParentWidget());
    view_->setRange(0, kSteps);
    view_->setTextVisible(false);
    Adopt(view_);
  }
  QString ShownText() const override { return QString::number(view_->value()); }

 protected:
  void SyncKind(ui::Prop what) override {
    if (what != ui::Prop::Value) return;
    const double span = bar_.Max() - bar_.Min();
    // The value becomes a share of the range: 50 in 0 to 200 is 0.25, shown as 250 of kSteps. An
    // empty or reversed range shows 0 instead of dividing by zero.
    const double part = span > 0 ? (bar_.Value() - bar_.Min()) / span : 0;
    view_->setValue(static_cast<int>(std::lround(part * kSteps)));
  }

 private:
  ui::ProgressBar& bar_;
  QProgressBar* view_;
};

// The tabs and the pane under them; the controls "on" a tab are the form's,
// stacked above the strip.
class TabStripBinding final : public Binding {
 public:
  TabStripBinding(FormWindow& window, ui::TabStrip& strip) : Binding(window, strip), strip_(strip) {
    view_ = new TabRows(ParentWidget());
    view_->setFocusPolicy(Qt::NoFocus);
    view_->laidOut = [this] { ReportRows(); };
    Adopt(view_);
  }
  // laidOut captures this binding, so it is cleared before the binding goes; the widget may lay
  // itself out later.
  ~TabStripBinding() override { LetGo(); }
  QString ShownText() const override {
    QStringList tabs;
    for (int i = 0; i < view_->Count(); ++i) tabs << view_->TabText(i);
    return tabs.join(u'\n');
  }

 protected:
  void SyncKind(ui::Prop what) override {
    if (what == ui::Prop::Items) {
      QStringList captions;
      for (int i = 1; i <= strip_.TabCount(); ++i) captions << ToQt(strip_.TabCaption(i));
      view_->SetTabs(captions);
    }
    // The model counts tabs from 1 and the view from 0. New tabs need the current one set again,
    // hence both cases.
    if (what == ui::Prop::Items || what == ui::Prop::ListIndex) view_->SetCurrent(strip_.SelectedIndex() - 1);
  }

  bool Mouse(QWidget& on, QMouseEvent& event) override {
    const int tab = &on == view_ ? view_->TabAt(event.position().toPoint()) : -1;
    if (tab < 0) return Binding::Mouse(on, event);
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton) {
      Run([&] { strip_.UserChooseTab(tab + 1); });
      return true;
    }
    // Releases and double clicks on a tab count as handled, since the press has already chosen it.
    return event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::MouseButtonDblClick;
  }

  void LetGo() override {
    if (widget()) view_->laidOut = nullptr;
  }

 private:
  // The form's pages stand where one row of tabs ends; the rows beyond it
  // push the form down rather than lie under its pages.
  void ReportRows() {
    if (strip_.Parent() && strip_.Parent() != &window_.form()) return;
    const int rows = view_->RowCount(), height = view_->RowHeight();
    // With the strip's top at 10 pixels and three rows of 20, the band starts at 30 and adds 40; a
    // single row adds nothing.
    window_.SetTabBand(PxY(strip_.Top()) + height, rows > 1 ? (rows - 1) * height : 0);
  }

  ui::TabStrip& strip_;
  TabRows* view_;
};

}  // namespace

std::unique_ptr<Binding> BindProgressBar(FormWindow& window, ui::ProgressBar& bar) {
  return std::make_unique<ProgressBarBinding>(window, bar);
}

std::unique_ptr<Binding> BindTabStrip(FormWindow& window, ui::TabStrip& strip) {
  return std::make_unique<TabStripBinding>(window, strip);
}

}  // namespace kvt::qt
