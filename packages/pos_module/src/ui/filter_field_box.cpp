/*
 * Builds the fields of a filter card in layers: a box named for its style sheet, a text in a row
 * inside it, and around that either a menu or a day range. The builders return plain structs of
 * widget pointers, so the caller can change the shown text later. showFilterFieldText() chooses
 * between value and hint, and the date field feeds it what filterDateRangeText() makes.
 */
#include "pos_module/src/ui/filter_field_box.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace pos_module {

namespace {

const QColor kFilterFieldGrey = QColor::fromRgba(0xFF98A2B3u);

QString filterFieldDay(const QDate& day) {
    // The fixed English locale keeps the digits 0 to 9 whatever the system's language; day 5 of
    // month 3 ends in "03-05".
    return QLocale(QLocale::English).toString(day, QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

QWidget* filterFieldBox(const QString& name, int height) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector ties the border to the box alone. Without it the rule would also reach the
    // label and icon inside, and each would get its own outline.
    box->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #D1D1D1; border-radius: 6px; }")
            .arg(name));
    box->setFixedHeight(height);
    return box;
}

QLabel* filterFieldText(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(core_module::R::style().bodyMedium.font());
    return label;
}

FilterField filterField(const QString& name, int height, const QString& text) {
    FilterField field{.box = filterFieldBox(name, height)};
    field.row = new QHBoxLayout(field.box);
    field.row->setContentsMargins(8, 0, 8, 0);
    field.text = filterFieldText(text);
    // The text takes all the spare width, so what is added to the row later, such as the menu's
    // arrow, sits at the far end.
    field.row->addWidget(field.text, 1);
    return field;
}

void showFilterFieldText(QLabel* text, const std::optional<QString>& value, const QString& hint) {
    // A value that is present but empty still counts as a value and shows as blank, not as the
    // hint. The empty style sheet removes the grey left from an earlier hint.
    text->setText(value.value_or(hint));
    text->setStyleSheet(value ? QString() : QStringLiteral("color: %1;").arg(kFilterFieldGrey.name()));
}

FilterMenuField filterMenuField(const QString& name, int height, const QString& hint,
                                QList<core_module::PavuSelector> items,
                                std::function<void(const core_module::PavuSelector&)> onChanged) {
    const auto field = filterField(name, height, hint);
    field.row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(16, 16),
                                                     kFilterFieldGrey));
    // The box goes into the menu as its child, so the menu is what the caller gets back and
    // places, with the label beside it for later changes of text.
    auto* menu = new core_module::PavuInputDropMenu({.items = std::move(items),
                                                     .onChanged = std::move(onChanged),
                                                     .child = field.box,
                                                     .alignCenter = false});
    menu->popup()->setAccessibleName(hint);
    return {.menu = menu, .text = field.text};
}

FilterDateField filterDateField(const QString& name, int height, std::function<void()> onPick,
                                std::function<void()> onClear) {
    const auto s = pos_module::PosTexts::current();
    const auto box = filterField(name, height, s.date());
    auto* field = new zu_devora_zar::SingleGestureDetector;
    field->setAccessibleName(s.date());
    field->setChild(box.box);
    field->setOnTap(std::move(onPick));
    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setFixedSize(20, 20);
    clear->setChild(new core_module::AssetImage(QStringLiteral("images/close_fill.svg"), QSizeF(16, 16),
                                                kFilterFieldGrey));
    clear->setAccessibleName(s.clear_t());
    clear->setOnTap(std::move(onClear));
    auto* cell = new QWidget;
    auto* row = core_module::rowLayout(cell, {}, 4);
    // The clear icon sits beside the field, not inside it, so a tap on it runs onClear without
    // passing through the detector that opens the picker.
    row->addWidget(field, 1);
    row->addWidget(clear);
    // The icon's visibility is set in showRange(), so that must run once after building for the
    // icon to match the range.
    return {.cell = cell, .field = field, .text = box.text, .clear = clear};
}

void FilterDateField::showRange(const std::optional<QDate>& start, const std::optional<QDate>& end) const {
    const auto range = filterDateRangeText(start, end);
    showFilterFieldText(text, range ? std::optional(core_module::leftToRightRun(*range)) : std::nullopt,
                        pos_module::PosTexts::current().date());
    // Text and icon follow from the same optional, so the icon is shown exactly when the field
    // holds a full range.
    clear->setVisible(range.has_value());
}

std::optional<QString> filterDateRangeText(const std::optional<QDate>& start,
                                           const std::optional<QDate>& end) {
    // Half a range counts as none: with only a start chosen, the field keeps its hint.
    if (!start || !end) return std::nullopt;
    if (*start == *end) return filterFieldDay(*start);
    return filterFieldDay(*start) + QStringLiteral(" - ") + filterFieldDay(*end);
}

}  // namespace pos_module
