#pragma once

class QString;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// The frame of the more pages on the page's grey: the "More" app bar with its one action, over a
// transparent scrolled body of the given name.
struct MorePageFrame {
    QVBoxLayout* column = nullptr;  // the bar and the scroll; what stands below them goes here
    QVBoxLayout* body = nullptr;    // the scrolled content
};
MorePageFrame buildMorePageFrame(QWidget* page, QWidget* barAction, const QString& bodyName);

}  // namespace erp_module
