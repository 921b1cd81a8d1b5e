/*
 * Builds the page bar of a table and carries page changes between its go-to-page field, the
 * controller and the owner. A typed page is filtered, stored in the controller and announced by
 * it; the paginator hears that and calls onPageChange, the same way a button's change comes back.
 * New params or a new total build the whole bar again, except for the paginator, which moves from
 * the old bar to the new one. Pages are 0-based in the controller and the paginator, 1-based in
 * the field and towards the owner.
 */
#include "core_module/src/ui/paging/pagination_wrapper.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paginator/max_value_text_input_formatter.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace core_module {

int paginationPageCount(int total, int pageSize) {
    if (pageSize <= 0) return 1;  // no page size gives nothing to divide by: one page
    // The division is done in double, as an integer one would drop the remainder before ceil sees
    // it: 41 records at 20 a page give 2.05, so 3 pages. A total of 0 gives 0 and is raised to 1.
    return std::max(1, int(std::ceil(double(total) / pageSize)));
}

int paginationPaginatorWidth(int pageCount) {
    // up to five squares and the two arrows, each a finger's square
    const int n = std::min(pageCount, 5);
    // Gaps of 4 lie between squares only: 3 pages take three squares and two gaps, 9 pages take
    // five squares and four gaps.
    const int squares = n > 1 ? n * kMinTouchTarget + (n - 1) * 4 : kMinTouchTarget;
    return squares + 2 * kMinTouchTarget + 8;
}

QHBoxLayout* pagerRowAtRight(PaginationWrapper* pager) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(pager);
    return row;
}

QHBoxLayout* pagerRowKeepingPlace(PaginationWrapper* pager) {
    auto policy = pager->sizePolicy();
    // A hidden widget normally gives up its room in a layout. sizePolicy() returns a copy, so the
    // changed policy has to be set again to take effect.
    policy.setRetainSizeWhenHidden(true);
    pager->setSizePolicy(policy);
    return pagerRowAtRight(pager);
}

namespace {

// A thin rounded outline around its content.
class PaginationOutlineBox : public QWidget {
public:
    explicit PaginationOutlineBox(QWidget* content) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 6, 4, 6);
        row->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(R::color().moduleGray, 0.5));
        const qreal r = R::radius().radius4;
        // Half of the 0.5 pen falls on each side of the path; the inset of 0.25 keeps the whole
        // stroke inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), r, r);
    }
};

// The bar's white rounded background.
class PaginationBar : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(R::color().backgroundWhite);
        const qreal r = R::radius().radius8;
        p.drawRoundedRect(rect(), r, r);
    }
};

// Digits only: every other character of the new text goes.
TextEditingValue paginationDigitsOnly(const TextEditingValue& value) {
    TextEditingValue out;
    for (qsizetype i = 0; i < value.text.size(); ++i) {
        if (!value.text[i].isDigit()) continue;
        out.text += value.text[i];
        // The cursor moves only for digits kept to its left: "1a2" with the cursor at 2 becomes
        // "12" with the cursor at 1.
        if (i < value.cursor) ++out.cursor;
    }
    return out;
}

}  // namespace

PaginationWrapper::PaginationWrapper(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setFixedHeight(48);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    build();
}

PaginationWrapper::~PaginationWrapper() = default;

QString PaginationWrapper::totalText() const {
    return StringExt::format(S().total_items(), QString::number(params_.total));
}

QString PaginationWrapper::pageSizeText() const {
    return StringExt::format(S().items_page(), QString::number(params_.pageSize));
}

