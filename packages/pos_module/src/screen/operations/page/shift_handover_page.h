#pragma once

#include "core_module/src/base/base_page_state.h"

#include <memory>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverDeskLayout;
class ShiftHandoverRemoteRepository;

// The cashier's shift page: one repository and one bloc for its whole life, reloaded on every
// RefreshShiftHandoverEvent (a sale, a refund, the store tab shown).
class ShiftHandoverPage : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        // The store-operations tab always wants the desktop layout.
        bool forceDesktop = false;
        // None: one for the signed-in session.
        std::shared_ptr<ShiftHandoverRemoteRepository> repository;
    };

    explicit ShiftHandoverPage(Params params, QWidget* parent = nullptr);
    ~ShiftHandoverPage() override;

    ShiftHandoverBloc& bloc() const { return *bloc_; }
    ShiftHandoverDeskLayout* deskLayout() const { return desk_; }
    bool forceDesktop() const { return params_.forceDesktop; }

private:
    Params params_;
    std::shared_ptr<ShiftHandoverBloc> bloc_;
    ShiftHandoverDeskLayout* desk_ = nullptr;
};

// "ShiftHandoverRoute": the page without forceDesktop, whatever the arguments say.
QWidget* buildShiftHandoverRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
