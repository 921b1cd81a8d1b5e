#pragma once

#include "core_module/src/base/base_page_state.h"

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class FeedbackDeskLayout;

// The feedback view on its own page ("/feedback", pushed by the user profile): "Back" above the
// view on the desktop, an app bar titled "Feedback" on a phone.
class FeedbackPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit FeedbackPage(QWidget* parent = nullptr);

    FeedbackDeskLayout* desktopView() const { return desktopView_; }
    QWidget* backButton() const { return back_; }

private:
    FeedbackDeskLayout* desktopView_ = nullptr;
    QWidget* back_ = nullptr;
};

// The builder of "FeedbackRoute".
QWidget* buildFeedbackRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
