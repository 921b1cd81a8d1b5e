#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/retailer_type_item.h"
#include "erp_module/src/entity/upload_img_temp.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct CheckGoodsDisplayInitial {
    std::vector<UploadImgTemp> images;
    std::string firstText;
    std::string secondText;
    std::vector<RetailerTypeItem> retailerTypes;  // the feedback's summary types

    bool operator==(const CheckGoodsDisplayInitial&) const = default;
    QString toString() const;
};

// The holder of the goods-display page (which leaves it empty) and of the feedback page's summary
// types, of which a tap leaves exactly one selected.
class CheckGoodsDisplayCubit : public core_module::BaseCubit<CheckGoodsDisplayInitial> {
public:
    CheckGoodsDisplayCubit();
    ~CheckGoodsDisplayCubit() override;

    // Asks the server for the types; the saved key (when above 0) comes back selected. A failure
    // toasts and keeps the state, so nothing can be saved.
    QCoro::Task<> loadSummaryTypes(std::optional<int64_t> savedKey);
    // The type at this row becomes the selected one; every type of another description is not.
    void selectSummaryType(std::size_t index);
    // The selected types, in order.
    std::vector<RetailerTypeItem> selectedTypes() const;
};

}  // namespace erp_module
