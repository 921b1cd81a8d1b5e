#pragma once

#include "core_module/src/base/base_page_state.h"

#include <memory>
#include <string>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class ShiftHandoverBloc;
class ShiftHandoverDetailsMobileLayout;
class ShiftHandoverRecordsMobileLayout;

// The shift records pushed from "My Shift": the shift page's bloc, never closed here.
class ShiftHandoverRecordsPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit ShiftHandoverRecordsPage(std::shared_ptr<ShiftHandoverBloc> bloc, QWidget* parent = nullptr);
    ~ShiftHandoverRecordsPage() override;

    ShiftHandoverRecordsMobileLayout* layout() const { return layout_; }

private:
    std::shared_ptr<ShiftHandoverBloc> bloc_;
    ShiftHandoverRecordsMobileLayout* layout_ = nullptr;
};

// One shift's details pushed from the records: the shift page's bloc, never closed here.
class ShiftHandoverDetailsPage : public core_module::BasePageState {
    Q_OBJECT
public:
    ShiftHandoverDetailsPage(std::shared_ptr<ShiftHandoverBloc> bloc, std::string handoverId,
                             QWidget* parent = nullptr);
    ~ShiftHandoverDetailsPage() override;

    ShiftHandoverDetailsMobileLayout* layout() const { return layout_; }

private:
    std::shared_ptr<ShiftHandoverBloc> bloc_;
    ShiftHandoverDetailsMobileLayout* layout_ = nullptr;
};

// "ShiftHandoverRecordsRoute" and "ShiftHandoverDetailsRoute".
QWidget* buildShiftHandoverRecordsRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildShiftHandoverDetailsRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
