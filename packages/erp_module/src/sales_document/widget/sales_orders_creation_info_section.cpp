/*
 * Draws the header fields of a sale document and the row of tiles that add goods. The header
 * section turns its params and expand flag into a plain value, compares it with the one last drawn
 * and makes the cells again only when the two differ, while the order number field is kept and
 * updated in place by each render. Its taps and typed text go out through the callbacks in
 * params_, read at the moment of the call, so new params can swap them without a redraw. Body and
 * toggle must both exist before the first render, which writes to them. The tile row is built once
 * and takes its callbacks for good.
 */
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"

#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/gradient_text.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kInfoCurrencyCellWidth = 96;

// What infoCell needs for one cell. An empty value makes the hint show in its place, and an absent
// hint falls back to the general "please enter" text.
struct InfoCellSpec {
    QString title;
    bool required = false;
    QString value;
    std::optional<QString> hint;
    std::function<void()> onTap;
};

// The parts of the section are made inside their parent, each before what it holds: under the
// theme's style sheet a part joining its parent afterwards restyles everything it holds again.
QWidget* infoTitleRow(const QString& title, bool required, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = core_module::rowLayout(row, {}, 2);
    // The text is made even for an empty title: buildBody looks it up in this row and renderNumber
    // fills it in later.
    line->addWidget(new core_module::TextView(title, core_module::R::style().bodyMedium));
    if (required)
        line->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_red_star.png"), QSizeF(8, 8)));
    line->addStretch(1);
    return row;
}

// Builds a title row above a bordered box that takes the tap. The object name "infoCell" and the
// properties cellTitle and cellText are how cell(), cellText() and focusedCellTitle() find and
// read the box again, so a change to these strings must be made there too.
QWidget* infoCell(InfoCellSpec spec, QWidget* parent) {
    const auto& colors = core_module::R::color();
    const auto& style = core_module::R::style();
    auto* cell = new QWidget(parent);
    auto* column = core_module::columnLayout(cell, {}, 6);
    column->addWidget(infoTitleRow(spec.title, spec.required, cell));
    // Emptiness picks both the text and its colour: the value "USD" shows as it is in text1, while
    // an empty value with the hint "Currency" shows "Currency" in the paler role text3.
    const bool empty = spec.value.isEmpty();
    const QString shown =
        !empty ? spec.value : spec.hint.value_or(erp_module::ErpTexts().hint_please_enter());
    auto* box = new zu_devora_zar::SingleGestureDetector(cell);
    auto* face = new QWidget(box);
    face->setObjectName(QStringLiteral("infoCellFace"));
    // The rule names the face by its id so that the border stays on it; without a selector the
    // widgets inside would get a border too.
    face->setStyleSheet(QStringLiteral("#infoCellFace { border: 1px solid %1; border-radius: 6px; }")
                            .arg(colors.moduleGray.name()));
    face->setMinimumHeight(core_module::kMinTouchTarget);
    auto* line = new QHBoxLayout(face);
    line->setContentsMargins(12, 10, 12, 10);
    auto* text =
        new core_module::TextView(shown, style.bodyMedium.withColor(empty ? colors.text3 : colors.text1));
    text->setObjectName(QStringLiteral("infoCellText"));
    text->setMaxLines(2);
    line->addWidget(text, 1);
    line->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(12, 12)));
    box->setObjectName(QStringLiteral("infoCell"));
    box->setProperty("cellTitle", spec.title);
    box->setProperty("cellText", shown);
    box->setThrottle(false);
    box->setChild(face);
    // The currency cell has no title, so its shown text serves as the name a screen reader speaks.
    box->setAccessibleName(spec.title.isEmpty() ? shown : spec.title);
    box->setAccessibleDescription(shown);
    box->setOnTap(std::move(spec.onTap));
    column->addWidget(box);
    return cell;
}

// Puts a fresh column into the box below the body. The box comes by reference so that the caller's
// member can be pointed at another widget; read upper_ or lower_ as a parent only after this call.
QVBoxLayout* infoColumn(QWidget* body, QWidget*& box) {
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    renewSaleSectionBox(body->layout(), box, column);
    return column;
}

// Serves the entities whose name is optional. No entity and an entity without a name both give an
// empty text, which makes the cell show its hint.
template <class Entity>
QString infoNameOf(const std::optional<Entity>& entity) {
    if (!entity) return {};
    return QString::fromStdString(entity->name.value_or(""));
}

}  // namespace

