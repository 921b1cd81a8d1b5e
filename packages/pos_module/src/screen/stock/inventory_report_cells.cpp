/*
 * Turns inventory records into table rows and builds the widgets and columns that show them.
 * stockRowMap keys a row by the record's JSON names, and each column picks its value by the same
 * name in its field, so the two must agree. The column renderers pass that value to the cell
 * builders, which wrap their widget with tableCellBox. The reserved column alone also needs the
 * records themselves, because its tap opens a window from fields that the cell's value does not
 * hold.
 */
#include "pos_module/src/screen/stock/inventory_report_cells.h"

#include "core_base/src/helper/text_direction.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"
#include "pos_module/src/screen/stock/reserved_stock_page.h"
#include "pos_module/src/ui/table_cell_box.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using core_module::R;

QString inventoryQuantityText(const QString& value) {
    return core_module::QuantityElement::from(value).toString();
}

}  // namespace

QVariantMap stockRowMap(const nlohmann::ordered_json& record) {
    // is_number_integer has to be asked before is_number, which is true for integers as well: 3
    // stays the whole number 3 and 2.5 becomes a double. What reaches the last line is an array or
    // an object, so a list of 1 and 2 turns into the text [1,2].
    const auto value = [](const nlohmann::ordered_json& v) -> QVariant {
        if (v.is_string()) return QString::fromStdString(v.get<std::string>());
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number_integer()) return QVariant::fromValue<qlonglong>(v.get<int64_t>());
        if (v.is_number()) return v.get<double>();
        if (v.is_null()) return {};
        return QString::fromStdString(v.dump());
    };
    QVariantMap row;
    // A null field still gets its key, with an invalid QVariant. QVariantMap sorts by key, so the
    // record's field order is lost and the column list alone decides the order on screen.
    for (auto it = record.begin(); it != record.end(); ++it)
        row.insert(QString::fromStdString(it.key()), value(it.value()));
    return row;
}

QWidget* inventoryTextCell(const QString& value) {
    auto* text = new core_module::TextView(value, R::style().bodyMedium.withColor(R::color().text1));
    // One line keeps a long name from making its row taller; the box still receives the whole
    // value.
    text->setMaxLines(1);
    return tableCellBox(text, value);
}

QWidget* inventoryQuantityCell(const QString& value) {
    return inventoryTextCell(inventoryQuantityText(value));
}

QWidget* inventoryDateCell(const QString& value) {
    return inventoryTextCell(core_module::leftToRightRun(value));
}

QWidget* inventoryImageCell(const QString& url) {
    core_module::NetworkImageOptions options;
    options.fit = core_module::ImageFit::fill;
    options.radius = 4;
    options.placeholder = QStringLiteral("images/icon_default_goods_image.svg");
    auto* picture = core_module::ImageUtils::networkImage(url, options);
    picture->setFixedSize(22, 22);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("inventoryImageCell"));
    tap->setAccessibleName(pos_module::PosTexts::current().image_t());
    tap->setFixedSize(22, 22);
    tap->setChild(picture);
    // The address is captured by value because the tap comes after this function has returned and
    // its reference may be gone.
    tap->setOnTap([url] {
        if (!url.isEmpty()) showImagePreviewDialog(core_module::PavuImagePreview2(QStringList{url}));
    });
    return tableCellBox(tap, url);
}

QWidget* inventoryReservedCell(const QString& value, std::function<void()> onTap) {
    const auto quantity = core_module::QuantityElement::from(value);
    const QString text = quantity.toString();
    // Zero and negative quantities take this path and onTap is dropped unused. The number is
    // compared, not the text, so "0" and "0.00" are treated alike.
    if (!(quantity > 0)) return inventoryTextCell(text);
    auto* label = new QLabel(text);
    QFont font = R::style().bodyMedium.bold().font();
    font.setUnderline(true);
    label->setFont(font);
    core_module::setTextColor(*label, R::colorThemeExtension().colors->theme);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("inventoryReservedLink"));
    tap->setAccessibleName(text);
    tap->setCursor(Qt::PointingHandCursor);
    tap->setChild(label);
    tap->setOnTap(std::move(onTap));
    return tableCellBox(tap, text);
}

// The visible text is the same in each row; the operation value goes only to the box. No tap
// handler is attached here.
QWidget* inventoryOperationCell(const QString& operation) {
    auto* view =
        new core_module::TextView(pos_module::PosTexts::current().view(),
                                  R::style().bodyMedium.withColor(R::colorThemeExtension().colors->theme));
    return tableCellBox(view, operation);
}

core_module::PlutoColumnList inventoryReportColumns(InventoryReportRecords records) {
    const auto s = pos_module::PosTexts::current();
    using Context = core_module::PlutoColumnRendererContext;
    const auto text = [](const Context& c) { return inventoryTextCell(c.value); };
    const auto quantity = [](const Context& c) { return inventoryQuantityCell(c.value); };
    // The handler shares ownership of the records, so they live as long as the columns do, even
    // after a later search. The row index is used directly as an index into them, so rows and
    // records must be in the same order.
    const auto reserved = [records](const Context& c) {
        const int index = c.rowIdx;
        return inventoryReservedCell(c.value, [records, index] {
            // A missing list or an index outside it makes the tap do nothing: with 20 records,
            // index 19 is the last that opens the window.
            if (!records || index < 0 || static_cast<size_t>(index) >= records->size()) return;
            const auto& record = (*records)[static_cast<size_t>(index)];
            ReservedStockParameter parameter{.goodsName = record.goodsName.value_or(std::string()),
                                             .goodSpecificsInfoId = record.goodSpecificsInfoId.value_or(0)};
            (void)showReservedStockDialog(std::move(parameter));
        });
    };
    auto list = core_module::plutoFlexColumns({
        {"goodsImg", s.image_t(), 80, [](const Context& c) { return inventoryImageCell(c.value); }},
        {"goodsNo", s.item_no(), 114, text},
        {"goodsName", s.item_name(), 145, text},
        {"categoryName", s.category(), 153, text},
        {"brandName", s.brand(), 111, text},
        {"specName", s.specification_t(), 121, text},
        {"unitName", s.uom(), 85, text},
        {"sumNums", s.stock_on_hand(), 118, quantity},
        {"warehouseStockList", s.in_transit(), 114, quantity},
        {"sumReservedStockCount", s.reserved_t(), 114, reserved},
        {"sumAvailableStockCount", s.available_for_sale(), 138, quantity},
    });
    // The operation column is built by hand because it needs the frozen setting, which the short
    // entries above do not carry; it stays at the end edge while the others scroll.
    list.append(std::make_shared<core_module::PlutoColumnPro>(core_module::PlutoColumnPro::Params{
        .title = s.operation(),
        .field = QStringLiteral("operation"),
        .frozen = core_module::PlutoColumnFrozen::end,
        .renderer = [](const Context& c) { return inventoryOperationCell(c.value); },
        .width = 80}));
    return list;
}

}  // namespace pos_module