void PaginationWrapper::build() {
    const TextStyle small = R::style().bodySmall;
    auto* bar = new PaginationBar;
    auto* row = rowLayout(bar, {8, 0, 8, 0}, 8);
    total_ = new TextView(totalText(), small);
    row->addWidget(total_);
    pageSize_ = new TextView(pageSizeText(), small);
    row->addWidget(new PaginationOutlineBox(pageSize_));

    const int pages = pageCount();
    // Only the first build makes the paginator; later ones hand it the new page count.
    if (!paginator_) {
        const int current = params_.controller ? params_.controller->currentPage() : 0;
        NumberPaginatorUIConfig config{
            .height = 32,
            .buttonRadius = R::radius().radius4,
            .buttonBorderColor = R::color().moduleGray,
            .unselectedForegroundColor = R::color().text2,
            .selectedForegroundColor = QColor(Qt::white),
            .unselectedBackgroundColor = QColor(Qt::white),
            .contentDisplayMode = ContentDisplayMode::numbers,
        };
        // The page count is at least 1, so the clamp's upper bound is never below 0. With 3 pages,
        // a controller standing at 7 gives an initial page of 2.
        paginator_ = new NumberPaginator({.numberPages = pages,
                                          .initialPage = std::clamp(current, 0, pages - 1),
                                          .onPageChange = [this](int page) { onPageChange(page); },
                                          .config = config,
                                          .controller = params_.controller,
                                          .label = params_.label});
    } else {
        paginator_->setNumberPages(pages);
    }
    paginator_->setFixedWidth(paginationPaginatorWidth(pages));
    // This must come before the old bar is dropped below: a paginator still inside that bar would
    // be deleted with it.
    row->addWidget(paginator_);

    // The old field and label go with the old bar. Null tells onPageChange that there is no field
    // to update.
    pageInput_ = nullptr;
    pageOf_ = nullptr;
    if (params_.showPageInput) {
        row->addWidget(new TextView(S().go_to_page(), small));
        // The last accepted text fills the new field, so the entry outlives a rebuild.
        pageInput_ = new QLineEdit(lastInput_);
        pageInput_->setAccessibleName(S().go_to_page());
        pageInput_->setFixedSize(kMinTouchTarget, kMinTouchTarget);
        pageInput_->setAlignment(Qt::AlignCenter);
        pageInput_->setFont(small.font());
        pageInput_->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(pageInput_, &QLineEdit::textEdited, this, &PaginationWrapper::onInputEdited);
        connect(pageInput_, &QLineEdit::returnPressed, this,
                [this] { handlePageChanged(pageInput_->text()); });
        // Comes on Return, after returnPressed, and when the focus leaves the field; it ends the
        // active state that onInputEdited reports.
        connect(pageInput_, &QLineEdit::editingFinished, this, [this] {
            if (params_.onPageInputActive) params_.onPageInputActive(false);
        });
        row->addWidget(pageInput_);
        pageOf_ = new TextView(S().of_t() + QStringLiteral(" ") + QString::number(pages), small);
        row->addWidget(pageOf_);
    }

    // the old bar goes; the paginator has moved over to the new one
    auto* outer = static_cast<QHBoxLayout*>(layout());
    // takeAt hands over the layout item but not its widget, so each is disposed of on its own. The
    // widget is hidden at once and deleted later, because a build may be started by a callback
    // from one of the old bar's own controls. The first build finds nothing here.
    while (auto* item = outer->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    outer->addWidget(bar, 0, Qt::AlignLeft);
    if (params_.showShadow) {
        dropShadow(*bar, R::color().shadow, QPointF(0, 4), 10);
    }
}

void PaginationWrapper::rebuild(Params params) {
    params_ = std::move(params);
    build();
}

void PaginationWrapper::setTotal(int total) {
    if (total == params_.total) return;
    params_.total = total;
    build();
}

void PaginationWrapper::onInputEdited(const QString& text) {
    if (updatingFromCode_) return;
    // The formatter compares the new digits with the last accepted text and takes the current page
    // count as the limit.
    const TextEditingValue old{lastInput_, lastInput_.size()};
    const TextEditingValue typed{text, pageInput_->cursorPosition()};
    const auto value = MaxValueTextInputFormatter{.maxValue = pageCount()}.formatEditUpdate(
        old, paginationDigitsOnly(typed));
    // Written back only when filtering changed something, since setText puts the cursor at the
    // end; the next call returns it to its place.
    if (value.text != text) {
        updatingFromCode_ = true;
        pageInput_->setText(value.text);
        pageInput_->setCursorPosition(int(value.cursor));
        updatingFromCode_ = false;
    }
    if (value.text == lastInput_) return;  // the edit was refused: nothing changed
    // Stored before the page is announced, because the announcement can lead back into
    // onPageChange or a new build, and both use it.
    lastInput_ = value.text;
    if (params_.onPageInputActive) params_.onPageInputActive(true);
    handlePageChanged(value.text);
}

void PaginationWrapper::handlePageChanged(const QString& text) {
    // An emptied field leaves the page as it is, so the user can clear it and type another number.
    if (text.isEmpty() || !params_.controller) return;
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok) return;
    // The text "3" sets page 2. The owner is not called from here: the notification reaches it
    // through the paginator and onPageChange. Return announces the page again even when it is
    // unchanged.
    params_.controller->setCurrentPage(page - 1);
    params_.controller->notifyListeners();
}

void PaginationWrapper::onPageChange(int page) {
    const QString text = QString::number(page + 1);
    // A field that already shows the page is left alone, which keeps the cursor where the user is
    // typing.
    if (pageInput_ && pageInput_->text() != text) {
        updatingFromCode_ = true;
        pageInput_->setText(text);
        updatingFromCode_ = false;
    }
    if (pageInput_) lastInput_ = pageInput_->text();
    // Called last: an owner that answers with setTotal may start a build, which fills the new
    // field from lastInput_.
    if (params_.onPageChanged) params_.onPageChanged(page + 1);
}

}  // namespace core_module
