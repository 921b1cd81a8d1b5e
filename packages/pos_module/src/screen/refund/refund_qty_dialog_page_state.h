#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QPointer>

#include <functional>

class QLineEdit;

namespace core_module {
class TextEditingController;
}

namespace pos_module {

// What the two refund serial dialogs (promotion children and serial-tracked lines) share: after
// the base set-up, an empty controller for the search field, released with the dialog, and the
// search row over it.
class RefundQtyDialogPageState : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 786;

    explicit RefundQtyDialogPageState(PosDialogFrame::Params params = {}, QWidget* parent = nullptr)
        : PosDialogFrame(std::move(params), parent) {}

    // None before initState and after the dialog is disposed.
    core_module::TextEditingController* searchController() const;
    QLineEdit* searchField() const { return searchField_; }

protected:
    // Call at the end of the dialog's constructor, before creating its cubit.
    void initState();

    struct SearchRow {
        std::function<void(const QString& trimmed)> onSearch;
        bool searchOnEnter = false;
        std::function<void()> onTyping;     // every change of the text
        std::function<void()> onEndTyping;  // Enter or leaving the field
    };
    // The field over the search controller and the Search button; call after initState.
    QWidget* buildSearchRow(SearchRow row);

private:
    QPointer<core_module::TextEditingController> searchController_;  // gone once the dialog is disposed
    QLineEdit* searchField_ = nullptr;
};

}  // namespace pos_module
