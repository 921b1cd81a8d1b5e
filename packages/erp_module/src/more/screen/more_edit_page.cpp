/*
 * Lets the user rearrange the middle tabs of a mock bottom bar, by drag and drop or by named
 * accessibility moves. A long press on a pool tile or a filled slot starts a drag whose payload is
 * JSON in a QMimeData; the slot under it parses that payload, asks the page whether it fits and
 * reports the drop. Drops and accessibility moves both end in MoreEditPage::dropped, which only
 * sends an event to the bloc. States from the bloc come back through render, which sets what tiles
 * and slots show. Saving awaits the bloc and pops the page on success.
 */
#include "erp_module/src/more/screen/more_edit_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/more/bloc/more_edit_bloc.h"
#include "erp_module/src/more/screen/more_page_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace erp_module {

namespace {

// The slot is wider than its drawn box: (72 - 58) / 2 = 7 pixels on each side are empty but still
// take drops.
constexpr int kSlotWidth = 72;
constexpr int kSlotBox = 58;
constexpr int kDragTileWidth = 70;
constexpr QRgb kEditorText = 0xFF101828u;
constexpr QRgb kSlotBorder = 0xFFD0D5DDu;

// The text is both the label offered and the key that runMove compares, so both sides must build
// it here. Slots count from 0 in code and from 1 in the text: slot 0 gives "Place in slot 1".
QString placeMoveName(int slot) {
    return QStringLiteral("Place in slot %1").arg(slot + 1);
}

QString swapMoveName(int slot) {
    return QStringLiteral("Swap with slot %1").arg(slot + 1);
}

// The size is cut to whole pixels, so 10.5 would become 10. The weight is cast as it is, so it
// must be on Qt's own numeric scale, where 400 is normal.
QFont editorFont(qreal pixels, int weight = 400) {
    QFont font(QString::fromLatin1(core_module::TextStyle::kFontFamily));
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// The icon over its title, 24 by 24 and 10 pixels as in a tab, inside a box.
void paintTabItem(QPainter& painter, const QRectF& box, const QString& icon, const QString& title) {
    // Icon, gap and text line take 24 + 6 + 13 = 43 pixels, and half of what is left goes above
    // the icon: 7.5 in the 58 pixel drag box, 5 inside a slot's 53 pixel border.
    const QRectF iconBox(box.center().x() - 12, box.top() + (box.height() - 24 - 6 - 13) / 2, 24, 24);
    core_module::AssetImage::paint(painter, icon, iconBox);
    painter.setPen(QColor::fromRgba(kEditorText));
    painter.setFont(editorFont(10));
    const QRectF textBox(box.left() + 2, iconBox.bottom() + 6, box.width() - 4, 13);
    // The text box is one line high, so a title that is too wide ends in an ellipsis instead of
    // wrapping.
    painter.drawText(
        textBox, Qt::AlignHCenter | Qt::AlignTop,
        painter.fontMetrics().elidedText(title, Qt::ElideRight, static_cast<int>(textBox.width())));
}

// The icon (48) over the title, as on the More page.
void paintModuleItem(QPainter& painter, const QRectF& box, const QString& icon, const QString& title) {
    const QRectF iconBox(box.center().x() - 24, box.top(), 48, 48);
    core_module::AssetImage::paint(painter, icon, iconBox);
    const auto& style = core_module::R::style().bodySmall;
    painter.setPen(style.color);
    painter.setFont(editorFont(style.fontSize, style.fontWeight));
    // The title gets what is left below the icon (48) and the gap (8); a tile at its hinted height
    // of 88 leaves 32 pixels for wrapped lines.
    const QRectF textBox(box.left(), iconBox.bottom() + 8, box.width(), box.height() - 56);
    painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
}

// Renders at device resolution: at ratio 2 a 58 by 58 request allocates 116 by 116 pixels, while
// setDevicePixelRatio lets the callback keep drawing in logical units. The callback has run by the
// time this returns, so it may capture locals by reference.
QPixmap moreEditDragPixmap(QWidget* source, QSize size, const std::function<void(QPainter&, QRectF)>& paint) {
    const qreal ratio = source->devicePixelRatioF();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap starts with undefined content, so it has to be cleared before anything is
    // drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace

// ---- drag data

QMimeData* MoreEditDragData::toMimeData() const {
    // The module travels by its config name, not its enum number: sales dragged from slot index 1
    // becomes {"fromSlot":1,"item":"sales"}. The caller owns the returned object; startDrag passes
    // it on to the QDrag.
    QJsonObject object{{QStringLiteral("item"), QString::fromLatin1(moreItemConfig(item).name)}};
    if (fromSlot) object.insert(QStringLiteral("fromSlot"), *fromSlot);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), QJsonDocument(object).toJson(QJsonDocument::Compact));
    return mime;
}

// Null data and a payload that is not a JSON object end in none as well, so the drop handlers need
// only one check.
std::optional<MoreEditDragData> MoreEditDragData::fromMimeData(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(QString::fromLatin1(kMimeType))) return std::nullopt;
    const auto document = QJsonDocument::fromJson(mime->data(QString::fromLatin1(kMimeType)));
    if (!document.isObject()) return std::nullopt;
    const auto object = document.object();
    const auto item = moreItemFromName(object.value(QStringLiteral("item")).toString());
    if (!item) return std::nullopt;
    MoreEditDragData data{*item, std::nullopt};
    // A missing or non-numeric fromSlot is no error: the data then counts as a drag from the pool.
    if (object.value(QStringLiteral("fromSlot")).isDouble())
        data.fromSlot = object.value(QStringLiteral("fromSlot")).toInt();
    return data;
}

