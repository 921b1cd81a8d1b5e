#pragma once

#include <QWidget>

#include <functional>

namespace pos_module {

// A footer button of the made-to-order preparation view: outlined (white with a grey border), or
// filled in the theme colour, or grey while it has no tap action. The label is its accessible name.
class FooterButton : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    struct Params {
        QString objectName;
        QString label;
        bool outlined = false;
        int height = 44;
        std::function<void()> onTap;  // none: disabled
    };

    explicit FooterButton(Params params, QWidget* parent = nullptr);

    bool isActionable() const { return static_cast<bool>(params_.onTap); }
    const QString& label() const { return params_.label; }
    Q_INVOKABLE void press();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Params params_;
};

}  // namespace pos_module
