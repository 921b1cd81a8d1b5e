/*
 * Builds the save request of a visit sub-task and sends it. Each submit function turns its input
 * into a SaveSubTaskReq through subTaskCompletion or customFormCompletion, then hands it to
 * visitCompletionSend, which calls the server, shows the result, fires the refresh event and
 * closes the screen. Input checks come before the request is built, so a refused input costs no
 * call. The submit functions take their parameters by value, because a coroutine may go on after
 * its caller's variables are gone.
 */
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/retailer_type_item.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/pricing/document_line_rules.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "zq_http_kit/src/api_service.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace erp_module {

namespace {

// The result is a view into the caller's text and must not outlive it. The cast matters:
// std::isspace is undefined for a negative char, which a non-ASCII byte can be.
std::string_view visitCompletionTrimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A plain decimal with an optional sign.
bool visitCompletionIsDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return isPlainDecimal(text);
}

// Sends the save; on success tells the visit page and closes the screen.
QCoro::Task<bool> visitCompletionSend(SaveSubTaskReq request, std::optional<QString> successToast,
                                      QPointer<QWidget> screen) {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without a registered ApiService the save counts as failed, with no toast and the screen left
    // open.
    if (!api) co_return false;
    auto saving = subTaskSave(*api, std::move(request));
    const auto result = co_await std::move(saving);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return false;
    }
    if (successToast) core_module::showToast(*successToast);
    // Fired even when the screen went away during the wait, since the server's data has changed
    // either way.
    VisitEventHub::fire(ProcessDataRefreshEvent{});
    // The QPointer turns null if the widget was destroyed while the save was running.
    if (screen) core_module::RouteHost::pop(screen);
    co_return true;
}

}  // namespace

SaveSubTaskReq subTaskCompletion(int64_t subTaskId, const SubTaskSaveTemp& value) {
    return SaveSubTaskReq{.id = subTaskId, .subTaskValue = value.toJsonText()};
}

// The answers go out as the given text, with no SubTaskSaveTemp around them. A buyerId that is no
// number does not stop the save; the field is then sent as none.
SaveSubTaskReq customFormCompletion(int64_t taskId, std::string answersText, std::string_view buyerId) {
    return SaveSubTaskReq{.id = taskId,
                          .subTaskValue = std::move(answersText),
                          .qrcode = std::string(),
                          .buyerId = customFormBuyerId(buyerId)};
}

// Works on views of the argument: trim, check the form, cut at the point, parse. " +12.9 " becomes
// "+12.9", then "12.9", then "12" and gives 12; "-3.7" gives -3, so the cut goes toward zero.
std::optional<int64_t> customFormBuyerId(std::string_view buyerId) {
    std::string_view text = visitCompletionTrimmed(buyerId);
    if (!visitCompletionIsDecimal(text)) return std::nullopt;
    // std::from_chars accepts a leading minus but no plus, so the plus has to go first.
    if (text.front() == '+') text.remove_prefix(1);
    // Without a point find() gives npos, and substr() then takes the whole text.
    const std::string_view whole = text.substr(0, text.find('.'));
    if (whole.empty() || whole == "-") return 0;  // ".5" and "-.5"
    int64_t value = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    // Catches whole parts that do not fit: 9223372036854775808 is one above the int64_t maximum
    // and gives none, not a wrapped number.
    if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
    return value;
}

QCoro::Task<bool> submitStorePhotos(int64_t subTaskId, std::vector<std::string> photos,
                                    QPointer<QWidget> screen) {
    if (photos.empty()) {
        core_module::showToast(erp_module::ErpTexts::current().please_upload_images());
        co_return false;
    }
    const SaveSubTaskReq request =
        subTaskCompletion(subTaskId, SubTaskSaveTemp::storePhotos(photos, subTaskId));
    co_return co_await visitCompletionSend(request, std::nullopt, screen);
}

QCoro::Task<bool> submitGoodsDisplay(int64_t subTaskId, std::vector<std::string> photos,
                                     std::optional<std::string> note, QPointer<QWidget> screen) {
    if (photos.empty()) {
        core_module::showToast(erp_module::ErpTexts::current().please_upload_images());
        co_return false;
    }
    SubTaskSaveTemp value = SubTaskSaveTemp::goodsDisplay(photos, note.value_or(""), subTaskId);
    // The factory takes a plain string, so a missing note goes in as "" and is taken out again
    // here. An empty note that was really passed stays "".
    if (!note) value.content.reset();
    const SaveSubTaskReq request = subTaskCompletion(subTaskId, value);
    co_return co_await visitCompletionSend(request, std::nullopt, screen);
}

QCoro::Task<bool> submitFeedbackSummary(int64_t subTaskId, std::vector<RetailerTypeItem> selectedTypes,
                                        std::vector<std::string> photos, std::string content,
                                        QPointer<QWidget> screen) {
    if (selectedTypes.empty()) {
        core_module::showToast(erp_module::ErpTexts::current().please_select_summary_type());
        co_return false;
    }
    // front() needs the empty check above to stay first. Further selected types are not sent.
    const int64_t summaryKey = selectedTypes.front().key.value_or(0);
    const SaveSubTaskReq request = subTaskCompletion(
        subTaskId, SubTaskSaveTemp::feedbackSummary(photos, std::move(content), summaryKey, subTaskId));
    co_return co_await visitCompletionSend(request, std::nullopt, screen);
}

QCoro::Task<bool> submitCustomForm(std::string answersText, int64_t taskId, std::string buyerId,
                                   QPointer<QWidget> page) {
    const SaveSubTaskReq request = customFormCompletion(taskId, std::move(answersText), buyerId);
    // Fetched before the save starts, but shown after it has succeeded.
    const std::optional<QString> toast = erp_module::ErpTexts::current().submit_t();
    co_return co_await visitCompletionSend(request, toast, page);
}

}  // namespace erp_module
