#pragma once

#include "core_module/src/base/base_page_state.h"

#include <memory>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class StoreOperationsBloc;
class StoreOperationsDeskLayout;

// The dashboard's "Operations" tab: one bloc for the page's life, the desk layout at every width.
class StoreOperationsPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit StoreOperationsPage(QWidget* parent = nullptr);
    ~StoreOperationsPage() override;

    StoreOperationsBloc& bloc() const { return *bloc_; }
    StoreOperationsDeskLayout* layout() const { return layout_; }

private:
    std::shared_ptr<StoreOperationsBloc> bloc_;
    StoreOperationsDeskLayout* layout_ = nullptr;
};

QWidget* buildStoreOperationsRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
