/*
 * Passes the address to QDesktopServices and hands back its answer unchanged.
 */
#include "user_module/src/helper/browser/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace user_module {

bool DesktopUrlOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace user_module
