#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class CustomerDetailBloc;
class SalesBloc;
struct CustomerDetailState;
struct SalesState;

// One sales order of the customer: number and amount, its date, its status; a tap opens it.
class CustomerTransactionItem : public QWidget {
    Q_OBJECT
public:
    CustomerTransactionItem(const SaleRecordEntity& record, std::function<void()> onTap,
                            QWidget* parent = nullptr);
    QString numberText() const { return number_; }
    QString amountText() const { return amount_; }

private:
    QString number_;
    QString amount_;
};

// The detail's "Transactions" tab: the sales orders of the detail's customer alone, through a sales
// list fixed to it. Without any order it offers "Create Sales Order" for an active, approved
// customer. Made once for the detail page, so its rows and scroll position stay across tabs.
class CustomerTransaction : public QWidget {
    Q_OBJECT
public:
    explicit CustomerTransaction(CustomerDetailBloc& detail, QWidget* parent = nullptr);
    ~CustomerTransaction() override;

    SalesBloc* bloc() const { return bloc_.get(); }
    core_module::PavuInfiniteListView* list() const { return list_; }
    std::vector<CustomerTransactionItem*> rows() const { return rows_.cards(); }
    // The empty view as now shown (its button only for a customer that trades).
    core_module::ListEmptyView* emptyView() const { return empty_; }

private:
    void render(const SalesState& state);
    void renderEmpty(const CustomerDetailState& detail);
    QWidget* buildRow(int index);
    void create();

    CustomerDetailBloc& detail_;
    std::unique_ptr<SalesBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription detailStates_;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QVBoxLayout* emptyBox_ = nullptr;
    QPointer<core_module::ListEmptyView> empty_;
    bool emptyOffersCreate_ = false;
    ErpPagedCards<SaleRecordEntity, CustomerTransactionItem> rows_;
};

}  // namespace erp_module
