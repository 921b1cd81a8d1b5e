#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace core_module {
class AssetImage;
class TextView;
}  // namespace core_module

namespace erp_module {

// One item of the bar: icon over label; reads as a check box named by its title, checked while
// its tab is the current one.
class ErpBottomNavigationItem : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "checkBox")
    Q_PROPERTY(bool checked READ isChecked)
public:
    ErpBottomNavigationItem(const QString& title, const QString& icon, const QString& activeIcon,
                            std::function<void()> onTap, QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    QString title() const { return accessibleName(); }

    Q_INVOKABLE void press();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    core_module::AssetImage* icon_;
    core_module::AssetImage* activeIcon_;
    core_module::TextView* label_;
    bool checked_ = false;
};

// The dashboard's fixed bottom bar: one item per tab, all of the same width, every label shown.
class ErpBottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString title;
        QString icon;
        QString activeIcon;
    };

    ErpBottomNavigationBar(const std::vector<Item>& items, std::function<void(int)> onTap,
                           QWidget* parent = nullptr);

    void setCurrentIndex(int index);
    int currentIndex() const { return current_; }
    const std::vector<ErpBottomNavigationItem*>& items() const { return items_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ErpBottomNavigationItem*> items_;
    int current_ = -1;
};

}  // namespace erp_module
