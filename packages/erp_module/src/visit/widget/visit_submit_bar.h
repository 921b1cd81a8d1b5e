#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The white strip at the foot of a visit screen with its 46-high "Submit" button in the theme
// colour; taps closer than 150 ms apart count once.
class VisitSubmitBar : public QWidget {
    Q_OBJECT
public:
    explicit VisitSubmitBar(std::function<void()> onSubmit, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* button() const { return button_; }

private:
    zu_devora_zar::SingleGestureDetector* button_ = nullptr;
};

}  // namespace erp_module
