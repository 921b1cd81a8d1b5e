#pragma once

#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "service_module/src/user/open_user.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
}

namespace pos_module {

// "Select Store": the signed-in user's stores, filtered by name as the search bar reports text; a
// tapped row closes the sheet with that store.
class SelectorStoreBottomSheet : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    explicit SelectorStoreBottomSheet(std::vector<service_module::OpenStore> allStores,
                                      QWidget* parent = nullptr);

    // Over the current context with the user's stores; none when dismissed.
    static QCoro::Task<std::optional<service_module::OpenStore>> show();

    const std::vector<service_module::OpenStore>& stores() const { return stores_; }
    core_module::PavuSearchBar* searchBar() const { return search_; }
    // The shown rows, in order; each taps its store.
    std::vector<QWidget*> rows() const;
    QWidget* emptyView() const { return empty_; }
    // Every store whose name holds the text, letter case aside; the empty text shows all.
    void search(const QString& text);

private:
    SelectorStoreBottomSheet(QWidget* body, std::vector<service_module::OpenStore> allStores,
                             QWidget* parent);
    void render();
    void pick(const service_module::OpenStore& store);

    std::vector<service_module::OpenStore> allStores_;
    std::vector<service_module::OpenStore> stores_;
    core_module::PavuSearchBar* search_ = nullptr;
    QStackedLayout* pages_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* empty_ = nullptr;
    std::vector<QPointer<QWidget>> rows_;
};

}  // namespace pos_module
