#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/invoice/bloc/invoice_edit_params.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace core_module {
class AbsUploadFile;
class LoadingIndicator;
}  // namespace core_module

namespace erp_module {

class InvoiceEditBloc;
class InvoiceEditFormSection;
class SalesOrdersCreationAttachSection;
class SalesOrdersCreationItemsSection;
struct CurrencyEntity;
struct InvoiceEditState;

// The sales-invoice editor: "Edit Invoice" on a saved invoice, "Create Invoice" on one the server
// prepared. One layout for every width; it owns its bloc and turns every action into an event.
class InvoiceEditPage : public QWidget {
    Q_OBJECT
public:
    // Without an uploader the program's ERP uploader (DI) is used.
    explicit InvoiceEditPage(InvoiceEditParams params,
                             std::shared_ptr<core_module::AbsUploadFile> uploader = nullptr,
                             QWidget* parent = nullptr);
    ~InvoiceEditPage() override;

    InvoiceEditBloc& bloc() const { return *bloc_; }
    InvoiceEditFormSection* formSection() const { return form_; }
    SalesOrdersCreationItemsSection* itemsSection() const { return items_; }
    SalesOrdersCreationAttachSection* attachSection() const { return attach_; }

    void save();
    // After the pause the currency sheet's choice takes (a zero-time single shot).
    void currencyChosen(CurrencyEntity currency);

private:
    void render(const InvoiceEditState& state);
    void selectCustomer();
    void selectCurrency();
    QCoro::Task<> selectInvoiceDate();
    void selectSalesperson();
    void selectPaymentTerms();
    void selectEtimsPayment();
    QCoro::Task<> changeRate();
    void changeAdjustment();
    void editLine(int index, const SkuItem& line);
    QCoro::Task<> askCurrencyPrices(CurrencyEntity currency);

    std::unique_ptr<InvoiceEditBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::LoadingIndicator* loading_ = nullptr;
    QWidget* sections_ = nullptr;
    InvoiceEditFormSection* form_ = nullptr;
    SalesOrdersCreationItemsSection* items_ = nullptr;
    SalesOrdersCreationAttachSection* attach_ = nullptr;
};

}  // namespace erp_module
