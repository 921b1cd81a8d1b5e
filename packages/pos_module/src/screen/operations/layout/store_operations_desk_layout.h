#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/operations/model/store_operations_item.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QHBoxLayout;
class QStackedWidget;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class StoreOperationsBloc;
struct StoreOperationsState;

// The store-operations workspace: a strip of closable tabs over the open tabs' pages. Every open
// tab's page stays built while other tabs are shown; a page belongs to its tab, so closing a tab
// to its left leaves it as it was.
class StoreOperationsDeskLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    explicit StoreOperationsDeskLayout(std::shared_ptr<StoreOperationsBloc> bloc, QWidget* parent = nullptr);
    ~StoreOperationsDeskLayout() override;

    // The home cards, fixed when the layout started.
    const std::vector<StoreOperationsItem>& operationItems() const { return operationItems_; }
    std::vector<zu_devora_zar::SingleGestureDetector*> homeCards() const { return homeCards_; }
    // One tap area per open tab in order, and the close marks (none for the home tab: null).
    std::vector<zu_devora_zar::SingleGestureDetector*> tabs() const { return tabs_; }
    std::vector<zu_devora_zar::SingleGestureDetector*> closeMarks() const { return closeMarks_; }
    // The page held for an open item; null when it has no tab.
    QWidget* pageOf(StoreOperationsItem item) const;
    QWidget* currentPage() const;

private:
    void buildHomeGrid();
    void subscribe();
    void render(const StoreOperationsState& state);
    void renderStrip(const StoreOperationsState& state);
    void syncPages(const StoreOperationsState& state);

    std::shared_ptr<StoreOperationsBloc> bloc_;
    std::vector<StoreOperationsItem> operationItems_;
    QWidget* home_ = nullptr;
    QWidget* strip_ = nullptr;
    QHBoxLayout* stripRow_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    std::vector<zu_devora_zar::SingleGestureDetector*> homeCards_;
    std::vector<zu_devora_zar::SingleGestureDetector*> tabs_;
    std::vector<zu_devora_zar::SingleGestureDetector*> closeMarks_;
    // the parameter each page was built or last updated with
    std::map<StoreOperationsItem, std::pair<QWidget*, StoreOperationsParameter>> pages_;
};

}  // namespace pos_module
