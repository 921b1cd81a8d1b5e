#pragma once

#include <QString>

namespace user_module {

// Opens a file with the operating system's default handler (for the installer: starts it).
class InstallerOpener {
public:
    virtual ~InstallerOpener() = default;
    // The outcome is not reported: the application exits next either way.
    virtual void open(const QString& path) = 0;
};

// Through QDesktopServices.
class DesktopInstallerOpener : public InstallerOpener {
public:
    void open(const QString& path) override;
};

}  // namespace user_module
