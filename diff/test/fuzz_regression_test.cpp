// Replays the fuzz seeds and every input the fuzzer ever kept as a crash.
#include <gtest/gtest.h>

#include "diff/fuzz/patch_fuzz_input.h"
#include "diff/test/support/fixtures.h"

namespace fs = std::filesystem;

namespace {

TEST(PatchFuzzRegressionTest, ReplaysSavedInputsWithoutCrashing) {
    std::size_t replayed = 0;
    for (const fs::path& folder :
         {fs::path(DIFF_SOURCE_DIR) / "fuzz" / "corpus", fs::path(DIFF_TEST_DATA) / "fuzz"}) {
        // A missing folder is passed over here, so the count at the end decides whether enough
        // inputs ran.
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const diff_test::Bytes input = diff_test::ReadBytes(entry.path());
            // gtest allows one capture per stream at a time, so both must be collected before the
            // next file. EXPECT, unlike ASSERT, still reaches those calls after a failure.
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            EXPECT_EQ(diff_fuzz::PatchInput(input.data(), input.size()), 0);
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
            ++replayed;
        }
    }
    // Without this floor, absent or empty folders would let the test pass with nothing replayed.
    EXPECT_GE(replayed, 2u);
}

}  // namespace
