#include "erp_module/src/ui/erp_divider.h"

#include "core_module/src/design/r.h"

#include <QPainter>
#include <QString>
#include <QWidget>

namespace erp_module {

namespace {

// Drawn rather than styled: a style sheet of its own gives each divider a style of its own to
// polish, and a long column of cards holds hundreds of them.
class ErpDividerLine : public QWidget {
public:
    ErpDividerLine() : colour_(core_module::R::color().dividerGray) {
        setObjectName(QStringLiteral("erpDivider"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

}  // namespace

QWidget* erpDivider() {
    return new ErpDividerLine;
}

}  // namespace erp_module
