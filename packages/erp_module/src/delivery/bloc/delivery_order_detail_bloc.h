#pragma once

#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/sales_document/bloc/sale_document_detail_bloc.h"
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

struct DeliveryOrderDetailLoadData {
    bool operator==(const DeliveryOrderDetailLoadData&) const = default;
    QString toString() const { return QStringLiteral("DeliveryOrderDetailEvent.loadData()"); }
};
struct DeliveryOrderDetailLoadRelationList {
    bool operator==(const DeliveryOrderDetailLoadRelationList&) const = default;
    QString toString() const { return QStringLiteral("DeliveryOrderDetailEvent.loadRelationList()"); }
};
struct DeliveryOrderDetailDelete {
    bool operator==(const DeliveryOrderDetailDelete&) const = default;
    QString toString() const { return QStringLiteral("DeliveryOrderDetailEvent.delete()"); }
};
struct DeliveryOrderDetailRevoke {
    bool operator==(const DeliveryOrderDetailRevoke&) const = default;
    QString toString() const { return QStringLiteral("DeliveryOrderDetailEvent.revoke()"); }
};
struct DeliveryOrderDetailShip {
    bool operator==(const DeliveryOrderDetailShip&) const = default;
    QString toString() const { return QStringLiteral("DeliveryOrderDetailEvent.ship()"); }
};
struct DeliveryOrderDetailLoadCustomField {
    bool operator==(const DeliveryOrderDetailLoadCustomField&) const = default;
    QString toString() const { return QStringLiteral("DeliveryOrderDetailEvent.loadCustomField()"); }
};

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
