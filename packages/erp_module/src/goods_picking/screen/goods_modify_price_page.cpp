/*
 * Lets the user set a unit price, a discount rate or a discounted price and keeps the three in
 * step. The state behind the fields is rawPrice_ and rate_: editing the price or the rate
 * recomputes the discounted price, while editing the discounted price recomputes the rate.
 * Computed texts go into the fields through write, and texts a field's rule refuses are ignored
 * until Save, which reports the first refusal and stays open. Otherwise Save passes price and rate
 * to the callback and closes.
 */
#include "erp_module/src/goods_picking/screen/goods_modify_price_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kModifyPriceFactorPlaces = 9;
// Shared by the rule for a typed rate and by the rate computed from a discounted price, so a
// computed rate has no more places than a typed one may have.
constexpr int kModifyPriceRatePlaces = 2;

// round(1 - rate / 100, 9): what is left of a price at that discount rate.
std::string modifyPriceFactor(const std::string& rate) {
    // The division by 100 stays exact and only the subtraction is held to 9 places. A rate of 12.5
    // gives a share of 0.125 and a factor of 0.875.
    const std::string share = core_module::CalculatorCore(rate).divide("100").exactText();
    return core_module::CalculatorCore("1", kModifyPriceFactorPlaces).subtract(share).raw();
}

// Without a registered logger the line is dropped, so the page works where none is set up.
void modifyPriceDebug(const QString& line) {
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->debug(line);
}

// The label takes the spare width and the field a fixed one, so the fields line up across rows
// unless a suffix follows. The row becomes the parent of all it is given.
QWidget* modifyPriceRow(const QString& label, core_module::PavuInputField* field, QWidget* suffix = nullptr) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->setSpacing(8);
    layout->addWidget(new core_module::TextView(label, core_module::R::style().bodyMedium), 1);
    field->setFixedWidth(180);
    layout->addWidget(field);
    if (suffix) layout->addWidget(suffix);
    return row;
}

}  // namespace

GoodsModifyPricePage::GoodsModifyPricePage(std::optional<SkuItem> skuItem,
                                           std::function<void(const SkuPrice&)> onSave, QWidget* parent)
    : QWidget(parent),
      skuItem_(std::move(skuItem)),
      onSave_(std::move(onSave)),
      places_(config_module::Config::symbol().decimalDigits) {
    setObjectName(QStringLiteral("GoodsModifyPricePage"));
    const erp_module::ErpTexts s;
    // fieldParams builds the rule from places_, which the initializer list has already set; each
    // field then keeps its own copy of the rule.
    price_ = new core_module::PavuInputField(fieldParams(Field::price));
    discountRate_ = new core_module::PavuInputField(fieldParams(Field::discountRate));
    discount_ = new core_module::PavuInputField(fieldParams(Field::discount));
    price_->textBox()->setAccessibleName(s.price());
    discountRate_->textBox()->setAccessibleName(s.discount());
    discount_->textBox()->setAccessibleName(s.discounted_price());
    for (auto* each : {price_, discountRate_, discount_})
        each->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(0);
    if (skuItem_) {
        auto* spec = new QWidget;
        auto* line = new QHBoxLayout(spec);
        line->setContentsMargins(16, 6, 16, 6);
        line->addWidget(new core_module::TextView(QString::fromStdString(skuItem_->goodsName),
                                                  core_module::R::style().bodyMedium.bold()),
                        1);
        line->addWidget(new core_module::TextView(
            QString::fromStdString(skuItem_->attributeValue),
            core_module::R::style().bodyMedium.withColor(core_module::R::color().text2)));
        column->addWidget(spec);
    }
    column->addWidget(modifyPriceRow(s.price(), price_));
    auto* percent = new QLabel(QStringLiteral("%"));
    column->addWidget(modifyPriceRow(s.discount(), discountRate_, percent));
    column->addWidget(modifyPriceRow(s.discounted_price(), discount_));
    column->addStretch(1);

    save_ = new core_module::TWElevatedButton(
        new QLabel(s.save()), {.onTap = [this] { save(); }, .height = core_module::kMinTouchTarget});
    save_->setAccessibleName(s.save());
    save_->setMinimumWidth(core_module::kMinTouchTarget);

    // Without a line, or with one that has no price, the fields stay blank behind their hint and
    // both rawPrice_ and rate_ remain "0".
    if (skuItem_ && !skuItem_->price.price.empty()) {
        // The price is kept unrounded and only its display is rounded. With 2 places, 12.3456 is
        // shown as 12.35, and at a rate of 10 the discounted price comes from 12.3456 * 0.9 =
        // 11.11104, shown as 11.11.
        rawPrice_ = skuItem_->price.price;
        rate_ = skuItem_->price.discount.rate;
        write(Field::price, core_module::roundDecimalText(rawPrice_, places_));
        write(Field::discountRate, core_module::roundDecimalText(rate_, places_));
        const std::string discounted = discountedPriceText();
        modifyPriceDebug(QStringLiteral("CalculatorCore(rawPrice).multiply(rate).raw：") +
                         QString::fromStdString(discounted));
        write(Field::discount, discounted);
    }
}

