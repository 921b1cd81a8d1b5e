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

// One row of the account and about pages: an optional 34 by 34 icon, the title, an optional red
// dot after it, and the arrow at the right end.
class AccountListTitle : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kRedDotColor = 0xFFFF3B30;

    struct Params {
        std::optional<QString> icon;
        QString title;
        int topLeft = 8;
        int topRight = 8;
        int bottomLeft = 8;
        int bottomRight = 8;
        std::function<void()> onTap;
        QMargins margin = QMargins(0, 4, 0, 4);
        bool showRedDot = false;
    };

    explicit AccountListTitle(Params params, QWidget* parent = nullptr);

    const Params& params() const { return params_; }
    void setShowRedDot(bool show);
    bool showsRedDot() const;
    QWidget* redDot() const { return redDot_; }
    zu_devora_zar::SingleGestureDetector* detector() const { return detector_; }

private:
    Params params_;
    zu_devora_zar::SingleGestureDetector* detector_;
    QWidget* redDot_;
};

}  // namespace user_module
