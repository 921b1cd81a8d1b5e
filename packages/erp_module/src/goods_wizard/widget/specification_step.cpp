/*
 * Draws the specification step from a GoodsCreateEditState: a panel with one card for each chosen
 * dimension and a panel with one card for each generated SKU. The constructors build the fixed
 * frame, and render() fills it again for each state, reusing cards by position. The step changes
 * no goods data itself; edits, removals and the request to generate go out through callbacks_, and
 * the result is expected back in a later render(). Adding or opening a dimension runs
 * pickAndReplace(), which awaits the picker sheet and passes on the list it returns.
 */
#include "erp_module/src/goods_wizard/widget/specification_step.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_specification.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kSpecificationGap = 16;

QColor specThemeColor() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// The transparent background lets the grey box or card behind the label show through.
QString specLabelStyle(const QColor& color, int size, int weight = 400) {
    return QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; background: transparent; }")
        .arg(color.name())
        .arg(size)
        .arg(weight);
}

QLabel* specTitle(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(specLabelStyle(core_module::R::color().text1, 16, 700));
    return label;
}

// A grey rounded box for the empty view and the dimension cards.
QWidget* specGreyBox(const QString& objectName) {
    // The style sheet selects by this object name, so the grey background and rounded corners stay
    // off the widgets placed inside.
    auto* box = new QWidget;
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                           .arg(objectName, core_module::R::color().backgroundGray.name()));
    return box;
}

