#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "erp_module/src/order_assistant/bloc/ai_orders_parameter.h"
#include "erp_module/src/order_assistant/vo/order_assistant_reading.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace core_module {
class AbsFilePicker;
class AbsUploadFile;
}  // namespace core_module

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

// The text tab's field, the picked photo and the sample card, and the last result of each
// recognition. Every emit is a new state (`revision`).
struct RarizUziveState {
    PAVU_STATE(RarizUziveState);
    PAVU_FIELD(std::optional<QString>, content);
    PAVU_FIELD(std::optional<QString>, imageUrl);        // the uploaded photo's address
    PAVU_FIELD(std::optional<QString>, imageLocalPath);  // for the preview
    PAVU_FIELD(bool, isExpand) = false;
    PAVU_FIELD(RarizUziveList, rarizUziveEntity);       // of the text
    PAVU_FIELD(RarizUziveList, rarizUziveTotalEntity);  // of the photo
    // compared but not a field: the text reads what the page shows
    int revision = 0;
    QString toString() const;
};

struct TextRecognitionChangeEvent {
    QString content;
};
struct TextRecognitionConfirmEvent {};
struct ImageRecognitionExpandEvent {
    bool isExpand = false;
};
struct ImageRecognitionConfirmEvent {};
// A tap on the upload box: take or choose a photo.
struct ImageRecognitionChangeEvent {};
using RarizUziveEvent =
    std::variant<TextRecognitionChangeEvent, TextRecognitionConfirmEvent, ImageRecognitionExpandEvent,
                 ImageRecognitionConfirmEvent, ImageRecognitionChangeEvent>;

// Reduces the first order of the list in place to its identified goods (an absent list becomes
// empty); the counts are those before. Further orders stay as they are. Nothing for an empty list.
std::optional<OrderAssistantGoodsCounts> reduceRarizUziveResult(RarizUziveList& orders);

// What the confirm dialog says, and its Confirm.
struct RarizUziveConfirm {
    OrderAssistantGoodsCounts counts;
    std::optional<int64_t> customerId;
    std::function<void()> confirm;
};

// What the order assistant can be given; the defaults are the application's.
struct RarizUziveBlocOptions {
    // The photo sources and where photos go; none: the single-photo dialog, the desktop's
    // camera, the application's uploader.
    std::shared_ptr<core_module::AbsFilePicker> albumPicker;
    std::shared_ptr<core_module::AbsUploadFile> uploadFile;
    // Chooses between camera and album; none: the shared sheet.
    core_module::PavuFilePickerController::TypeChooser chooseSource;
    // Shows the confirm dialog (the page gives its "Tip" dialog); none: confirmed at once.
    std::function<void(RarizUziveConfirm)> openConfirm;
    // Leaves the page after a confirmation; none: a pop of the navigator.
    std::function<void()> leave;
    std::chrono::milliseconds leaveDelay{200};
};

// The order assistant: recognises an order text or photo on the server, tells how much it found
// and hands the confirmed orders over, then leaves the page.
class RarizUziveBloc : public core_module::BaseBloc<RarizUziveEvent, RarizUziveState> {
public:
    using Options = RarizUziveBlocOptions;

    RarizUziveBloc(AIOrdersParameter parameter, Options options = {});
    ~RarizUziveBloc() override;

    void close() override;

    core_module::PavuFilePickerController& pickerController() const { return *pickerController_; }
    // Closes the loading overlay of a photo recognition as its tap does: the request is cancelled.
    void closeLoading();

private:
    void textRecognitionChange(const TextRecognitionChangeEvent& event);
    QCoro::Task<> textRecognitionConfirm(const TextRecognitionConfirmEvent& event);
    void expand(const ImageRecognitionExpandEvent& event);
    QCoro::Task<> imageRecognitionConfirm(const ImageRecognitionConfirmEvent& event);
    QCoro::Task<> imageRecognitionChange(const ImageRecognitionChangeEvent& event);

    void emitNext(RarizUziveState next);
    // The result reduced, into the state, then the dialog; false when it recognised nothing.
    bool present(RarizUziveList orders, bool fromText);
    void confirmed(RarizUziveList orders);
    void renewCancel();

    AIOrdersParameter parameter_;
    Options options_;
    std::shared_ptr<core_module::PavuFilePickerController> pickerController_;
    std::shared_ptr<zq_http_kit::APIDisposeBag> apiDisposeBag_;
    std::shared_ptr<bool> exists_ = std::make_shared<bool>(true);
};

}  // namespace erp_module
