#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"

#include <QVBoxLayout>

#include <memory>

namespace pos_module {

// A page owning its bloc, with a narrow and a wide layout over it, showing the one the window's
// width suits (core's ResponsiveWrapper; WidthLayoutsPage follows the page's own width instead).
// The layouts listen to the bloc: they go before it closes.
template <class Bloc, class Mobile, class Desk>
class WindowLayoutsPage : public core_module::BasePageState {
public:
    Bloc& bloc() const { return *bloc_; }
    Desk* deskLayout() const { return desk_; }
    Mobile* mobileLayout() const { return mobile_; }

protected:
    WindowLayoutsPage(std::unique_ptr<Bloc> bloc, QWidget* parent)
        : core_module::BasePageState(parent), bloc_(std::move(bloc)) {}
    ~WindowLayoutsPage() override {
        delete mobile_;
        delete desk_;
        bloc_->close();
    }

    // Places the layouts made over bloc(); the page's constructor ends with it.
    void showLayouts(Mobile* mobile, Desk* desk) {
        mobile_ = mobile;
        desk_ = desk;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new core_module::ResponsiveWrapper(mobile_, desk_));
        initState();
    }

private:
    std::unique_ptr<Bloc> bloc_;
    Mobile* mobile_ = nullptr;
    Desk* desk_ = nullptr;
};

}  // namespace pos_module
