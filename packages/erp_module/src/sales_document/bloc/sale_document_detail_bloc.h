#pragma once

// The bloc of one sales document's detail page: the document's id and the API it asks, and the
// loads every such page makes alike, its related documents and the customers' custom fields.

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <utility>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

template <class Event, class State>
class SaleDocumentDetailBloc : public core_module::BaseBloc<Event, State> {
public:
    SaleDocumentDetailBloc(State initial, int64_t id, std::shared_ptr<zq_http_kit::ApiService> api)
        : core_module::BaseBloc<Event, State>(std::move(initial)), id_(id), api_(std::move(api)) {}

    int64_t id() const { return id_; }

protected:
    // Shows the related documents that ask(api, id) answers, as `screen` keeps them; a failure goes
    // to failed(error) and leaves the shown ones.
    template <class Ask, class Failed>
    QCoro::Task<> loadRelations(Ask ask, RelationDetailScreen screen, Failed failed) {
        const auto alive = this->lifetime();
        auto api = api_;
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
        const auto alive = this->lifetime();
        auto api = api_;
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
    const std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
