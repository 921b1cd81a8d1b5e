#pragma once

#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/sales_document/bloc/sale_document_detail_bloc.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

struct DeliveryOrdersEditSuccessEvent;

inline constexpr const char* kDeliveryOrderPrintModule = "sale_outbound_order";

struct DeliveryOrderDetailState {
    PAVU_STATE(DeliveryOrderDetailState);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(std::optional<DeliveryInfoEntity>, data);
    PAVU_FIELD(List<InvoiceRelationRecordEntity>, relationList);
    PAVU_FIELD(List<CustomFieldEntity>, customerCustomFields);

    // "DeliveryOrderDetailState(loading: false, data: null, relationList: [], customerCustomFields: [])"
    QString toString() const;
    // The loaded header; null before a load or when the answer had none.
    const DeliveryInfoForm* form() const { return data && data->form ? &*data->form : nullptr; }
};

using DeliveryOrderDetailLoadData = ErpNamedEvent<"DeliveryOrderDetailEvent.loadData()">;
using DeliveryOrderDetailLoadRelationList = ErpNamedEvent<"DeliveryOrderDetailEvent.loadRelationList()">;
using DeliveryOrderDetailDelete = ErpNamedEvent<"DeliveryOrderDetailEvent.delete()">;
using DeliveryOrderDetailRevoke = ErpNamedEvent<"DeliveryOrderDetailEvent.revoke()">;
using DeliveryOrderDetailShip = ErpNamedEvent<"DeliveryOrderDetailEvent.ship()">;
using DeliveryOrderDetailLoadCustomField = ErpNamedEvent<"DeliveryOrderDetailEvent.loadCustomField()">;

using DeliveryOrderDetailEvent =
    std::variant<DeliveryOrderDetailLoadData, DeliveryOrderDetailLoadRelationList, DeliveryOrderDetailDelete,
                 DeliveryOrderDetailRevoke, DeliveryOrderDetailShip, DeliveryOrderDetailLoadCustomField>;

// One delivery order with its related documents and the customers' custom fields, and its
// shipment, revocation and deletion. Requests and event filters use the id it was made with. The
// three loads of the construction run at once; each emits onto the state current when it ends.
class DeliveryOrderDetailBloc
    : public SaleDocumentDetailBloc<DeliveryOrderDetailEvent, DeliveryOrderDetailState> {
public:
    explicit DeliveryOrderDetailBloc(int64_t id);
    ~DeliveryOrderDetailBloc() override;

private:
    QCoro::Task<> onLoadData(const DeliveryOrderDetailLoadData& event);
    QCoro::Task<> onLoadRelationList(const DeliveryOrderDetailLoadRelationList& event);
    QCoro::Task<> onLoadCustomField(const DeliveryOrderDetailLoadCustomField& event);
    QCoro::Task<> onShip(const DeliveryOrderDetailShip& event);
    QCoro::Task<> onRevoke(const DeliveryOrderDetailRevoke& event);
    QCoro::Task<> onDelete(const DeliveryOrderDetailDelete& event);
    void onEdited(const DeliveryOrdersEditSuccessEvent& event);

    // The credit check before a shipment; true when it may go on.
    QCoro::Task<bool> creditLimitAllows();
    // The examine request under the overlay; true when the server took it.
    QCoro::Task<bool> examine(int64_t changeStatus);
};

}  // namespace erp_module
