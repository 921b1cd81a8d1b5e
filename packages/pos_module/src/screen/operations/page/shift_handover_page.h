#pragma once

#include "core_module/src/base/base_page_state.h"

#include <memory>

class QStackedLayout;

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
class ShiftHandoverPage : public core_module::BasePageState {
    Q_OBJECT
public:
    // Narrower than this, "My Shift" (unless forceDesktop).
    static constexpr int kNarrowWidth = 600;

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
    ShiftHandoverDeskLayout* deskLayout() const { return desk_; }
    // None with forceDesktop.
    ShiftHandoverMobileLayout* mobileLayout() const { return mobile_; }
    bool forceDesktop() const { return params_.forceDesktop; }
    // The layout the width chose.
    QWidget* shownLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Params params_;
    std::shared_ptr<ShiftHandoverBloc> bloc_;
    ShiftHandoverDeskLayout* desk_ = nullptr;
    ShiftHandoverMobileLayout* mobile_ = nullptr;
    QStackedLayout* stack_ = nullptr;
};

// "ShiftHandoverRoute": the page without forceDesktop, whatever the arguments say.
QWidget* buildShiftHandoverRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
