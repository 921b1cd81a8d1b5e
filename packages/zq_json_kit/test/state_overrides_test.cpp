/*
 * Checks the copy made from a state and a set of overrides, using a small state with a plain
 * field, an optional, a list and one field that can't be overridden. The macros' bookkeeping is
 * checked at compile time, the copying at run time.
 */
#include "zq_json_kit/src/state_overrides.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zq_json_kit {
namespace {

struct OverriddenState {
    std::string name = "first";
    int count = 1;
    std::optional<int> filter = 7;
    std::vector<std::string> lines{"a"};
    bool untouched = true;  // no override: always kept
    bool operator==(const OverriddenState&) const = default;
};

struct OverriddenStateOverrides {
    PAVU_OVERRIDES(OverriddenStateOverrides, OverriddenState);
    PAVU_OVERRIDE(name);
    PAVU_OVERRIDE(count);
    PAVU_OVERRIDE(filter);
    PAVU_OVERRIDE(lines);
};

// Counting stops at the first missing index, so this also shows that the four overrides are
// numbered 0 to 3 without a gap.
static_assert(overrideCount<OverriddenStateOverrides>() == 4);
static_assert(std::is_same_v<decltype(OverriddenStateOverrides::filter), std::optional<std::optional<int>>>);

TEST(StateOverridesTest, EachGivenOverrideReplacesItsFieldAndTheOthersKeepTheirs) {
    // Differs from the default of true, so a result built from a fresh state instead of this one
    // would fail.
    const OverriddenState start{.untouched = false};
    struct Case {
        const char* what;
        OverriddenStateOverrides overrides;
        OverriddenState expected;
    };
    // To clear the filter, the row passes an empty std::optional<int>; a bare std::nullopt would
    // leave the override itself empty and keep the 7.
    const Case cases[] = {
        {"none", {}, start},
        {"one", {.count = 5}, {.count = 5, .untouched = false}},
        {"several",
         {.name = "next", .lines = std::vector<std::string>{}},
         {.name = "next", .lines = {}, .untouched = false}},
        {"an empty optional clears",
         {.filter = std::optional<int>{}},
         {.filter = std::nullopt, .untouched = false}},
        {"an optional set", {.filter = 3}, {.filter = 3, .untouched = false}},
    };
    for (const auto& c : cases) EXPECT_EQ(withOverrides(start, c.overrides), c.expected) << c.what;
}

}  // namespace
}  // namespace zq_json_kit
