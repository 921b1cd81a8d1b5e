/*
 * Shows the lines of a transfer order in two forms: rows of a desktop table, and a card that edits
 * in place. Data comes in through setLine or setLines, and edits go out through callbacks as a
 * changed copy of the line; the widgets do not alter their own line, so a new value shows once the
 * owner sets it back. Cells are deleted and rebuilt rather than updated, which is why member
 * pointers to them are reset each time. Serial goods have no quantity field: their counts open
 * lists of numbers, and a chip asks the owner to take new ones.
 */
#include "pos_module/src/screen/receive/view/receipt_goods_views.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/receive/view/receipt_serial_views.h"
#include "pos_module/src/ui/formatted_input_validator.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace pos_module {

namespace {

using core_module::R;

constexpr int kReceiptTableRowHeight = 44;
constexpr std::chrono::milliseconds kReceiptGoodsTap{150};

QColor receiptGoodsTheme() {
    return R::colorThemeExtension().colors->theme;
}

// A value in the theme colour, underlined, that runs onTap.
QWidget* receiptGoodsLink(const QString& text, std::function<void()> onTap,
                          const core_module::TextStyle& style) {
    // a plain label: the shared text view draws no underline
    auto font = style.font();
    font.setUnderline(true);
    auto* label = new QLabel(text);
    label->setFont(font);
    core_module::setTextColor(*label, receiptGoodsTheme());
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setInterval(kReceiptGoodsTap);
    tap->setAccessibleName(text);
    tap->setCursor(Qt::PointingHandCursor);
    tap->setChild(label);
    tap->setOnTap(std::move(onTap));
    return tap;
}

QWidget* receiptGoodsChip(const QString& text, QColor fill, QColor ink, std::function<void()> onTap) {
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("receiptGoodsChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // The selector names the chip so that the style does not spread to its children, as a bare
    // background rule would in Qt. HexArgb writes #AARRGGBB and so keeps the fill's alpha.
    chip->setStyleSheet(QStringLiteral("#receiptGoodsChip { background: %1; border-radius: 4px; }")
                            .arg(fill.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 3, 10, 3);
    row->addWidget(new core_module::TextView(text, R::style().bodySmall.withColor(ink)));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setInterval(kReceiptGoodsTap);
    tap->setAccessibleName(text);
    tap->setCursor(Qt::PointingHandCursor);
    tap->setChild(chip);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// Empties the layout, deleting its widgets but `keep`.
void receiptClearLayout(QLayout* layout, QWidget* keep = nullptr) {
    // takeAt() hands over ownership of the item, but deleting an item does not delete its widget,
    // so the widget is deleted apart. Widgets go at once, not through deleteLater, so this must
    // not run from a handler of a widget inside the layout.
    while (auto* item = layout->takeAt(0)) {
        if (auto* inner = item->layout()) {
            receiptClearLayout(inner, keep);
            delete inner;  // the item is the layout itself
            continue;
        }
        // keep just leaves the layout; it stays a child of its parent widget and can be added
        // again.
        if (auto* widget = item->widget(); widget && widget != keep) delete widget;
        delete item;
    }
}

}  // namespace

core_module::QuantityElement receivedQuantityOf(const QString& text) {
    // Text that yields a null quantity is turned into the default one before it goes into a line.
    const auto quantity = core_module::QuantityElement::from(text.trimmed());
    return quantity.isNull ? core_module::QuantityElement() : quantity;
}

QString receiptRequestedText(const ReceiptGoodsInfo& line) {
    const auto text = line.requestedCount.toString();
    // In another unit the factor follows in brackets: 3 boxes of 12 give "3(12)", while 3 in the
    // base unit gives "3".
    return line.isBaseUnit ? text : text + QStringLiteral("(%1)").arg(line.unitFactor);
}

QLineEdit* receiptQuantityField(const QString& accessibleName) {
    auto* field = new QLineEdit;
    field->setAccessibleName(accessibleName);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Four decimals match the ten-thousandths that QuantityElement keeps, so a typed value loses
    // no digits when read back. The lambda copies this object, as it runs long after the function
    // has returned.
    const core_module::QtyTextInputFormatter quantity{.integerDigits = 9, .decimalDigits = 4};
    new FormattedInputValidator(
        field, {core_module::decimalInputFormatter(), [quantity](const core_module::TextEditingValue& old,
                                                                 const core_module::TextEditingValue& next) {
                    return quantity.formatEditUpdate(old, next);
                }});
    return field;
}

ReceiptTableView::ReceiptTableView(bool isEdit, ReceiptLineCallback onChanged, ReceiptLineCallback onSerial,
                                   QWidget* parent)
    : QWidget(parent), isEdit_(isEdit), onChanged_(std::move(onChanged)), onSerial_(std::move(onSerial)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ReceiptTableView"));
    auto* column = core_module::columnLayout(this, {}, 0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("receiptTableHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(
        QStringLiteral("#receiptTableHeader { background: #F2F4F7; border-top-left-radius: 8px; "
                       "border-top-right-radius: 8px; }"));
    header->setFixedHeight(kReceiptTableRowHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 0, 12, 0);
    // The titles must keep the order and count of the cells in ReceiptTableRow::build: the columns
    // line up because both sides give seven items stretch 1 and the same side margins of 12.
    for (const auto& title : {s.item_name(), s.sku_id(), s.specification_t(), s.uom(), s.requested_qty(),
                              s.shipped_qty(), s.received_qty()})
        headerRow->addWidget(new core_module::TextView(title, R::style().bodyMedium.bold()), 1);
    column->addWidget(header);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("receiptTableBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#receiptTableBody { background: white; }"));
    rowsColumn_ = core_module::columnLayout(body, {}, 0);
    // The stretch stays last and pushes the rows up; setLines inserts in front of it.
    rowsColumn_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void ReceiptTableView::setLines(const std::vector<ReceiptGoodsInfo>& lines) {
    // Rows are reused by position. Removing from the end keeps the stripe colour of the rest
    // right, since a row fixes its parity when it is made.
    while (rows_.size() > lines.size()) {
        delete rows_.back();
        rows_.pop_back();
    }
    while (rows_.size() < lines.size()) {
        auto* row = new ReceiptTableRow(isEdit_, rows_.size() % 2 == 0, onChanged_, onSerial_);
        // The index equals the number of rows so far, which is the place of the stretch: going
        // from 3 rows to 5 inserts at 3 and 4.
        rowsColumn_->insertWidget(int(rows_.size()), row);
        rows_.push_back(row);
    }
    for (size_t i = 0; i < lines.size(); ++i) rows_[i]->setLine(lines[i], i + 1 == lines.size());
}

ReceiptTableRow::ReceiptTableRow(bool isEdit, bool isEven, ReceiptLineCallback onChanged,
                                 ReceiptLineCallback onSerial, QWidget* parent)
    : QWidget(parent),
      isEdit_(isEdit),
      isEven_(isEven),
      onChanged_(std::move(onChanged)),
      onSerial_(std::move(onSerial)) {
    setObjectName(QStringLiteral("receiptTableRow"));
    // A subclass of QWidget does not paint a style-sheet background by itself; this attribute
    // makes Qt draw it.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(kReceiptTableRowHeight);
    // The layout starts empty; build() relies on it being a QHBoxLayout, and built_ makes the
    // first setLine call it.
    new QHBoxLayout(this);
}

void ReceiptTableRow::setLine(const ReceiptGoodsInfo& line, bool isLast) {
    // a field being typed in keeps its text; the line comes back when it commits
    const bool typing = quantity_ && quantity_->hasFocus() && line.id == line_.id;
    // The typing test above compares with the old id, so this must come after it: a reused row may
    // now get another line, and the typed text belongs to the old one.
    line_ = line;
    const bool shapeChanged = isLast != isLast_ || !built_;
    isLast_ = isLast;
    // line_ is already new here, so a later commit carries the fresh values of the other fields
    // with the typed quantity. A changed last-line mark rebuilds even so, because build() sets the
    // corner radius.
    if (typing && !shapeChanged) return;
    build();
}

void ReceiptTableRow::build() {
    const auto s = pos_module::PosTexts::current();
    built_ = true;
    auto* row = static_cast<QHBoxLayout*>(layout());
    receiptClearLayout(row);
    // The clear has just deleted the widgets these point to; setLine and commitQuantity test
    // quantity_ for null.
    quantity_ = nullptr;
    enter_ = nullptr;
    shippedLink_ = nullptr;
    receivedLink_ = nullptr;
    const QString radius =
        isLast_ ? QStringLiteral("border-bottom-left-radius: 8px; border-bottom-right-radius: 8px;")
                : QString();
    setStyleSheet(QStringLiteral("#receiptTableRow { background: %1; %2 }")
                      .arg(isEven_ ? QStringLiteral("white") : QStringLiteral("#F9FAFB"), radius));
    row->setContentsMargins(12, 0, 12, 0);
    const auto text = [row](const QString& value) {
        auto* view = new core_module::TextView(value, R::style().bodyMedium);
        view->setMaxLines(2);
        row->addWidget(view, 1);
    };
    text(QString::fromStdString(line_.goodsName));
    text(QString::fromStdString(line_.skuCode));
    text(QString::fromStdString(line_.specText));
    text(QString::fromStdString(line_.unitName));
    text(receiptRequestedText(line_));
    // Copies for the lambdas, so a link opens the numbers that belong to the count it shows,
    // whatever line_ holds later.
    const auto shipped = line_.shippedSerials;
    const auto received = line_.receivedSerials;
    if (line_.isSerial) {
        shippedLink_ = receiptGoodsLink(
            line_.shippedCount.toString(), [shipped] { ReceiptSerialListPage::open(shipped); },
            R::style().bodyMedium);
        row->addWidget(shippedLink_, 1, Qt::AlignLeft);
        auto* cell = new QWidget;
        auto* cellRow = new QHBoxLayout(cell);
        cellRow->setContentsMargins(0, 0, 0, 0);
        receivedLink_ = receiptGoodsLink(
            line_.receivedCount.toString(), [received] { ReceiptSerialListPage::open(received); },
            R::style().bodyMedium);
        cellRow->addWidget(receivedLink_);
        if (isEdit_) {
            const auto line = line_;
            const auto onSerial = onSerial_;
            enter_ = receiptGoodsChip(s.enter(), receiptGoodsTheme(), Qt::white, [onSerial, line] {
                if (onSerial) onSerial(line);
            });
            cellRow->addWidget(enter_);
        }
        cellRow->addStretch(1);
        row->addWidget(cell, 1);
        return;
    }
    text(line_.shippedCount.toString());
    if (!isEdit_) return text(line_.receivedCount.toString());
    quantity_ = receiptQuantityField(s.received_qty() + QStringLiteral(" ") +
                                     QString::fromStdString(line_.goodsName));
    quantity_->setText(line_.receivedCount.toString());
    quantity_->setFixedHeight(core_module::kMinTouchTarget);
    quantity_->installEventFilter(this);
    row->addWidget(quantity_, 1);
}

bool ReceiptTableRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == quantity_ && event->type() == QEvent::FocusOut) commitQuantity();
    // The event is passed on, so the field still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void ReceiptTableRow::commitQuantity() {
    if (!quantity_ || !onChanged_) return;
    // This runs on each loss of focus, whether or not the text changed. The serials stay as they
    // are because copyWith gets none.
    onChanged_(line_.copyWith(receivedQuantityOf(quantity_->text())));
}

ReceiptGoodsCell::ReceiptGoodsCell(bool isEdit, ReceiptLineCallback onChanged, ReceiptLineCallback onSerial,
                                   QWidget* parent)
    : QWidget(parent), isEdit_(isEdit), onChanged_(std::move(onChanged)), onSerial_(std::move(onSerial)) {
    core_module::styleWhiteCard(*this, QStringLiteral("ReceiptGoodsCell"), 8);
    rows_ = core_module::columnLayout(this, {12, 12, 12, 12}, 6);
    // lives as long as the card; shown only while editing
    quantity_ = receiptQuantityField(pos_module::PosTexts::current().received_qty());
    // While not editing, the field is in no layout, so the card must own it as its parent.
    quantity_->setParent(this);
    quantity_->setFixedHeight(core_module::kMinTouchTarget);
    quantity_->hide();
}

void ReceiptGoodsCell::setLine(const ReceiptGoodsInfo& line) {
    line_ = line;
    render();
}

QString ReceiptGoodsCell::receivedText() const {
    // Empty while editing and while received serials show as a link, since received_ is set for
    // plain text alone.
    return received_ ? received_->text() : QString();
}

void ReceiptGoodsCell::toggleEditing() {
    if (editing_) {
        // The callback comes before the flip: if the owner answers with setLine at once, line_ is
        // new by the time render() below shows it.
        if (onChanged_) onChanged_(line_.copyWith(receivedQuantityOf(quantity_->text())));
    } else {
        // Filled here and not in render(), so a setLine during editing leaves the typed text
        // alone.
        quantity_->setText(line_.receivedCount.toString());
    }
    editing_ = !editing_;
    render();
    // render() hides the field, and hiding drops the focus, so it is given last.
    if (editing_) quantity_->setFocus();
}

void ReceiptGoodsCell::render() {
    const auto s = pos_module::PosTexts::current();
    receiptClearLayout(rows_, quantity_);
    // Out of the layout it would stay visible at its old place, so it is hidden until the editing
    // branch shows it.
    quantity_->hide();
    chip_ = nullptr;
    enter_ = nullptr;
    received_ = nullptr;
    const auto addRow = [this](const QString& title, QWidget* value, const core_module::TextStyle& style) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new core_module::TextView(title + QStringLiteral(":"), style.bold()));
        row->addStretch(1);
        row->addWidget(value);
        rows_->addLayout(row);
        return row;
    };
    const auto plain = [](const QString& text, const core_module::TextStyle& style) {
        auto* view = new core_module::TextView(text, style);
        view->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return view;
    };
    const auto big = R::style().bodyMedium;
    const auto small = R::style().bodySmall;
    addRow(s.item_name(), plain(QString::fromStdString(line_.goodsName), big), big);
    addRow(s.specification_t(), plain(QString::fromStdString(line_.specText), small), small);
    addRow(s.sku_id(), plain(QString::fromStdString(line_.skuCode), small), small);
    addRow(s.uom(), plain(QString::fromStdString(line_.unitName), small), small);
    const auto popupOf = [](std::vector<std::string> serials) {
        return [serials](QWidget* anchor) {
            if (!serials.empty()) ReceiptSerialsView::popup(anchor, serials);
        };
    };
    const auto serialValue = [&](const QString& text, std::vector<std::string> serials,
                                 bool underline) -> QWidget* {
        if (!line_.isSerial) return plain(text, small);
        auto* holder = new QWidget;
        auto* holderRow = new QHBoxLayout(holder);
        holderRow->setContentsMargins(0, 0, 0, 0);
        auto open = popupOf(std::move(serials));
        QWidget* value = nullptr;
        if (underline) {
            // holder is the popup's anchor and the parent of the tapped widget, so the raw pointer
            // is valid for as long as a tap can come.
            value = receiptGoodsLink(
                text, [open, holder] { open(holder); }, small);
        } else {
            auto* tap = new zu_devora_zar::SingleGestureDetector;
            tap->setInterval(kReceiptGoodsTap);
            tap->setAccessibleName(text);
            tap->setChild(plain(text, small));
            tap->setOnTap([open, holder] { open(holder); });
            value = tap;
        }
        holderRow->addWidget(value);
        return holder;
    };
    addRow(s.requested_qty(), serialValue(receiptRequestedText(line_), line_.requestedSerials, false), small);
    addRow(s.shipped_qty(), serialValue(line_.shippedCount.toString(), line_.shippedSerials, true), small);

