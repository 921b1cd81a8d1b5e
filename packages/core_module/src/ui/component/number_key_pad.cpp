/*
 * Builds a grid of number keys on a rounded panel, with an optional column of quick amounts and an
 * optional row with Back and Confirm. Each key is made by one factory method, which picks the look
 * and the callback from the key's text and records the key under that text for lookup. The
 * callbacks stay in the pad's stored parameters and are read on each tap, so one that is not set
 * makes its key do nothing. No entered number is kept here.
 */
#include "core_module/src/ui/component/number_key_pad.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace core_module {

namespace {
const QString kDelete;  // the delete key has no text

// The label is made without a parent; it is handed straight to the button built around it.
TextView* keyText(const QString& text, const QColor& color) {
    auto* view = new TextView(text, R::style().bodyMedium.withColor(color));
    view->setAlignment(Qt::AlignCenter);
    return view;
}
}  // namespace

// The parameters are moved into the member before anything is built, and the key handlers reach
// them through `this`, so from here on only params_ may be read, not params.
NumberKeyPad::NumberKeyPad(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    auto* column = columnLayout(this, params_.padding, 0);

    // Each row ends with its quick amount, so leaving out the fourth column is enough to drop
    // them. Those keys are then never made, and key("+10") returns null.
    const QList<QStringList> rows{
        {"1", "2", "3", "+10"}, {"4", "5", "6", "+20"}, {"7", "8", "9", "+50"}, {".", "0", kDelete, "+100"}};
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kKeyGap);
    grid->setVerticalSpacing(kRowGap);
    const int perRow = params_.showQuickAmounts ? 4 : 3;
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < perRow; ++k) grid->addWidget(makeKey(rows[r][k]), r, k);
    // Equal stretch keeps the columns equally wide, whatever the length of their labels: "+100"
    // gets no more room than "1".
    for (int k = 0; k < perRow; ++k) grid->setColumnStretch(k, 1);
    column->addLayout(grid);

    // Without the action row, back_ and confirm_ stay null, and so do backButton() and
    // confirmButton().
    if (params_.showActions) {
        column->addSpacing(8);
        auto* actions = new QHBoxLayout;
        actions->setSpacing(4);
        const S s;
        back_ =
            new TWElevatedButton(keyText(s.back_t(), R::color().text2), {.onTap =
                                                                             [this] {
                                                                                 if (params_.onBack)
                                                                                     params_.onBack();
                                                                             },
                                                                         .height = kKeyHeight,
                                                                         .color = R::color().backgroundWhite,
                                                                         .throttle = false});
        // The colour is fixed at construction, while the tap handler below checks confirmEnabled
        // again. Code that changes the flag later would have to recolour the button as well.
        const QColor confirmColor =
            params_.confirmEnabled ? R::colorThemeExtension().colors->theme : R::color().moduleGray;
        confirm_ = new TWElevatedButton(keyText(s.confirm_t(), R::color().whiteText),
                                        {.onTap =
                                             [this] {
                                                 // a disabled Confirm does nothing and reports nothing
                                                 if (params_.confirmEnabled && params_.onConfirm)
                                                     params_.onConfirm();
                                             },
                                         .height = kKeyHeight,
                                         .color = confirmColor,
                                         .throttle = false});
        // Both buttons have stretch 1 and share the row evenly: in a row 300 wide, the gap of 4
        // leaves 148 for each.
        actions->addWidget(back_, 1);
        actions->addWidget(confirm_, 1);
        column->addLayout(actions);
    }
}

// Makes one key and registers it. The text decides among three kinds: the delete key, a quick
// amount that starts with a plus, or a plain key that reports its own text. A new key text falls
// into the last kind unless it is given a branch of its own.
QWidget* NumberKeyPad::makeKey(const QString& text) {
    QWidget* key = nullptr;
    if (text.isEmpty()) {
        key = new TWElevatedButton(
            new AssetImage(QStringLiteral("icons/backspace_outlined.svg"), {24, 24}, R::color().red),
            {.onTap =
                 [this] {
                     if (params_.onDelete) params_.onDelete();
                 },
             .height = kKeyHeight,
             .color = R::color().chestnut100,
             .throttle = false});
        key->setAccessibleName(S().delete_());  // an icon alone names nothing
    } else if (text.startsWith(QLatin1Char('+'))) {
        const auto& scheme = *R::colorThemeExtension().colors;
        // The handler outlives the `text` reference, so it keeps its own copy of the amount with
        // the plus cut off: "+50" reports "50".
        key = new TWOutlineButton(keyText(text, R::color().text2), {.onTap =
                                                                        [this, amount = text.mid(1)] {
                                                                            if (params_.onQuickAmount)
                                                                                params_.onQuickAmount(amount);
                                                                        },
                                                                    .height = kKeyHeight,
                                                                    .color = scheme.theme8,
                                                                    .borderColor = scheme.theme,
                                                                    .throttle = false});
    } else {
        // The text is captured by value for the same reason, and "." is reported just like a
        // digit.
        key = new TWElevatedButton(keyText(text, R::color().text2), {.onTap =
                                                                         [this, text] {
                                                                             if (params_.onInput)
                                                                                 params_.onInput(text);
                                                                         },
                                                                     .height = kKeyHeight,
                                                                     .color = R::color().backgroundWhite,
                                                                     .throttle = false});
    }
    // Keys grow sideways with their column but keep their height, so a taller pad does not stretch
    // them.
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The text is the lookup key and must be unique within the pad; a second key with the same
    // text would replace the first here, though both would stay on screen.
    keys_.insert(text, key);
    return key;
}

// QHash::value() gives a null pointer for a text that has no key, and adds no entry.
QWidget* NumberKeyPad::key(const QString& text) const {
    return keys_.value(text);
}

// Fills the whole widget, padding included, so the gaps between the keys show the panel's grey.
void NumberKeyPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), R::radius().radius8, R::radius().radius8);
    p.fillPath(panel, R::color().backgroundGray);
}

// taps between the keys stop here and never reach what lies behind the pad
void NumberKeyPad::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void NumberKeyPad::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace core_module
