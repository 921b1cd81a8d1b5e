#pragma once

#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sale_order_status.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/sales_document/bloc/sale_document_detail_bloc.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace zq_http_kit {
class ApiService;
struct APIError;
}  // namespace zq_http_kit

namespace erp_module {

struct SalesOrdersEditSuccessEvent;

inline constexpr const char* kSaleOrderDocumentType = "SO_SALE_ORDER";
inline constexpr const char* kSaleOrderPrintModule = "sale_order";

enum class SaleDetailPageState { loading, error, init };

struct SalesDetailState {
    PAVU_STATE(SalesDetailState);
    PAVU_FIELD(SaleDetailPageState, pageState) = SaleDetailPageState::loading;
    PAVU_FIELD(QString, type) = QString::fromLatin1(kSaleOrderDocumentType);
    PAVU_FIELD(std::optional<SaleDetailInfoEntity>, data);
    PAVU_FIELD(std::optional<SaleOrderStatus>, status);
    PAVU_FIELD(List<InvoiceRelationRecordEntity>, relationList);
    PAVU_FIELD(List<CustomFieldEntity>, customerCustomFields);

    // "SalesDetailState(pageState: SaleDetailPageState.loading, type: SO_SALE_ORDER, ...)"
    QString toString() const;
};

struct SalesDetailLoadData {
    int64_t id = 0;
    bool operator==(const SalesDetailLoadData&) const = default;
    QString toString() const;
};
using SalesRefreshRelatedEvent = ErpNamedEvent<"SalesRefreshRelatedEvent()">;
using SalesLoadCustomerCustomFieldEvent = ErpNamedEvent<"SalesLoadCustomerCustomFieldEvent()">;
struct SalesDetailReviewEvent {
    bool isApprove = true;  // false revokes the approval
    bool operator==(const SalesDetailReviewEvent&) const = default;
    QString toString() const;
};
struct SalesDetailSwitchEvent {
    bool isOpen = true;  // false closes the order
    bool operator==(const SalesDetailSwitchEvent&) const = default;
    QString toString() const;
};
using SalesDetailDestroyEvent = ErpNamedEvent<"SalesDetailDestroyEvent()">;
struct SalesDetailInvalidEvent {
    QString reason;
    bool operator==(const SalesDetailInvalidEvent&) const = default;
    QString toString() const;
};
using SalesDetailPrintEvent = ErpNamedEvent<"SalesDetailPrintEvent()">;
using SalesDetailShareEvent = ErpNamedEvent<"SalesDetailShareEvent()">;

using SalesDetailEvent =
    std::variant<SalesDetailLoadData, SalesRefreshRelatedEvent, SalesLoadCustomerCustomFieldEvent,
                 SalesDetailReviewEvent, SalesDetailSwitchEvent, SalesDetailDestroyEvent,
                 SalesDetailInvalidEvent, SalesDetailPrintEvent, SalesDetailShareEvent>;

// One sales order with its related documents and the customers' custom fields, and its actions.
// Every change that succeeds fires SalesRefreshEvent and reloads the order (a deletion leaves the
// page instead). The three loads of the construction run at once; each emits onto the state
// current when it ends.
class SalesDetailBloc : public SaleDocumentDetailBloc<SalesDetailEvent, SalesDetailState> {
public:
    // pdf: how print and share make and hand over the document (tests give their own outputs).
    explicit SalesDetailBloc(int64_t id, PrintPdfHelperParams pdf = {});
    ~SalesDetailBloc() override;

    QString type() const { return QString::fromLatin1(kSaleOrderDocumentType); }

private:
    QCoro::Task<> handleLoadData(const SalesDetailLoadData& event);
    QCoro::Task<> handleRefreshRelated(const SalesRefreshRelatedEvent& event);
    QCoro::Task<> handleLoadCustomerCustomField(const SalesLoadCustomerCustomFieldEvent& event);
    QCoro::Task<> onReview(const SalesDetailReviewEvent& event);
    QCoro::Task<> onRecordSwitch(const SalesDetailSwitchEvent& event);
    QCoro::Task<> onRecordDestroy(const SalesDetailDestroyEvent& event);
    QCoro::Task<> onRecordInvalid(const SalesDetailInvalidEvent& event);
    QCoro::Task<> onPrint(const SalesDetailPrintEvent& event);
    QCoro::Task<> onShare(const SalesDetailShareEvent& event);
    void handleSalesOrdersEdit(const SalesOrdersEditSuccessEvent& event);

    // The credit check before an approval; true when the approval may go on.
    QCoro::Task<bool> creditLimitAllows(int64_t customerId, SaleRecordEntity form);
    // After a change the server took: the order reloads and the lists hear of it.
    void changed();
    // The document map print and share are given; nothing (the message shown) when it cannot be made.
    std::optional<Json> documentMap() const;

    PrintPdfHelperParams pdf_;
};

}  // namespace erp_module
