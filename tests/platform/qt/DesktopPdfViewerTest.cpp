// A printout's PDF opens only in an application the desktop registers for
// PDF files; xdg-mime is asked, here a stand-in on the search path.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/qt/DesktopPdfViewer.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// The search path holds only `folder` while it lives.
class SearchPathOnly {
 public:
  explicit SearchPathOnly(const fs::path& folder) : kept_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", folder.c_str(), 1);
  }
  ~SearchPathOnly() { setenv("PATH", kept_.c_str(), 1); }

 private:
  std::string kept_;
};

void WriteXdgMime(const fs::path& folder, const std::string& body) {
  const fs::path script = folder / "xdg-mime";
  std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(script, fs::perms::owner_all);
}

TEST(DesktopPdfViewer, OpensOnlyWithTheApplicationTheDesktopRegistersForPdf) {
  const fs::path folder = FreshFolder("pdf-viewer");
  const fs::path pdf = folder / "printout.pdf";
  std::ofstream(pdf) << "%PDF-1.4\n";
  struct Case {
    const char* what;
    std::string script;  // empty: no xdg-mime at all
    std::string registered;
  };
  const Case cases[] = {
      {"registered", "[ \"$3\" = application/pdf ] && echo org.gnome.Evince.desktop", "org.gnome.Evince.desktop"},
      {"none registered", "exit 0", ""},
      {"xdg-mime fails", "echo firefox.desktop; exit 4", ""},
      {"no xdg-mime", "", ""},
  };
  for (const Case& c : cases) {
    const fs::path bin = folder / (std::string("bin-") + std::to_string(&c - cases));
    fs::create_directories(bin);
    if (!c.script.empty()) WriteXdgMime(bin, c.script);
    const SearchPathOnly path(bin);
    EXPECT_EQ(RegisteredPdfApplication(), c.registered) << c.what;
    if (c.registered.empty()) {
      EXPECT_FALSE(OpenInDesktopPdfViewer(pdf)) << c.what;
    }
  }
}

}  // namespace
}  // namespace kvt::qt::testing
