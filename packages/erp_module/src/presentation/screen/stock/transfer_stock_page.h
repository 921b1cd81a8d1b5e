/*
 * Declares a page widget that owns its bloc, holds a stream subscription beside it and draws a
 * TransferStockState through render(). The parts it shows are kept as plain pointers and handed
 * out by accessors, while the cards are built by index and watched through weak pointers, because
 * a card can be deleted while the page lives on.
 */
#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/presentation/bloc/stock/transfer_stock_bloc.h"
#include "erp_module/src/presentation/screen/stock/transfer_stock_routes.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class PavuSearchBar;
class StatCardView;
class TransferStockListItemCard;
struct TransferStockFilterBottomSheetData;

// "Transfer Stock": the company's transfer orders as cards under their count and expense total,
// searched by keyword and narrowed by the filter sheet; "+" (with "transfer_add") opens the editor.
class TransferStockPage : public QWidget {
    Q_OBJECT
public:
    explicit TransferStockPage(QWidget* parent = nullptr);
    ~TransferStockPage() override;

    // The page keeps ownership, so the pointer must not be used after the page is gone.
    TransferStockBloc* bloc() const { return bloc_.get(); }
    PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* filterButton() const { return filter_; }
    QString filterIcon() const { return filterIcon_; }
    StatCardView* header() const { return header_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // Null without "transfer_add".
    QWidget* addButton() const { return add_; }
    std::vector<TransferStockListItemCard*> cards() const;

    void search(const QString& text);
    void openFilter();
    void applyFilter(const TransferStockFilterBottomSheetData& data);
    void goCreate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const TransferStockState& state);
    QWidget* buildCard(int index);

    std::unique_ptr<TransferStockBloc> bloc_;
    // Declared after bloc_ on purpose of lifetime: members are destroyed in reverse order, so the
    // subscription goes before the bloc.
    core_module::StreamSubscription states_;
    std::vector<TransferStockRecordEntity> items_;
    std::vector<int64_t> shownKeys_;
    // An entry turns null by itself when its card is deleted, so test it before use.
    std::vector<QPointer<TransferStockListItemCard>> cards_;
    PavuSearchBar* searchBar_ = nullptr;
    QWidget* filter_ = nullptr;
    QWidget* filterIconBox_ = nullptr;
    QString filterIcon_;
    StatCardView* header_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* add_ = nullptr;
};

}  // namespace erp_module
