#include "pos_module/src/screen/operations/page/shift_handover_page.h"

#include "core_base/src/base/event_hub.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/layout/shift_handover_desk_layout.h"
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"

#include <QVBoxLayout>

namespace pos_module {

ShiftHandoverPage::ShiftHandoverPage(Params params, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ShiftHandoverPage"));
    auto repository = params_.repository ? params_.repository : ShiftHandoverRemoteRepository::create();
    bloc_ = std::make_shared<ShiftHandoverBloc>(std::move(repository));
    bloc_->add(ShiftHandoverStarted{});
    disposeBag().add(core_module::EventHub::on<RefreshShiftHandoverEvent>().listen(
        [bloc = std::weak_ptr<ShiftHandoverBloc>(bloc_)](const RefreshShiftHandoverEvent&) {
            if (const auto open = bloc.lock(); open && !open->isClosed()) open->add(ShiftHandoverStarted{});
        }));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // the narrow layout comes with the narrow-screen shift screens; until then both widths show this
    desk_ = new ShiftHandoverDeskLayout(bloc_);
    column->addWidget(desk_);
    initState();
}

ShiftHandoverPage::~ShiftHandoverPage() {
    dispose();  // the refresh subscription first, so no event reaches the closed bloc
    delete desk_;
    bloc_->close();
}

QWidget* buildShiftHandoverRoutePage(const core_module::PageRouteInfo&) {
    return new ShiftHandoverPage({.forceDesktop = false});
}

}  // namespace pos_module
