#include "pos_module/src/screen/settlement/page/settlement_mobile_layout.h"

namespace pos_module {

SettlementMobileLayout::SettlementMobileLayout(SettlementPayBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("SettlementMobileLayout"));
}

}  // namespace pos_module
