/*
 * Builds the shared body of a redemption list and adds it to the caller's column. The caller gets
 * pointers to the parts and shows or hides them itself.
 */
#include "pos_module/src/screen/redemption/redemption_list_body.h"

#include "core_module/src/ui/loading/loading_indicator.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

RedemptionListBody addRedemptionListBody(QVBoxLayout* column, QWidget* content,
                                         core_module::PaginationWrapper::Params pager) {
    RedemptionListBody body;
    auto* area = new QWidget;
    body.stack = new QStackedLayout(area);
    // Without this mode the stack would show one layer only; with it, visibility is set layer by
    // layer.
    body.stack->setStackingMode(QStackedLayout::StackAll);
    body.stack->addWidget(content);
    body.message = new QLabel;
    body.message->setAlignment(Qt::AlignCenter);
    body.message->setWordWrap(true);
    body.stack->addWidget(body.message);
    body.loading = new core_module::LoadingIndicator;
    body.loadingBox = core_module::loadingBox(body.loading);
    body.stack->addWidget(body.loadingBox);
    // The stretch gives the area the spare height, so the pager row stays at the bottom.
    column->addWidget(area, 1);
    body.pager = new core_module::PaginationWrapper(std::move(pager));
    column->addLayout(core_module::pagerRowAtRight(body.pager));
    return body;
}

}  // namespace pos_module