// ---- long press to drag

MoreEditDragSource::MoreEditDragSource(QWidget* parent) : QWidget(parent) {
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, &MoreEditDragSource::startDrag);
}

// The timer starts only if there is something to drag, so an empty slot or a tile already in use
// ignores the press.
void MoreEditDragSource::mousePressEvent(QMouseEvent* event) {
    // touch reaches here as the synthesised mouse press
    if (event->button() == Qt::LeftButton && dragData()) longPress_.start();
    QWidget::mousePressEvent(event);
}

// Letting go before the interval ends cancels the drag, so a short tap moves nothing.
void MoreEditDragSource::mouseReleaseEvent(QMouseEvent* event) {
    longPress_.stop();
    QWidget::mouseReleaseEvent(event);
}

// A widget hidden during the press may not get the release, so the timer is stopped here too.
void MoreEditDragSource::hideEvent(QHideEvent* event) {
    longPress_.stop();
    QWidget::hideEvent(event);
}

void MoreEditDragSource::startDrag() {
    // Asked again because the state may have changed since the press; a tile's module can have
    // entered a slot in that half second.
    const auto data = dragData();
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data->toMimeData());
    // The origin picks the look: from a slot the tab form in a 58 pixel square, from the pool the
    // module form, 70 wide and as tall as the tile itself.
    const QSize size = data->fromSlot ? QSize(kSlotBox, kSlotBox) : QSize(kDragTileWidth, height());
    const auto& config = moreItemConfig(data->item);
    drag->setPixmap(moreEditDragPixmap(this, size, [&](QPainter& painter, QRectF box) {
        if (data->fromSlot)
            paintTabItem(painter, box, QString::fromLatin1(config.tabIcon), config.tabTitleText());
        else
            paintModuleItem(painter, box, QString::fromLatin1(config.moreIcon), config.moreTitleText());
    }));
    // Puts the middle of the picture under the pointer, at (29, 29) for a slot drag.
    drag->setHotSpot(QPoint(size.width() / 2, size.height() / 2));
    // QDrag::exec runs its own event loop until the drag ends, and this widget can be destroyed in
    // the meantime. The pointer is then null and no member may be touched after the call.
    const QPointer<MoreEditDragSource> self(this);
    // Set before exec so that the source is drawn dimmed while the drag runs.
    dragging_ = true;
    update();
    drag->exec(Qt::MoveAction);
    if (!self) return;
    dragging_ = false;
    update();
}

// ---- pool tile

