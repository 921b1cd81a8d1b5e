/*
 * Ties a chart section to its bloc: the subscription that followStates opens calls the section's
 * own render, and the destructor cancels it.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_section.h"

#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"

#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/src/ui/bloc_state_rendering.h"

#include <QVBoxLayout>

namespace pos_module {

ChartSection::ChartSection(ChartDashboardBloc* bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {}

ChartSection::~ChartSection() {
    states_.cancel();
}

void ChartSection::putInCard(QWidget* body, int bottom) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, bottom);
    layout->addWidget(new core_module::PavuCard(body, {.padding = QMargins(16, 16, 16, 16)}));
}

void ChartSection::followStates() {
    // render is pure virtual in this class, so a call from the base constructor could not reach
    // the section's override.
    states_ = renderBlocStates(this, *bloc_, &ChartSection::render);
}

}  // namespace pos_module
