#pragma once

#include "config_module/src/config.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QCoroTask>

namespace pos_module::testing {

// The application's texts in a language, for this thread.
inline pos_module::PosTexts loadTexts(const char* language) {
    return QCoro::waitFor(core_module::S::load(core_module::intl::Locale(language)));
}

// Puts a company's currency configuration in place for one test and the previous one back after.
class ScopedSymbol {
public:
    explicit ScopedSymbol(config_module::SymbolConfig symbol) : previous_(config_module::Config::symbol()) {
        config_module::Config::setSymbol(std::move(symbol));
    }
    ~ScopedSymbol() { config_module::Config::setSymbol(previous_); }
    ScopedSymbol(const ScopedSymbol&) = delete;
    ScopedSymbol& operator=(const ScopedSymbol&) = delete;

private:
    config_module::SymbolConfig previous_;
};

inline config_module::SymbolConfig kenyanShillings() {
    config_module::SymbolConfig s;
    s.currencySymbol = QStringLiteral("KSh");
    s.decimalDigits = 2;
    s.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    return s;
}

}  // namespace pos_module::testing