// The Save button is made by the page but placed by the sheet, in its frame and not in the page's
// column.
core_module::BottomSheetBox2* GoodsModifyPricePage::buildSheet(GoodsModifyPricePage* page) {
    return new core_module::BottomSheetBox2(page, erp_module::ErpTexts().set_price(), page->save_);
}

void GoodsModifyPricePage::show(std::optional<SkuItem> skuItem, std::function<void(const SkuPrice&)> onSave) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The builder owns copies of the line and the callback, since it may run after show has
    // returned. The sheet's own result is not awaited; the answer comes through onSave.
    auto shown = navigator->showModalBottomSheet(
        [skuItem = std::move(skuItem), onSave = std::move(onSave)]() {
            return buildSheet(new GoodsModifyPricePage(skuItem, onSave));
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)shown;
}

core_module::PavuInputField* GoodsModifyPricePage::field(Field which) const {
    switch (which) {
        case Field::price:
            return price_;
        case Field::discountRate:
            return discountRate_;
        case Field::discount:
            return discount_;
    }
    // Reached only by a value outside the enum; it gives the function a result on that path too.
    return price_;
}

void GoodsModifyPricePage::write(Field which, const std::string& text) {
    core_module::PavuInputField* target = field(which);
    // rebuilt first with the text it holds, so that the write lands even when the same text was
    // written before and typed over since
    core_module::PavuInputField::Params params = fieldParams(which);
    // Example with a price of 100: rate 10 writes 90, the user types 80 over it, then sets the
    // rate to 10 again. The second 90 equals the last written value, so without this step it could
    // pass for no change.
    params.value = target->text();
    target->rebuild(params);
    params.value = QString::fromStdString(text);
    target->rebuild(std::move(params));
}

// Used for building a field and for each write, so a rebuild carries the same listener, hint and
// refusal as before and differs only in the value.
core_module::PavuInputField::Params GoodsModifyPricePage::fieldParams(Field which) {
    const core_module::TypedNumberRule rule = fieldRule(which);
    const QString name = fieldName(which);
    std::function<void(const QString&)> edited;
    switch (which) {
        case Field::price:
            edited = [this](const QString& t) { priceEdited(t); };
            break;
        case Field::discountRate:
            edited = [this](const QString& t) { discountRateEdited(t); };
            break;
        case Field::discount:
            edited = [this](const QString& t) { discountEdited(t); };
            break;
    }
    // The refusal holds rule and name by value and so does not depend on the page.
    return {.onChanged = std::move(edited),
            .hintText = QStringLiteral("0"),
            .textAlign = Qt::AlignRight,
            .refusal = [rule, name](const QString& text) { return rule.refusalOf(name, text); }};
}

core_module::TypedNumberRule GoodsModifyPricePage::fieldRule(Field which) const {
    // the rate: a percentage up to 100 with 2 places; the prices: 9 digits and the currency's places
    if (which == Field::discountRate)
        return {
            .integerDigits = 3, .decimalDigits = kModifyPriceRatePlaces, .maximum = QStringLiteral("100")};
    // A negative number of currency places counts as none. The rate above needs its maximum as
    // well, since three digits alone would let 999 through.
    return {.integerDigits = 9, .decimalDigits = std::max(places_, 0)};
}

