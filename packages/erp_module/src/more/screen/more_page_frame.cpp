#include "erp_module/src/more/screen/more_page_frame.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

MorePageFrame buildMorePageFrame(QWidget* page, QWidget* barAction, const QString& bodyName) {
    auto* frame = new QWidget;
    auto* action = new QWidget;
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 16, 0);
    actionRow->addWidget(barAction);
    auto* column = core_module::appBarColumn(
        frame, {.title = erp_module::ErpTexts().more(), .actions = QList<QWidget*>{action}});

    auto* body = new QWidget;
    body->setObjectName(bodyName);
    body->setStyleSheet(QLatin1Char('#') + bodyName + QStringLiteral(" { background: transparent; }"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 8, 0, 16);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PageBgView(frame));
    return {.column = column, .body = bodyColumn};
}

}  // namespace erp_module
