#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace data_module {

// A list that copies of its holder share: a change made through one copy shows in all of them.
// A promotion offer and the cart action made from it hold the very same child items. Each new
// holder starts with a list of its own; assigning a vector gives the holder a new list. Reads as
// a vector (range-for, size, index) wherever one is expected.
template <class T>
class SharedList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    SharedList() : items_(std::make_shared<std::vector<T>>()) {}
    explicit SharedList(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}

    // A new list for this holder; the holders that shared the old one keep it. (A template, so
    // that `list = {a, b}` is not ambiguous.)
    template <class V>
    requires std::same_as<std::remove_cvref_t<V>, std::vector<T>> SharedList& operator=(V&& items) {
        items_ = std::make_shared<std::vector<T>>(std::forward<V>(items));
        return *this;
    }

    const std::vector<T>& items() const { return *items_; }
    std::vector<T>& items() { return *items_; }
    operator const std::vector<T>&() const { return *items_; }  // NOLINT

    iterator begin() { return items_->begin(); }
    iterator end() { return items_->end(); }
    const_iterator begin() const { return items_->cbegin(); }
    const_iterator end() const { return items_->cend(); }
    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T& operator[](std::size_t i) { return (*items_)[i]; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    T& at(std::size_t i) { return items_->at(i); }
    const T& at(std::size_t i) const { return items_->at(i); }
    void push_back(T item) { items_->push_back(std::move(item)); }
    void clear() { items_->clear(); }

    // The very list another holder has (nothing copied).
    bool sharesWith(const SharedList& other) const { return items_ == other.items_; }

    bool operator==(const SharedList& other) const {
        return items_ == other.items_ || *items_ == *other.items_;
    }

private:
    std::shared_ptr<std::vector<T>> items_;  // never null
};

}  // namespace data_module
