#pragma once

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "zq_logger_kit/src/app_logger.h"

#include <gtest/gtest.h>

#include <memory>

namespace data_module::testing {

// The pricing tests' common ground: money at two places and a logger that keeps the
// allocation's debug lines off the console. Restores the symbol configuration after.
class PricingTest : public ::testing::Test {
protected:
    // Amounts of the currency are kept to `places`; TearDown restores the symbol.
    static void setCurrencyPlaces(int places) {
        auto symbol = config_module::Config::symbol();
        symbol.decimalDigits = places;
        config_module::Config::setSymbol(symbol);
    }

    void SetUp() override {
        saved_ = config_module::Config::symbol();
        auto symbol = saved_;
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    }
    void TearDown() override {
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        config_module::Config::setSymbol(saved_);
    }

private:
    config_module::SymbolConfig saved_;
};

}  // namespace data_module::testing
