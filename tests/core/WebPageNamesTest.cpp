// The files the web engine writes, as the site editor's clean-up finds
// them: the one list, in any case, and nothing of the school's own.

#include <gtest/gtest.h>

#include "core/settings/WebPageNames.h"

namespace kvt::test {
namespace {

TEST(WebPageNames, WrittenFilesAreTheEnginesAndNoOthers) {
  struct Case {
    const char* file;
    bool written;
  };
  const Case cases[] = {
      {"Index.htm", true},        {"INDEX.HTM", true},        {"kvtnews.htm", true},   {"search.htm", true},
      {"KVThtmlQX0L.htm", true},  {"kvthtmlqx4l.htm", true},  {"QX3L.web", true},      {"qx0l.WEB", true},
      {"GR037.htm", true},        {"GR04#.htm", true},        {"gr01a.htm", true},     {"Index.html", false},
      {"HomePageText.txt", false}, {"QX5L.web", false},       {"KVThtmlQX5L.htm", false}, {"QX3L.htm", false},
      {"GR057.htm", false},       {"GR03.htm", false},        {"GR03!.htm", false},    {"KVThtml.htm", false},
      {"menu.web", false},        {"photo.jpg", false},       {".htm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWrittenPageFile(c.file), c.written) << c.file;
  for (const char* page : kHomePages) EXPECT_TRUE(IsWrittenPageFile(std::string(page) + ".htm")) << page;
  EXPECT_TRUE(IsWrittenPageFile(LevelPageFile("QX2L")));
  EXPECT_TRUE(IsWrittenPageFile(LevelListFile("QX2L")));
}

}  // namespace
}  // namespace kvt::test
