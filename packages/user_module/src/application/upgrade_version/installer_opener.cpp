/*
 * Opens a local path through QDesktopServices; fromLocalFile keeps a drive letter from being
 * parsed as a URL scheme.
 */
#include "user_module/src/application/upgrade_version/installer_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace user_module {

void DesktopInstallerOpener::open(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace user_module
