/*
 * Builds the shift page around one bloc that both layouts share, and loads it once at the start
 * and again on each refresh event. Construction runs from repository to bloc to layouts;
 * destruction goes the other way, ending the subscription, deleting the layouts and closing the
 * bloc last.
 */
#include "pos_module/src/screen/operations/page/shift_handover_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/layout/shift_handover_desk_layout.h"
#include "pos_module/src/screen/operations/layout/shift_handover_mobile_layout.h"
#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"

namespace pos_module {

ShiftHandoverPage::ShiftHandoverPage(Params params, QWidget* parent)
    : WidthLayoutsPage(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ShiftHandoverPage"));
    auto repository = params_.repository ? params_.repository : ShiftHandoverRemoteRepository::create();
    bloc_ = std::make_shared<ShiftHandoverBloc>(std::move(repository));
    bloc_->add(ShiftHandoverStarted{});
    // The listener holds only a weak pointer, so the event hub does not keep the bloc alive, and
    // an event that finds it gone or closed is dropped.
    disposeBag().add(core_module::EventHub::on<RefreshShiftHandoverEvent>().listen(
        [bloc = std::weak_ptr<ShiftHandoverBloc>(bloc_)](const RefreshShiftHandoverEvent&) {
            if (const auto open = bloc.lock(); open && !open->isClosed()) open->add(ShiftHandoverStarted{});
        }));
    setDesk(new ShiftHandoverDeskLayout(bloc_));
    if (!params_.forceDesktop) setMobile(new ShiftHandoverMobileLayout(bloc_));
    initState();
}

ShiftHandoverPage::~ShiftHandoverPage() {
    dispose();  // the refresh subscription first, so no event reaches the closed bloc
    // Deleted by hand because Qt would remove child widgets only in the base destructor, after the
    // bloc has been closed and this page's pointer to it released.
    delete desk_;
    delete mobile_;
    bloc_->close();
}

QWidget* buildShiftHandoverRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<ShiftHandoverRouteArgs>(route, ShiftHandoverRouteArgs::kHasDefault);
    // Created without a parent, so the caller takes over the widget.
    return new ShiftHandoverPage({.forceDesktop = false, .repository = args->repository});
}

}  // namespace pos_module
