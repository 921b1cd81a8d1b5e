#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_event.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_state.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_values.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace core_module {
class AbsUploadFile;
class PavuFilePickerController;
}  // namespace core_module

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

class RemoteConfigManager;

// The payment receipt editor: a new receipt, a saved one loaded by id, or one the server built from
// an invoice. Form handlers emit one copy each; server handlers are not serialised with them, so
// each reads the state current after its await and checks the bloc is still open. Once the server
// has given this editor a receipt id, every later save updates that receipt.
class ReceivePaymentEditBloc
    : public core_module::BaseBloc<ReceivePaymentEditEvent, ReceivePaymentEditState> {
public:
    // Without an uploader the program's ERP uploader (DI) is used; without a config the one in DI.
    explicit ReceivePaymentEditBloc(std::optional<ReceivePaymentEditParams> params,
                                    std::shared_ptr<core_module::AbsUploadFile> uploader = nullptr,
                                    std::shared_ptr<RemoteConfigManager> config = nullptr);
    ~ReceivePaymentEditBloc() override;

    const std::optional<ReceivePaymentEditParams>& params() const { return params_; }
    bool isBuilt() const;
    bool isEditing() const;
    std::optional<int64_t> receiptId() const { return receiptId_; }
    const std::shared_ptr<core_module::PavuFilePickerController>& filePickerController() const {
        return filePicker_;
    }
    // The body the next save sends for the state as it is now.
    ReceivePaymentInfoVo saveBody(std::vector<core_module::PavuImageEntity> files) const;

private:
    QCoro::Task<> onLoadData(const ReceivePaymentEditLoadData& event);
    QCoro::Task<> onBuildData(const ReceivePaymentEditBuildData& event);
    QCoro::Task<> onLoadAttachFileRequired(const ReceivePaymentEditLoadAttachFileRequired& event);
    QCoro::Task<> onLoadNumber(const ReceivePaymentEditLoadNumber& event);
    void onChangePayeeType(const ReceivePaymentEditChangePayeeType& event);
    void onModifyCustomer(const ReceivePaymentEditModifyCustomer& event);
    void onModifyCurrency(const ReceivePaymentEditModifyCurrency& event);
    void onModifyStore(const ReceivePaymentEditModifyStore& event);
    void onModifyDate(const ReceivePaymentEditModifyDate& event);
    void onFieldChanged(const ReceivePaymentEditFieldChanged& event);
    void onModifyPerson(const ReceivePaymentEditModifyPerson& event);
    void onAddPayment(const ReceivePaymentEditAddPayment& event);
    void onModifyPayment(const ReceivePaymentEditModifyPayment& event);
    void onDeletePayment(const ReceivePaymentEditDeletePayment& event);
    QCoro::Task<> onSave(const ReceivePaymentEditSave& event);
    QCoro::Task<> onSubmit(const ReceivePaymentEditSubmit& event);
    QCoro::Task<> onApprove(const ReceivePaymentEditApprove& event);
    QCoro::Task<> onLoadExchangeRate(const ReceivePaymentEditLoadExchangeRate& event);
    void onChangeRate(const ReceivePaymentEditChangeRate& event);

    // The customer read by id; none after a failure (shown or recovered).
    QCoro::Task<std::optional<CustomerEntity>> readCustomer(int64_t id);
    // The first failing check's message, none when the save may go on.
    std::optional<QString> saveCheckFailure() const;
    // A customer receipt in a foreign currency needs a known rate while multi-currency is on.
    bool rateMissing() const;
    bool autoApproves() const;
    void finish();

    std::optional<ReceivePaymentEditParams> params_;
    std::shared_ptr<core_module::PavuFilePickerController> filePicker_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<RemoteConfigManager> config_;
    std::optional<int64_t> receiptId_;
    ErpDocumentSave save_;  // the create's request id, kept across tries
    std::shared_ptr<const ReceivePaymentDetailEntity> loaded_;
    std::optional<SkuRelationEntity> relation_;    // of the document's first line
    std::vector<ReceiptInvoiceBalance> balances_;  // of the invoices a built receipt settles
};

}  // namespace erp_module
