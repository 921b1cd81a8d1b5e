/*
 * Reads the page from the application's Qt resources, with a minimal built-in page when that
 * resource cannot be opened.
 */
#include "user_module/src/helper/browser/sign_in_page.h"

#include <QFile>

namespace user_module {

QByteArray signInCompletePage() {
    QFile page(QStringLiteral(":/packages/user_module/assets/sign_in_complete.html"));
    if (!page.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<!DOCTYPE html><title>Signed in</title>");
    return page.readAll();
}

}  // namespace user_module
