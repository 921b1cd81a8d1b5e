#pragma once

#include "core_base/src/base/stream.h"

#include <QWidget>

namespace pos_module {

class ChartDashboardBloc;
struct ChartDashboardState;

// A section of the chart dashboard: it shows every state of the dashboard's bloc, from the one
// it has when the section is built.
class ChartSection : public QWidget {
    Q_OBJECT
public:
    ~ChartSection() override;

    virtual void render(const ChartDashboardState& state) = 0;

protected:
    ChartSection(ChartDashboardBloc* bloc, QWidget* parent);
    // The section's body in the dashboard's white card, 16 px in, with `bottom` free below it.
    void putInCard(QWidget* body, int bottom = 0);
    // Renders the bloc's state now and each later one; the last step of a section's constructor.
    void followStates();

    ChartDashboardBloc* bloc_;

private:
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
