// The mode words lent through School: the school's name comes back when
// the loan ends, also when the call throws, and the words of two modes
// never stand for each other.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/services/SchoolMode.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr SchoolMode kModes[] = {SchoolMode::SkipCheck, SchoolMode::ShutDown, SchoolMode::DataRecovery,
                                 SchoolMode::PublishAtStartUp};

// Checks each lent mode against each asked one, 4 by 4, so two modes sharing a word would show up
// as a second match.
TEST(SchoolMode, ALoanHoldsOneModeAndGivesTheNameBack) {
  test::TestState t;
  t.s().core.School = "Lincoln High";
  for (const SchoolMode lent : kModes) {
    {
      // The loan has a block of its own so that its destructor has run before the name is
      // compared.
      const LentSchoolMode loan(t.s(), lent);
      for (const SchoolMode asked : kModes) EXPECT_EQ(InMode(t.s(), asked), asked == lent) << SchoolModeWord(lent);
    }
    EXPECT_EQ(t.s().core.School, "Lincoln High");
    // With the loan over, an ordinary school name must not read as a mode.
    for (const SchoolMode asked : kModes) EXPECT_FALSE(InMode(t.s(), asked)) << SchoolModeWord(asked);
  }
}

// Locals are destroyed in reverse order, so the inner loan first puts back the ShutDown word and
// the outer one then the name. In the other order a mode word would be left in School.
TEST(SchoolMode, NestedLoansUnwindInTurnAlsoOnAThrow) {
  test::TestState t;
  t.s().core.School = "Lincoln High";
  try {
    const LentSchoolMode outer(t.s(), SchoolMode::ShutDown);
    const LentSchoolMode inner(t.s(), SchoolMode::SkipCheck);
    EXPECT_TRUE(InMode(t.s(), SchoolMode::SkipCheck));
    throw std::runtime_error("read failed");
  } catch (const std::runtime_error&) {
    // Thrown to unwind the loans.
  }
  EXPECT_EQ(t.s().core.School, "Lincoln High");
  {
    // Here the inner loan ends while the outer one is still held: it has to give back the word it
    // found, not the school's name.
    const LentSchoolMode outer(t.s(), SchoolMode::ShutDown);
    { const LentSchoolMode inner(t.s(), SchoolMode::SkipCheck); }
    EXPECT_TRUE(InMode(t.s(), SchoolMode::ShutDown));
  }
}

TEST(ImportMode, ReadFromTheHeaderFontSizeField) {
  test::TestState t;
  struct Row {
    const char* field;
    bool importing;
  };
  // The word is found anywhere in the field, so "12 frmImport" counts, but its case has to match:
  // "frmimport" does not.
  for (const Row& r : {Row{"", false}, Row{"12", false}, Row{"frmImport", true}, Row{"12 frmImport", true},
                       Row{"frmimport", false}}) {
    t.s().core.kvt.HeaderFontSize = r.field;
    EXPECT_EQ(InImportMode(t.s()), r.importing) << r.field;
  }
}

TEST(ImportMode, ALoanGivesTheHeadingSizeBackAlsoOnAThrow) {
  test::TestState t;
  t.s().core.kvt.HeaderFontSize = "14";
  try {
    // The loan borrows the field that otherwise holds the heading size, so the "14" has to survive
    // the unwinding.
    const LentImportMode loan(t.s());
    EXPECT_TRUE(InImportMode(t.s()));
    throw std::runtime_error("search failed");
  } catch (const std::runtime_error&) {
    // Thrown to unwind the loan.
  }
  EXPECT_EQ(t.s().core.kvt.HeaderFontSize, "14");
  EXPECT_FALSE(InImportMode(t.s()));
}

}  // namespace
}  // namespace kvt