// The date is first written in one fixed form, which the helper then rewrites in the company's
// pattern. A missing or invalid date stops here and gives an empty text.
QString salesOrdersSectionDateText(const std::optional<QDateTime>& date) {
    if (!date || !date->isValid()) return {};
    return data_module::displayDateEnUsOrEmpty(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                               config_module::Config::symbol().dateTimeFormat);
}

QString SalesOrdersCreationInfoSection::dateText() const {
    return params_.dateShowsTimeOfDay ? salesOrdersSectionDateText(params_.date)
                                      : salesOrdersSectionDayText(params_.date);
}

QString salesOrdersSectionDayText(const std::optional<QDateTime>& date) {
    if (!date || !date->isValid()) return {};
    // the pattern's time of day: hours, minutes, seconds, the am/pm mark and what joins them
    static const QRegularExpression timeOfDay(
        QStringLiteral("[\\s,:.]*\\b[Hh]{1,2}([:.]?m{1,2})?([:.]?s{1,2})?(\\s*[aA])?\\b"));
    // The expression needs an hour letter to match, so the month's "MM" is left alone. "dd/MM/yyyy
    // hh:mm a" loses " hh:mm a" and becomes "dd/MM/yyyy".
    QString day = config_module::Config::symbol().dateTimeFormat;
    day.remove(timeOfDay);
    // A pattern that starts with the time leaves a gap in front: "HH:mm dd/MM/yyyy" becomes "
    // dd/MM/yyyy" before this trim.
    day = day.trimmed();
    // A pattern made of a time alone has nothing left, so the day is written year first instead of
    // not at all.
    if (day.isEmpty()) day = QStringLiteral("yyyy-MM-dd");
    return data_module::displayDateEnUsOrEmpty(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), day);
}

SalesOrdersCreationInfoSection::SalesOrdersCreationInfoSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SalesOrdersCreationInfoSection"));
    const auto [content, column] = makeSaleSectionCard(this, QMargins(16, 16, 16, 8), 12);
    buildBody(content);
    column->addWidget(body_);
    buildToggle(content);
    column->addWidget(toggle_);
    // Nothing has been drawn yet, so shown_ is empty and this first render draws the cells in any
    // case.
    render();
}

void SalesOrdersCreationInfoSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

// The flag is part of what is compared in render, so a flip redraws the cells and the toggle by
// the same path as new params do.
void SalesOrdersCreationInfoSection::flip() {
    expanded_ = !expanded_;
    render();
}

void SalesOrdersCreationInfoSection::buildBody(QWidget* parent) {
    const erp_module::ErpTexts s;
    body_ = new QWidget(parent);
    auto* column = core_module::columnLayout(body_, {}, 12);
    // Upper and lower start as empty placeholders that fix the order around the number cell;
    // drawCells fills their places.
    upper_ = new QWidget(body_);
    lower_ = new QWidget(body_);
    // the number cell lives as long as the section: rebuilds must not take the focus from it
    numberCell_ = new QWidget(body_);
    auto* numberColumn = core_module::columnLayout(numberCell_, {}, 6);
    auto* title = infoTitleRow(QString(), true, numberCell_);
    // The row holds a single TextView, so the first one found is the title. The pointer is kept
    // because this row is never rebuilt.
    numberTitle_ = title->findChild<core_module::TextView*>();
    numberColumn->addWidget(title);
    // The value is not given here: the constructor's render calls renderNumber, which supplies it
    // together with the title.
    number_ = new core_module::PavuInputField({.onChanged =
                                                   [this](const QString& text) {
                                                       if (params_.onOrderNumberChanged)
                                                           params_.onOrderNumberChanged(text);
                                                   },
                                               .hintText = s.hint_please_enter()});
    number_->textBox()->setInputMethodHints(Qt::ImhNone);
    numberColumn->addWidget(number_);
    column->addWidget(upper_);
    column->addWidget(numberCell_);
    column->addWidget(lower_);
}

// A cell's tap reads the owner's callback of the time it is tapped: the cells outlive renders.
std::function<void()> SalesOrdersCreationInfoSection::tapOf(std::function<void()> Params::*callback) const {
    // With no callback at build time the cell gets an empty function. If the owner sets one later,
    // Cell::tappable changes, the comparison in render fails and the cell is made again with a
    // tap.
    if (!(params_.*callback)) return {};
    return [this, callback] {
        // Tested again at the tap, since params_ may have been replaced after the cell was made.
        if (params_.*callback) (params_.*callback)();
    };
}

