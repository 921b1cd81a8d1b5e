#pragma once

#include <QAbstractButton>

#include <functional>

namespace core_module {
class AssetImage;
}

namespace user_module {

// One option of the language page: the language's name at the left, a check mark at the right,
// the whole row one tap target. The selected row is tinted, bordered and written in the theme
// colour, its mark drawn in it; the others are white.
class LanguageItem : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QString kSelectedImage = QStringLiteral("images/checkbox_select.svg");
    static inline const QString kNormalImage = QStringLiteral("images/checkbox_normal.svg");

    struct Params {
        QString text;
        bool selected = false;
        std::function<void()> onTap;
    };

    explicit LanguageItem(Params params, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // Takes the current theme colour again.
    void refreshColors();
    core_module::AssetImage* checkImage() const { return check_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The page's state decides which row is selected, not the tap.
    void nextCheckState() override {}

private:
    void placeCheck();

    core_module::AssetImage* check_ = nullptr;
};

}  // namespace user_module
