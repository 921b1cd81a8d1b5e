/*
 * Owns the store-operations bloc and the one desktop layout that fills the page, and hands closing
 * the bloc to the dispose bag.
 */
#include "pos_module/src/screen/operations/page/store_operations_page.h"

#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/operations/layout/store_operations_desk_layout.h"

#include <QVBoxLayout>

namespace pos_module {

StoreOperationsPage::StoreOperationsPage(QWidget* parent)
    : BasePageState(parent), bloc_(std::make_shared<StoreOperationsBloc>()) {
    setObjectName(QStringLiteral("StoreOperationsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    layout_ = new StoreOperationsDeskLayout(bloc_);
    column->addWidget(layout_);
    // The callback holds its own shared pointer, so the bloc still exists when the bag runs it.
    disposeBag().add([bloc = bloc_] { bloc->close(); });
    initState();
}

StoreOperationsPage::~StoreOperationsPage() {
    // the layout's pages and subscriptions go before the bloc closes
    delete layout_;
    // Runs the bag and with it the bloc's close, hence the place after the layout's deletion.
    dispose();
}

QWidget* buildStoreOperationsRoutePage(const core_module::PageRouteInfo&) {
    return new StoreOperationsPage();
}

}  // namespace pos_module
