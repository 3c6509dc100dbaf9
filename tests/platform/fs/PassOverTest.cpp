// A failed file step passed over on purpose: the step ends where it failed,
// the caller goes on and hears whether it ran through; any other error is
// not the helper's to pass over.

#include "platform/fs/PassOver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kvt {
namespace {

TEST(PassOver, AFileErrorEndsTheStepAndTheCallerGoesOn) {
  int reached = 0;
  EXPECT_FALSE(PassOver("a test of it", [&] {
    ++reached;
    if (reached == 1) throw FileError(ErrPathFileAccess, "c:\\x.dat", FileOp::Write);
    ++reached;
  }));
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(PassOver("a test of it", [] {
    throw std::filesystem::filesystem_error("cut", std::make_error_code(std::errc::io_error));
  }));
}

TEST(PassOver, AStepThatRunsThroughSaysSo) {
  int reached = 0;
  EXPECT_TRUE(PassOver("a test of it", [&] { ++reached; }));
  EXPECT_EQ(reached, 1);
}

TEST(PassOver, AnyOtherErrorReachesTheCaller) {
  EXPECT_THROW(PassOver("a test of it", [] { throw std::logic_error("a fault"); }), std::logic_error);
  EXPECT_THROW(PassOver("a test of it", [] { throw std::runtime_error("not a file"); }), std::runtime_error);
}

}  // namespace
}  // namespace kvt
