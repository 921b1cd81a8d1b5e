/*
 * Builds a sheet with a notice, a scrolling table of changed lines and two answer buttons. The
 * constructor gives the base class an empty content widget that already has a column, then fills
 * that column from top to bottom. Both buttons end in answer(), which passes the choice to the
 * callback or, without one, pops the sheet with it.
 */
#include "pos_module/src/ui/changed_lines_sheet.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/change_notice_view.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The sheet's content widget is built before the base class exists; the rows and buttons are
// wired afterwards.
QWidget* changedLinesSheetContent() {
    auto* content = new QWidget;
    core_module::columnLayout(content, {16, 8, 16, 16}, 8);
    return content;
}

}  // namespace

std::vector<PriceChangeTableRow*> changedLinesRows(PriceChangeTableRow::Options head,
                                                   std::vector<PriceChangeTableRow::Options> lines) {
    std::vector<PriceChangeTableRow*> rows;
    head.isHeader = true;
    // Without lines the head is itself the last row. With three lines the head is not last, the
    // lines get the indexes 0, 1 and 2, and only index 2 is marked last.
    head.isLast = lines.empty();
    rows.push_back(new PriceChangeTableRow(std::move(head)));
    for (size_t index = 0; index < lines.size(); ++index) {
        auto& line = lines[index];
        line.index = static_cast<int>(index);
        line.isLast = index + 1 == lines.size();
        rows.push_back(new PriceChangeTableRow(std::move(line)));
    }
    return rows;
}

QScrollArea* changedLinesScroll(const std::vector<QWidget*>& rows) {
    auto* box = new QWidget;
    auto* column = core_module::columnLayout(box, {}, 0);
    for (auto* row : rows) column->addWidget(row);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(box);
    // The box follows the viewport's size, so the rows fill its width and the stretch below them
    // takes up the height that few rows leave.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

ChangedLinesSheet::ChangedLinesSheet(const QString& title, const QString& notice, Table table,
                                     OnAnswer onAnswer, QWidget* parent)
    : BottomSheetBox(changedLinesSheetContent(), title, nullptr, parent), onAnswer_(std::move(onAnswer)) {
    const auto s = pos_module::PosTexts::current();
    // The cast is unchecked: it relies on changedLinesSheetContent() having given the content a
    // vertical box layout.
    auto* column = static_cast<QVBoxLayout*>(content()->layout());
    column->addWidget(new ChangeNoticeView(notice));

    rows_ = changedLinesRows(std::move(table.head), std::move(table.lines));
    // A vector of row pointers does not convert to a vector of widget pointers, so the pointers
    // are copied over.
    auto* scroll = changedLinesScroll(std::vector<QWidget*>(rows_.begin(), rows_.end()));
    column->addWidget(scroll, 1);

    return_ = makePosDialogOutlineButton(s.return_to_cart(), [this] { answer(false); });
    checkOut_ = makePosDialogFilledButton(s.check_out(), [this] { answer(true); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(return_, 1);
    buttons->addWidget(checkOut_, 1);
    column->addLayout(buttons);
}

void ChangedLinesSheet::answer(bool checkOut) {
    if (onAnswer_) {
        // With a callback set, closing the sheet is left to the callback; nothing is popped here.
        onAnswer_(checkOut);
        return;
    }
    core_module::RouteHost::pop(this, QVariant(checkOut));
}

}  // namespace pos_module