MoreEditPoolTile::MoreEditPoolTile(MoreItem item, int position, const QVariantAnimation* shake,
                                   std::function<void(MoreItem, int)> placeInSlot, QWidget* parent)
    : MoreEditDragSource(parent),
      item_(item),
      position_(position),
      shake_(shake),
      placeInSlot_(std::move(placeInSlot)) {
    setObjectName(QStringLiteral("moreEditPool_%1").arg(QString::fromLatin1(moreItemConfig(item).name)));
    setAccessibleName(moreItemConfig(item).moreTitleText());
    // Every animation step repaints the tile. The animation is borrowed and may be null, in which
    // case the tile stays still.
    if (shake_) connect(shake_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// Maps 0..1 to -1..1, with 0.5 as the rest position. At value 1 an even position gives a shift of
// 0.9 and a turn of 0.035 (about 2 degrees), an odd one -0.9 and -0.035, so neighbours in a row
// lean opposite ways.
std::pair<qreal, qreal> MoreEditPoolTile::jiggle(qreal value, int position) {
    qreal x = 2 * value - 1;
    if (position % 2 != 0) x = -x;
    return {0.9 * x, 0.035 * x};
}

void MoreEditPoolTile::setInSlot(bool inSlot) {
    if (inSlot_ == inSlot) return;
    inSlot_ = inSlot;
    update();
}

// None while the module is in a slot, so it cannot be dragged from the pool into a second one.
std::optional<MoreEditDragData> MoreEditPoolTile::dragData() const {
    if (inSlot_) return std::nullopt;
    return MoreEditDragData{item_, std::nullopt};
}

QStringList MoreEditPoolTile::moveNames() const {
    QStringList names;
    if (inSlot_) return names;
    for (int slot = 0; slot < static_cast<int>(MoreTabLayoutStore::kMiddleItemCount); ++slot)
        names << placeMoveName(slot);
    return names;
}

// Finds the slot by rebuilding each label; an unknown name does nothing. The inSlot_ test is
// repeated because an assistive tool may still hold names it read before the module entered a
// slot.
void MoreEditPoolTile::runMove(const QString& name) {
    for (int slot = 0; slot < static_cast<int>(MoreTabLayoutStore::kMiddleItemCount); ++slot)
        if (name == placeMoveName(slot) && !inSlot_ && placeInSlot_) placeInSlot_(item_, slot);
}

QSize MoreEditPoolTile::sizeHint() const {
    return {kDragTileWidth, 48 + 8 + 32};
}

void MoreEditPoolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Being in a slot takes precedence over being dragged.
    painter.setOpacity(inSlot_ ? 0.5 : isDragging() ? 0.4 : 1.0);
    // Without an animation the value 0.5 gives no shift and no turn.
    const auto [shift, turn] = jiggle(shake_ ? shake_->currentValue().toReal() : 0.5, position_);
    const QPointF centre = QRectF(rect()).center();
    // Painter transforms reach the drawn points in reverse order of the calls: the centre moves to
    // the origin, the tile turns, then it moves back with the shift added. Without both
    // translations it would turn about its top left corner. QPainter::rotate takes degrees, hence
    // the conversion.
    painter.translate(centre.x() + shift, centre.y());
    painter.rotate(qRadiansToDegrees(turn));
    painter.translate(-centre.x(), -centre.y());
    const auto& config = moreItemConfig(item_);
    paintModuleItem(painter, QRectF(rect()), QString::fromLatin1(config.moreIcon), config.moreTitleText());
}

// ---- slot

MoreEditSlot::MoreEditSlot(int index, Actions actions, QWidget* parent)
    : MoreEditDragSource(parent), index_(index), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("moreEditSlot%1").arg(index + 1));
    setAcceptDrops(true);
    setFixedSize(kSlotWidth, kSlotBox);
    // Gives the slot its accessible name and empty look before the page renders a state.
    setItem(std::nullopt);
}

// Keeps the spoken name in step with the content: index 0 without an item reads "Slot 1: Empty".
void MoreEditSlot::setItem(std::optional<MoreItem> item) {
    item_ = item;
    setAccessibleName(QStringLiteral("Slot %1: %2")
                          .arg(index_ + 1)
                          .arg(item ? moreItemConfig(*item).tabTitleText() : QStringLiteral("Empty")));
    update();
}

