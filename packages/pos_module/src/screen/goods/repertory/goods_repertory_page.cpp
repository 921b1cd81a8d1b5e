/*
 * Builds the stock dialog and redraws its table from the states of a bloc it owns. The constructor
 * creates the bloc, lays out the header, the chip, the title row, the scrolling rows and the close
 * button, and subscribes last. A click on the chip only adds an event; the new icon and rows
 * arrive through render. Titles and rows go through the same row builder, so their columns line up
 * as long as both lists are filled in the same order.
 */
#include "pos_module/src/screen/goods/repertory/goods_repertory_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/repertory/goods_repertory_bloc.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/clear_layout.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// Both fills are opaque. They enter the style sheets through name(), which writes #rrggbb without
// alpha, so a translucent value here would come out solid.
const QColor kRepertoryGreyBand = QColor::fromRgba(0xFFF0F1F3u);
const QColor kRepertoryLightGrey = QColor::fromRgba(0xFFF7F8FAu);

// A count the server left out reads as "0", not as a blank cell.
QString repertoryCount(const std::optional<core_module::QuantityElement>& count) {
    return count ? count->toString() : QStringLiteral("0");
}

}  // namespace

GoodsRepertoryPage::GoodsRepertoryPage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("GoodsRepertoryPage"), 8);
    setFixedSize(kWidth, kHeight);
    // The bloc starts its request on construction, while the widgets do not exist yet; rendering
    // is connected only at the end of this constructor.
    bloc_ = std::make_unique<GoodsRepertoryBloc>(params_.query);

    auto* column = core_module::columnLayout(this, {0, 0, 0, 16}, 0);
    auto* top = new core_module::CommonDialogHeader(s.inventory_details(), {.onClose = [this] { close(); }});
    column->addWidget(top);

    auto* body = core_module::columnLayout(nullptr, {16, 12, 16, 12}, 8);
    column->addLayout(body, 1);

    chip_ = new QPushButton;
    chip_->setObjectName(QStringLiteral("goodsRepertoryShowAll"));
    chip_->setAccessibleName(s.view_all_store_inventory());
    chip_->setCursor(Qt::PointingHandCursor);
    // The selector names the chip's object name, so the rule stays off the text and icon inside
    // it. Renaming the object means changing the selector too.
    chip_->setStyleSheet(
        QStringLiteral("#goodsRepertoryShowAll { background: %1; border: none; border-radius: "
                       "4px; padding: 6px 10px; }")
            .arg(kRepertoryGreyBand.name()));
    // Only the text is placed here. The checkbox icon is inserted in front of it by render, which
    // relies on this layout being a QHBoxLayout.
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(10, 6, 10, 6);
    auto* chipText = new core_module::TextView(s.view_all_store_inventory(), R::style().bodySmall);
    chipRow->addWidget(chipText);
    // a button does not size itself by the layout it holds: the icon, the gap, the text, the margins
    chip_->setMinimumWidth(16 + 6 + chipText->fontMetrics().horizontalAdvance(s.view_all_store_inventory()) +
                           24);
    chip_->setMinimumHeight(32);
    connect(chip_, &QPushButton::clicked, this, [this] { bloc_->add(GoodsRepertoryToggleEvent{}); });
    body->addWidget(chip_, 0, Qt::AlignLeft);

    // The order of titles must match the order of cells in render: store, specification unless
    // hidden, reserved, in transit, available. That makes five columns, or four with the
    // specification hidden.
    std::vector<QString> titles{s.store_name()};
    if (!params_.hideSpecification) titles.push_back(s.specification_t());
    titles.insert(titles.end(), {s.reserved_t(), s.in_transit(), s.available_t()});
    header_ = tableRow(titles, true, 0, {});
    header_->setObjectName(QStringLiteral("goodsRepertoryHeader"));
    body->addWidget(header_);

    auto* rowsPage = new QWidget;
    rowsColumn_ = core_module::columnLayout(rowsPage, {}, 0);
    auto* scrolled = core_module::topAligned(rowsPage);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("goodsRepertoryRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the rows follow the width of the viewport instead of keeping their own, so that there
    // is no need to scroll sideways for a long name that can wrap.
    scroll->setWidgetResizable(true);
    scroll->setWidget(scrolled);
    scrolled->setObjectName(QStringLiteral("goodsRepertoryRowsBody"));
    scrolled->setAttribute(Qt::WA_StyledBackground);
    scrolled->setStyleSheet(QStringLiteral("#goodsRepertoryRowsBody { background: white; }"));
    body->addWidget(scroll, 1);

    auto* closeButton = new core_module::TWElevatedButton(
        new core_module::TextView(s.close_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { close(); }, .height = 40, .width = 160});
    closeButton->setAccessibleName(s.close_t());
    column->addWidget(closeButton, 0, Qt::AlignHCenter);

    // Comes last because render uses the chip, its layout and the rows column, which must all
    // exist by then.
    states_ = renderBlocStates(this, *bloc_, &GoodsRepertoryPage::render);
}

