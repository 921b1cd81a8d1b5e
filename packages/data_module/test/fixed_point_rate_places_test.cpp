// Contracts whose rates have more places than the fixed-point pass takes: the pass gives the cart
// up to the decimal reprice without reading past its own tables (the sanitizer build checks the
// reads; every build checks the figures).

#include "data_module/test/priced_as_on_decimals.h"
#include "data_module/test/pricing_test_fixture.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_module {
namespace {

using testing::contractLine;
using testing::differenceFromDecimals;

class FixedPointRatePlacesTest : public testing::PricingTest {};

TEST_F(FixedPointRatePlacesTest, RatesOfNineteenPlacesAndMoreFallBackToDecimalsAtEveryCurrencysPlaces) {
    // a rate of 19 places is a divisor of 21: at 0 currency places its cut takes 10^39
    const std::vector<std::vector<std::string>> kRates = {
        {"0.0000000000000000001"},
        {"16.0000000000000000000"},
        {"7", "0.00000000000000000001"},
        {"0.000000000000000000001"},
    };
    for (int places = 0; places <= 3; ++places) {
        setCurrencyPlaces(places);
        for (const auto& rates : kRates) {
            SCOPED_TRACE("places " + std::to_string(places) + ", first rate " + rates.front());
            testing::CartToPrice cart{.lines = {contractLine("10", "1", rates)}};
            EXPECT_EQ(differenceFromDecimals(cart), "");
        }
    }
}

}  // namespace
}  // namespace data_module
