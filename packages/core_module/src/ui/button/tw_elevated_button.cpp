/*
 * Fills a ButtonBox with an optional spinner followed by the content. The loading state is fixed
 * at construction, so a screen that starts or ends loading builds a new button.
 */
#include "core_module/src/ui/button/tw_elevated_button.h"

#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/ui/loading/loading_indicator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace core_module {

TWElevatedButton* TWElevatedButton::withText(const QString& text, Params params, QWidget* parent) {
    auto* button = new TWElevatedButton(coloredLabel(text, Qt::white), std::move(params), parent);
    // The text lives in a child label, so the button needs it as its own name.
    button->setAccessibleName(text);
    return button;
}

TWElevatedButton::TWElevatedButton(QWidget* child, Params params, QWidget* parent)
    : ButtonBox(params.color.value_or(R::colorThemeExtension().colors->theme), params.border,
                params.borderRadius.value_or(R::radius().radius6), params.padding, params.width,
                params.height, params.throttle, parent),
      loading_(params.loading) {
    if (loading_) {
        spinner_ = new LoadingIndicator(R::color().whiteText, 2);
        spinner_->setFixedSize(16, 16);
        row()->addWidget(spinner_);
    }
    if (child) row()->addWidget(child);
    // Comes after loading_ is set, because setTapAction() asks isActionable(), which reads it.
    setTapAction(std::move(params.onTap));
}

}  // namespace core_module
