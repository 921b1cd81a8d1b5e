#pragma once

#include <QWidget>

namespace pos_module {

class SettlementPayBloc;

// The narrow settlement screen over the page's bloc; the screen issues fill it.
class SettlementMobileLayout : public QWidget {
    Q_OBJECT
public:
    explicit SettlementMobileLayout(SettlementPayBloc& bloc, QWidget* parent = nullptr);

    SettlementPayBloc& bloc() const { return bloc_; }

private:
    SettlementPayBloc& bloc_;
};

}  // namespace pos_module