// The tap is kept as a pointer to a member of Params because std::function values cannot be
// compared with each other, while Cell needs an equality. Whether the callback is set goes into
// tappable, so that change is noticed as well.
SalesOrdersCreationInfoSection::Cell SalesOrdersCreationInfoSection::cellOf(
    QString title, bool required, QString value, std::function<void()> Params::*tap,
    std::optional<QString> hint) const {
    return {.title = std::move(title),
            .required = required,
            .value = std::move(value),
            .hint = std::move(hint),
            .tap = tap,
            .tappable = bool(params_.*tap)};
}

// Lists the cells in the order they are drawn, from params_ and expanded_ alone. Whatever a cell
// shows has to be put in here: a value left out would not cause a redraw when it changes.
SalesOrdersCreationInfoSection::Shown SalesOrdersCreationInfoSection::shownNow() const {
    const erp_module::ErpTexts s;
    Shown shown{.toggleText = expanded_ ? s.collapse_t() : s.expand_t(), .expanded = expanded_};
    shown.upper.push_back(cellOf(s.customer_t(), true, infoNameOf(params_.customer), &Params::onCustomer));
    if (currentCompanyMultiCurrency() == 1) {
        // This cell has no title of its own; the word for currency is its hint and shows until a
        // currency is chosen.
        Cell currency =
            cellOf(QString(), false,
                   params_.currency ? QString::fromStdString(params_.currency->currencyCode) : QString(),
                   &Params::onCurrency, s.currency());
        // A width above 0 is what places this cell on the line of the customer cell pushed just
        // before it. Pushing another cell between the two would move it beside that one.
        currency.width = kInfoCurrencyCellWidth;
        shown.upper.push_back(std::move(currency));
    }
    shown.upper.push_back(cellOf(s.warehouse_t(), true, infoNameOf(params_.warehouse), &Params::onWarehouse));
    if (params_.showPriceLevel)
        shown.upper.push_back(
            cellOf(s.price_level(), false, infoNameOf(params_.priceGrade), &Params::onPriceLevel));
    shown.upper.push_back(cellOf(s.date(), true, dateText(), &Params::onDate));
    // The expected date needs both the expanded state and the owner's flag, while the salesperson
    // below it stays when the section is collapsed.
    if (expanded_ && params_.showExpectedDate)
        shown.lower.push_back(cellOf(s.expected_shipment_date(), false,
                                     salesOrdersSectionDateText(params_.expectedDate),
                                     &Params::onExpectedDate));
    shown.lower.push_back(
        cellOf(s.sale_person(), false,
               params_.salesperson ? QString::fromStdString(params_.salesperson->name) : QString(),
               &Params::onSalesperson));
    return shown;
}

void SalesOrdersCreationInfoSection::render() {
    Shown shown = shownNow();
    // An empty shown_ counts as different from any value. Equal values leave the cells alone, and
    // with them their focus.
    if (shown_ != shown) {
        drawCells(shown);
        shown_ = std::move(shown);
    }
    // Runs even when the cells did not change, because the order number and its title are not part
    // of Shown.
    renderNumber();
}

QWidget* SalesOrdersCreationInfoSection::cellWidget(const Cell& cell, QWidget* parent) const {
    // An empty function stands for a cell without a callback; tapOf is asked only for a tappable
    // one.
    auto* made = infoCell({cell.title, cell.required, cell.value, cell.hint,
                           cell.tappable ? tapOf(cell.tap) : std::function<void()>()},
                          parent);
    if (cell.width > 0) made->setFixedWidth(cell.width);
    return made;
}

