/*
 * Builds the bar from one label placed inside one tap detector: the label only paints the button,
 * while the detector takes the taps and calls the callback handed to the constructor.
 */
#include "erp_module/src/visit/widget/visit_submit_bar.h"

#include "core_module/src/design/r.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kVisitSubmitHeight = 46;

}  // namespace

VisitSubmitBar::VisitSubmitBar(std::function<void()> onSubmit, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("visitSubmitBar"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white rule below would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#visitSubmitBar { background: white; }"));
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    const QString text = erp_module::ErpTexts::current().submit_t();
    auto* face = new QLabel(text);
    face->setObjectName(QStringLiteral("visitSubmitFace"));
    face->setAlignment(Qt::AlignCenter);
    face->setFixedHeight(kVisitSubmitHeight);
    face->setStyleSheet(QStringLiteral("#visitSubmitFace { background: %1; color: white; font-weight: bold; "
                                       "font-size: 16px; border-radius: 8px; }")
                            .arg(core_module::R::color().theme.name()));
    button_ = new zu_devora_zar::SingleGestureDetector;
    button_->setObjectName(QStringLiteral("visitSubmit"));
    button_->setChild(face);
    // The detector is what a user presses, so it carries the label's text as its own name for
    // assistive tools.
    button_->setAccessibleName(text);
    button_->setOnTap(std::move(onSubmit));
    row->addWidget(button_);
}

}  // namespace erp_module
