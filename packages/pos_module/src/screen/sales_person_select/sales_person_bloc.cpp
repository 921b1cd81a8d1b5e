/*
 * Answers page requests for the employee table by asking the repository for one page and turning
 * the answer into a single new state. Requests arrive as events, the first one from the
 * constructor, and a failure leaves the rows already in the state alone. The page bar's controller
 * is shared with the view and counts from 0, while events and states count from 1.
 */
#include "pos_module/src/screen/sales_person_select/sales_person_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/sales_person_list.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace pos_module {

SalesPersonBloc::SalesPersonBloc() : BaseBloc(SalesPersonState{}) {
    paginator_ = new core_module::NumberPaginatorController();
    disposeBag().add(paginator_.data());
    const auto s = pos_module::PosTexts::current();
    columns_ = {
        std::make_shared<core_module::PlutoColumn>(
            core_module::PlutoColumn::Params{.title = s.employee_id(), .field = QStringLiteral("number")}),
        std::make_shared<core_module::PlutoColumn>(
            core_module::PlutoColumn::Params{.title = s.employee_name(), .field = QStringLiteral("name")}),
    };
    on<SalesPersonLoadDataEvent>(&SalesPersonBloc::handleLoadData);
    // Queued last because the handler has to be registered before an event can reach it.
    add(SalesPersonLoadDataEvent{1, std::nullopt});
}

SalesPersonBloc::~SalesPersonBloc() {
    *alive_ = false;
}

QCoro::Task<> SalesPersonBloc::handleLoadData(const SalesPersonLoadDataEvent& event) {
    const auto alive = alive_;
    const int64_t page = event.page;
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = salesPersonPage(*api, page, event.searchText);
    const auto answer = co_await std::move(request);
    // The local copy of the flag outlives the bloc, so it is tested first; isClosed() reads the
    // object itself and may run only while that still exists.
    if (!*alive || isClosed()) co_return;
    if (answer.isLeft()) {
        const auto& error = answer.left();
        core_module::showToast(QString::fromStdString(error.message));
        // Repeated network failures each show a toast but change the state only once.
        if ((error.transport || error.code == zq_http_kit::kNoNetworkCode) && !state().unavailableOffline) {
            auto offline = state();
            offline.unavailableOffline = true;
            emit(std::move(offline));
        }
        co_return;
    }
    // An answer without a page counts as an empty one: no rows and a total of 0.
    const auto result = answer.right().value_or(data_module::PageEntity<data_module::EmployeeEntity>{});
    SalesPersonState next;
    next.data = result.data;
    next.rowsMaps = SalesPersonState::rowsOf(next.data);
    next.total = result.total.value_or(0);
    next.page = page;
    emit(std::move(next));
    // If page 3 arrives while the bar stands at 0, 3 differs from 1, so the bar moves to 2. The
    // state goes out first, so a listener told of the move can see that page 3 is already loaded.
    if (paginator_ && page != paginator_->currentPage() + 1) {
        paginator_->setCurrentPage(int(page - 1));
        paginator_->notifyListeners();
    }
}

}  // namespace pos_module
