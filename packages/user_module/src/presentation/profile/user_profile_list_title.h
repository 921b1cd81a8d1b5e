#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

// One settings row of the profile page: icon, title, an optional value before the arrow. Taps go
// through the single-tap guard (a second tap within 150 ms is dropped).
class UserProfileListTitle : public QWidget {
    Q_OBJECT
public:
    struct Radii {
        int topLeft = 0;
        int topRight = 0;
        int bottomLeft = 0;
        int bottomRight = 0;
    };
    struct Params {
        QString icon;
        QString title;
        std::optional<QString> value;
        std::function<void()> onTap;
        QMargins margin;
        Radii radii;
    };

    explicit UserProfileListTitle(Params params, QWidget* parent = nullptr);

    QString title() const { return params_.title; }
    std::optional<QString> value() const { return params_.value; }
    void setValue(std::optional<QString> value);
    zu_devora_zar::SingleGestureDetector* detector() const { return detector_; }

private:
    Params params_;
    zu_devora_zar::SingleGestureDetector* detector_;
    QWidget* valueView_;
};

}  // namespace user_module
