#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class AssetImage;
}

namespace erp_module {

// A mark with a text that acts as a check box: the selected icon in the theme colour while checked,
// the other icon otherwise. A tap only asks its owner, who sets what it shows.
class ErpCheckRow : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "checkBox")
    Q_PROPERTY(bool checked READ checked)
public:
    struct Params {
        QString text;  // also the accessible name
        QString selectedIcon;
        QString unselectedIcon;
        std::optional<QColor> unselectedColor;  // none: the icon's own colours
        int verticalPadding = 0;
        std::function<void()> onTap;
    };

    explicit ErpCheckRow(Params params, QWidget* parent = nullptr);
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    QString text() const { return text_; }
    // A tap, for assistive technology.
    Q_INVOKABLE void press();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString text_;
    std::function<void()> onTap_;
    bool checked_ = false;
    core_module::AssetImage* selected_ = nullptr;
    core_module::AssetImage* unselected_ = nullptr;
};

}  // namespace erp_module
