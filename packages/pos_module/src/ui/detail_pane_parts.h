#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace core_module {
class TextView;
}

namespace pos_module {

// The pieces the order pane and the refund panel beside the order lists share.

// One row of the totals box under the lines.
struct PaneTotal {
    QString label;
    QString value;
    bool highlighted = false;  // the order's or the refund's amount

    bool operator==(const PaneTotal&) const = default;
};

// A button of the action area: filled in the theme colour (or `color`), else outlined.
struct PaneButton {
    QString text;
    QString icon;  // none when empty
    bool filled = false;
    bool throttle = false;  // a second tap within 150 ms is ignored
    std::optional<QColor> color;
};
QWidget* paneButton(const PaneButton& spec, std::function<void()> onTap);

// What the chosen order's "Refund" action reads as: with the order's number, apart from the
// navigation's "Refund" beside it.
QString refundActionName(const std::optional<std::string>& orderNumber);

// "Nothing to see here" while no order is chosen.
QWidget* paneEmptyPage();

// The white rounded box of the chosen order, named `name`; its column is the box's layout.
QWidget* paneBox(const QString& name, QVBoxLayout*& column);

// The lines' scroll, its bar always shown; the rows go into `lines`.
QScrollArea* paneScroll(QVBoxLayout*& lines);

// A line's cell that answers a tap, named after the goods.
QWidget* paneTappableLine(QWidget* cell, const std::optional<std::string>& goodsName,
                          std::function<void()> onTap);

// The order's note in a grey box named `name`; null without a note.
QWidget* paneNoteBox(const QString& name, const std::optional<std::string>& note);

// The totals, one row each, the highlighted amount in orange; each value view goes to `values` when given.
QWidget* paneTotalsBox(const std::vector<PaneTotal>& totals,
                       std::vector<core_module::TextView*>* values = nullptr);

// Tab visits `mainAction` first among the pane's actions, then `others` in their order.
void paneMainActionFirst(QWidget& mainAction, const std::vector<QWidget*>& others);

// The order list tab just chosen gives its first control (its search) the focus, once it shows:
// the navigation that chose it keeps it no longer.
void focusTabPageFirstControl(QWidget& page);

// The keyboard's way from the order list into the pane beside it: an order chosen there by keyboard
// gives the focus to the pane's main action once the pane shows that order, else to the pane's first
// control. Nothing moves while a dialog is open over the pane.
class PaneKeyboardArrival {
public:
    // The order chosen; a pane that shows it already takes the focus at once.
    void expect(int64_t orderId, QWidget& pane, std::optional<int64_t> shownId, QWidget* mainAction);
    // The pane built anew for the order `shownId`.
    void shown(QWidget& pane, std::optional<int64_t> shownId, QWidget* mainAction);

private:
    std::optional<int64_t> expected_;
};

}  // namespace pos_module