void SalesOrdersCreationInfoSection::drawCells(const Shown& shown) {
    // Must be read before the boxes are renewed, since the focused cell belongs to the old ones.
    const std::optional<QString> focusedTitle = focusedCellTitle();
    auto* column = infoColumn(body_, upper_);
    QHBoxLayout* row = nullptr;
    for (std::size_t i = 0; i < shown.upper.size(); ++i) {
        const Cell& cell = shown.upper[i];
        // A cell looks ahead to learn whether it has to open a shared line. Customer (width 0)
        // followed by currency (width 96) opens a row and takes its free space; currency then
        // joins that row in the branch below. Warehouse is followed by a cell of width 0 and goes
        // straight into the column.
        const bool besideNext = i + 1 < shown.upper.size() && shown.upper[i + 1].width > 0;
        if (cell.width > 0 && row) {
            row->addWidget(cellWidget(cell, upper_));
            continue;
        }
        if (!besideNext) {
            column->addWidget(cellWidget(cell, upper_));
            continue;
        }
        row = new QHBoxLayout;
        row->setSpacing(8);
        column->addLayout(row);
        row->addWidget(cellWidget(cell, upper_), 1);
    }
    auto* lowerColumn = infoColumn(body_, lower_);
    for (const Cell& cell : shown.lower) lowerColumn->addWidget(cellWidget(cell, lower_));

    // The toggle is drawn from the same value as the cells, so its text, its arrow and the set of
    // cells change together.
    toggleText_->setText(shown.toggleText);
    toggleUp_->setVisible(shown.expanded);
    toggleDown_->setVisible(!shown.expanded);
    toggle_->setAccessibleName(shown.toggleText);
    // Last, once the new cells exist and can be found by title.
    if (focusedTitle) giveFocusToCell(*focusedTitle);
}

// The title of the cell that has the focus (its picker just chose), if one has.
std::optional<QString> SalesOrdersCreationInfoSection::focusedCellTitle() const {
    // Climbs from the focused widget to the cell around it. The ancestor test leaves out cells of
    // another section, which carry the same object name. The currency cell returns an empty title,
    // which is not the same as no result.
    for (QWidget* w = QApplication::focusWidget(); w && w != body_; w = w->parentWidget())
        if (w->objectName() == QLatin1String("infoCell") && body_->isAncestorOf(w))
            return w->property("cellTitle").toString();
    return std::nullopt;
}

