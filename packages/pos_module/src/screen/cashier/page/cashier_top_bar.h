#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/popup/pavu_sort_filter_types.h"

#include <QWidget>

#include <functional>

namespace core_module {
class DebounceTable;
class PavuSearchBar;
class PavuSortFilterPopup;
}  // namespace core_module

namespace pos_module {

class GoodsListBloc;

// The cashier's top bar: the title, the goods search field and the sort popup over the grid's bloc.
class CashierTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchMaxLength = 500;
    struct Params {
        // True when a search was sent, false when typing ends (Enter or leaving the field).
        std::function<void(bool editing)> onEditing;
        core_module::DebounceTable* debounce = nullptr;  // default: the application's
    };

    CashierTopBar(GoodsListBloc& bloc, Params params, QWidget* parent = nullptr);
    ~CashierTopBar() override;

    core_module::PavuSearchBar* searchBar() const { return search_; }
    core_module::PavuSortFilterPopup* sortPopup() const { return sort_; }
    // What the popup's Apply does with its picks.
    void onFilterApply(const core_module::PavuSortFilterValues& picks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void reportEditing(bool editing);

    GoodsListBloc& bloc_;
    Params params_;
    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* search_ = nullptr;
    core_module::PavuSortFilterPopup* sort_ = nullptr;
};

}  // namespace pos_module
