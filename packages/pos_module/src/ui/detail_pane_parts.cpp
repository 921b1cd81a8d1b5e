/*
 * Builds the widgets of a detail pane and moves keyboard focus into it. The builders return
 * widgets without a parent, so the caller owns each one until it joins a layout or parent; where
 * the caller fills the widget, its layout comes back through a reference argument. Focus takes a
 * separate path: expect() records the chosen order, and shown() spends that record once the pane
 * displays it.
 */
#include "pos_module/src/ui/detail_pane_parts.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// ARGB with a leading FF: the totals box reads it with QColor::fromRgba, which keeps the alpha
// byte, so a lower first byte would make the amount translucent.
constexpr QRgb kDetailPaneAmount = 0xFFF59A23u;
constexpr int kDetailPaneButtonHeight = 46;

}  // namespace

// Icon and text share one colour: white on a filled button, the theme colour on an outlined one.
// `color` reaches the filled button only.
QWidget* paneButton(const PaneButton& spec, std::function<void()> onTap) {
    const auto& style = core_module::R::style();
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    const QColor textColor = spec.filled ? QColor(Qt::white) : theme;
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 6);
    if (!spec.icon.isEmpty())
        row->addWidget(new core_module::AssetImage(spec.icon, QSizeF(18, 18), textColor));
    row->addWidget(new core_module::TextView(spec.text, style.bodyMedium.withColor(textColor)));
    QWidget* button = nullptr;
    if (spec.filled)
        button = new core_module::TWElevatedButton(content, {.onTap = std::move(onTap),
                                                             .height = kDetailPaneButtonHeight,
                                                             .color = spec.color,
                                                             .throttle = spec.throttle});
    else
        button = new core_module::TWOutlineButton(
            content,
            {.onTap = std::move(onTap), .height = kDetailPaneButtonHeight, .throttle = spec.throttle});
    button->setAccessibleName(spec.text);
    return button;
}

// Order number 1024 gives the translated word, a space and 1024; a missing or empty number gives
// the bare word without a trailing space.
QString refundActionName(const std::optional<std::string>& orderNumber) {
    const QString refund = pos_module::PosTexts::current().refund_t();
    if (!orderNumber || orderNumber->empty()) return refund;
    return refund + QLatin1Char(' ') + QString::fromStdString(*orderNumber);
}

QWidget* paneEmptyPage() {
    return new EmptyPage(120, QStringLiteral("images/order_empty.svg"),
                         pos_module::PosTexts::current().nothing_to_see_here());
}

QWidget* paneBox(const QString& name, QVBoxLayout*& column) {
    auto* box = new QWidget;
    box->setObjectName(name);
    // The #name selector limits the background and rounding to this box; a bare declaration would
    // reach the child widgets too.
    box->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(name));
    column = core_module::columnLayout(box, {}, 0);
    return box;
}

QScrollArea* paneScroll(QVBoxLayout*& lines) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget;
    // The layout goes onto the body before setWidget(), as Qt needs it there to show and size the
    // content.
    lines = core_module::columnLayout(body, {12, 12, 12, 12}, 8);
    scroll->setWidget(body);
    return scroll;
}

QWidget* paneTappableLine(QWidget* cell, const std::optional<std::string>& goodsName,
                          std::function<void()> onTap) {
    auto* detector = new zu_devora_zar::SingleGestureDetector;
    detector->setChild(cell);
    detector->setAccessibleName(QString::fromStdString(goodsName.value_or(std::string())));
    detector->setOnTap(std::move(onTap));
    return detector;
}

QWidget* paneNoteBox(const QString& name, const std::optional<std::string>& note) {
    if (!note || note->empty()) return nullptr;
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("#%1 { background: #F5F5F5; border-radius: 4px; }").arg(name));
    auto* column = new QVBoxLayout(box);
    column->addWidget(
        new core_module::TextView(pos_module::PosTexts::current().general_note(), style.bodyMedium.bold()));
    column->addWidget(new core_module::TextView(QString::fromStdString(*note), style.bodyMedium));
    return box;
}

QWidget* paneTotalsBox(const std::vector<PaneTotal>& totals, std::vector<core_module::TextView*>* values) {
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 8, 0, 0);
    for (const auto& entry : totals) {
        auto* row = new QHBoxLayout;
        row->addWidget(new core_module::TextView(entry.label, style.bodyMedium));
        row->addStretch(1);
        auto valueStyle = style.bodyMedium.bold();
        if (entry.highlighted) valueStyle = valueStyle.withColor(QColor::fromRgba(kDetailPaneAmount));
        auto* value = new core_module::TextView(entry.value, valueStyle);
        value->setAccessibleName(entry.label + QStringLiteral(" ") + entry.value);
        // Appended in the order of `totals`, without clearing the vector first. The pointers don't
        // own the views, which die with the box.
        if (values) values->push_back(value);
        row->addWidget(value);
        rows->addLayout(row);
    }
    return box;
}

// Chains each action behind the one before it: with A and B in `others`, A follows mainAction and
// B follows A. An empty list leaves the tab order as it is.
void paneMainActionFirst(QWidget& mainAction, const std::vector<QWidget*>& others) {
    QWidget* before = &mainAction;
    for (QWidget* other : others) {
        core_module::setTabFollows(*other, before);
        before = other;
    }
}

// Queued so that the focus moves after the event now being handled, when the page may have been
// shown. With the page as context, Qt drops the call if the page is destroyed first.
void focusTabPageFirstControl(QWidget& page) {
    const QPointer<QWidget> shown(&page);
    QMetaObject::invokeMethod(
        &page,
        [shown] {
            if (shown && shown->isVisible()) core_module::focusPageFirstControl(*shown);
        },
        Qt::QueuedConnection);
}

namespace {

void focusPaneArrival(QWidget& pane, QWidget* mainAction) {
    QWidget* window = pane.window();
    // A focus scope other than the window means something above the pane, such as a dialog, holds
    // the keyboard, so the focus stays there.
    if (!window || &core_module::keyboardFocusScope(*window) != window) return;
    QWidget* target = mainAction ? mainAction : core_module::firstKeyboardControl(pane, false);
    if (target) target->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// A newer order replaces one still awaited. The id is stored before shown() runs, which lets a
// pane already on that order take the focus at once.
void PaneKeyboardArrival::expect(int64_t orderId, QWidget& pane, std::optional<int64_t> shownId,
                                 QWidget* mainAction) {
    expected_ = orderId;
    shown(pane, shownId, mainAction);
}

// With 7 expected, a pane for 5 or for no order leaves the wait in place; a pane for 7 ends it.
// The reset comes first, so a later rebuild for 7 doesn't pull the focus again, even if
// focusPaneArrival() left it where it was.
void PaneKeyboardArrival::shown(QWidget& pane, std::optional<int64_t> shownId, QWidget* mainAction) {
    if (!expected_ || shownId != expected_) return;
    expected_.reset();
    focusPaneArrival(pane, mainAction);
}

}  // namespace pos_module
