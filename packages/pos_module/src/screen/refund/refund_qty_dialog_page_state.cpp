/*
 * Keeps a search field and its text controller in step and reports the cashier's actions to the
 * dialog that uses them. Text flows both ways: typing writes to the controller, and a change made
 * on the controller, such as a scan, writes to the field. Enter and leaving the field both end the
 * typing, while the button and, if asked for, Enter run the search on the trimmed text.
 */
#include "pos_module/src/screen/refund/refund_qty_dialog_page_state.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace pos_module {
namespace {

// Tells the dialog that the cashier left the field.
class RefundQtySearchFocusWatch : public QObject {
public:
    RefundQtySearchFocusWatch(QObject* parent, std::function<void()> onLeave)
        : QObject(parent), onLeave_(std::move(onLeave)) {}

protected:
    // Only observes: the event is passed on to the base class, so the field still handles losing
    // focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && onLeave_) onLeave_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onLeave_;
};

}  // namespace

core_module::TextEditingController* RefundQtyDialogPageState::searchController() const {
    return searchController_.data();
}

void RefundQtyDialogPageState::initState() {
    BasePageState::initState();
    searchController_ = new core_module::TextEditingController();
    disposeBag().add(searchController_);
}

QWidget* RefundQtyDialogPageState::buildSearchRow(SearchRow row) {
    const auto s = pos_module::PosTexts::current();
    auto* holder = new QWidget;
    auto* line = core_module::rowLayout(holder, {}, 12);
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("refundSerialSearch"));
    searchField_->setPlaceholderText(s.serial_number());
    searchField_->setAccessibleName(s.serial_number());
    line->addWidget(new core_module::AssetImage(QStringLiteral("images/search.svg"), {16, 16},
                                                QColor::fromRgba(0xFF667085)));
    line->addWidget(searchField_, 1);
    auto onSearch = row.onSearch;
    QPointer<core_module::TextEditingController> controller = searchController_;
    const auto search = [controller, onSearch] {
        if (controller && onSearch) onSearch(controller->text().trimmed());
    };
    line->addWidget(makePosDialogFilledButton(s.search_t(), search));

    // The comparison ends the echo: once both hold the same text, neither side writes again.
    connect(searchField_, &QLineEdit::textChanged, this, [controller](const QString& text) {
        if (controller && controller->text() != text) controller->setText(text);
    });
    // only the cashier's own edits: a scan written into the field is no typing
    connect(searchField_, &QLineEdit::textEdited, this, [typing = row.onTyping] {
        if (typing) typing();
    });
    auto* field = searchField_;
    // The field is the context here, so the connection ends when the field is destroyed.
    connect(searchController_, &core_module::TextEditingController::changed, field, [controller, field] {
        if (controller && field->text() != controller->text()) field->setText(controller->text());
    });
    // Typing is ended before the search starts, so the dialog gets the two callbacks in that
    // order.
    connect(searchField_, &QLineEdit::returnPressed, this,
            [search, enter = row.searchOnEnter, end = row.onEndTyping] {
                if (end) end();
                if (enter) search();
            });
    // The field owns the watch, so both go together.
    searchField_->installEventFilter(new RefundQtySearchFocusWatch(searchField_, row.onEndTyping));
    return holder;
}

}  // namespace pos_module
