/*
 * Hands the URL to Qt's desktop services and returns their answer unchanged.
 */
#include "erp_module/src/location/service/url_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace erp_module {

bool DesktopUrlLauncher::launchUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace erp_module