// The subscription is cancelled before the bloc is closed, so no state can reach render while the
// page is being torn down.
GoodsRepertoryPage::~GoodsRepertoryPage() {
    states_.cancel();
    bloc_->close();
}

// Reads the rows back from the layout, so the result follows the last render. The pointers are
// valid only until the next one, which replaces the row widgets.
QList<QWidget*> GoodsRepertoryPage::rows() const {
    QList<QWidget*> shown;
    for (int i = 0; i < rowsColumn_->count(); ++i)
        if (auto* widget = rowsColumn_->itemAt(i)->widget()) shown << widget;
    return shown;
}

void GoodsRepertoryPage::render(const GoodsRepertoryState& state) {
    // iconShowsAll_ starts empty, which differs from both true and false, so the first render
    // makes an icon; later ones do so only when the flag flips.
    if (iconShowsAll_ != state.showAll) {
        iconShowsAll_ = state.showAll;
        // Deleting the widget also takes it out of the chip's layout; on the first render the
        // pointer is null and nothing happens.
        delete chipIcon_;
        chipIcon_ = state.showAll ? new core_module::AssetImage(QStringLiteral("images/checkbox_select.svg"),
                                                                QSizeF(16, 16), R::color().theme)
                                  : new core_module::AssetImage(QStringLiteral("images/checkbox_normal.svg"),
                                                                QSizeF(16, 16));
        chipIcon_->setObjectName(state.showAll ? QStringLiteral("goodsRepertoryChecked")
                                               : QStringLiteral("goodsRepertoryUnchecked"));
        // Without this the icon would take the mouse presses itself, and a click on the checkbox
        // might not reach the chip.
        chipIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
        static_cast<QHBoxLayout*>(chip_->layout())->insertWidget(0, chipIcon_);
    }
    // The rows are rebuilt from scratch for each state, and counting starts again at 0, so the
    // stripes begin with white whichever rows are shown.
    clearLayoutNow(rowsColumn_);
    int position = 0;
    for (const auto& stock : state.stocks) {
        std::vector<QString> cells{QString::fromStdString(stock.storeName.value_or(std::string()))};
        const QString specification =
            QString::fromStdString(stock.goodSpecificsInfoName.value_or(std::string()));
        // The specification is passed on to tableRow even when hidden, but there it only serves as
        // the tooltip of its own column and is then ignored.
        if (!params_.hideSpecification) cells.push_back(specification);
        cells.insert(cells.end(),
                     {repertoryCount(stock.reservedStockCount), repertoryCount(stock.inTransitStock),
                      repertoryCount(stock.availableStockCount)});
        rowsColumn_->addWidget(tableRow(cells, false, position++, specification));
    }
}

// Makes one line of the table, for the titles as well as the stock. The position only chooses the
// stripe: 0 is white, 1 grey, 2 white again; the header ignores it and takes its own fill.
QWidget* GoodsRepertoryPage::tableRow(const std::vector<QString>& cells, bool header, int position,
                                      const QString& specification) {
    auto* row = new QWidget;
    row->setObjectName(header ? QStringLiteral("goodsRepertoryHeader") : QStringLiteral("goodsRepertoryRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    const QColor fill =
        header ? kRepertoryGreyBand : (position % 2 == 0 ? QColor(Qt::white) : kRepertoryLightGrey);
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(row->objectName(), fill.name()));
    auto* line = core_module::rowLayout(row, {8, 0, 8, 0}, 4);
    const auto style = header ? R::style().bodySmall.bold() : R::style().bodySmall;
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* cell = new core_module::TextView(cells[i], style);
        cell->setObjectName(QStringLiteral("goodsRepertoryCell"));
        // the store name and the specification take twice the width of a count
        const bool wide = i == 0 || (i == 1 && !params_.hideSpecification);
        // The second column is the specification only when it is not hidden; otherwise it is the
        // reserved count and stays narrow. The tooltip holds the full text in case it does not fit
        // the fixed row height.
        if (!header && wide && i == 1) {
            cell->setMaxLines(4);
            cell->setToolTip(specification);
        }
        // With the specification the cells share the width 2:2:1:1:1, without it 2:1:1:1. Header
        // and rows use the same factors, which keeps the columns aligned.
        line->addWidget(cell, wide ? 2 : 1);
    }
    row->setFixedHeight(kRowHeight);
    return row;
}

// Both close controls end here. A given onClose replaces the navigator's pop, so that callback has
// to take the page away itself.
void GoodsRepertoryPage::close() {
    if (params_.onClose) {
        params_.onClose();
        return;
    }
    core_module::popRootDialog(this);
}

QCoro::Task<> showGoodsRepertoryPage(GoodsStockVo query, bool hideSpecification) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The query is captured by value, so the builder does not depend on this coroutine's
    // variables. No onClose is set, which leaves closing to the pop in close().
    auto shown = navigator->showDialog([query, hideSpecification]() -> QWidget* {
        return new GoodsRepertoryPage({.hideSpecification = hideSpecification, .query = query});
    });
    co_await std::move(shown);
}

}  // namespace pos_module
