#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_panel.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

class RemoteConfigManager;

struct OtherStockEditState {
    PAVU_STATE(OtherStockEditState);
    PAVU_FIELD(bool, isLoading) = true;
    PAVU_FIELD(bool, saving) = false;
    PAVU_FIELD(int64_t, version) = 0;  // raised by every replaced line list but a warehouse change
    PAVU_FIELD(std::optional<WarehouseEntity>, defaultWarehouse);
    PAVU_FIELD(std::optional<SupplierRecordEntity>, supplier);  // the party of a stock-in document
    PAVU_FIELD(std::optional<CustomerEntity>, customer);        // the party of a stock-out document
    PAVU_FIELD(std::optional<QDateTime>, dateTime);
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(std::optional<OtherStockBusinessType>, businessType);
    PAVU_FIELD(std::vector<SkuItem>, items);
    PAVU_FIELD(std::vector<CostVO>, costs);
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(List<FileEntity>, files);  // of the loaded document
    PAVU_FIELD(std::optional<QString>, errorMessage);

    QString toString() const;
};

struct OtherStockEditInitial {
    bool operator==(const OtherStockEditInitial&) const = default;
};
struct OtherStockEditRetry {
    bool operator==(const OtherStockEditRetry&) const = default;
};
struct OtherStockEditDateChanged {
    std::optional<QDateTime> dateTime;
    bool operator==(const OtherStockEditDateChanged&) const = default;
};
// A typed text, into the state's field it names.
struct OtherStockEditFieldChanged {
    std::string OtherStockEditState::*field = nullptr;
    std::string text;
    bool operator==(const OtherStockEditFieldChanged&) const = default;
};
struct OtherStockEditBusinessTypeChanged {
    OtherStockBusinessType type = OtherStockBusinessType::stockIn;
    bool operator==(const OtherStockEditBusinessTypeChanged&) const = default;
};
struct OtherStockEditSupplierChanged {
    std::optional<SupplierRecordEntity> supplier;
    bool operator==(const OtherStockEditSupplierChanged&) const = default;
};
struct OtherStockEditCustomerChanged {
    std::optional<CustomerEntity> customer;
    bool operator==(const OtherStockEditCustomerChanged&) const = default;
};
struct OtherStockEditDefaultWarehouseChanged {
    WarehouseEntity warehouse;
    bool operator==(const OtherStockEditDefaultWarehouseChanged&) const = default;
};
struct OtherStockEditItemsChanged {
    std::vector<SkuItem> items;
    bool operator==(const OtherStockEditItemsChanged&) const = default;
};
struct OtherStockEditItemChanged {
    int64_t index = 0;
    SkuItem item;
    bool operator==(const OtherStockEditItemChanged&) const = default;
};
struct OtherStockEditItemRemoved {
    int64_t index = 0;
    bool operator==(const OtherStockEditItemRemoved&) const = default;
};
struct OtherStockEditCostsChanged {
    std::vector<CostVO> costs;
    bool operator==(const OtherStockEditCostsChanged&) const = default;
};
struct OtherStockEditAllocateExpenses {
    bool operator==(const OtherStockEditAllocateExpenses&) const = default;
};
struct OtherStockEditSave {
    std::vector<core_module::PavuImageEntity> files;  // the images picked on the page
    bool operator==(const OtherStockEditSave&) const = default;
};

using OtherStockEditEvent =
    std::variant<OtherStockEditInitial, OtherStockEditRetry, OtherStockEditDateChanged,
                 OtherStockEditFieldChanged, OtherStockEditBusinessTypeChanged, OtherStockEditSupplierChanged,
                 OtherStockEditCustomerChanged, OtherStockEditDefaultWarehouseChanged,
                 OtherStockEditItemsChanged, OtherStockEditItemChanged, OtherStockEditItemRemoved,
                 OtherStockEditCostsChanged, OtherStockEditAllocateExpenses, OtherStockEditSave>;

// The editor of one other stock-in or stock-out document: a new one numbered by the kind's rule,
// or the saved document `id`. The five events that rebuild the line list run one at a time in
// arrival order, each on the lines the previous one left, so no line edit is lost to a slower
// rebuild; the other events stay concurrent. A save while one runs does nothing; an id the server
// gave is sent by every later save.
class OtherStockEditBloc : public core_module::BaseBloc<OtherStockEditEvent, OtherStockEditState> {
public:
    OtherStockEditBloc(OtherStockDocumentType type, OtherStockEditPanel panel);
    ~OtherStockEditBloc() override;

    const OtherStockDocumentType& type() const { return type_; }
    const OtherStockEditPanel& panel() const { return panel_; }

private:
    using LineEvent =
        std::variant<OtherStockEditItemsChanged, OtherStockEditItemChanged, OtherStockEditItemRemoved,
                     OtherStockEditDefaultWarehouseChanged, OtherStockEditAllocateExpenses>;

    QCoro::Task<> handleInitial(const OtherStockEditInitial& event);
    void handleRetry(const OtherStockEditRetry& event);
    QCoro::Task<> loadForCreation();
    QCoro::Task<> loadDocument(int64_t id);
    QCoro::Task<std::optional<WarehouseEntity>> loadDefaultWarehouse();
    QCoro::Task<> handleSave(const OtherStockEditSave& event);
    QCoro::Task<> save(OtherStockEditSave event);
    std::optional<QString> validationMessage(const OtherStockEditState& state) const;

    void queueLineEvent(LineEvent event);
    QCoro::Task<> runLineEvents();
    QCoro::Task<> runLineEvent(LineEvent event);

    OtherStockDocumentType type_;
    OtherStockEditPanel panel_;
    std::optional<int64_t> documentId_;
    ErpDocumentSave save_;  // of the document type: the create's request id, kept across tries
    std::shared_ptr<RemoteConfigManager> config_;  // the application's, else one of its own
    std::deque<LineEvent> lineEvents_;
    bool linesRunning_ = false;
};

}  // namespace erp_module
