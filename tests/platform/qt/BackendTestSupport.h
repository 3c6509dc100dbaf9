#pragma once
// A Qt host for tests (its printer the PDF printer, writing into a folder
// of the test's), the sample form, and where tests leave their pictures.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtPrinterDevice.h"
#include "platform/qt/QtProbe.h"
#include "platform/ui/Ui.h"

namespace kvt {
struct ProgramState;
}

namespace kvt::qt::testing {

// A folder under the build folder for what a test leaves to look at.
std::filesystem::path OutputFolder();
// The window's screenshot written afresh as OutputFolder()/name, to be
// looked at; false unless it holds more than atLeast bytes (a real picture).
bool SavedPicture(QtHost& host, const ui::Form& form, const std::string& name, std::uintmax_t atLeast = 2000);
// A fresh empty folder for one test's files; all of them go once every
// test of the run has passed (RemoveFreshFolders), so a failure leaves them
// to look at.
std::filesystem::path FreshFolder(const std::string& name);
void RemoveFreshFolders();

// The state's windows closed, the state gone, then the test's folder
// removed: the windows first, as they hold the state's files.
template <typename State>
void EndStateAndFolder(std::unique_ptr<State>& state, const std::filesystem::path& root) {
  if (state && state->forms) state->forms->DestroyAll();
  state.reset();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

struct TestHost {
  explicit TestHost(const std::string& name);
  std::filesystem::path printouts;
  std::vector<std::filesystem::path> toldFiles;
  std::shared_ptr<QtPrinterDevice> device;
  std::unique_ptr<QtHost> host;
};

// A program state on the empty data folder root/kvt/kvt21 (drive c: is
// root, today 15 Sep 2021 10:00 unless given), no screen attached yet.
std::unique_ptr<ProgramState> EmptyDataFolderState(const std::filesystem::path& root,
                                                   const DateTime& now = DateTime{Date{2021, 9, 15}, 10, 0, 0});

// KVT started in real windows on a copy of the sample school under root
// (the data folder root/kvt/kvt21, today 13 Sep 2021); prepare runs on the
// state before the start-up.
std::unique_ptr<ProgramState> StartSampleSchool(QtHost& host, const std::filesystem::path& root,
                                                const std::function<void(ProgramState&)>& prepare = {});

// A file's bytes; "" when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);

// The text of a PDF through pdftotext with these options; "" when the
// tool is missing or fails.
std::string PdfToText(const std::filesystem::path& pdf, const std::vector<std::string>& options);

// Where a control's widget stands on the screen, in pixels, and what it shows.
struct ExpectedWidget {
  const char* name;
  const char* kind;
  int x, y, width, height;
  const char* text;
};

// Each control of the table exists, is visible and stands as expected.
void ExpectWidgets(QtHost& host, const ui::Form& form, const std::vector<ExpectedWidget>& table);

// A form built from a table of controls, as window classes are.
struct ControlRow {
  const char* kind;
  const char* name;
  int left, top, width, height;
  const char* caption;
  const char* parent;  // "" = the form
};

class SampleForm final : public ui::Form {
 public:
  explicit SampleForm(ui::Host& host, std::string name = "frmSample");
  static const std::vector<ControlRow>& Table();

  template <class T>
  T& Get(const char* name) const {
    auto* c = FindAs<T>(name);
    if (!c) throw std::logic_error(std::string("no control ") + name);
    return *c;
  }

  ui::Menu *mnuFile = nullptr, *mnuPrint = nullptr, *mnuExit = nullptr;
};

}  // namespace kvt::qt::testing
