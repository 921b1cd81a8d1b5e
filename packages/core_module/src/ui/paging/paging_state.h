#pragma once

#include <QString>

#include <optional>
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

// The paging state of a list, held by the feature's bloc: pages loaded so far with their keys,
// the last error, whether a next page exists and whether a load is under way.
template <class Key, class Item>
struct PagingState {
    std::optional<std::vector<std::vector<Item>>> pages;
    std::vector<Key> keys;
    std::optional<PagingError> error;
    bool hasNextPage = true;
    bool isLoading = false;

    std::vector<Item> items() const {
        std::vector<Item> all;
        if (pages)
            for (const auto& page : *pages) all.insert(all.end(), page.begin(), page.end());
        return all;
    }
    // The key of the page after the last loaded one; 1 before any page.
    Key nextPageIndex() const { return keys.empty() ? Key(1) : Key(keys.back() + 1); }
    // Page 1 alone, loaded; `hasNext` tells whether another follows.
    static PagingState firstPage(std::vector<Item> items, bool hasNext) {
        PagingState state;
        state.pages = std::vector<std::vector<Item>>{std::move(items)};
        state.keys = {Key(1)};
        state.hasNextPage = hasNext;
        return state;
    }
    // The page of `key` after those loaded: the load is over and its error gone.
    void appendPage(Key key, std::vector<Item> items, bool hasNext) {
        if (!pages) pages.emplace();
        pages->push_back(std::move(items));
        keys.push_back(key);
        hasNextPage = hasNext;
        isLoading = false;
        error = std::nullopt;
    }
    // The same from a server's page (its records in `data`, its count of pages in `pages`, one when
    // absent); none when the answer held no page.
    template <class Page>
    static PagingState firstPageOf(const std::optional<Page>& page) {
        return firstPage(page ? page->data : std::vector<Item>{}, hasPageAfter(Key(1), page));
    }
    template <class Page>
    void appendPageOf(Key key, const std::optional<Page>& page) {
        appendPage(key, page ? page->data : std::vector<Item>{}, hasPageAfter(key, page));
    }
    PagingSnapshot snapshot() const {
        int count = 0;
        if (pages)
            for (const auto& page : *pages) count += int(page.size());
        return {pages.has_value(), count, error, hasNextPage, isLoading};
    }
    bool operator==(const PagingState&) const = default;

private:
    template <class Page>
    static bool hasPageAfter(Key key, const std::optional<Page>& page) {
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