// An icon has no text, so the accessible name is what describes the button. The cards pass an
// empty name here and set the real one in render(), when they know which row they show. The tap
// handler is also left to the caller.
zu_devora_zar::SingleGestureDetector* specIconButton(const QString& icon, const QColor& color,
                                                     const QString& name) {
    auto* button = new zu_devora_zar::SingleGestureDetector;
    button->setChild(new core_module::AssetImage(icon, {20, 20}, color));
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Built once by the step's constructor; renderDimensions() then only shows or hides it.
QWidget* specEmptyView() {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    auto* box = specGreyBox(QStringLiteral("specificationEmptyView"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(0);
    column->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_list_checks.svg"), {40, 40}, colors.text3), 0,
        Qt::AlignHCenter);
    column->addSpacing(12);
    auto* title = new QLabel(s.no_specification_information());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(specLabelStyle(colors.text1, 14, 600));
    column->addWidget(title);
    column->addSpacing(4);
    auto* hint = new QLabel(s.tap_add_specification_to_get_started());
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet(specLabelStyle(colors.text2, 12));
    column->addWidget(hint);
    return box;
}

}  // namespace

// Lays the card out without content; render() supplies texts, chips and handlers. The grey box is
// the child of open_, so the card as a whole is the tap target, with the trash icon as a detector
// of its own inside it.
SpecificationDimensionCard::SpecificationDimensionCard(QWidget* parent) : QWidget(parent) {
    const auto& colors = core_module::R::color();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = specGreyBox(QStringLiteral("specificationDimensionCard"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    name_ = new QLabel;
    name_->setWordWrap(true);
    // Limits a wrapped name to two lines plus 6 pixels: a line spacing of 17 gives 40.
    name_->setMaximumHeight(name_->fontMetrics().lineSpacing() * 2 + 6);
    name_->setStyleSheet(specLabelStyle(colors.text1, 14, 700));
    header->addWidget(name_);
    count_ = new QLabel;
    count_->setStyleSheet(specLabelStyle(colors.text3, 12));
    header->addWidget(count_);
    header->addStretch(1);
    remove_ = specIconButton(QStringLiteral("images/trash.svg"), colors.deleteRed, QString());
    header->addWidget(remove_);
    column->addLayout(header);
    chips_ = new QWidget;
    // Constructed with chips_ as its parent, the layout becomes that widget's layout, and render()
    // reaches it through chips_->layout().
    new core_module::FlowLayout(8, 8, chips_);
    column->addWidget(chips_);
    open_ = new zu_devora_zar::SingleGestureDetector;
    open_->setChild(box);
    open_->setCursor(Qt::PointingHandCursor);
    outer->addWidget(open_);
}

// Texts and handlers are set on each call, while the chips are made again only when the values
// differ from those last shown.
void SpecificationDimensionCard::render(const GoodsSpecificationDimensionFormData& dimension,
                                        std::function<void()> onOpen, std::function<void()> onRemove) {
    const auto s = erp_module::ErpTexts::current();
    const QString name = QString::fromStdString(dimension.name);
    name_->setText(name);
    count_->setText(core_module::StringExt::format(s.specification_values_count(),
                                                   QString::number(dimension.values.size())));
    open_->setAccessibleName(name);
    // The handlers must be replaced before the early return below, since they carry the dimension
    // of the current state and an older one would open or remove with outdated data.
    open_->setOnTap(std::move(onOpen));
    // The name of the dimension is included so that the trash icons of several cards can be told
    // apart by a screen reader.
    remove_->setAccessibleName(s.delete_() + QStringLiteral(" ") + name);
    remove_->setOnTap(std::move(onRemove));
    // Having no chips does not count as unchanged. A new card given a dimension without values
    // compares equal to the empty shownValues_, yet must go on to the end to hide the chip area.
    if (dimension.values == shownValues_ && !chipLabels_.empty()) return;
    shownValues_ = dimension.values;
    // Deleting a widget also takes it out of its layout. The chips are plain labels without a tap
    // handler, so unlike the cards they need no deferred deletion.
    for (QLabel* chip : chipLabels_) delete chip;
    chipLabels_.clear();
    const QString chipStyle =
        QStringLiteral(
            "QLabel { color: white; background: %1; border-radius: 4px; padding: 4px 8px; "
            "font-size: 12px; }")
            .arg(core_module::R::color().text3.name());
    for (const auto& value : dimension.values) {
        auto* chip = new QLabel(QString::fromStdString(value.name));
        chip->setStyleSheet(chipStyle);
        chip->setMinimumWidth(30);
        chip->setAlignment(Qt::AlignCenter);
        chips_->layout()->addWidget(chip);
        chipLabels_.push_back(chip);
    }
    // Hides the area when there are no values, so that the column leaves no spacing for an empty
    // row.
    chips_->setVisible(!chipLabels_.empty());
}

QString SpecificationDimensionCard::title() const {
    return name_->text();
}

QString SpecificationDimensionCard::countText() const {
    return count_->text();
}

std::vector<QString> SpecificationDimensionCard::chipTexts() const {
    std::vector<QString> texts;
    for (const QLabel* chip : chipLabels_) texts.push_back(chip->text());
    return texts;
}

// Builds the row's fixed parts. The delete icon, the title and the code field get their
// row-specific names, values and handlers in render().
SpecificationSkuCard::SpecificationSkuCard(QWidget* parent) : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    delete_ = specIconButton(QStringLiteral("images/circle_delete.svg"), colors.deleteRed, QString());
    row->addWidget(delete_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    title_ = new QLabel;
    title_->setStyleSheet(specLabelStyle(colors.text1, 14, 700));
    titleRow->addWidget(title_);
    spec_ = new QLabel;
    spec_->setWordWrap(true);
    spec_->setStyleSheet(specLabelStyle(colors.text2, 14));
    titleRow->addWidget(spec_, 1);
    column->addLayout(titleRow);
    codeLabel_ = new QLabel(s.sku_code().toUpper());
    codeLabel_->setStyleSheet(specLabelStyle(colors.text2, 12, 600));
    column->addWidget(codeLabel_);
    code_ = new core_module::PavuInputField({.hintText = s.auto_generated()});
    column->addWidget(code_);
    row->addLayout(column, 1);
}

// Binds the card to a row. Cards are reused by position, so the same card may show another row on
// the next call, and everything that depends on the row, its key included, is set again here.
void SpecificationSkuCard::render(const Immutable<GoodsSpecificationSkuFormData>& row, int index, int count,
                                  const SpecificationStepCallbacks& callbacks) {
    const auto s = erp_module::ErpTexts::current();
    row_ = row;
    rowKey_ = row->rowKey();
    onChanged_ = callbacks.onSkuCodeChanged;
    onDelete_ = callbacks.onDeleteSku;
    // The index counts from 0 and the title from 1: index 0 reads "SKU 1".
    const QString title = QStringLiteral("SKU %1").arg(index + 1);
    title_->setText(title);
    spec_->setText(QString::fromStdString(row->specificationText()));
    delete_->setAccessibleName(s.delete_() + QStringLiteral(" ") + title);
    // Reads rowKey_ when tapped, not when rendered, so a delete right after typing a code sends
    // the key the row has by then.
    delete_->setOnTap([this] {
        if (onDelete_) onDelete_(rowKey_);
    });
    const QString codeName = s.sku_code() + QStringLiteral(" ") + QString::number(index + 1);
    code_->setAccessibleName(codeName);
    code_->textBox()->setAccessibleName(codeName);
    // Set before the field is rebuilt, because the change handler compares with it and ignores a
    // text that is already shown.
    shownCode_ = QString::fromStdString(row->skuCode);
    // An empty code is passed as no value, not as an empty text, next to the hint for an
    // automatically generated code.
    code_->rebuild({.value = shownCode_.isEmpty() ? std::nullopt : std::optional<QString>(shownCode_),
                    .onChanged =
                        [this](const QString& next) {
                            if (next == shownCode_) return;
                            shownCode_ = next;
                            // The receiver still knows the row under the key from before this
                            // edit, so that key is saved before the row changes and is the one
                            // sent.
                            const auto sent = rowKey_;
                            // a row keyed by its code has a new key before the next state is drawn
                            row_ = row_->copyWith({.skuCode = next.toStdString()});
                            // Typing "A" and then "AB" before a new render sends "A" with the old
                            // key, then "AB" with the key of the row that already has "A". If the
                            // key were left as it was, a row keyed by its code could not be found
                            // for the second change.
                            rowKey_ = row_->rowKey();
                            if (onChanged_) onChanged_(sent, next.toStdString());
                        },
                    .hintText = s.auto_generated()});
    const bool first = index == 0;
    const bool last = index == count - 1;
    // paintEvent() depends on these two flags, so a repaint is requested when one of them changes.
    // With three rows index 2 is the last; a single row is both first and last.
    if (first != first_ || last != last_) {
        first_ = first;
        last_ = last;
        update();
    }
}

QString SpecificationSkuCard::title() const {
    return title_->text();
}

QString SpecificationSkuCard::specificationText() const {
    return spec_->text();
}

// Paints the card's share of one continuous grey block: rounded at the top for the first row,
// rounded at the bottom for the last, square where two rows meet. This relies on the SKU column
// having no spacing.
void SpecificationSkuCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    // These are corner radii, not positions. With 0 the curves below shrink to a point and leave a
    // right angle, so one path serves every position in the list.
    const qreal top = first_ ? 8 : 0;
    const qreal bottom = last_ ? 8 : 0;
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + top);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.quadTo(r.right(), r.bottom(), r.right() - bottom, r.bottom());
    path.lineTo(r.left() + bottom, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bottom);
    path.lineTo(r.left(), r.top() + top);
    path.quadTo(r.left(), r.top(), r.left() + top, r.top());
    p.setPen(Qt::NoPen);
    p.setBrush(core_module::R::color().backgroundGray);
    p.drawPath(path);
    // The divider separates a row from the next one, so the last row has none.
    if (last_) return;
    p.setPen(QPen(core_module::R::color().dividerGray, 1));
    // Half a pixel up puts a 1 pixel pen fully inside the card: at height 80 the line is centred
    // on 79.5 and covers 79 to 80.
    p.drawLine(QPointF(r.left() + 12, r.bottom() - 0.5), QPointF(r.right() - 12, r.bottom() - 0.5));
}

// Builds both panels once, with no cards and no Generate button; those appear with the first
// render().
SpecificationStep::SpecificationStep(QWidget* parent) : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    dimensionsPanel_ = new FormSection(QString());
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(specTitle(s.specification()), 1);
    auto* addText = new QLabel(s.add_specification());
    addText->setStyleSheet(specLabelStyle(specThemeColor(), 14, 600));
    auto* add = new core_module::TWOutlineButton(addText, {.onTap = [this] { showPicker(); },
                                                           .padding = QMargins(12, 6, 12, 6),
                                                           .borderColor = specThemeColor()});
    add->setAccessibleName(s.add_specification());
    add_ = add;
    headerRow->addWidget(add_);
    dimensionsPanel_->addChild(header);
    empty_ = specEmptyView();
    dimensionsPanel_->addChild(empty_);
    // This wrapper lets renderDimensions() hide all the cards together; it is reached there as the
    // parent widget of dimensionColumn_.
    auto* cards = new QWidget;
    dimensionColumn_ = new QVBoxLayout(cards);
    dimensionColumn_->setContentsMargins(0, 0, 0, 0);
    dimensionColumn_->setSpacing(8);
    dimensionsPanel_->addChild(cards);
    dimensionsPanel_->body()->setSpacing(kSpecificationGap);
    column->addWidget(dimensionsPanel_);

    generatedPanel_ = new FormSection(QString());
    // Without spacing in this panel the distance above the SKU rows comes from skuGap_ alone.
    generatedPanel_->body()->setSpacing(0);
    auto* summary = new QWidget;
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    summaryRow->addWidget(specTitle(s.generated_skus()), 1);
    // A fixed place in the row for the Generate button, which renderGenerateButton() replaces
    // whenever its look changes.
    generateSlot_ = new QWidget;
    auto* slotRow = new QHBoxLayout(generateSlot_);
    slotRow->setContentsMargins(0, 0, 0, 0);
    summaryRow->addWidget(generateSlot_);
    generatedPanel_->addChild(summary);
    // The gap is a widget so that renderSkus() can hide it; layout spacing would stay below the
    // title even with no rows.
    skuGap_ = new QWidget;
    skuGap_->setFixedHeight(kSpecificationGap);
    generatedPanel_->addChild(skuGap_);
    auto* skus = new QWidget;
    skuColumn_ = new QVBoxLayout(skus);
    skuColumn_->setContentsMargins(0, 0, 0, 0);
    // The cards must touch, since each paints a piece of one shared background.
    skuColumn_->setSpacing(0);
    generatedPanel_->addChild(skus);
    column->addWidget(generatedPanel_);
    column->addStretch(1);
}

