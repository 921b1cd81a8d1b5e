#include "core_base/generated/l10n/l10n.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace {

// The controls read their texts from the English table, as the application loads it at start.
class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }
};

const auto* const kEnglishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

}  // namespace
