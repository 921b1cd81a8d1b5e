#pragma once

#include "config_module/src/symbol_config.h"

#include <QString>

namespace config_module {

// Fixed settings read by the whole application.
struct Config {
    static inline const QString channel = QStringLiteral("gp");
    static bool isGooglePlay() { return channel == QStringLiteral("gp"); }

    // The current currency and date formats of the calling execution context; the defaults until a
    // company is chosen.
    static const SymbolConfig& symbol();
    static void setSymbol(SymbolConfig symbol);
};

}  // namespace config_module
