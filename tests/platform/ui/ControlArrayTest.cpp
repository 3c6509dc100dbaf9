// Control arrays: elements by index, events carrying the index, elements
// loaded and unloaded at run time.

#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

// Drives an array of images on a form through adding, handling, loading and unloading. Elements
// made with Add belong to the design and stay, while those made with Load come from a copy of an
// existing element and can be unloaded again. A handler is set once on the array and receives the
// index of the element concerned. The form and its array are made anew for each test, and the
// array starts empty.
class ControlArrays : public HeadlessTest {
 protected:
  TestForm form{host, "frmSpinner"};
  ControlArray<Image>& Spinner = form.AddArray<Image>("Spinner");
};

TEST_F(ControlArrays, EventsCarryTheIndexAlsoForElementsLoadedLater) {
  for (int i = 0; i < 8; ++i) Spinner.Add(i).Move(0, 0, 720, 720);
  std::vector<int> clicked;
  std::vector<int> moved;
  Spinner.Handle(&Image::OnClick, [&](int index) { clicked.push_back(index); });
  // Packs index and x into one number: element 9 at x 15 gives 9 * 10000 + 15 = 90015.
  Spinner.Handle(&Image::OnMouseMove, [&](int index, int, int, int x, int) { moved.push_back(index * 10000 + x); });
  form.Show();
  Spinner(3).UserClick();
  // A loaded element starts hidden and a user can't click what is hidden, so it is shown first.
  Spinner.Load(9).SetVisible(true);
  Spinner(9).UserClick();
  Spinner(9).UserMouseMove(0, 0, 15, 30);
  EXPECT_EQ(clicked, (std::vector<int>{3, 9}));
  EXPECT_EQ(moved, (std::vector<int>{90015}));
  // Indexes may have gaps: 0 to 7 and 9 make nine elements, while the upper bound is also 9.
  EXPECT_EQ(Spinner.Count(), 9);
  EXPECT_EQ(Spinner.LBound(), 0);
  EXPECT_EQ(Spinner.UBound(), 9);
  EXPECT_EQ(form.Find("spinner", 9), &Spinner(9));
  EXPECT_EQ(form.Find("Spinner"), nullptr);  // an array needs its index
}

TEST_F(ControlArrays, RunTimeElementsCopyTheFirstAndStartHidden) {
  auto& label = form.AddArray<Label>("Label3");
  auto& first = label.Add(0);
  first.SetCaption("x");
  first.Move(100, 200, 300, 400);
  form.Show();
  auto& copy = label.Load(5);
  EXPECT_EQ(copy.Caption(), "x");
  EXPECT_EQ(copy.Width(), 300);
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.Parent(), first.Parent());
}

TEST_F(ControlArrays, ErrorsOfTheOriginal) {
  Spinner.Add(0);
  try {
    Spinner(4);
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), ErrNoSuchElement);
  }
  try {
    Spinner.Load(0);
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), ErrElementLoaded);
  }
  try {
    // Element 0 came from Add, so it can't be unloaded; element 1 below came from Load and can.
    Spinner.Unload(0);
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), ErrDesignElement);
  }
  Spinner.Load(1);
  Spinner.Unload(1);
  EXPECT_FALSE(Spinner.Exists(1));
  // The array's name is taken for single controls too.
  EXPECT_THROW(form.Add<Label>("Spinner"), UiError);
}

TEST_F(ControlArrays, AnEmptyArrayHasNothingToCopy) {
  EXPECT_THROW(Spinner.Load(0), UiError);
  // Without elements the lower bound is -1, not an error.
  EXPECT_EQ(Spinner.LBound(), -1);
}

TEST_F(ControlArrays, TheSpinnerCyclesItsPictures) {
  // One visible picture; each tick hides it and shows the next.
  for (int i = 0; i < 8; ++i) Spinner.Add(i).SetVisible(i == 0);
  auto& t = form.Add<Timer>("Timer1");
  t.SetInterval(100);
  t.OnTimer = [&] {
    for (int i = 0; i < 8; ++i)
      if (Spinner(i).Visible()) {
        Spinner(i).SetVisible(false);
        Spinner((i + 1) % 8).SetVisible(true);
        // Without this return the loop would meet the picture it has just shown and pass it on
        // again, from 0 through 7 and back to 0 within one tick.
        return;
      }
  };
  form.Show();
  std::vector<int> shown;
  for (int k = 0; k < 9; ++k) {
    // Each step is one interval of 100 ms, so one tick; the eighth wraps to picture 0 and the
    // ninth shows 1 again.
    host.Advance(0.1);
    for (int i = 0; i < 8; ++i)
      if (Spinner(i).Visible()) shown.push_back(i);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
}

}  // namespace
}  // namespace kvt::ui::test