// The fields are set before the parts that read them: expectedCount_ before the Generate button,
// and callbacks_ before the SKU cards, which copy their handlers from it.
void SpecificationStep::render(const GoodsCreateEditState& state, bool isEditMode,
                               SpecificationStepCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    // Copies are kept because the picker is opened later, by a tap, when the state passed in here
    // may be gone.
    offered_ = state.availableSpecificationDimensions;
    current_ = state.specificationDimensions;
    dimensionsPanel_->setCorners(isEditMode ? FormSection::joinedCorners() : FormSection::standardCorners());
    renderDimensions(state);
    // SKU rows keep the panel visible even when no dimension is left.
    const bool showGenerated = !state.specificationDimensions.empty() || !state.specificationSkus.empty();
    generatedPanel_->setVisible(showGenerated);
    expectedCount_ = goodsExpectedSkuCount(state.specificationDimensions);
    renderGenerateButton(state.isGeneratingSku);
    renderSkus(state);
}

// Card i shows dimension i, and surplus cards are taken from the end. If B is removed from A, B,
// C, the third card goes and the second is rendered as C.
void SpecificationStep::renderDimensions(const GoodsCreateEditState& state) {
    const auto& dimensions = state.specificationDimensions;
    empty_->setVisible(dimensions.empty());
    dimensionColumn_->parentWidget()->setVisible(!dimensions.empty());
    while (dimensionCards_.size() > dimensions.size()) {
        auto* card = dimensionCards_.back();
        // Taken out of the list first, so the loop below cannot render a card that is waiting to
        // be deleted.
        dimensionCards_.pop_back();
        card->hide();
        card->deleteLater();  // its trash icon may be the control being tapped
    }
    while (dimensionCards_.size() < dimensions.size()) {
        auto* card = new SpecificationDimensionCard;
        dimensionColumn_->addWidget(card);
        dimensionCards_.push_back(card);
    }
    QPointer<SpecificationStep> self(this);
    for (std::size_t i = 0; i < dimensions.size(); ++i) {
        // The open handler captures this copy, since it runs long after the state's own list may
        // have been replaced.
        const auto dimension = dimensions[i];
        dimensionCards_[i]->render(
            dimension,
            [self, dimension] {
                if (self) self->showPicker(dimension);
            },
            [self, id = dimension.id] {
                if (self && self->callbacks_.onRemoveDimension) self->callbacks_.onRemoveDimension(id);
            });
    }
}

