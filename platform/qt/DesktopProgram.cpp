/*
 * Runs a program from start to exit code. RunDesktopProgram makes the Qt application, then the
 * host; RunInHost adds the forms and the context, calls the program's entry and stays in the
 * host's loop. Errors and ProgramEnded leave by exception, so the clean-up hangs on destructors
 * and the exit code is settled in the catch clauses.
 */
#include "platform/qt/DesktopProgram.h"

#include <QMessageBox>

#include <iostream>

#include "platform/qt/Cp1252.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtShell.h"
#include "platform/shell/EndProgram.h"

namespace kvt::qt {
namespace {

int Untrapped(const std::string& title, const std::string& what) {
  std::cerr << title << ": " << what << '\n';
  QMessageBox::critical(nullptr, ToQt(title), ToQt(what));
  return 1;
}

int RunInHost(QtHost& host, const DesktopProgram& program) {
  ui::Forms forms(host);
  DesktopContext context(host, forms, program.programFolder);
  // Whatever way the run ends, the windows forget the forms before the
  // forms go, and the program's own objects go after them.
  struct Teardown {
    QtHost& h;
    DesktopContext& c;
    // The object is declared after forms and context, so this runs while both still exist, on an
    // exception too.
    ~Teardown() {
      h.core().AbandonWindows();
      c.forms().DestroyAll();
      c.ReleaseKept();
    }
  } teardown{host, context};
  if (program.entry) program.entry(context);
  host.Run();
  return 0;
}

}  // namespace

DesktopContext::DesktopContext(QtHost& h, ui::Forms& forms, std::filesystem::path folder)
    : host(h), programFolder(std::move(folder)), forms_(&forms) {}

// After RunInHost's Teardown this is a second call of ReleaseKept.
DesktopContext::~DesktopContext() { ReleaseKept(); }

std::unique_ptr<Shell> DesktopContext::MakeShell() const { return std::make_unique<QtShell>(); }

int RunDesktopProgram(int argc, char** argv, const DesktopProgram& program) {
  Application app(argc, argv, ApplicationOptions{program.title, ""});
  try {
    QtHost host;
    host.SetAppTitle(program.title);
    host.SetPrintoutsFolder(program.programFolder);  // until start-up knows the data folder
    // An error in the run is caught while the host still exists and is told in a box; one from
    // making the host goes to standard error only.
    try {
      return RunInHost(host, program);
    } catch (const ProgramEnded& ended) {
      return ended.ExitCode();
    } catch (const std::exception& e) {
      return Untrapped(program.title, e.what());
    }
  } catch (const ProgramEnded& ended) {
    return ended.ExitCode();
  } catch (const std::exception& e) {
    std::cerr << program.title << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace kvt::qt