// Carrying the index is what makes the page treat the drop as a swap instead of a placement from
// the pool.
std::optional<MoreEditDragData> MoreEditSlot::dragData() const {
    if (!item_) return std::nullopt;
    return MoreEditDragData{*item_, index_};
}

QStringList MoreEditSlot::moveNames() const {
    QStringList names;
    if (!item_) return names;
    // The slot's own index is left out, since swapping with itself would change nothing.
    for (int slot = 0; slot < static_cast<int>(MoreTabLayoutStore::kMiddleItemCount); ++slot)
        if (slot != index_) names << swapMoveName(slot);
    return names;
}

// Goes straight to the drop action without asking accepts, which the page answers with yes for
// slot data anyway. "Swap with slot 3" run on index 0 reports this item with fromSlot 0, dropped
// on slot 2.
void MoreEditSlot::runMove(const QString& name) {
    // the other slot takes this one as if it were dropped there
    for (int slot = 0; slot < static_cast<int>(MoreTabLayoutStore::kMiddleItemCount); ++slot)
        if (name == swapMoveName(slot) && item_ && actions_.dropped)
            actions_.dropped(MoreEditDragData{*item_, index_}, slot);
}

QSize MoreEditSlot::sizeHint() const {
    return {kSlotWidth, kSlotBox};
}

void MoreEditSlot::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    update();
}

