#pragma once

#include "erp_module/src/customer/bloc/customer_bloc.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace core_module {
class ListEmptyView;
class TextView;
}  // namespace core_module

namespace erp_module {

// One customer of the list: the name (whole, cut with an ellipsis only where its line ends), the
// "Inactive" and price-tier chips, the receivables in the customer's currency, "Pending Approval" while
// unapproved, and the check mark of a picked customer; taps as a whole.
class CustomerItemView : public QWidget {
    Q_OBJECT
public:
    CustomerItemView(const CustomerEntity& customer, std::function<void()> onTap, bool selectable,
                     bool selected, QWidget* parent = nullptr);

    QString nameText() const { return nameText_; }
    core_module::TextView* nameView() const { return nameView_; }
    // The chip texts after the name, in order.
    QStringList chipTexts() const { return chipTexts_; }
    QString receivablesText() const { return receivablesText_; }
    bool showsPending() const { return showsPending_; }
    bool showsCheck() const { return showsCheck_; }
    QWidget* tapTarget() const { return tapTarget_; }

private:
    QString nameText_;
    core_module::TextView* nameView_ = nullptr;
    QStringList chipTexts_;
    QString receivablesText_;
    bool showsPending_ = false;
    bool showsCheck_ = false;
    QWidget* tapTarget_ = nullptr;
};

// "Customers": the plain list (the dashboard's tab and CustomerRoute) with its header, filter and
// create buttons, or a picker of approved customers (CustomerSelectorRoute) handing the chosen
// ones to `onSelected`.
class CustomerPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit CustomerPage(const CustomerRouteArgs& args = {}, QWidget* parent = nullptr);
    ~CustomerPage() override;

    CustomerBloc* bloc() const { return bloc_.get(); }
    core_module::ListEmptyView* emptyView() const;
    // "Select", only in multi mode.
    QWidget* selectButton() const { return select_; }
    std::vector<CustomerItemView*> rows() const { return rows_.cards(); }

    void search(const QString& text);
    // Reloads the price grades first when they came as an empty list, under the loading overlay.
    QCoro::Task<> openFilter();
    void goCustomerEditor();
    void tapCustomer(const CustomerEntity& customer);
    void confirmSelection();

private:
    static QCoro::Task<> openFilterOf(QPointer<CustomerPage> self);
    void render(const CustomerState& state);
    QWidget* buildRow(int index);
    void closePage();

    std::unique_ptr<CustomerBloc> bloc_;
    CustomerSelectedCallback onSelected_;
    ErpPagedCards<CustomerEntity, CustomerItemView> rows_;
    std::vector<int64_t> shownPicks_;
    QPointer<core_module::ListEmptyView> emptyView_;
    QWidget* select_ = nullptr;
};

// The page of CustomerSelectorRoute: a CustomerPage with the same arguments.
class CustomerSelectorPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomerSelectorPage(const CustomerSelectorRouteArgs& args, QWidget* parent = nullptr);
    CustomerPage* page() const { return page_; }

private:
    CustomerPage* page_;
};

}  // namespace erp_module
