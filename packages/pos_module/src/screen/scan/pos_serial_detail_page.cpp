/*
 * Lists serial numbers and narrows them as the user types. serials_ keeps the full list and is not
 * changed after construction, while shown_ holds the current matches. Each change of the text runs
 * filter(), which rebuilds shown_ from serials_ and lets renderRows() replace all the row labels.
 */
#include "pos_module/src/screen/scan/pos_serial_detail_page.h"

#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/scan/pos_serial_detail_route_args.h"
#include "pos_module/src/ui/clear_layout.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

namespace {

// Set as both minimum and maximum height, so a row keeps this height even when a long serial
// number wraps.
constexpr int kSerialRowHeight = 48;

QWidget* buildPosSerialDetailPage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<PosSerialDetailRouteArgs>(route, false);
    return new PosSerialDetailPage(args->serial);
}

}  // namespace

// shown_ copies the member serials_, not the parameter, which has been moved from by then. This
// needs serials_ to be declared before shown_ in the class.
PosSerialDetailPage::PosSerialDetailPage(QStringList serials, QWidget* parent)
    : QWidget(parent), serials_(std::move(serials)), shown_(serials_) {
    const auto texts = pos_module::PosTexts::of(this);
    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(new core_module::PavuAppBar({.title = texts.serial_details()}, this));

    core_module::PavuSearchBar::Params search;
    search.hintText = texts.enter_serial_details();
    search.onChanged = [this](const QString& text) { filter(text); };
    search.showScanButton = false;
    search.hideFilterButton = true;
    search.hideSortFilterButton = true;
    search.look = core_module::PavuSearchBar::Look::panel;
    searchBar_ = new core_module::PavuSearchBar(std::move(search), this);
    layout->addWidget(searchBar_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* panel = new QWidget(scroll);
    panel->setObjectName(QStringLiteral("serialPanel"));
    panel->setStyleSheet(QStringLiteral("#serialPanel { background: white; border-radius: 8px; }"));
    auto* panelLayout = new QVBoxLayout(panel);
    auto* title = new QLabel(texts.serial_no(), panel);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    panelLayout->addWidget(title);
    // The rows have a layout of their own, so clearing them leaves the title and the stretch in
    // place.
    rows_ = new QVBoxLayout();
    rows_->setSpacing(0);
    panelLayout->addLayout(rows_);
    // Takes up the spare height, so a few rows stay at the top of the panel.
    panelLayout->addStretch();
    scroll->setWidget(panel);
    layout->addWidget(scroll, 1);
    // Draws the unfiltered list at the start, since filter() runs only once the text changes;
    // rows_ must exist by now.
    renderRows();
}

// Starts from the full list each time, so deleting a character brings rows back. With "AB1" and
// "ab2", the text "AB" leaves "AB1"; the empty text is contained in every serial and leaves both.
// Order and duplicates are kept.
void PosSerialDetailPage::filter(const QString& text) {
    shown_.clear();
    for (const auto& serial : serials_)
        if (serial.contains(text, Qt::CaseSensitive)) shown_ << serial;
    renderRows();
}

void PosSerialDetailPage::renderRows() {
    clearLayoutNow(rows_);
    for (int i = 0; i < shown_.size(); ++i) {
        auto* row = new QLabel(shown_[i]);
        row->setObjectName(QStringLiteral("serialRow"));
        row->setWordWrap(true);
        row->setMaximumHeight(kSerialRowHeight);
        row->setMinimumHeight(kSerialRowHeight);
        // Only the first row gets rounded corners, and only at its top.
        const QString corners =
            i == 0 ? QStringLiteral("border-top-left-radius: 8px; border-top-right-radius: 8px;") : QString();
        row->setStyleSheet(QStringLiteral("background: #F2F4F7; padding: 0 12px; ") + corners);
        rows_->addWidget(row);
    }
}

core_module::RouteDeclaration posSerialDetailRouteDeclaration() {
    return {.name = QStringLiteral("PosSerialDetailRoute"), .builder = &buildPosSerialDetailPage};
}

}  // namespace pos_module