// The payload is parsed and the page asked once, on entry; highlighted_ then holds the answer for
// the moves that follow.
void MoreEditSlot::dragEnterEvent(QDragEnterEvent* event) {
    const auto data = MoreEditDragData::fromMimeData(event->mimeData());
    if (!data || !actions_.accepts || !actions_.accepts(*data)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setHighlighted(true);
}

void MoreEditSlot::dragMoveEvent(QDragMoveEvent* event) {
    // Reuses the answer from the entry, so the JSON is not parsed again for every pointer move.
    if (highlighted_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MoreEditSlot::dragLeaveEvent(QDragLeaveEvent* event) {
    setHighlighted(false);
    QWidget::dragLeaveEvent(event);
}

void MoreEditSlot::dropEvent(QDropEvent* event) {
    // Qt sends no leave event after a drop, so the highlight is cleared here, ahead of the early
    // return.
    setHighlighted(false);
    const auto data = MoreEditDragData::fromMimeData(event->mimeData());
    // The rule is checked again because the page's state may have changed since the drag entered.
    if (!data || !actions_.accepts || !actions_.accepts(*data)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (actions_.dropped) actions_.dropped(*data, index_);
}

void MoreEditSlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kSlotBox) / 2.0, 0, kSlotBox, kSlotBox);
    if (highlighted_) {
        QColor light = core_module::R::color().theme8;
        light.setAlphaF(0.35f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawRoundedRect(box, 8, 8);
    }
    // Set after the highlight is painted, so dimming applies to the border, icon and title but not
    // to the highlight.
    if (isDragging()) painter.setOpacity(0.4);
    QPen dotted(QColor::fromRgba(kSlotBorder), 1);
    // Dash lengths count in pen widths; at width 1 that is 3 pixels drawn and 1 left out.
    dotted.setDashPattern({3, 1});
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    const QRectF border = box.adjusted(2.5, 2.5, -2.5, -2.5);
    painter.drawRoundedRect(border, 8, 8);
    if (!item_) return;
    const auto& config = moreItemConfig(*item_);
    paintTabItem(painter, border, QString::fromLatin1(config.tabIcon), config.tabTitleText());
}

// ---- page

namespace {

// A fixed item of the mock bar (Home, More): it takes no drops.
QWidget* moreEditFixedItem(const QString& icon, const QString& title) {
    // Created without a parent; adding it to the bar's row layout gives it one.
    auto* item = new QWidget;
    item->setFixedSize(kSlotBox, kSlotBox);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addStretch(1);
    column->addWidget(new core_module::AssetImage(icon, QSizeF(24, 24)), 0, Qt::AlignHCenter);
    auto* label = new core_module::TextView(
        title, core_module::R::style().bodySmall.withSize(10).withColor(QColor::fromRgba(kEditorText)));
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    column->addStretch(1);
    return item;
}

}  // namespace

MoreEditPage::MoreEditPage(QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<MoreEditBloc>()), shake_(new QVariantAnimation(this)) {
    // Runs before any tile or slot exists, so the factory is in place when one is first asked for
    // its interface.
    installMoreEditAccessibility();
    setObjectName(QStringLiteral("MoreEditPage"));
    const erp_module::ErpTexts s;
    shake_->setDuration(kShakeMs);
    shake_->setStartValue(0.0);
    shake_->setEndValue(1.0);
    // back and forth for as long as the page lives
    connect(shake_, &QVariantAnimation::finished, this, [this] {
        // The direction is flipped before the restart, so each run begins where the last one
        // stopped. With 110 ms per run, a full swing takes 220 ms; restarting forward would make
        // the tiles jump.
        shake_->setDirection(shake_->direction() == QAbstractAnimation::Forward
                                 ? QAbstractAnimation::Backward
                                 : QAbstractAnimation::Forward);
        shake_->start();
    });

    auto* saveText =
        new core_module::TextView(s.save(), core_module::R::style().bodyMedium.withColor(Qt::white));
    auto* save = new core_module::TWElevatedButton(saveText, {.onTap =
                                                                  [this] {
                                                                      // A QCoro task starts at once and keeps running
                                                                      // after its task object is gone, so the result can
                                                                      // be dropped here.
                                                                      auto saving = onSave();
                                                                      (void)saving;
                                                                  },
                                                              .padding = QMargins(16, 0, 16, 0),
                                                              .height = 32});
    save->setObjectName(QStringLiteral("moreEditSave"));
    save_ = save;
    const MorePageFrame frame = buildMorePageFrame(this, save, QStringLiteral("moreEditPool"));
    frame.body->addWidget(buildCard());
    frame.body->addStretch(1);
    // Goes into the outer column, not the scrolling body, so the mock bar stays at the bottom
    // while the pool scrolls.
    frame.column->addWidget(buildEditor());

    // Must follow buildCard and buildEditor, which fill the lists that render walks. The
    // subscription below comes before the init event, so that states caused by that event reach
    // render.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const MoreEditState& state) { render(state); });
    shake_->start();
    bloc_->add(MoreEditInitEvent{});
}

MoreEditPage::~MoreEditPage() {
    shake_->stop();
    // Cancelled before the bloc closes, so that nothing emitted during closing can call render on
    // a page being destroyed.
    states_.cancel();
    bloc_->close();
}

// The tiles are made once, from the state the bloc holds at construction; render later changes
// only whether each one is in a slot. A tile's index sets both its grid cell and the direction of
// its jiggle.
QWidget* MoreEditPage::buildCard() {
    auto* content = new QWidget;
    auto* grid = moreTileGrid(content);
    const auto& items = bloc_->state().allItems;
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        auto* tile = new MoreEditPoolTile(items[index], index, shake_, [this](MoreItem item, int slot) {
            dropped(MoreEditDragData{item, std::nullopt}, slot);
        });
        tiles_.push_back(tile);
        placeMoreTile(grid, tile, index);
    }
    return moreTileCard(content);
}

QWidget* MoreEditPage::buildEditor() {
    const erp_module::ErpTexts s;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("moreEditBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the white background to the bar, so its child widgets do not inherit
    // the rule.
    bar->setStyleSheet(QStringLiteral("#moreEditBar { background: white; }"));
    bar->setFixedHeight(80);
    core_module::dropShadow(*bar, QColor(0, 0, 0, 38), QPointF(0, -4), 20);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 9, 8, 0);
    row->setSpacing(0);
    row->addWidget(moreEditFixedItem(QStringLiteral("images/tabbar_home.svg"), s.home()), 0, Qt::AlignTop);
    // A stretch before each slot and one after the last share the spare width equally. The loop
    // index becomes the slot's index, which render uses to look up its item.
    for (int index = 0; index < static_cast<int>(MoreTabLayoutStore::kMiddleItemCount); ++index) {
        row->addStretch(1);
        auto* slot = new MoreEditSlot(
            index, {.accepts = [this](const MoreEditDragData& data) { return accepts(data); },
                    .dropped = [this](const MoreEditDragData& data, int to) { dropped(data, to); }});
        slots_.push_back(slot);
        row->addWidget(slot, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    row->addWidget(moreEditFixedItem(QStringLiteral("images/ic_solid_more.svg"), s.more()), 0, Qt::AlignTop);
    return bar;
}

// Brings all tiles and slots in line with the state. A slot whose index lies beyond the list is
// emptied: with two selected items, index 2 shows nothing.
void MoreEditPage::render(const MoreEditState& state) {
    const auto& selected = state.selectedMiddleItems;
    for (auto* tile : tiles_)
        tile->setInSlot(std::find(selected.begin(), selected.end(), tile->item()) != selected.end());
    for (auto* slot : slots_) {
        const auto index = static_cast<std::size_t>(slot->index());
        slot->setItem(index < selected.size() ? std::optional<MoreItem>(selected[index]) : std::nullopt);
    }
}

// A drag from a slot is always welcome, even back on its own slot, because a swap cannot create
// duplicates. A pool module is refused if some slot already holds it.
bool MoreEditPage::accepts(const MoreEditDragData& data) const {
    if (data.fromSlot) return true;
    const auto& selected = bloc_->state().selectedMiddleItems;
    return std::find(selected.begin(), selected.end(), data.item) == selected.end();
}

// Changes no widget itself. Sales dragged from slot 0 to slot 2 sends a swap of 0 and 2; sales
// from the pool sends a replacement of slot 2.
void MoreEditPage::dropped(const MoreEditDragData& data, int slot) {
    if (bloc_->isClosed()) return;
    if (data.fromSlot)
        bloc_->add(MoreEditSwapEvent{*data.fromSlot, slot});
    else
        bloc_->add(MoreEditReplaceByPoolEvent{data.item, slot});
}

QCoro::Task<> MoreEditPage::onSave() {
    // Further taps while a save is pending are ignored.
    if (saving_) co_return;
    saving_ = true;
    const QPointer<MoreEditPage> self(this);
    auto saving = bloc_->save();
    const bool saved = co_await std::move(saving);
    // The page may have been destroyed while the save was awaited, so this check must come before
    // any member is used.
    if (!self) co_return;
    saving_ = false;
    // a failed write keeps the editor open with its slots
    if (!saved) co_return;
    // Without a registered navigator the page simply stays open.
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

// ---- accessibility

namespace {

// The widget's own action interface, its actions being the piece's moves.
class MoreEditAccessible : public QAccessibleWidget {
public:
    explicit MoreEditAccessible(MoreEditDragSource* source)
        : QAccessibleWidget(source, QAccessible::Button) {}

    QAccessible::State state() const override {
        auto state = QAccessibleWidget::state();
        // An empty slot and a pool tile already in a slot offer no moves, so they are reported as
        // disabled.
        state.disabled = source()->moveNames().isEmpty();
        return state;
    }
    // Read from the widget on every query, so the list follows its current state.
    QStringList actionNames() const override { return source()->moveNames(); }
    QString localizedActionDescription(const QString& name) const override { return name; }
    void doAction(const QString& name) override { source()->runMove(name); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because the constructor takes nothing but a MoreEditDragSource.
    MoreEditDragSource* source() const { return static_cast<MoreEditDragSource*>(widget()); }
};

// Returning null for other objects leaves them to the other accessibility factories.
QAccessibleInterface* moreEditAccessibleFactory(const QString&, QObject* object) {
    if (auto* source = qobject_cast<MoreEditDragSource*>(object)) return new MoreEditAccessible(source);
    return nullptr;
}

}  // namespace

void installMoreEditAccessibility() {
    // A static local is initialised once, so repeated calls register a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(&moreEditAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace erp_module
