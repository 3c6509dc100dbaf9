// The Qt backend's tests run on Qt's offscreen platform: no display needed.
// The application must exist before any test, so this is their main.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/qt/QtApplication.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  kvt::qt::Application app(argc, argv, {"test_platform_qt", "offscreen"});
  const int result = RUN_ALL_TESTS();
  if (result == 0) kvt::qt::testing::RemoveFreshFolders();
  return result;
}
