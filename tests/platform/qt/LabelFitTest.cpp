// A wrapping label whose text runs past its box is drawn smaller, whole,
// within a quarter of its size; one that fits, one that sizes itself and
// one that cannot fit keep their font.

#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/qt/LayoutProbe.h"

namespace kvt::qt::testing {
namespace {

class LabelsForm final : public ui::Form {
 public:
  explicit LabelsForm(ui::Host& host) : ui::Form(host, "frmLabels") {
    SetCaption("Labels");
    Move(0, 0, 6000, 3000);
  }
  ui::Label& Place(const char* name, const std::string& caption, int width, int height, bool autoSize = false) {
    ui::Label& label = Add<ui::Label>(name);
    label.SetFont(FontSpec{"MS Sans Serif", 8.25, false});
    label.SetAutoSize(autoSize);
    label.SetWordWrap(!autoSize);
    label.SetCaption(caption);
    label.Move(120 + 1200 * count_++, 120, width, height);
    return label;
  }

 private:
  int count_ = 0;
};

struct FitCase {
  const char* name;
  const char* caption;
  int width, height;  // twips
  bool autoSize;
  bool smaller;  // drawn smaller than its font
};

TEST(LabelFit, ALabelRunningPastItsBoxIsDrawnSmallerAndWhole) {
  TestHost t{"label-fit"};
  QtHost& host = *t.host;
  const FitCase cases[] = {
      {"fits", "Group total:", 1080, 255, false, false},
      {"threeLines", "Auto Reports? <-", 720, 480, false, true},  // "<-" on a third line, below the foot
      {"oneWord", "Active?->", 660, 480, false, true},             // broken at its hyphen
      {"sizesItself", "Auto Reports? <-", 720, 480, true, false},
      {"hopeless", "A long heading that no size of the font could hold in this box", 600, 255, false, false},
  };
  LabelsForm form(host);
  for (const FitCase& c : cases) form.Place(c.name, c.caption, c.width, c.height, c.autoSize);
  form.Show();
  RunEventsFor(10);
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::Label& label = *form.FindAs<ui::Label>(c.name);
    const WidgetProbe shown = Probe(host, label);
    if (c.smaller) {
      EXPECT_LT(shown.fontPoints, 8.0);
      EXPECT_GE(shown.fontPoints, 8.25 * 0.75);
    } else {
      EXPECT_DOUBLE_EQ(shown.fontPoints, 8.25);
    }
    EXPECT_DOUBLE_EQ(label.Font().size, 8.25) << "the model keeps its font";
  }
  // The layout check measures what is drawn: only the hopeless one is cut.
  const auto problems = LayoutProblems(host, form);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].starts_with("frmLabels.hopeless:")) << problems[0];

  // A box made roomy again gives the label its own size back.
  form.FindAs<ui::Label>("threeLines")->Move(120, 1200, 2400, 480);
  RunEventsFor(10);
  EXPECT_DOUBLE_EQ(Probe(host, *form.FindAs<ui::Label>("threeLines")).fontPoints, 8.25);
}

}  // namespace
}  // namespace kvt::qt::testing