// The same texts label the rows, so a refusal names the field as the user sees it.
QString GoodsModifyPricePage::fieldName(Field which) {
    const erp_module::ErpTexts s;
    switch (which) {
        case Field::price:
            return s.price();
        case Field::discountRate:
            return s.discount();
        case Field::discount:
            return s.discounted_price();
    }
    return s.price();
}

// Checks in the order shown on screen and stops at the first refusal, so one message is told at a
// time.
std::optional<QString> GoodsModifyPricePage::refusal() const {
    for (const Field which : {Field::price, Field::discountRate, Field::discount})
        if (auto refused = fieldRule(which).refusalOf(fieldName(which), field(which)->text())) return refused;
    return std::nullopt;
}

std::string GoodsModifyPricePage::discountedPriceText() const {
    // Only the final product is rounded to the currency's places: 200 at a rate of 25 is 200 *
    // 0.75 = 150.
    return core_module::CalculatorCore(rawPrice_, places_).multiply(modifyPriceFactor(rate_)).raw();
}

// Edits come from the keyboard and from a reader through the accessibility interface, with or
// without the focus; what the field refuses changes no other field.
void GoodsModifyPricePage::priceEdited(const QString& text) {
    if (!fieldRule(Field::price).takes(text)) return;
    // A text equal to the rounded display is no edit, so 12.3456 shown as 12.35 keeps its further
    // places. Once another price was typed they are gone: typing 12.35 again then gives exactly
    // 12.35.
    const std::string shownPrice = core_module::roundDecimalText(rawPrice_, places_);
    if (text.toStdString() == shownPrice) return;
    priceChanged_ = true;
    rawPrice_ = text.toStdString();
    write(Field::discount, discountedPriceText());
}

// The price is left alone; only the discounted price follows the rate.
void GoodsModifyPricePage::discountRateEdited(const QString& text) {
    if (!fieldRule(Field::discountRate).takes(text)) return;
    rate_ = text.toStdString();
    write(Field::discount, discountedPriceText());
}

void GoodsModifyPricePage::discountEdited(const QString& text) {
    if (!fieldRule(Field::discount).takes(text)) return;
    const std::string typed = text.toStdString();
    const core_module::CalculatorCore shownPrice(core_module::roundDecimalText(rawPrice_, places_), places_);
    // A discounted price above the price is pulled back to it at rate 0. With a price of 100,
    // typing 120 passes 1 (rate 99) and 12 (rate 88), then 120 turns into 100 with rate 0.
    if (core_module::CalculatorCore(typed, places_) > shownPrice) {
        write(Field::discount, price_->text().toStdString());
        rate_ = "0";
        write(Field::discountRate, "0");
        return;
    }
    // against the price Save returns, not its rounded form: the line's discounted price then
    // rounds back to the typed one
    const std::string share = core_module::CalculatorCore(typed).divide(rawPrice_).exactText();
    // The rate is (1 - typed / price) * 100: 150 typed against 200 gives a share of 0.75 and a
    // rate of 25.
    rate_ = core_module::CalculatorCore("1", kModifyPriceRatePlaces).subtract(share).multiply("100").raw();
    write(Field::discountRate, rate_);
}

// The discounted price is not returned itself, only through the rate. An untouched price goes back
// unrounded, so changing just the rate does not cut 12.3456 to 12.35; a cleared price counts as
// "0".
SkuPrice GoodsModifyPricePage::result() const {
    std::string price = priceChanged_ ? price_->text().toStdString() : rawPrice_;
    if (price.empty()) price = "0";
    return SkuPrice{.price = std::move(price), .discount = {rate_}};
}

void GoodsModifyPricePage::save() {
    // a figure the fields cannot take stays, told, until it is mended
    if (const auto refused = refusal()) {
        core_module::showToast(*refused);
        return;
    }
    const SkuPrice price = result();
    modifyPriceDebug(QStringLiteral("最终价格：price：") + QString::fromStdString(price.price) +
                     QStringLiteral("   discount: ") + QString::fromStdString(rate_));
    // The callback gets the price before the sheet is closed; with no callback set, Save just
    // closes it.
    const auto onSave = onSave_;
    if (onSave) onSave(price);
    core_module::RouteHost::pop(this);
}

}  // namespace erp_module
