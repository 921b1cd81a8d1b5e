/*
 * Declares an invoice list page that turns input into bloc events and keeps a copy of the last
 * rendered keys and items. render compares each new state with that copy to decide whether cards
 * can stay.
 */
#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/presentation/bloc/invoice/invoice_list_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class InvoiceListItemCard;
class PavuSearchBar;
class StatCardView;

// "Invoices": the company's sales invoices as cards under their count and balance due, searched
// by number or notes and narrowed by the filter sheet; a card opens the invoice's detail.
class InvoiceListPage : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceListPage(QWidget* parent = nullptr);
    ~InvoiceListPage() override;

    InvoiceListBloc* bloc() const { return bloc_.get(); }
    PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* filterButton() const { return filter_; }
    QString filterIcon() const { return filterIcon_; }
    StatCardView* header() const { return header_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    std::vector<InvoiceListItemCard*> cards() const;

    void search(const QString& text);
    void openFilter();
    void applyFilter(const InvoiceFilterData& data);

private:
    void render(const InvoiceListState& state);
    // Returns null for an index outside items_.
    QWidget* buildCard(int index);

    std::unique_ptr<InvoiceListBloc> bloc_;
    core_module::StreamSubscription states_;
    // Cancelled in the destructor along with states_, because its callback uses searchBar_.
    core_module::StreamSubscription listRefreshes_;
    std::vector<InvoiceRecordEntity> items_;
    // The keys from the last render; they must be replaced together with items_.
    std::vector<int64_t> shownKeys_;
    // Tracks cards without owning them; an entry turns null when its card is deleted, and cards()
    // leaves it out.
    std::vector<QPointer<InvoiceListItemCard>> cards_;
    PavuSearchBar* searchBar_ = nullptr;
    QWidget* filter_ = nullptr;
    QWidget* filterIconBox_ = nullptr;
    QString filterIcon_;
    StatCardView* header_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
};

}  // namespace erp_module