    auto* receivedRow = new QHBoxLayout;
    receivedRow->setSpacing(8);
    receivedRow->addWidget(new core_module::TextView(s.received_qty() + QStringLiteral(":"), small.bold()));
    receivedRow->addStretch(1);
    if (editing_) {
        receivedRow->addWidget(quantity_);
        // An explicit hide() stays in force when a widget is added to a layout, so show() is
        // needed.
        quantity_->show();
    } else if (line_.isSerial && !line_.receivedSerials.empty()) {
        receivedRow->addWidget(serialValue(line_.receivedCount.toString(), line_.receivedSerials, true));
    } else {
        // A serial line gets here with no numbers received yet, so its count has nothing to open
        // and is plain text in the theme colour.
        received_ = plain(line_.receivedCount.toString(), small);
        if (line_.isSerial) received_->setStyle(small.withColor(receiptGoodsTheme()));
        receivedRow->addWidget(received_);
    }
    // Serial goods get no edit chip, because applySerialEntry derives their count from the
    // numbers.
    if (isEdit_ && !line_.isSerial) {
        // the chip is rebuilt by the toggle: not from inside its own tap
        const auto toggle = [this] {
            // Passing this as context makes Qt drop the queued call if the card is destroyed
            // before it runs.
            QMetaObject::invokeMethod(
                this, [this] { toggleEditing(); }, Qt::QueuedConnection);
        };
        chip_ = editing_ ? receiptGoodsChip(s.okay(), receiptGoodsTheme(), Qt::white, toggle)
                         : receiptGoodsChip(s.edit(), R::color().backgroundGray, R::color().text1, toggle);
        receivedRow->addWidget(chip_);
    }
    rows_->addLayout(receivedRow);
    if (isEdit_ && line_.isSerial) {
        const auto line = line_;
        const auto onSerial = onSerial_;
        enter_ = receiptGoodsChip(s.enter(), R::color().backgroundGray, R::color().text1, [onSerial, line] {
            if (onSerial) onSerial(line);
        });
        addRow(s.serial_no1(), enter_, small);
    }
}

}  // namespace pos_module
