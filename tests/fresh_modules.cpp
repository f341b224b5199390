// Linked into every test program that loads modules: after each test every module it loaded is
// closed, so the next test loads its module afresh, its units' state zeroed, and the program's
// tests pass run in one process, in any order.
#include <gtest/gtest.h>

#include "platform/loader.h"

namespace {

// Ends after the test's fixture is gone, so nothing bound from a closed module is left in use.
class CloseModulesAfterEachTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { platform::CloseModules(); }
};

[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CloseModulesAfterEachTest);
  return true;
}();

}  // namespace