// The keyboard stays on the picker it chose with: its rebuilt cell takes the focus once shown (a
// widget added to a shown box shows a turn later).
void SalesOrdersCreationInfoSection::giveFocusToCell(const QString& title) {
    // Guarded, because another render may replace the cell before the queued call runs.
    QPointer<QWidget> fresh = cell(title);
    // The cell may be absent from the new set, as the price level is when its flag is turned off;
    // the focus is then not moved.
    if (!fresh) return;
    QMetaObject::invokeMethod(
        fresh,
        [fresh] {
            if (fresh && fresh->isVisible()) fresh->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void SalesOrdersCreationInfoSection::renderNumber() {
    const erp_module::ErpTexts s;
    // The owner's title wins when it is set, even if it is empty; otherwise the sales order
    // wording is used.
    const QString numberTitle = params_.orderNumberTitle.value_or(s.sales_order_no());
    numberTitle_->setText(numberTitle);
    core_module::PavuInputField::Params numberParams{.value = params_.orderNumber,
                                                     .onChanged =
                                                         [this](const QString& text) {
                                                             if (params_.onOrderNumberChanged)
                                                                 params_.onOrderNumberChanged(text);
                                                         },
                                                     .hintText = s.hint_please_enter()};
    // The same field is updated rather than replaced, so its text box keeps the focus while the
    // owner renders in answer to typing.
    number_->rebuild(std::move(numberParams));
    number_->textBox()->setAccessibleName(numberTitle);
    // Collapsing only hides the number, so the field and what it holds are still there on the next
    // expand.
    numberCell_->setVisible(expanded_);
}

void SalesOrdersCreationInfoSection::buildToggle(QWidget* parent) {
    // one detector for the section's life: its guard must remember the last accepted tap
    toggle_ = new zu_devora_zar::SingleGestureDetector(parent);
    auto* face = new QWidget(toggle_);
    face->setMinimumHeight(core_module::kMinTouchTarget);
    auto* line = new QHBoxLayout(face);
    line->setContentsMargins(0, 4, 0, 4);
    line->addStretch(1);
    toggleText_ = new core_module::TextView(
        QString(), core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    line->addWidget(toggleText_);
    // Both arrows are made here, and drawCells shows one of them according to the expanded state.
    toggleUp_ = new core_module::AssetImage(QStringLiteral("images/expand_up.svg"), QSizeF(14, 14));
    toggleDown_ = new core_module::AssetImage(QStringLiteral("images/expand_down.svg"), QSizeF(14, 14));
    line->addWidget(toggleUp_);
    line->addWidget(toggleDown_);
    line->addStretch(1);
    toggle_->setObjectName(QStringLiteral("infoToggle"));
    toggle_->setChild(face);
    toggle_->setOnTap([this] { flip(); });
}

zu_devora_zar::SingleGestureDetector* SalesOrdersCreationInfoSection::cell(const QString& title) const {
    for (auto* box : body_->findChildren<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("infoCell")))
        if (box->property("cellTitle").toString() == title) return box;
    return nullptr;
}

// A title that is not shown gives an empty text, so the result alone does not tell a missing cell
// from a blank one.
QString SalesOrdersCreationInfoSection::cellText(const QString& title) const {
    const auto* box = cell(title);
    return box ? box->property("cellText").toString() : QString();
}

// Builds its tiles with one local function that is used only during construction. The callbacks
// are moved out of params into the tiles, so a changed callback or flag needs a new section.
SalesOrdersCreationPanelSection::SalesOrdersCreationPanelSection(Params params, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SalesOrdersCreationPanelSection"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    auto* row = core_module::rowLayout(this, {}, 8);
    // each tile made inside the section, before what it holds
    auto tile = [&](const QString& image, QWidget* text, const QString& name, const QColor& tint,
                    std::function<void()> onTap) {
        auto* box = new zu_devora_zar::SingleGestureDetector(this);
        // Equal stretch shares the width: a half each for two tiles, a third each once smart
        // ordering is there.
        row->addWidget(box, 1);
        auto* card = new core_module::PavuCard(nullptr, {.padding = QMargins(8, 12, 8, 12)}, box);
        auto* face = new QWidget(card);
        card->layout()->addWidget(face);
        auto* column = core_module::columnLayout(face, {}, 6);
        auto* square = new QWidget(face);
        square->setObjectName(QStringLiteral("panelTileSquare"));
        // The side of 36 less the margin of 8 on both sides leaves 20, the size of the image.
        square->setFixedSize(36, 36);
        // The colour is written with its alpha, so a translucent tint would keep its transparency
        // in the style sheet.
        square->setStyleSheet(QStringLiteral("#panelTileSquare { background: %1; border-radius: 8px; }")
                                  .arg(tint.name(QColor::HexArgb)));
        auto* squareLine = new QHBoxLayout(square);
        squareLine->setContentsMargins(8, 8, 8, 8);
        squareLine->addWidget(new core_module::AssetImage(image, QSizeF(20, 20)));
        column->addWidget(square, 0, Qt::AlignHCenter);
        column->addWidget(text, 0, Qt::AlignHCenter);
        box->setObjectName(QStringLiteral("panelTile"));
        box->setThrottle(false);
        box->setChild(card);
        box->setAccessibleName(name);
        box->setOnTap(std::move(onTap));
    };
    // Made without a parent; it joins the tile's face when it is added to the column there.
    auto plain = [&](const QString& text) {
        return new core_module::TextView(text, style.bodySmall, nullptr);
    };
    tile(QStringLiteral("images/tote.svg"), plain(s.select_item()), s.select_item(), QColor(0xFF, 0xF1, 0xE7),
         std::move(params.onSelectGoods));
    tile(QStringLiteral("images/barcode2.svg"), plain(s.scan_barcode()), s.scan_barcode(),
         QColor(0xE7, 0xF4, 0xFF), std::move(params.onScanBarcode));
    if (params.showSmartOrdering) {
        QLinearGradient gradient(0, 0, 1, 0);
        // Object mode reads the points as fractions of the painted object's box, so 0 to 1 runs
        // from its left edge to its right edge whatever the length of the translated text.
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, QColor(0x9B, 0x4D, 0xFF));
        gradient.setColorAt(1, QColor(0x33, 0x8A, 0xFF));
        tile(QStringLiteral("images/icon_list_ai.png"),
             new core_module::GradientText(s.smart_ordering(), style.bodySmall, gradient, Qt::AlignCenter),
             s.smart_ordering(), QColor(0xF0, 0xEB, 0xFF), std::move(params.onSmartOrdering));
    }
}

// Found by object name among the descendants, so another widget of this type must not be named
// "panelTile" in here.
std::vector<zu_devora_zar::SingleGestureDetector*> SalesOrdersCreationPanelSection::tiles() const {
    const auto found = findChildren<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("panelTile"));
    return {found.begin(), found.end()};
}

}  // namespace erp_module