// Replaces the button when its look changes and otherwise leaves it in place. A tap works only
// with an expected count above 0 and no generation running; the theme colour of text and border
// depends on the count alone, so the button keeps it while the spinner turns.
void SpecificationStep::renderGenerateButton(bool generating) {
    const bool enabled = expectedCount_ > 0 && !generating;
    const bool themed = expectedCount_ > 0;
    // One digit for each flag: a count of 6 gives "110" when idle and "011" while generating, and
    // a count of 0 gives "000" when idle.
    const QString shape = QStringLiteral("%1%2%3").arg(enabled).arg(themed).arg(generating);
    generateEnabled_ = enabled;
    generateSpinner_ = generating;
    // The count itself is not part of the shape, so going from 4 to 6 expected SKUs keeps the same
    // button.
    if (shape == generateShape_) return;
    generateShape_ = shape;
    if (generate_) {
        // Deletion is deferred, so the old button is hidden at once to keep it from standing
        // beside the new one.
        generate_->hide();
        generate_->deleteLater();  // it may be the button being tapped
    }
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    const QColor ink = themed ? specThemeColor() : colors.text3;
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (generating) {
        auto* spinner = new core_module::LoadingIndicator(colors.text3, 2);
        spinner->setFixedSize(16, 16);
        row->addWidget(spinner);
    } else {
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_arrow_counter_clockwise.svg"),
                                                   {16, 16}, ink));
    }
    auto* text = new QLabel(s.generated_skus());
    text->setStyleSheet(specLabelStyle(ink, 14, 600));
    row->addWidget(text);
    QPointer<SpecificationStep> self(this);
    auto* button = new core_module::TWOutlineButton(
        face, {.onTap = enabled ? std::function<void()>([self] {
                   if (self && self->callbacks_.onGenerateSkus) self->callbacks_.onGenerateSkus();
               })
                                : std::function<void()>(),
               .padding = QMargins(12, 6, 12, 6),
               .borderColor = themed ? specThemeColor() : colors.moduleGray});
    button->setAccessibleName(s.generated_skus());
    generateSlot_->layout()->addWidget(button);
    generate_ = button;
}

