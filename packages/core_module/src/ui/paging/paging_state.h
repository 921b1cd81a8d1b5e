#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace core_module {

// The last failure of a paged load, as the feature's bloc hands it over: an API error's
// message, a plain text, or something else.
struct PagingError {
    enum class Kind { apiError, text, other };
    Kind kind = Kind::other;
    QString message;
    bool operator==(const PagingError&) const = default;
};

// What the paged views need of a paging state: no items themselves.
struct PagingSnapshot {
    bool hasPages = false;
    int itemCount = 0;
    std::optional<PagingError> error;
    bool hasNextPage = true;
    bool isLoading = false;
    bool operator==(const PagingSnapshot&) const = default;
};

// One loaded page's rows, held once and never changed: a copy of the state shares them, and two
// pages that share their rows are equal without reading them (a page of 65,536 rows is neither
// copied nor compared row by row on each state change). Pages built apart compare their rows,
// unless their counts differ. A page with other rows is a new page.
template <class Item>
class PagingPage {
public:
    PagingPage() : rows_(noRows()) {}
    PagingPage(std::vector<Item> rows)  // NOLINT(google-explicit-constructor): a page is its rows
        : rows_(std::make_shared<const std::vector<Item>>(std::move(rows))) {}

    const std::vector<Item>& rows() const { return *rows_; }
    operator const std::vector<Item>&() const { return *rows_; }  // NOLINT(google-explicit-constructor)
    auto begin() const { return rows_->begin(); }
    auto end() const { return rows_->end(); }
    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }
    const Item& operator[](std::size_t index) const { return (*rows_)[index]; }
    const Item& front() const { return rows_->front(); }
    const Item& back() const { return rows_->back(); }
    bool operator==(const PagingPage& other) const {
        return rows_ == other.rows_ || (rows_->size() == other.rows_->size() && *rows_ == *other.rows_);
    }
    bool sharesRows(const PagingPage& other) const { return rows_ == other.rows_; }
    // A new page of these rows as `change(rows)` leaves them (a copy: this page stays as it is).
    template <class F>
    PagingPage edited(F&& change) const {
        std::vector<Item> rows = *rows_;
        change(rows);
        return PagingPage(std::move(rows));
    }

private:
    static const std::shared_ptr<const std::vector<Item>>& noRows() {
        static const auto none = std::make_shared<const std::vector<Item>>();
        return none;
    }
    std::shared_ptr<const std::vector<Item>> rows_;
};

// The pages loaded so far, in order; built from lists of rows as they come.
template <class Item>
struct PagingPages : std::vector<PagingPage<Item>> {
    using std::vector<PagingPage<Item>>::vector;
    PagingPages() = default;
    PagingPages(std::vector<std::vector<Item>> pages) {  // NOLINT(google-explicit-constructor)
        this->reserve(pages.size());
        for (auto& rows : pages) this->emplace_back(std::move(rows));
    }
};

// The paging state of a list, held by the feature's bloc: pages loaded so far with their keys,
// the last error, whether a next page exists and whether a load is under way. The pages' rows are
// shared between copies of the state: a change of state copies pointers, not rows.
template <class Key, class Item>
struct PagingState {
    using Page = PagingPage<Item>;
    std::optional<PagingPages<Item>> pages;
    std::vector<Key> keys;
    std::optional<PagingError> error;
    bool hasNextPage = true;
    bool isLoading = false;

    // Every loaded item, copied into one list: for short lists only; a list that may be long is
    // read through itemCount/itemAt/forEachItem.
    std::vector<Item> items() const {
        std::vector<Item> all;
        all.reserve(std::size_t(itemCount()));
        forEachItem([&](const Item& item) { all.push_back(item); });
        return all;
    }
    int itemCount() const {
        std::size_t count = 0;
        if (pages)
            for (const auto& page : *pages) count += page.size();
        return int(count);
    }
    // The item at `index` counted over every page; none past the last.
    const Item* itemAt(int index) const {
        if (!pages || index < 0) return nullptr;
        auto rest = std::size_t(index);
        for (const auto& page : *pages) {
            if (rest < page.size()) return &page[rest];
            rest -= page.size();
        }
        return nullptr;
    }
    template <class F>
    void forEachItem(F&& visit) const {
        if (pages)
            for (const auto& page : *pages)
                for (const auto& item : page) visit(item);
    }
    // The key of the page after the last loaded one; 1 before any page.
    Key nextPageIndex() const { return keys.empty() ? Key(1) : Key(keys.back() + 1); }
    // Page 1 alone, loaded; `hasNext` tells whether another follows.
    static PagingState firstPage(std::vector<Item> items, bool hasNext) {
        PagingState state;
        state.pages.emplace();
        state.pages->emplace_back(std::move(items));
        state.keys = {Key(1)};
        state.hasNextPage = hasNext;
        return state;
    }
    // The page of `key` after those loaded: the load is over and its error gone.
    // (A page held already keeps its rows where they are.)
    void appendPage(Key key, Page page, bool hasNext) {
        if (!pages) pages.emplace();
        pages->push_back(std::move(page));
        keys.push_back(key);
        hasNextPage = hasNext;
        isLoading = false;
        error = std::nullopt;
    }
    // The same from a server's page (its records in `data`, its count of pages in `pages`, one when
    // absent); none when the answer held no page.
    template <class ServerPage>
    static PagingState firstPageOf(const std::optional<ServerPage>& page) {
        return firstPage(page ? page->data : std::vector<Item>{}, hasPageAfter(Key(1), page));
    }
    template <class ServerPage>
    void appendPageOf(Key key, const std::optional<ServerPage>& page) {
        appendPage(key, page ? page->data : std::vector<Item>{}, hasPageAfter(key, page));
    }
    PagingSnapshot snapshot() const {
        return {pages.has_value(), itemCount(), error, hasNextPage, isLoading};
    }
    bool operator==(const PagingState&) const = default;

private:
    template <class ServerPage>
    static bool hasPageAfter(Key key, const std::optional<ServerPage>& page) {
        return key < (page && page->pages ? *page->pages : 1);
    }
};

enum class PagingStatus {
    loadingFirstPage,
    firstPageError,
    noItemsFound,
    ongoing,
    subsequentPageError,
    completed
};

PagingStatus pagingStatus(const PagingSnapshot& state);

// The text of a failed first page: a non-blank API message or text as it is, else "No network,
// please try again later" in the current language.
QString pagingErrorText(const std::optional<PagingError>& error);

}  // namespace core_module
