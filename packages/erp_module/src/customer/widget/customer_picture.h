#pragma once

#include <QString>

class QWidget;

namespace erp_module {

// A picture of the server over a packaged placeholder, which shows until the picture has come and
// stays when it fails.
QWidget* customerPicture(const QString& url, int side, const QString& placeholder, double radius = 0);

}  // namespace erp_module
