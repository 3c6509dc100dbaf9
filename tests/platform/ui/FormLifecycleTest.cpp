// Load, show, hide and unload as the original platform ran them.

#include <string>
#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

// A window in the style the program's windows are written in.
class frmSample : public Form {
 public:
  // Runs after the member initialisers below have created the controls, so it can fill them at
  // once. The values set here are the design state to which Unload returns the controls; what
  // OnLoad sets is lost on unloading and set again on the next load. The handlers stay in place
  // across loads.
  explicit frmSample(Host& h) : Form(h, "frmSample") {
    SetCaption("Sample");
    Label1.SetCaption("design");
    List1.AddItem("one");
    OnLoad = [this] {
      ++loads;
      Label1.SetCaption("loaded " + std::to_string(loads));
    };
    OnResize = [this] { ++resizes; };
    OnActivate = [this] { events.push_back("activate " + Name()); };
    OnDeactivate = [this] { events.push_back("deactivate " + Name()); };
    OnQueryUnload = [this](int& cancel, int mode) {
      events.push_back("query " + std::to_string(mode));
      // A value other than 0 refuses the unload, and OnUnload is then not raised.
      cancel = keepOpen ? 1 : 0;
    };
    OnUnload = [this](int&) { events.push_back("unload"); };
  }
  // The form owns its controls and the members only refer to them. Add runs here as a member
  // initialiser, once the Form base exists.
  Label& Label1 = Add<Label>("Label1");
  ListBox& List1 = Add<ListBox>("List1");
  ControlArray<Label>& Label3 = AddArray<Label>("Label3");

  // Plain members are not part of the design state, so they keep their values when the window is
  // unloaded and can count across loads.
  int loads = 0, resizes = 0;
  bool keepOpen = false;
  std::vector<std::string> events;
};

class FormLifecycle : public HeadlessTest {
 protected:
  Forms forms{host};
  void SetUp() override {
    forms.Register<frmSample>("frmSample");
    // A window without a class of its own is registered with a function that makes it. Registering
    // makes no window; that waits for the first use.
    forms.Register("frmOther", [this] { return std::make_unique<TestForm>(host, "frmOther"); });
  }
  frmSample& sample() { return forms.Get<frmSample>("frmSample"); }
};

TEST_F(FormLifecycle, LoadRunsOncePerLoadAndUnloadRestoresTheDesign) {
  frmSample& f = sample();
  EXPECT_FALSE(f.Loaded());
  f.Load();
  // Loading a loaded window does nothing, so OnLoad is not run again.
  f.Load();
  EXPECT_EQ(f.loads, 1);
  EXPECT_EQ(f.Label1.Caption(), "loaded 1");
  // Run-time changes of three kinds, an added item, a changed caption and array elements, for the
  // unload to undo.
  f.List1.AddItem("two");
  f.Label3.Add(0).SetCaption("zero");
  f.Label3.Load(1);
  ASSERT_TRUE(f.Unload());
  // The controls are back at their design values; the run-time element is gone.
  EXPECT_EQ(f.Label1.Caption(), "design");
  EXPECT_EQ(f.List1.ListCount(), 1);
  EXPECT_FALSE(f.Label3.Exists(1));
  f.Show();
  // The second load counts on from 1, which shows that the same object was loaded again and not a
  // new one.
  EXPECT_EQ(f.loads, 2);  // the window object and its own members live on
  EXPECT_EQ(&forms.Get("FRMSAMPLE"), &f);  // names compare without case
}

TEST_F(FormLifecycle, QueryUnloadCancelsAndTellsTheMode) {
  frmSample& f = sample();
  f.Show();
  f.keepOpen = true;
  EXPECT_FALSE(f.Unload());
  f.UserClose();
  EXPECT_TRUE(f.Loaded());
  f.keepOpen = false;
  f.UserClose();
  EXPECT_FALSE(f.Loaded());
  // Mode 1 is an unload asked for by code and mode 0 the user's close box. The first two queries
  // are refused, so unload appears once, after the third.
  EXPECT_EQ(f.events, (std::vector<std::string>{"activate frmSample", "query 1", "query 0", "query 0", "unload"}));
  EXPECT_TRUE(f.Unload());  // not loaded: nothing to do
}

