#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pos_module {

using core_module::R;

namespace {

const QColor kChartWidgetsGrey = QColor::fromRgba(0xFF667085u);
const QColor kChartWidgetsBorder = QColor::fromRgba(0xFFD0D5DDu);
const QColor kChartWidgetsIconSquare = QColor::fromRgba(0xFFF2F4F7u);

}  // namespace

ChartTitleSection::ChartTitleSection(QString iconPath, QString title, QWidget* parent)
    : QWidget(parent), iconPath_(std::move(iconPath)), title_(std::move(title)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* icon = new core_module::AssetImage(iconPath_, QSizeF(24, 24), R::color().text1);
    auto* square = new core_module::PavuCard(
        icon, {.padding = QMargins(4, 4, 4, 4), .color = kChartWidgetsIconSquare, .borderRadius = 6});
    row->addWidget(square);
    auto* text = new core_module::TextView(title_, R::style().bodyLarge.bold());
    text->setObjectName(QStringLiteral("chartSectionTitle"));
    row->addWidget(text);
    row->addStretch(1);
}

QWidget* chartOutlinedBox(QWidget* content, QWidget* parent) {
    auto* box = new core_module::PavuCard(content,
                                          {.padding = QMargins(12, 0, 12, 0),
                                           .color = Qt::white,
                                           .borderRadius = 8,
                                           .border = core_module::BoxBorder{kChartWidgetsBorder, 0.5}},
                                          parent);
    box->setFixedHeight(40);
    return box;
}

namespace {

QWidget* chartIconAndText(const QString& icon, const QString& text) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(18, 18), kChartWidgetsGrey));
    row->addWidget(new core_module::TextView(text, R::style().bodyMedium.withColor(kChartWidgetsGrey)));
    return content;
}

}  // namespace

ChartAddFieldButton::ChartAddFieldButton(QString label, QWidget* parent)
    : QWidget(parent), label_(std::move(label)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartOutlinedBox(chartIconAndText(QStringLiteral("images/add.svg"), label_)));
}

ChartFilterDialog::ChartFilterDialog(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), selected_(params_.chosen) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new core_module::TextView(params_.title, R::style().bodyMedium.bold()));
    for (int i = 0; i < static_cast<int>(params_.options.size()); ++i) {
        auto* tapArea = new zu_devora_zar::SingleGestureDetector;
        tapArea->setObjectName(QStringLiteral("chartFilterOption"));
        tapArea->setAccessibleName(params_.options[i].label);
        tapArea->setOnTap([this, i] { toggle(i); });
        column->addWidget(tapArea);
        rows_.push_back(tapArea);
    }
    refreshRows();
}

bool ChartFilterDialog::isChecked(int index) const {
    if (index < 0 || index >= static_cast<int>(params_.options.size())) return false;
    return std::find(selected_.begin(), selected_.end(), params_.options[index].value) != selected_.end();
}

bool ChartFilterDialog::tapOption(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return false;
    return static_cast<zu_devora_zar::SingleGestureDetector*>(rows_[index])->tap();
}

void ChartFilterDialog::toggle(int index) {
    const int value = params_.options[index].value;
    const auto found = std::find(selected_.begin(), selected_.end(), value);
    if (found != selected_.end()) {
        selected_.erase(found);
    } else {
        selected_.push_back(value);
    }
    refreshRows();
    if (params_.onChanged) params_.onChanged(std::vector<int>(selected_));
}

void ChartFilterDialog::refreshRows() {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        auto* tapArea = static_cast<zu_devora_zar::SingleGestureDetector*>(rows_[i]);
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        const bool checked = isChecked(i);
        auto* box = checked
                        ? new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"),
                                                      QSizeF(18, 18), R::colorThemeExtension().colors->theme)
                        : new core_module::AssetImage(QStringLiteral("images/ic_checkbox_unable.svg"),
                                                      QSizeF(18, 18));
        box->setObjectName(checked ? QStringLiteral("chartFilterChecked")
                                   : QStringLiteral("chartFilterUnchecked"));
        row->addWidget(box);
        row->addWidget(new core_module::TextView(params_.options[i].label,
                                                 R::style().bodyMedium.withColor(kChartWidgetsGrey)),
                       1);
        tapArea->setChild(content);
    }
}

ChartFieldChooser::ChartFieldChooser(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new ChartAddFieldButton(params_.buttonLabel);
    popup_ = new core_module::CustomPopup(
        button,
        {.contentBuilder = [this](core_module::CustomPopup::Close close) -> QWidget* {
             auto onChanged = [this, close](std::vector<int> chosen) {
                 auto closing = close();
                 (void)closing;
                 if (params_.onChanged) params_.onChanged(std::move(chosen));
             };
             auto* dialog = new ChartFilterDialog({.title = params_.title,
                                                   .chosen = params_.chosen,
                                                   .options = params_.options,
                                                   .onChanged = onChanged});
             dialog->setObjectName(QStringLiteral("chartFilterDialog"));
             return dialog;
         },
         .showArrow = false,
         .contentWidth = 200,
         .contentPadding = QMargins(12, 8, 12, 8),
         .contentRadius = 8,
         .alignCenter = true},
        this);
    popup_->setAccessibleName(params_.buttonLabel);
    layout->addWidget(popup_);
}

ChartFilterDialog* ChartFieldChooser::dialog() const {
    auto* panel = popup_->state()->panel();
    return panel ? panel->findChild<ChartFilterDialog*>() : nullptr;
}

ChartMarkdownView::ChartMarkdownView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartMarkdownView::setMarkdownText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // the whole text again: a piece may close markup that an earlier piece opened
    document()->setMarkdown(text_);
    updateGeometry();
}

int ChartMarkdownView::heightForWidth(int width) const {
    auto* doc = document();
    const qreal previous = doc->textWidth();
    doc->setTextWidth(std::max(1, width));
    const int height = static_cast<int>(std::ceil(doc->size().height()));
    doc->setTextWidth(previous);
    return height;
}

QSize ChartMarkdownView::sizeHint() const {
    const int width = std::max(this->width(), 100);
    return {width, heightForWidth(width)};
}

void ChartMarkdownView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    updateGeometry();
}

}  // namespace pos_module
