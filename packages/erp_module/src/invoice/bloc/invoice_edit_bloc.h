#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/bloc/invoice_edit_event.h"
#include "erp_module/src/invoice/bloc/invoice_edit_params.h"
#include "erp_module/src/invoice/bloc/invoice_edit_state.h"
#include "erp_module/src/invoice/vo/invoice_aggregate.h"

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

// The sales-invoice editor: a saved invoice or one the server prepared from a source document,
// kept in an InvoiceAggregate that computes every figure; the state mirrors it after each change.
// Handlers are not serialised, so each builds its emission from the state current at that moment
// and checks the bloc is open after every await. Once the server has given this editor an invoice
// id, every later save updates that invoice.
class InvoiceEditBloc : public core_module::BaseBloc<InvoiceEditEvent, InvoiceEditState> {
public:
    // Without an uploader the program's ERP uploader (DI) is used.
    explicit InvoiceEditBloc(InvoiceEditParams params,
                             std::shared_ptr<core_module::AbsUploadFile> uploader = nullptr);
    ~InvoiceEditBloc() override;

    const InvoiceEditParams& params() const { return params_; }
    const InvoiceAggregate& aggregate() const { return aggregate_; }
    const std::shared_ptr<core_module::PavuFilePickerController>& filePickerController() const {
        return filePicker_;
    }
    bool isEditing() const { return std::holds_alternative<InvoiceEditIdParams>(params_); }
    // The id the next save sends: the one the server gave this editor, else the document's own.
    std::optional<int64_t> invoiceId() const;
    bool isSaving() const { return *saving_; }

private:
    QCoro::Task<> onInitial(const InvoiceEditInitial& event);
    QCoro::Task<> initialEditing(int64_t id);
    QCoro::Task<> initialFromOrder(InvoiceInfoEntity document);
    // The customer read again, or the form's customer data after a toast; false when the document
    // is gone (the recovery has left the page).
    // A line whose price, quantity or discount the server sent unreadable fails the page, named.
    bool refusedForUnreadFigures(const InvoiceInfoEntity& document);
    QCoro::Task<bool> loadCustomer(InvoiceInfoFormEntity form);
    QCoro::Task<> loadPaymentTerms(int64_t id);
    void onCustomerChanged(const InvoiceEditCustomerChanged& event);
    void onDidSelectCurrency(const InvoiceEditDidSelectCurrency& event);
    QCoro::Task<> onLoadExchangeRate(const InvoiceEditLoadExchangeRate& event);
    void onFieldChanged(const InvoiceEditFieldChanged& event);
    void onInvoiceDateChanged(const InvoiceEditInvoiceDateChanged& event);
    void onSalespersonChanged(const InvoiceEditSalespersonChanged& event);
    void onPaymentTermsChanged(const InvoiceEditPaymentTermsChanged& event);
    QCoro::Task<> onSave(const InvoiceEditSave& event);
    void onUpdateRate(const InvoiceEditUpdateRate& event);
    void onRefreshPrice(const InvoiceEditRefreshPrice& event);
    void onRemoveSkuItem(const InvoiceEditRemoveSkuItem& event);
    void onModifySkuItem(const InvoiceEditModifySkuItem& event);
    void onModifyEtimsPayment(const InvoiceEditModifyEtimsPayment& event);
    QCoro::Task<> onLoadEtimsStatus(const InvoiceEditLoadEtimsStatus& event);
    void onModifyIncludeTax(const InvoiceEditModifyIncludeTax& event);
    void onUpdateCurrencyAmount(const InvoiceEditUpdateCurrencyAmount& event);
    void onModifyAdjustment(const InvoiceEditModifyAdjustment& event);

    // The first failing check's message, none when the save may go on.
    std::optional<QString> saveCheckFailure() const;
    QCoro::Task<bool> creditLimitAllows();
    // Sends the body and approves when configured; the invoice id on success.
    QCoro::Task<std::optional<int64_t>> sendInvoice(std::vector<core_module::PavuImageEntity> files);
    void saveSucceeded(int64_t id);

    // The state with every aggregate-owned field taken from the aggregate.
    InvoiceEditState mirrored(InvoiceEditState next) const;
    InvoiceEditState withLines(InvoiceEditState next) const;
    const InvoiceInfoFormEntity* loadedForm() const;

    InvoiceEditParams params_;
    InvoiceAggregate aggregate_;
    std::shared_ptr<core_module::PavuFilePickerController> filePicker_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<RemoteConfigManager> remoteConfig_;
    std::optional<int64_t> savedId_;
    ErpDocumentSave save_{saleOrderInvoiceSaveKind()};  // the create's request id, kept across tries
    // shared with a running save, which may outlive the bloc
    std::shared_ptr<bool> saving_ = std::make_shared<bool>(false);
};

}  // namespace erp_module