TEST_F(FormLifecycle, ShowResizesOnceThenOnEachSizeChange) {
  frmSample& f = sample();
  f.Show();
  f.Show();
  // The first Show raises one Resize and showing again raises none.
  EXPECT_EQ(f.resizes, 1);
  f.Move(0, 0, 9705, 4890);
  f.Move(100, 100, 9705, 4890);  // moved, not resized
  f.SetHeight(6400);
  // One from Show, one from the new size and one from the new height; the move to 100, 100 adds
  // nothing.
  EXPECT_EQ(f.resizes, 3);
}

TEST_F(FormLifecycle, ActivationPassesBetweenWindows) {
  frmSample& f = sample();
  Form& other = forms.Get("frmOther");
  std::vector<std::string> log;
  // Both windows write to the list of the first, so that one list shows the order of events across
  // them.
  other.OnActivate = [&] { f.events.push_back("activate frmOther"); };
  other.OnDeactivate = [&] { f.events.push_back("deactivate frmOther"); };
  f.Show();
  other.Show();
  // Hiding the active window raises no Deactivate for it; the next entry is the other window's
  // Activate.
  other.Hide();  // the one shown before gets it back
  EXPECT_EQ(host.ActiveForm(), &f);
  EXPECT_EQ(f.events, (std::vector<std::string>{"activate frmSample", "deactivate frmSample",
                                                "activate frmOther", "activate frmSample"}));
}

TEST_F(FormLifecycle, VisibleLoadsAndShowsHideLoadsWithoutShowing) {
  frmSample& f = sample();
  // Any such call on a window not yet loaded loads it first, even one that asks for it to be
  // hidden.
  f.Hide();
  EXPECT_TRUE(f.Loaded());
  EXPECT_FALSE(f.Visible());
  f.SetVisible(true);
  EXPECT_TRUE(f.Visible());
  EXPECT_THROW(f.ShowModal(), UiError);  // already shown modeless
}

TEST_F(FormLifecycle, ScreenAndCentring) {
  frmSample& f = sample();
  EXPECT_EQ(f.ScreenWidth(), 15360);
  EXPECT_EQ(f.ScreenHeight(), 11520);
  f.Move(0, 0, 7110, 1800);
  f.CentreOnScreen();
  // Half of what the window leaves free: (15360 - 7110) / 2 = 4125 from the left and (11520 -
  // 1800) / 2 = 4860 from the top.
  EXPECT_EQ(f.Left(), (15360 - 7110) / 2);
  EXPECT_EQ(f.Top(), (11520 - 1800) / 2);
  f.SetBorderStyle(kBorderNone);
  // Without a border the inner width equals the outer; with a fixed border, part of the height is
  // lost to the frame.
  EXPECT_EQ(f.ScaleWidth(), 7110);
  f.SetBorderStyle(kBorderFixedSingle);
  EXPECT_LT(f.ScaleHeight(), 1800);
}

TEST_F(FormLifecycle, UnknownWindowAndLoadedLookup) {
  EXPECT_THROW(forms.Get("frmNone"), UiError);
  // Existing only looks up and gives null for a window not made yet, while Loaded below makes the
  // window and loads it.
  EXPECT_EQ(forms.Existing("frmSample"), nullptr);  // not made until used
  Form& f = forms.Loaded("frmSample");
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(forms.LoadedForms(), std::vector<Form*>{&f});
  forms.UnloadAll();
  EXPECT_TRUE(forms.LoadedForms().empty());
}

TEST_F(FormLifecycle, ObserversHearChangesOfTheFormAndItsControls) {
  struct Recorder : ControlObserver {
    std::vector<std::string> seen;
    void Changed(Control& c, Prop what) override {
      // Notes the control's name and the number of the property, so that the form's own changes
      // and those of its controls can be told apart in one list.
      seen.push_back(c.Name() + ":" + std::to_string(static_cast<int>(what)));
    }
  } recorder;
  frmSample& f = sample();
  f.AddFormObserver(&recorder);
  f.Label1.SetCaption("x");
  f.SetCaption("new");
  f.Label1.SetCaption("x");  // unchanged: nothing to tell
  f.Print("drawn");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Label1:" + std::to_string(static_cast<int>(Prop::Caption)),
                                                     "frmSample:" + std::to_string(static_cast<int>(Prop::Caption)),
                                                     "frmSample:" + std::to_string(static_cast<int>(Prop::Drawing))}));
  // The recorder is a local that ends with this test body, while the form lives on in the fixture,
  // so it must be taken off before it goes.
  f.RemoveFormObserver(&recorder);
}

}  // namespace
}  // namespace kvt::ui::test
