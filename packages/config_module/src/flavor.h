#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace config_module {

// The build flavor; code that chooses by flavor compares positions (dev < uat < prod).
enum class Flavor { dev = 0, uat = 1, prod = 2 };

inline int position(Flavor f) {
    return static_cast<int>(f);
}
inline QString name(Flavor f) {
    switch (f) {
        case Flavor::dev:
            return QStringLiteral("dev");
        case Flavor::uat:
            return QStringLiteral("uat");
        case Flavor::prod:
            return QStringLiteral("prod");
    }
    return QStringLiteral("dev");
}

// The file of a database kept apart per flavor: "<stem>.db" in prod, else "<stem>_uat.db" or
// "<stem>_dev.db".
inline std::string flavorDatabaseFileName(std::string_view stem, Flavor f) {
    const std::string mark = f == Flavor::prod ? std::string() : "_" + name(f).toStdString();
    return std::string(stem) + mark + ".db";
}

// The current flavor of the calling execution context (the sync worker keeps its own copy);
// dev until the entry point sets it.
struct F {
    static Flavor appFlavor();
    static void setAppFlavor(Flavor flavor);
};

}  // namespace config_module
