#include "erp_module/src/ui/erp_divider.h"

#include "core_module/src/design/r.h"

#include <QString>
#include <QWidget>

namespace erp_module {

QWidget* erpDivider() {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("erpDivider"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("#erpDivider { background: %1; }")
                            .arg(core_module::R::color().dividerGray.name(QColor::HexArgb)));
    return line;
}

}  // namespace erp_module
