#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace core_module {
class TextView;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// The chip of one open cart: its title on the left (theme colour filled when selected, white with
// a thin border otherwise) and a thin cross on the right. Taps go through the 150 ms tap guard.
class CloseItemCell : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool isSelected = false;
        QString title;
        std::function<void()> onTap;
        std::function<void()> onClose;
    };

    explicit CloseItemCell(Params params, QWidget* parent = nullptr);

    bool isSelected() const { return params_.isSelected; }
    QColor fillColor() const;
    QColor textColor() const;
    bool hasBorder() const { return !params_.isSelected; }
    core_module::TextView* titleView() const { return title_; }
    zu_devora_zar::SingleGestureDetector* titleTap() const { return titleTap_; }
    zu_devora_zar::SingleGestureDetector* closeTap() const { return closeTap_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Params params_;
    core_module::TextView* title_ = nullptr;
    zu_devora_zar::SingleGestureDetector* titleTap_ = nullptr;
    zu_devora_zar::SingleGestureDetector* closeTap_ = nullptr;
};

}  // namespace pos_module
