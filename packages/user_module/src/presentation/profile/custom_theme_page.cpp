#include "user_module/src/presentation/profile/custom_theme_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/custom_theme/custom_theme_bloc.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr int kCustomThemeColumns = 4;

QColor customThemePrimary() {
    return core_module::R::colorThemeExtension().colors->theme;
}

QString customThemeColorName(const QColor& color) {
    return color.name(QColor::HexRgb);
}

}  // namespace

CustomThemeCell::CustomThemeCell(QColor color, std::function<void(QColor)> onTap, QWidget* parent)
    : QWidget(parent), color_(color), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(customThemeColorName(color_));
    setMinimumSize(64, 64);
}

void CustomThemeCell::setMarked(bool marked) {
    marked_ = marked;
    update();
}

void CustomThemeCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(marked_ ? QPen(customThemePrimary(), 2) : Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 8, 8);
    const qreal side = std::min(card.width(), card.height());
    painter.translate(card.center());
    painter.rotate(-45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(-side * 0.18, -side * 0.3, side * 0.36, side * 0.6));
}

void CustomThemeCell::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
        onTap_(color_);
}

CustomThemeBody::CustomThemeBody(std::shared_ptr<CustomThemeBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    auto* column = core_module::columnLayout(this, {16, 0, 16, 16}, 0);
    column->addSpacing(30);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    const auto& colors = bloc_->state().colors;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        auto* cell = new CustomThemeCell(colors[i],
                                         [this](QColor color) { bloc_->add(CustomThemeChangeEvent{color}); });
        grid->addWidget(cell, static_cast<int>(i) / kCustomThemeColumns,
                        static_cast<int>(i) % kCustomThemeColumns);
        cells_.push_back(cell);
    }
    for (int c = 0; c < kCustomThemeColumns; ++c) grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    column->addSpacing(60);
    const auto confirmText = user_module::UserTexts::current().confirm_t();
    confirm_ = new core_module::TWElevatedButton(
        new core_module::TextView(confirmText,
                                  core_module::R::style().bodyMedium.bold().withColor(Qt::white)),
        {.onTap = [this] { bloc_->add(CustomThemeConfirmEvent{}); }, .height = 48});
    confirm_->setAccessibleName(confirmText);
    column->addWidget(confirm_);
    column->addStretch(1);

    render(bloc_->state());
    disposeBag().add(bloc_->stream().listen([this](const CustomThemeState& state) { render(state); }));
}

void CustomThemeBody::render(const CustomThemeState& state) {
    for (auto* cell : cells_) cell->setMarked(cell->color().rgba() == state.selectedColor.rgba());
}

CustomThemeDesktop::CustomThemeDesktop(std::shared_ptr<CustomThemeBloc> bloc, QWidget* parent)
    : QWidget(parent), body_(new CustomThemeBody(std::move(bloc))) {
    auto* holder = new QWidget;
    holder->setFixedWidth(500);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 16, 0, 0);
    column->addWidget(new core_module::TextView(user_module::UserTexts::current().customize_theme(),
                                                core_module::R::style().titleMedium.bold()));
    column->addWidget(body_, 1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(holder, 0, Qt::AlignLeft);
    outer->addStretch(1);
}

CustomThemeMobile::CustomThemeMobile(std::shared_ptr<CustomThemeBloc> bloc, QWidget* parent)
    : QWidget(parent), body_(new CustomThemeBody(std::move(bloc))) {
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(
        new core_module::PavuAppBar({.title = user_module::UserTexts::current().customize_theme()}));
    column->addWidget(body_, 1);
}

CustomThemePage::CustomThemePage(QWidget* parent)
    : BasePageState(parent), bloc_(std::make_shared<CustomThemeBloc>()) {
    desktop_ = new CustomThemeDesktop(bloc_);
    mobile_ = new CustomThemeMobile(bloc_);
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desktop_, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
    initState();
}

CustomThemePage::~CustomThemePage() {
    dispose();
    bloc_->close();
}

void CustomThemePage::didChangeDependencies() {
    BasePageState::didChangeDependencies();
    // the border follows the primary colour in force
    update();
    for (auto* cell : desktop_->body()->cells()) cell->update();
}

}  // namespace user_module
