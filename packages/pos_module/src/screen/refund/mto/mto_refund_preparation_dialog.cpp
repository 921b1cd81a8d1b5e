/*
 * Hosts the preparation view in a white rounded card and turns its Cancel and Continue into one
 * awaited answer. The coordinator's coroutine opens the card through the navigator and suspends. A
 * button press stores the outcome in a slot shared with the coroutine and pops the dialog; the
 * coroutine then returns what the slot holds.
 */
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_dialog.h"

#include "pos_module/src/screen/refund/mto/mto_refund_preparation_view.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace pos_module {

namespace {

constexpr int kMtoDialogWidth = 760;

}  // namespace

// A window 768 high gives 720. Below 568 the result stays at 520, and above 890 it stays at 842.
int MtoRefundPreparationDialog::contentHeight(int windowHeight) {
    return std::clamp(windowHeight - 48, 520, 842);
}

MtoRefundPreparationDialog::MtoRefundPreparationDialog(
    MtoRefundPreparationDraft draft, std::function<void(MtoRefundPreparationOutcome)> onOutcome,
    QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MtoRefundPreparationDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    view_ = new MtoRefundPreparationView({.draft = std::move(draft),
                                          .fullPage = false,
                                          .onCancel =
                                              [onOutcome](const MtoRefundPreparationDraft& d) {
                                                  onOutcome(MtoRefundPreparationOutcome::cancelled(d));
                                              },
                                          .onContinue =
                                              [onOutcome](const MtoRefundPreparationDraft& d) {
                                                  onOutcome(MtoRefundPreparationOutcome::confirmed(d));
                                              }},
                                         this);
    column->addWidget(view_);
    // The window's height is not known yet, so this starts at the upper bound (890 - 48 = 842);
    // showEvent fits it to the real window.
    setFixedSize(kMtoDialogWidth, contentHeight(842 + 48));
}

void MtoRefundPreparationDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A dialog without a parent is its own window(); sizing it from itself would take 48 off on
    // every show, 842 becoming 794.
    if (const QWidget* top = window(); top && top != this) setFixedHeight(contentHeight(top->height()));
}

void MtoRefundPreparationDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

QCoro::Task<std::optional<MtoRefundPreparationOutcome>>
MtoRefundPreparationCoordinator::showPreparationDialog(MtoRefundPreparationDraft draft) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // The caller gets the same empty result as for a dialog closed without a choice.
    if (!navigator) co_return std::nullopt;
    // the dialog's answer waits here; the dialog closes itself through the navigator
    const auto answer = std::make_shared<std::optional<MtoRefundPreparationOutcome>>();
    // The slot is held by shared pointer, so it stays valid whichever of the dialog and this
    // coroutine ends last.
    auto showing = navigator->showDialog(
        [draft, answer, navigator]() -> QWidget* {
            return new MtoRefundPreparationDialog(draft,
                                                  [answer, navigator](MtoRefundPreparationOutcome outcome) {
                                                      if (*answer)
                                                          return;  // a second tap before the dialog went
                                                      *answer = std::move(outcome);
                                                      // The pop carries no value: the outcome is already
                                                      // in the slot, stored first because the coroutine
                                                      // reads it once the dialog is gone.
                                                      navigator->pop(std::nullopt, true);
                                                  });
        },
        QColor::fromRgba(0x7A000000u), false);
    co_await std::move(showing);
    co_return *answer;
}

}  // namespace pos_module
