/*
 * Lays out how a sale was paid as coloured tiles on a rounded grey panel. The constructor takes
 * two separate counts from the same entries: gridOf() sizes the grid from the number of entries,
 * while tilesOf() merges them by payment type and so may return fewer tiles. The grid's height is
 * fixed from the first count before any tile is placed, and tiles beyond its cells are left out.
 */
#include "pos_module/src/screen/refund/view/default_payment_view.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kDefaultPaymentMaxRows = 2;
constexpr int kDefaultPaymentMaxColumns = 3;

// A light tile with an accent strip on its left edge, rounded on the left only.
class DefaultPaymentTile : public QWidget {
public:
    DefaultPaymentTile(QColor accent, QColor ground, QWidget* parent = nullptr)
        : QWidget(parent), accent_(accent), ground_(ground) {}

protected:
    // Clipping to the path before both fills is what rounds the accent strip together with the
    // ground; the strip goes on last, or the ground would cover it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QPainterPath path;
        const qreal radius = 8;
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left() + radius, r.top());
        // Qt counts arc angles anticlockwise from three o'clock: 90 plus 90 runs from the top of
        // the corner circle to its left, and 180 plus 90 below runs from the left to the bottom.
        path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 90, 90);
        path.lineTo(r.left(), r.bottom() - radius);
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius), 180, 90);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        p.setClipPath(path);
        p.fillRect(r, ground_);
        p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), accent_);
    }

private:
    QColor accent_;
    QColor ground_;
};

// Colours repeat every three tiles; with three columns, a tile in the second row has the colours
// of the one above it.
std::pair<QColor, QColor> defaultPaymentColours(std::size_t index) {
    switch (index % 3) {
        case 0:
            return {R::colorThemeExtension().colors->theme, R::colorThemeExtension().colors->theme8};
        case 1:
            return {QColor::fromRgba(0xFF006DFFu), QColor::fromRgba(0xFFECF5FFu)};
        default:
            return {QColor::fromRgba(0xFFFDB022u), QColor::fromRgba(0xFFFEF8ECu)};
    }
}

}  // namespace

DefaultPaymentView::Grid DefaultPaymentView::gridOf(std::size_t entries) {
    // the spacing of an order without payments is left open: a title over an empty grid
    if (entries == 0) return {};
    const int n = static_cast<int>(entries);
    const int columns = std::min(n, kDefaultPaymentMaxColumns);
    // Adding columns - 1 before dividing rounds up: 4 entries give (4 + 2) / 3 = 2 rows, and 7
    // give 3, which the clamp cuts to 2.
    const int rows = std::clamp((n + columns - 1) / columns, 1, kDefaultPaymentMaxRows);
    return {columns, rows};
}

int DefaultPaymentView::gridHeight(const Grid& grid) {
    // Without this guard zero rows would come out as -8; two rows give 2 * 70 + 8 = 148.
    if (grid.rows <= 0) return 0;
    return grid.rows * kTileHeight + (grid.rows - 1) * kTileGap;
}

std::vector<DefaultPaymentView::Tile> DefaultPaymentView::tilesOf(const Params& params) {
    struct Group {
        // Points into params.entries, which outlives the groups; this first entry supplies the
        // title and the default-method test for its whole group.
        const data_module::OrderDetailSettlementList* first;
        core_module::CalculatorCore sum;
    };
    std::vector<Group> groups;
    for (const auto& entry : params.entries) {
        auto same = std::find_if(groups.begin(), groups.end(), [&entry](const Group& g) {
            return g.first->paymentType == entry.paymentType;
        });
        if (same == groups.end()) {
            groups.push_back({&entry, core_module::CalculatorCore("0", 9)});
            // push_back may reallocate and invalidate iterators, so the new group is located
            // afresh.
            same = groups.end() - 1;
        }
        same->sum.add(entry.amount ? std::optional<std::string_view>(*entry.amount) : std::string_view("0"));
    }
    std::vector<Tile> tiles;
    for (auto& group : groups) {
        // Rounds the finished sum, not each entry, so rounding differences cannot add up.
        std::string amount = core_module::roundDecimalText(group.sum.exactText());
        // the store's default method (cash) carried the change given
        if (group.first->isDefault == 1 && group.first->paymentValue == "1") {
            // For a sum of 600 and a change of 65 the tile's amount is 535; an absent change
            // subtracts 0.
            const std::string change = params.changeAmount.value_or("0");
            amount = core_module::roundDecimalText(
                core_module::CalculatorCore(amount, 9).subtract(change).exactText());
        }
        tiles.push_back(
            {QString::fromStdString(group.first->paymentTypeDesc.value_or("")), std::move(amount)});
    }
    return tiles;
}

DefaultPaymentView::DefaultPaymentView(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DefaultPaymentView"));
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 8);
    column->addWidget(new TextView(pos_module::PosTexts::current().original_payment_method(),
                                   R::style().bodyMedium.bold()));

    // Four entries of only two types still reserve 3 columns and 2 rows, 148 high, for two tiles.
    const Grid grid = gridOf(params.entries.size());
    grid_ = new QWidget(this);
    grid_->setObjectName(QStringLiteral("DefaultPaymentGrid"));
    grid_->setFixedHeight(gridHeight(grid));
    auto* cells = new QGridLayout(grid_);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(kTileGap);
    const auto tiles = tilesOf(params);
    const std::size_t visible = static_cast<std::size_t>(grid.columns * grid.rows);
    // With no entries visible is 0, so the loop body never runs and the division by grid.columns
    // below never meets a zero.
    for (std::size_t i = 0; i < tiles.size() && i < visible; ++i) {
        const auto [accent, ground] = defaultPaymentColours(i);
        auto* tile = new DefaultPaymentTile(accent, ground);
        tile->setObjectName(QStringLiteral("DefaultPaymentTile"));
        tile->setFixedHeight(kTileHeight);
        auto* text = core_module::columnLayout(tile, {12, 8, 8, 8}, 4);
        auto* title = new TextView(tiles[i].title, R::style().bodyMedium.bold());
        title->setMaxLines(1);
        text->addWidget(title);
        // the currency's form, as the refund amount beside it: "KSh535.00", never "KSh535"
        auto* amount = new TextView(core_module::formatCurrency(std::string_view(tiles[i].amount)),
                                    R::style().bodyMedium);
        amount->setMaxLines(1);
        text->addWidget(amount);
        cells->addWidget(tile, static_cast<int>(i) / grid.columns, static_cast<int>(i) % grid.columns);
        tiles_.push_back(tile);
    }
    for (int c = 0; c < grid.columns; ++c) cells->setColumnStretch(c, 1);
    // reserved rows keep their room when their tiles do not come
    for (int r = 0; r < grid.rows; ++r) cells->setRowMinimumHeight(r, kTileHeight);
    column->addWidget(grid_);
}

void DefaultPaymentView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(R::color().backgroundGray);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

}  // namespace pos_module
