#include "pos_module/src/ui/dialog/refusal_alert.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QCoro/QCoroTask>

#include <QAccessible>
#include <QPointer>
#include <QTimer>

namespace pos_module {

namespace {

// The message, read out as an alert: a toast fades before a reader is through with it.
core_module::TextView* refusalText(const QString& message) {
    auto* text = new core_module::TextView(message, core_module::R::style().bodyMedium);
    text->setObjectName(QStringLiteral("refusal"));
    text->setAlignment(Qt::AlignCenter);
    text->setProperty("accessibleRole", QStringLiteral("alert"));
    text->setAccessibleName(message);
    return text;
}

QCoro::Task<> openRefusalAlert(QString message) {
    const auto s = pos_module::PosTexts::current();
    auto* text = refusalText(message);
    QPointer<QWidget> shown(text);
    // announced once the dialog is on screen
    QTimer::singleShot(0, text, [shown] {
        if (!shown) return;
        QAccessibleEvent alert(shown.data(), QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
    const core_module::PavuConfirmDialog dialog{
        .title = s.tips_t(), .contentWidget = text, .confirmText = s.got_it(), .hideCancel = true};
    co_await dialog.show();
}

}  // namespace

void showRefusalAlert(const QString& message) {
    if (message.isEmpty()) return;
    auto task = openRefusalAlert(message);  // dropped: it runs on by itself until dismissed
}

}  // namespace pos_module
