/*
 * Keeps the application's flavor, its currency symbol settings and its package facts, and turns
 * raw values into the form they are stored in. The flavor and symbol are held per thread: a value
 * set on one thread is not seen on another, which keeps its defaults until it sets its own. The
 * package facts are one object for the whole process, filled by initPackageInfo() and read through
 * current().
 */
#include "config_module/src/config.h"

#include "config_module/src/app_facts.h"
#include "config_module/src/flavor.h"

#include <QRegularExpression>

namespace config_module {

namespace {
thread_local Flavor currentFlavor = Flavor::dev;
thread_local SymbolConfig currentSymbol;
AppFacts facts;
}  // namespace

Flavor F::appFlavor() {
    return currentFlavor;
}
void F::setAppFlavor(Flavor flavor) {
    currentFlavor = flavor;
}

const SymbolConfig& Config::symbol() {
    return currentSymbol;
}
void Config::setSymbol(SymbolConfig symbol) {
    currentSymbol = std::move(symbol);
}

// Digits and # are dropped, and the other distinct characters are kept in order of appearance. So
// "#,##0.00" leaves a comma for groups and a point for decimals, while "# ##0" leaves only a
// space, taken as the group separator. None, or three and more, fall back to comma and point.
SymbolConfig::Separators SymbolConfig::separatorsOf(const QString& pattern) {
    QString distinct;
    for (const QChar c : pattern) {
        if (c.isDigit() || c == QLatin1Char('#')) continue;
        if (!distinct.contains(c)) distinct.append(c);
    }
    if (distinct.size() == 1) return {distinct, QStringLiteral(".")};
    if (distinct.size() == 2) return {distinct.left(1), distinct.right(1)};
    return {QStringLiteral(","), QStringLiteral(".")};
}

SymbolConfig SymbolConfig::from(const Values& v) {
    SymbolConfig c;
    const auto seps = separatorsOf(v.format.value_or(QString()));
    c.groupSep = seps.group;
    c.decimalSep = seps.decimal;
    c.currencySymbol = v.currencySymbol.value_or(QString());
    c.currencyCode = v.currencyCode.value_or(QString());
    c.currencyId = v.currencyId.value_or(0);
    c.decimalDigits = v.decimalDigits.value_or(2);
    c.dateTimeFormat = v.dateTimeFormat.value_or(QString());
    return c;
}

QString AppFacts::effectiveBuildNumber(const QString& buildNumber, std::optional<int> patchVersion) {
    if (!patchVersion) return buildNumber;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?\\d+$"));
    // The pattern is needed because toLongLong() alone would accept surrounding spaces. A number
    // too large for it clears ok and counts as 0. With patch 135, "120" becomes "135", while "140"
    // is returned as it came.
    bool ok = decimal.match(buildNumber).hasMatch();
    const qlonglong number = ok ? buildNumber.toLongLong(&ok) : 0;
    if ((ok ? number : 0) < *patchVersion) return QString::number(*patchVersion);
    return buildNumber;
}

const AppFacts& AppFacts::current() {
    return facts;
}

void AppFacts::initPackageInfo(AppFacts package, std::optional<int> patchVersion) {
    package.buildNumber = effectiveBuildNumber(package.buildNumber, patchVersion);
    facts = std::move(package);
}

// Windows 11 still reports version 10.0, so the build decides: 19045 gives Windows 10, 22631 gives
// Windows 11.
QString windowsVersionName(int major, int minor, int build) {
    if (major == 10 && minor == 0)
        return build >= 22000 ? QStringLiteral("Windows 11") : QStringLiteral("Windows 10");
    if (major == 6 && minor == 3) return QStringLiteral("Windows 8.1");
    if (major == 6 && minor == 2) return QStringLiteral("Windows 8");
    if (major == 6 && minor == 1) return QStringLiteral("Windows 7");
    if (major == 6 && minor == 0) return QStringLiteral("Windows Vista");
    if (major == 5 && minor == 2) return QStringLiteral("Windows Server 2003");
    if (major == 5 && minor == 1) return QStringLiteral("Windows XP");
    return QStringLiteral("Windows %1.%2 (Build %3)").arg(major).arg(minor).arg(build);
}

// Names end in a space so the numbers can follow: 10.15.7 gives "macOS Catalina 10.15.7". A
// version without a name here, such as 15.1.0, gives "macOS 15.1.0".
QString macOsVersionName(int major, int minor, int patch) {
    QString name = QStringLiteral("macOS ");
    if (major == 10) {
        switch (minor) {
            case 10:
                name = QStringLiteral("OS X Yosemite ");
                break;
            case 11:
                name = QStringLiteral("OS X El Capitan ");
                break;
            case 12:
                name = QStringLiteral("macOS Sierra ");
                break;
            case 13:
                name = QStringLiteral("macOS High Sierra ");
                break;
            case 14:
                name = QStringLiteral("macOS Mojave ");
                break;
            case 15:
                name = QStringLiteral("macOS Catalina ");
                break;
            default:
                break;
        }
    } else if (major == 11) {
        name = QStringLiteral("macOS Big Sur ");
    } else if (major == 12) {
        name = QStringLiteral("macOS Monterey ");
    } else if (major == 13) {
        name = QStringLiteral("macOS Ventura ");
    } else if (major == 14) {
        name = QStringLiteral("macOS Sonoma ");
    }
    return name + QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

}  // namespace config_module
