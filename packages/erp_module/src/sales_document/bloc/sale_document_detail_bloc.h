#pragma once

// The bloc of one sales document's detail page: the document's id and the API it asks, the loads
// every such page makes alike (its related documents and the customers' custom fields), and one
// action's call under the loading overlay.

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

template <class Event, class State>
class SaleDocumentDetailBloc : public core_module::BaseBloc<Event, State> {
public:
    SaleDocumentDetailBloc(State initial, int64_t id, DocumentModule module,
                           std::shared_ptr<zq_http_kit::ApiService> api)
        : core_module::BaseBloc<Event, State>(std::move(initial)),
          id_(id),
          module_(module),
          api_(std::move(api)) {}

    int64_t id() const { return id_; }

protected:
    // How an action's call ended: the server took it, refused it (its message has been shown), or
    // the document is gone (its page has been left).
    enum class Outcome { taken, refused, gone };

    // One action's call(api, id) under the loading overlay. Nothing thrown leaves it: the overlay
    // goes and the fault is recorded.
    template <class Call>
    QCoro::Task<Outcome> act(Call call) {
        const auto [alive, api] = apiWhileOpen(this->lifetime(), api_);
        if (!api) co_return Outcome::refused;
        SaleDetailLoading loading;
        try {
            auto sending = call(*api, id_);
            const auto result = co_await std::move(sending);
            loading.done();
            if (!alive) co_return Outcome::refused;
            if (result.isRight()) co_return Outcome::taken;
            co_return saleDetailFailure(result.left(), module_) ? Outcome::gone : Outcome::refused;
        } catch (...) {
            loading.done();
            saleDetailActionThrew();
        }
        co_return Outcome::refused;
    }

    // What a failed load of the document leaves: the loading state (the page shows its indicator)
    // or the page without it.
    enum class FailedLoad { keepsLoading, stopsLoading };

    // Loads the document ask(api, id) answers while the state says loading; answers the next state
    // (not loading, the document in `data`) for the caller to finish and emit, none once the bloc
    // closed or after a failure (a missing document has left its page, another failure is shown).
    template <class Ask>
    QCoro::Task<std::optional<State>> loadDocument(Ask ask, FailedLoad failed) {
        const auto [alive, api] = apiWhileOpen(this->lifetime(), api_);
        if (!api) co_return std::nullopt;
        auto loading = this->state();
        loading.loading = true;
        this->emit(std::move(loading));
        auto asking = ask(*api, id_);
        auto result = co_await std::move(asking);
        if (!alive) co_return std::nullopt;
        if (result.isLeft()) {
            const bool gone = saleDetailFailure(result.left(), module_);
            if (!gone && failed == FailedLoad::stopsLoading) {
                auto stopped = this->state();
                stopped.loading = false;
                this->emit(std::move(stopped));
            }
            co_return std::nullopt;
        }
        auto next = this->state();
        next.loading = false;
        next.data = std::move(result.right());
        co_return next;
    }

    // Shows the related documents that ask(api, id) answers, as `screen` keeps them; a failure goes
    // to failed(error) (by default its message is shown) and leaves the shown ones.
    template <class Ask, class Failed = void (*)(const zq_http_kit::APIError&)>
    QCoro::Task<> loadRelations(Ask ask, RelationDetailScreen screen,
                                Failed failed = &saleDetailShowMessage) {
        const auto [alive, api] = apiWhileOpen(this->lifetime(), api_);
        if (!api) co_return;
        auto asking = ask(*api, id_);
        auto result = co_await std::move(asking);
        if (!alive) co_return;
        if (result.isLeft()) {
            failed(result.left());
            co_return;
        }
        auto next = this->state();
        next.relationList =
            keptRelations(screen, result.right().value_or(List<InvoiceRelationRecordEntity>{}));
        this->emit(std::move(next));
    }

    // Shows the customers' custom fields; none after a failure.
    QCoro::Task<> loadCustomerCustomFields() {
        const auto [alive, api] = apiWhileOpen(this->lifetime(), api_);
        if (!api) co_return;
        auto asking = userDefinedConfigByModule(*api, "customer");
        auto result = co_await std::move(asking);
        if (!alive) co_return;
        auto next = this->state();
        next.customerCustomFields =
            result.isRight() ? result.right().value_or(List<CustomFieldEntity>{}) : List<CustomFieldEntity>{};
        this->emit(std::move(next));
    }

    const int64_t id_;
    const DocumentModule module_;
    const std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
