/*
 * A small program with a main window and a child, made for scenario runs. RunTiny registers a
 * factory for both forms and shows the main one, whose handlers then do the work: message and
 * input boxes, a modal child, printing, saving and starting other programs. Most handlers leave
 * their outcome in a label, a text or a file, where a scenario can check it.
 */
#include "tests/platform/ui/TinyProgram.h"

#include <fstream>

#include "platform/print/Printer.h"
#include "platform/shell/EndProgram.h"

namespace kvt::ui::test {

frmChild::frmChild(Host& h) : Form(h, "frmChild") {
  SetCaption("Child");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  // Cleared on every load, so an OK from an earlier showing cannot count for this one.
  OnLoad = [this] { accepted = false; };
  cmdOK.OnClick = [this] {
    accepted = true;
    // OK only hides, which keeps the form loaded and its text readable for the caller. Cancel
    // unloads it.
    Hide();
  };
  cmdCancel.OnClick = [this] { Unload(); };
}

frmTiny::frmTiny(Host& h, Forms& forms, Shell& shell, std::filesystem::path dataFolder)
    : Form(h, "frmTiny"), forms_(forms), shell_(shell), dataFolder_(std::move(dataFolder)) {
  SetCaption("Tiny");
  Check1.SetCaption("&Help");
  for (int i = 0; i < 3; ++i) Option.Add(i).SetCaption("Choice " + std::to_string(i));
  // Set before OnLoad adds the items, so they end up as Apple, fig, pear.
  List1.SetSorted(true);
  cmdAsk.SetCaption("&Ask");
  Timer1.SetInterval(1000);

  OnLoad = [this] {
    for (auto item : {"pear", "Apple", "fig"}) List1.AddItem(item);
    CentreOnScreen();
  };
  Timer1.OnTimer = [this] { Label2.SetCaption("ticks: " + std::to_string(++ticks_)); };
  Check1.OnClick = [this] { Label1.SetCaption("help " + std::to_string(Check1.Value())); };
  Option.Handle(&OptionButton::OnClick, [this](int index) { Label1.SetCaption("option " + std::to_string(index)); });
  cmdAsk.OnClick = [this] {
    const auto answer = MsgBox(host(), "Clear the list?\r\nIt has " + std::to_string(List1.ListCount()) + " items.",
                               MsgButtons::YesNo, MsgIcon::Question, "STOP");
    if (answer == MsgResult::Yes) List1.Clear();
    Label1.SetCaption(answer == MsgResult::Yes ? "cleared" : "kept");
  };
  cmdName.OnClick = [this] {
    const std::string name = InputBox(host(), "Your name?", "Name", "nobody");
    Label1.SetCaption(name.empty() ? "no name" : "Hello " + name);
  };
  cmdChild.OnClick = [this] {
    // The child is loaded before its text is set, so OnLoad has already run when ShowModal opens
    // it.
    auto& child = forms_.Loaded<frmChild>("frmChild");
    child.Text1.SetText(Text1.Text());
    child.ShowModal();
    // Loaded is asked first, as Cancel has unloaded the child by now. The text is read before the
    // Unload below.
    if (child.Loaded() && child.accepted) Text1.SetText(child.Text1.Text());
    child.Unload();
  };
  cmdPrint.OnClick = [this] {
    Printer& p = host().printer();
    p.Font = FontSpec{"Arial", 10};
    p.Print("Tiny report");
    for (int i = 0; i < List1.ListCount(); ++i) p.Print("  " + List1.List(i));
    p.EndDoc();
  };
  cmdSave.OnClick = [this] {
    // Binary, so the "\r\n" written here is the same on every platform.
    std::ofstream out(dataFolder_ / "tiny.txt", std::ios::binary);
    out << Text1.Text() << "\r\n";
    for (int i = 0; i < List1.ListCount(); ++i) out << List1.List(i) << "\r\n";
  };
  // Acts on the mouse release only: Shift or Alt held turns tracing on.
  cmdUtilities.OnMouseUp = [this](int, int shift, int, int) {
    // Either key is enough, and the program is started with or without them.
    if (shift & (kShiftMask | kAltMask)) Label1.SetCaption("tracing on");
    shell_.StartProgram({"KVTKeyward"});
  };
  // An error the window does not trap.
  cmdBroken.OnClick = [this] { List1.RemoveItem(99); };
  cmdQuit.OnClick = [this] {
    shell_.OpenDocument("https://kvt.example/guide.htm");
    EndProgram("Close", 0);
  };
}

void RunTiny(headless::ProgramContext& ctx) {
  // Kept by the context because RunTiny returns while the window is still open; a local shell
  // would be gone when a handler used it.
  Shell& shell = ctx.Keep(ctx.MakeShell());
  Forms& forms = ctx.forms();
  const auto data = ctx.dataFolder;
  forms.Register("frmChild", [&ctx] { return std::make_unique<frmChild>(ctx.host); });
  forms.Register("frmTiny", [&ctx, &forms, &shell, data] {
    return std::make_unique<frmTiny>(ctx.host, forms, shell, data);
  });
  forms.Get("frmTiny").Show();
}

}  // namespace kvt::ui::test
