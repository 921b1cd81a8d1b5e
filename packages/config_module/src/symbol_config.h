#pragma once

#include <QString>

#include <optional>

namespace config_module {

// Currency and date formats of the chosen company.
struct SymbolConfig {
    QString groupSep = QStringLiteral(",");
    QString decimalSep = QStringLiteral(".");
    QString currencySymbol;
    QString currencyCode;
    int currencyId = 0;
    int decimalDigits = 2;
    QString dateTimeFormat;

    // The named values of the company record; the number pattern (such as "#,###.##") only gives
    // the two separators and is not kept.
    struct Values {
        std::optional<QString> currencyCode;
        std::optional<int> currencyId;
        std::optional<QString> currencySymbol;
        std::optional<QString> dateTimeFormat;
        std::optional<int> decimalDigits;
        std::optional<QString> format;
    };
    static SymbolConfig from(const Values& values);

    struct Separators {
        QString group;
        QString decimal;
    };
    static Separators separatorsOf(const QString& pattern);

    bool operator==(const SymbolConfig&) const = default;
};

}  // namespace config_module
