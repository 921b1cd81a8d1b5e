#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace erp_module {

// A goods picture as the ERP lines and sheets show it: fitted into its box with rounded corners,
// the no-product picture while it loads and where there is none.
QWidget* erpGoodsPicture(const QString& url, QSize size);
inline QWidget* erpGoodsPicture(const QString& url, int side) {
    return erpGoodsPicture(url, QSize(side, side));
}

}  // namespace erp_module