// Reuses cards by position as renderDimensions() does. This also matters while a code is typed:
// the state that follows the edit is drawn into the same card, so the input field being typed in
// is not destroyed.
void SpecificationStep::renderSkus(const GoodsCreateEditState& state) {
    const auto& rows = state.specificationSkus;
    skuGap_->setVisible(!rows.empty());
    while (skuCards_.size() > rows.size()) {
        auto* card = skuCards_.back();
        skuCards_.pop_back();
        card->hide();
        // Deferred because the delete icon of this very card may be the control whose tap led
        // here.
        card->deleteLater();
    }
    while (skuCards_.size() < rows.size()) {
        auto* card = new SpecificationSkuCard;
        skuColumn_->addWidget(card);
        skuCards_.push_back(card);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        skuCards_[i]->render(rows[i], int(i), int(rows.size()), callbacks_);
}

// isVisibleTo() tells whether the view is hidden within the step, so the answer holds even while
// the step itself is not on screen; isVisible() would be false then.
bool SpecificationStep::showsEmptyView() const {
    return empty_->isVisibleTo(this);
}

bool SpecificationStep::showsGeneratedPanel() const {
    return generatedPanel_->isVisibleTo(this);
}

// Starts the coroutine without waiting for it; the outcome arrives through onReplaceDimensions.
void SpecificationStep::showPicker(std::optional<GoodsSpecificationDimensionFormData> preselected) {
    auto picking = pickAndReplace(QPointer<SpecificationStep>(this), std::move(preselected));
    (void)picking;
}

// Static with a guarded pointer, because the step may be destroyed while the sheet is open. The
// step's members may be used after the await only once self has been tested again.
QCoro::Task<> SpecificationStep::pickAndReplace(
    QPointer<SpecificationStep> self, std::optional<GoodsSpecificationDimensionFormData> preselected) {
    if (!self) co_return;
    // With nothing offered a toast is shown and no sheet opens, even if the goods already have
    // dimensions.
    if (self->offered_.empty()) {
        core_module::showToast(erp_module::ErpTexts::current().no_specification_information());
        co_return;
    }
    // The sheet gets copies of the lists as they are now; a render() while it is open does not
    // change what it shows.
    auto picking = SpecificationPickerBottomSheet::show({.offered = self->offered_,
                                                         .preselected = std::move(preselected),
                                                         .current = self->current_,
                                                         .loadValues = self->callbacks_.loadValues});
    auto picked = co_await std::move(picking);
    // Stops when the sheet was closed without Confirm, when the step is gone, or when nobody
    // listens; self must be tested before callbacks_ is read through it. An empty list is still
    // passed on, as it means that all dimensions were cleared.
    if (!picked || !self || !self->callbacks_.onReplaceDimensions) co_return;
    self->callbacks_.onReplaceDimensions(std::move(*picked));
}

}  // namespace erp_module
