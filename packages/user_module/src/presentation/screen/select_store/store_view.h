#pragma once

#include "data_module/src/entity/store_entity.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace core_module {
class CustomPopup;
}

namespace user_module {

// The store field of the store page: the chosen store's name in a box whose tap opens an anchored
// list of StoreCell rows; the no-store text for an empty list. Starts with the first store.
class StoreView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kMaxListWidth = 400;
    static constexpr int kScrollingListHeight = 180;

    StoreView(std::vector<data_module::StoreEntity> stores,
              std::function<void(const data_module::StoreEntity&)> onChanged, QWidget* parent = nullptr);

    // 40 per store up to 3 stores, 180 (scrolling) from 4 on.
    static int listHeight(size_t storeCount);

    const std::optional<data_module::StoreEntity>& store() const { return store_; }
    core_module::CustomPopup* popup() const { return popup_; }
    QLabel* shownName() const { return shownName_; }
    // A tap on the row of the open list, as a person makes it.
    void chooseRow(size_t index);

private:
    QWidget* buildStoreListView(std::function<void()> close);

    std::vector<data_module::StoreEntity> stores_;
    std::function<void(const data_module::StoreEntity&)> onChanged_;
    std::optional<data_module::StoreEntity> store_;
    core_module::CustomPopup* popup_ = nullptr;
    QLabel* shownName_ = nullptr;
};

}  // namespace user_module
