#pragma once

#include <QPixmap>
#include <QWidget>

namespace core_module {
class BaseThemeColor;
}

namespace user_module {

// The panel's colour: the dark primary of the scheme, or the primary itself for the red and
// orange schemes whose dark shade reads too heavy.
QColor loginGuideColor(const core_module::BaseThemeColor& colors);

// The left half of the desktop sign-in page: the product's symbol and its three promises on the
// scheme's dark colour.
class LoginGuideView : public QWidget {
    Q_OBJECT
public:
    explicit LoginGuideView(QWidget* parent = nullptr);

    QColor background() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace user_module
