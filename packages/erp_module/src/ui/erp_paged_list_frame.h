#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "core_module/src/ui/paging/paging_state.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace core_module {
class PavuSearchBar;
class PavuInfiniteListView;
}  // namespace core_module

namespace erp_module {

class StatCardView;

// What one paged ERP list shows around its cards.
struct ErpPagedListFrameOptions {
    QString title;
    QList<QWidget*> actions;  // at the right of the app bar
    QString searchHint;
    bool showScanButton = false;
    std::function<void(const QString&)> onSearch;     // the typed text, after the pause or a submit
    std::function<void()> onFilter;                   // none: no filter button
    std::vector<std::pair<QString, QString>> header;  // the statistic strip's pairs; none: no strip
    std::function<QWidget*(int index)> itemBuilder;
    std::function<void()> onRefresh;
    std::function<void()> onLoadMore;
    QWidget* emptyView = nullptr;  // default: the list's own
    std::function<void()> onAdd;   // none: no round "+"
    QString addName;               // the accessible name of "+"
    QString addObjectName;
};

// The frame of a paged ERP list page: app bar, search bar with its filter icon, the statistic
// strip over the endless list, and the round "+" at the bottom right. A page derives from it,
// builds it with `buildFrame`, follows its bloc with `follow` and ends with `tearDown(bloc)`; the
// base page disposal (its bag, the disposal line) comes after the page's own.
class ErpPagedListFrame : public core_module::BasePageState {
    Q_OBJECT
public:
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    // Null without a filter.
    QWidget* filterButton() const { return filter_; }
    // The icon the filter button shows now.
    QString filterIcon() const { return filterIcon_; }
    // Null without a strip.
    StatCardView* header() const { return header_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // Null without "+".
    QWidget* addButton() const { return add_; }

protected:
    explicit ErpPagedListFrame(QWidget* parent = nullptr);

    void buildFrame(ErpPagedListFrameOptions options);
    // The filled icon while a filter narrows the list.
    void showFilterIcon(bool filtered);
    // The state's paging in the list; the cards are built again unless only a page was added.
    void showPaging(const core_module::PagingSnapshot& paging, bool appended);

    // Shows the bloc's state now and each later one.
    template <class Bloc, class State>
    void follow(Bloc& bloc, std::function<void(const State&)> render) {
        render(bloc.state());
        states_ = bloc.stream().listen(std::move(render));
    }
    // The cards read the page's items: they go before the bloc closes.
    template <class Bloc>
    void tearDown(Bloc& bloc) {
        endList();
        bloc.close();
    }

    void resizeEvent(QResizeEvent* event) override;

private:
    void endList();

    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QWidget* filter_ = nullptr;
    QWidget* filterIconBox_ = nullptr;
    QString filterIcon_;
    StatCardView* header_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* add_ = nullptr;
};

// The items a paged list shows and the cards built of them (a card deleted by the list reads as gone).
// The items stay in the state's pages, shared: taking a state copies no row.
template <class Item, class Card>
class ErpPagedCards {
public:
    using Same = std::function<bool(const Item&, const Item&)>;

    // Takes the state's items; answers whether they only add a page to those shown, each shown one
    // unchanged (`same`, default: any) and nothing else the cards show changed (`restKept`), so the
    // built cards stay. A page of the same rows is unchanged without reading them.
    bool take(const core_module::PagingState<int64_t, Item>& paging, const Same& same = {},
              bool restKept = true) {
        const auto& keys = paging.keys;
        const bool appended = restKept && paging.pages && keys.size() >= keys_.size() &&
                              std::equal(keys_.begin(), keys_.end(), keys.begin()) &&
                              paging.itemCount() >= count() && (!same || shownKept(*paging.pages, same));
        keys_ = keys;
        pages_ = paging.pages.value_or(core_module::PagingPages<Item>{});
        starts_.clear();
        int start = 0;
        for (const auto& page : pages_) {
            starts_.push_back(start);
            start += int(page.size());
        }
        count_ = start;
        if (!appended) cards_.clear();
        return appended;
    }
    int count() const { return count_; }
    const Item* item(int index) const {
        if (index < 0 || index >= count_) return nullptr;
        const auto page =
            std::size_t(std::upper_bound(starts_.begin(), starts_.end(), index) - starts_.begin()) - 1;
        return &pages_[page][std::size_t(index - starts_[page])];
    }
    // Keeps the card built for `index`; those after it are gone.
    Card* hold(int index, Card* card) {
        cards_.resize(std::size_t(index));
        cards_.emplace_back(card);
        return card;
    }
    std::vector<Card*> cards() const {
        std::vector<Card*> built;
        for (const auto& card : cards_)
            if (card) built.push_back(card);
        return built;
    }

private:
    // Whether every shown item is `same` as the one now at its place: the pages of the same rows
    // are, the rest is read item by item.
    bool shownKept(const core_module::PagingPages<Item>& pages, const Same& same) const {
        std::size_t first = 0;
        while (first < pages_.size() && first < pages.size() && pages_[first].sharesRows(pages[first]))
            ++first;
        std::size_t page = first, row = 0;
        for (std::size_t shown = first; shown < pages_.size(); ++shown)
            for (const auto& item : pages_[shown]) {
                while (page < pages.size() && row == pages[page].size()) {
                    ++page;
                    row = 0;
                }
                if (page == pages.size() || !same(item, pages[page][row++])) return false;
            }
        return true;
    }

    core_module::PagingPages<Item> pages_;
    std::vector<int> starts_;
    int count_ = 0;
    std::vector<int64_t> keys_;
    std::vector<QPointer<Card>> cards_;
};

}  // namespace erp_module
