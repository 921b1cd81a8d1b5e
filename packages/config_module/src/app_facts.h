#pragma once

#include <QString>

#include <optional>

namespace config_module {

// Facts about the installed application, set once at start-up.
struct AppFacts {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;

    // The package's build number, raised to the installed patch folder's version code when that is
    // higher; a build number that is no decimal integer counts as 0.
    static QString effectiveBuildNumber(const QString& buildNumber, std::optional<int> patchVersion);

    static const AppFacts& current();
    // Sets the facts from the package information, the build number raised by the patch version.
    static void initPackageInfo(AppFacts package, std::optional<int> patchVersion);
};

// Display names of the operating system for the "OS_VERSION" header.
QString windowsVersionName(int major, int minor, int build);
QString macOsVersionName(int major, int minor, int patch);

}  // namespace config_module
