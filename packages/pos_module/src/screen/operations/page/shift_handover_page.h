#pragma once

#include "pos_module/src/ui/width_layouts_page.h"

#include <memory>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverDeskLayout;
class ShiftHandoverMobileLayout;
class ShiftHandoverRemoteRepository;

// The cashier's shift page: one repository and one bloc for its whole life, reloaded on every
// RefreshShiftHandoverEvent (a sale, a refund, the store tab shown).
class ShiftHandoverPage : public WidthLayoutsPage<ShiftHandoverDeskLayout, ShiftHandoverMobileLayout> {
    Q_OBJECT
public:
    // Narrower than kNarrowWidth, "My Shift" (unless forceDesktop).
    struct Params {
        // The store-operations tab always wants the desktop layout.
        bool forceDesktop = false;
        // None: one for the signed-in session.
        std::shared_ptr<ShiftHandoverRemoteRepository> repository;
    };

    explicit ShiftHandoverPage(Params params, QWidget* parent = nullptr);
    ~ShiftHandoverPage() override;

    ShiftHandoverBloc& bloc() const { return *bloc_; }
    // For the pages pushed over this one; they never close it.
    const std::shared_ptr<ShiftHandoverBloc>& sharedBloc() const { return bloc_; }
    // No mobile layout with forceDesktop.
    bool forceDesktop() const { return params_.forceDesktop; }

private:
    Params params_;
    std::shared_ptr<ShiftHandoverBloc> bloc_;
};

// "ShiftHandoverRoute": the page without forceDesktop, whatever the arguments say.
QWidget* buildShiftHandoverRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
