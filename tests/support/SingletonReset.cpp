// Every game test starts with no game singleton and none of their process-wide values left over
// from the test before it: a listener that every game test program gets by linking the support.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

namespace {

struct SingletonReset : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::ResetSingletons(); }
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SingletonReset);
    return true;
}();

} // namespace
