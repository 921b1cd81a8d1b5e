#pragma once

#include <QWidget>

#include <vector>

namespace pos_module {

class ShortcutRow;

// What the desktop cart panel shows in place of its lines while the cart is empty: the
// empty-cart picture and a reminder of the cashier's keyboard shortcuts. The keys themselves are
// handled by the dashboard.
class CartKeyboardShortcutsView : public QWidget {
    Q_OBJECT
public:
    explicit CartKeyboardShortcutsView(QWidget* parent = nullptr);

    const std::vector<ShortcutRow*>& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ShortcutRow*> rows_;
};

}  // namespace pos_module
