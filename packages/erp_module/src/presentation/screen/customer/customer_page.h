#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/presentation/bloc/customer/customer_bloc.h"
#include "erp_module/src/presentation/screen/customer/customer_routes.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace core_module {
class PavuInfiniteListView;
class ListEmptyView;
}  // namespace core_module

namespace erp_module {

class PavuSearchBar;
class StatCardView;

// One customer of the list: the name (cut after 14 characters), the "Inactive" and price-tier
// chips, the receivables in the customer's currency, "Pending Approval" while unapproved, and
// the check mark of a picked customer; taps as a whole.
class CustomerItemView : public QWidget {
    Q_OBJECT
public:
    CustomerItemView(const CustomerEntity& customer, std::function<void()> onTap, bool selectable,
                     bool selected, QWidget* parent = nullptr);

    // The first 14 characters (UTF-16 units, a surrogate pair never split) and "...", or the text whole.
    static QString cutName(const QString& name);

    QString nameText() const { return nameText_; }
    // The chip texts after the name, in order.
    QStringList chipTexts() const { return chipTexts_; }
    QString receivablesText() const { return receivablesText_; }
    bool showsPending() const { return showsPending_; }
    bool showsCheck() const { return showsCheck_; }
    QWidget* tapTarget() const { return tapTarget_; }

private:
    QString nameText_;
    QStringList chipTexts_;
    QString receivablesText_;
    bool showsPending_ = false;
    bool showsCheck_ = false;
    QWidget* tapTarget_ = nullptr;
};

// "Customers": the plain list (the dashboard's tab and CustomerRoute) with its header, filter and
// create buttons, or a picker of approved customers (CustomerSelectorRoute) handing the chosen
// ones to `onSelected`.
class CustomerPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPage(const CustomerRouteArgs& args = {}, QWidget* parent = nullptr);
    ~CustomerPage() override;

    CustomerBloc* bloc() const { return bloc_.get(); }
    PavuSearchBar* searchBar() const { return searchBar_; }
    // Null in a picker.
    QWidget* filterButton() const { return filter_; }
    QString filterIcon() const { return filterIcon_; }
    StatCardView* header() const { return header_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    core_module::ListEmptyView* emptyView() const;
    // Null without "customer_add".
    QWidget* addButton() const { return add_; }
    // "Select", only in multi mode.
    QWidget* selectButton() const { return select_; }
    std::vector<CustomerItemView*> rows() const;

    void search(const QString& text);
    // Reloads the price grades first when they came as an empty list, under the loading overlay.
    QCoro::Task<> openFilter();
    void goCustomerEditor();
    void tapCustomer(const CustomerEntity& customer);
    void confirmSelection();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> openFilterOf(QPointer<CustomerPage> self);
    void render(const CustomerState& state);
    QWidget* buildRow(int index);
    void placeAddButton();
    void closePage();

    std::unique_ptr<CustomerBloc> bloc_;
    CustomerSelectedCallback onSelected_;
    core_module::StreamSubscription states_;
    std::vector<CustomerEntity> items_;
    std::vector<int64_t> shownKeys_;
    std::vector<int64_t> shownPicks_;
    std::vector<QPointer<CustomerItemView>> rows_;
    PavuSearchBar* searchBar_ = nullptr;
    QWidget* filter_ = nullptr;
    QWidget* filterIconBox_ = nullptr;
    QString filterIcon_;
    StatCardView* header_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QPointer<core_module::ListEmptyView> emptyView_;
    QWidget* add_ = nullptr;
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
