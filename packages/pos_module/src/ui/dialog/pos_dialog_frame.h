#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class CommonDialogHeader;
}

namespace pos_module {

// The frame the small POS dialogs share: a white box of fixed width, centred on the dialog
// layer's full-window surface, with CommonDialogHeader on top and the dialog's body under it.
// Every button closes the dialog on the root navigator first and only then runs its callback.
class PosDialogFrame : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 480;

    struct Params {
        QString title;
        bool showClose = true;
        int width = kWidth;
    };

    explicit PosDialogFrame(Params params, QWidget* parent = nullptr);

    QWidget* box() const { return box_; }
    core_module::CommonDialogHeader* header() const { return header_; }
    // Null without a close button.
    QWidget* closeButton() const;

    // Closes this dialog with `result`, then runs `then` (when given).
    void closeThen(std::optional<QVariant> result = std::nullopt, std::function<void()> then = {});

protected:
    QVBoxLayout* body() const { return body_; }
    // A row of buttons at the bottom of the body, side by side and equally wide.
    void addButtonRow(const std::vector<QWidget*>& buttons);

private:
    QWidget* box_ = nullptr;
    core_module::CommonDialogHeader* header_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};

// The buttons of the frame: the outlined secondary one (grey, or in `color`) and the filled
// confirming one (the theme colour, or `color`).
QWidget* makePosDialogOutlineButton(const QString& text, std::function<void()> onTap,
                                    std::optional<QColor> color = std::nullopt);
QWidget* makePosDialogFilledButton(const QString& text, std::function<void()> onTap,
                                   std::optional<QColor> color = std::nullopt);
// "images/warning.svg" centred in a row.
QWidget* makePosDialogWarning();
// A centred message of the confirmation dialogs.
QWidget* makePosDialogMessage(const QString& text);

}  // namespace pos_module
