/*
 * Hosts the records list and the details of one shift as two separate pages, each a single layout
 * filling the page over a bloc received from outside. The route builders refuse arguments without
 * a bloc, so a page opened through them has one. Each page shares ownership of the bloc, which
 * keeps the object alive while the page exists but does not stop its owner from closing it.
 */
#include "pos_module/src/screen/operations/page/shift_handover_records_page.h"

#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/layout/shift_handover_details_mobile_layout.h"
#include "pos_module/src/screen/operations/layout/shift_handover_records_mobile_layout.h"
#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"

#include <QVBoxLayout>

namespace pos_module {

ShiftHandoverRecordsPage::ShiftHandoverRecordsPage(std::shared_ptr<ShiftHandoverBloc> bloc, QWidget* parent)
    : BasePageState(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("ShiftHandoverRecordsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    layout_ = new ShiftHandoverRecordsMobileLayout(bloc_);
    column->addWidget(layout_);
    initState();
}

ShiftHandoverRecordsPage::~ShiftHandoverRecordsPage() {
    dispose();
    delete layout_;  // its subscription ends before the bloc can go
}

ShiftHandoverDetailsPage::ShiftHandoverDetailsPage(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                   std::string handoverId, QWidget* parent)
    : BasePageState(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("ShiftHandoverDetailsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The id is moved into the layout; the page keeps no copy of it.
    layout_ = new ShiftHandoverDetailsMobileLayout(bloc_, std::move(handoverId));
    column->addWidget(layout_);
    initState();
}

ShiftHandoverDetailsPage::~ShiftHandoverDetailsPage() {
    dispose();
    // Explicit for the same reason as in the records page: left to Qt, the layout would go only in
    // the base destructor, after bloc_ had been released.
    delete layout_;
}

QWidget* buildShiftHandoverRecordsRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<ShiftHandoverRecordsRouteArgs>(route, false);
    // Default-made arguments hold a null bloc, so this is checked before a page is built on it.
    if (!args->bloc)
        throw core_module::MissingOrInvalidParameterError(ShiftHandoverRecordsRouteArgs::kClassName);
    return new ShiftHandoverRecordsPage(args->bloc);
}

QWidget* buildShiftHandoverDetailsRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<ShiftHandoverDetailsRouteArgs>(route, false);
    // Only the bloc is checked; the id reaches the page as given, even when empty.
    if (!args->bloc)
        throw core_module::MissingOrInvalidParameterError(ShiftHandoverDetailsRouteArgs::kClassName);
    return new ShiftHandoverDetailsPage(args->bloc, args->handoverId);
}

}  // namespace pos_module
