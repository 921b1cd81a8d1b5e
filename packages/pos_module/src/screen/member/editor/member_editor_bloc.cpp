/*
 * Holds the member being edited as bloc state and turns a submit into a stored row. The
 * constructor registers the handlers, queues the init event and starts reading the points rule
 * beside it. Edits arrive as whole members through modify; submit guards save, which validates,
 * looks for duplicates, pushes to the server first when an order needs it, writes the row and then
 * its picture. Coroutines that use the bloc after a wait keep their own copy of alive_ and test it
 * first. The saved callback runs last, since its receiver may close or destroy the bloc.
 */
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/member/member_list_refresh_event.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::MemberEntity;

std::string memberEditorCompanyId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

void memberEditorLog(const QString& line) {
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) logger->info(line);
}

std::string memberEditorTrimmed(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or("")).trimmed().toStdString();
}

// Name and phone start empty, which save refuses, so the user has to fill both. Without a session
// the store id falls back to 0. The partial payment flag is 0 just until init replaces it with the
// company's automatic credit setting.
MemberEntity memberEditorNewMember() {
    MemberEntity member;
    member.name = "";
    member.phone = "";
    member.allowPartialPayment = 0;
    const auto session = DI::tryGet<PosSession>();
    member.storeId = session ? session->storeId() : 0;
    const auto users = DI::tryGet<service_module::UserOpenService>();
    member.storeName = users ? users->storeName().toStdString() : std::string();
    return member;
}

std::shared_ptr<core_module::PavuFilePickerController> memberEditorPictureController() {
    // the counter keeps the picture for the upload cache; the file sync uploads it after the save
    auto controller = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::image, std::make_shared<core_module::ImageCompressProcess>(), 1,
        std::make_shared<core_module::DefUploadFile>(), core_module::PavuFileMode::offline);
    controller->setPicker(std::make_shared<core_module::PosFilePicker>());
    controller->addPicker(std::make_shared<core_module::HttpPicker>());
    return controller;
}

// Separates a picture that already has a web address from one picked on this device. Save keeps
// the first kind as the head directly and sends the second through storePicture.
bool memberEditorIsRemote(const QString& path) {
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

}  // namespace

MemberEditorBloc::MemberEditorBloc(std::optional<MemberEntity> member)
    : BaseBloc(MemberEditorState{.member = member ? *member : memberEditorNewMember()}),
      isEdit_(member.has_value()) {
    pictureController_ = memberEditorPictureController();
    // An edited member's present picture goes into the controller, because save derives the head
    // from the controller's files: an empty list there means that the head is cleared.
    if (isEdit_ && member->head && !member->head->empty())
        pictureController_->setInitialUrls({QString::fromStdString(*member->head)});
    goodsRepository_ = DI::tryGet<GoodsRepository>();
    // The fallback keeps goodsRepository_ non-null, which init and save rely on when they
    // dereference it without a test.
    if (!goodsRepository_) goodsRepository_ = std::make_shared<GoodsRepository>();
    api_ = DI::tryGet<zq_http_kit::ApiService>();

    // Handlers are registered before the init event is added, so that event finds its handler.
    on<MemberEditorInitEvent>(&MemberEditorBloc::init);
    on<MemberEditorModifyEvent>(&MemberEditorBloc::modify);
    on<MemberEditorSubmitEvent>(&MemberEditorBloc::submit);
    add(MemberEditorInitEvent{});

    // A QCoro task starts running at the call and goes on after its Task object is dropped, so the
    // request outlives this constructor. It needs api_, which is set above.
    auto rule = loadNewMemberRule();
    (void)rule;  // not awaited: the points only matter once a member is saved
}

MemberEditorBloc::~MemberEditorBloc() {
    *alive_ = false;
    if (!isClosed()) close();
}

bool MemberEditorBloc::isEmailAccepted(const std::string& email) {
    // "+-/" is a range in the set, so "," passes as well
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(QString::fromStdString(email)).hasMatch();
}

// "P051234567X" passes: P, the nine digits 051234567, then X. A lower-case first or last letter
// fails, and so does surrounding space, which is why save trims the text first.
bool MemberEditorBloc::isKraPin(const std::string& taxId) {
    // "\z", not "$": QRegularExpression's "$" also matches before a final line break
    static const QRegularExpression pattern(QStringLiteral("^[AP]\\d{9}[A-Z]\\z"));
    return pattern.match(QString::fromStdString(taxId)).hasMatch();
}

QCoro::Task<> MemberEditorBloc::loadNewMemberRule() {
    const auto alive = alive_;
    // The request gets a reference to the service, so this local copy keeps the service alive
    // through the wait even if the bloc goes.
    const auto api = api_;
    if (!api) co_return;
    auto request = getNewMemberRule(*api);
    const auto answer = co_await std::move(request);
    if (!*alive) co_return;
    // A failed or empty answer leaves newMemberPoints_ unset; save then skips the points toast and
    // still succeeds.
    if (answer.isRight() && answer.right()) newMemberPoints_ = answer.right()->pointsValue;
}

// Collects the levels, countries and credit settings one after the other into locals and emits
// them as one state at the end. A source that is missing or fails leaves its list empty instead of
// stopping the load, so the editor still opens.
QCoro::Task<> MemberEditorBloc::init(const MemberEditorInitEvent&) {
    const auto alive = alive_;
    const std::string companyId = memberEditorCompanyId();
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    const auto users = DI::tryGet<service_module::UserOpenService>();
    // The local copy keeps the repository alive across the waits below, independent of the bloc.
    const auto goods = goodsRepository_;

    std::vector<data_module::LevelEntity> levels;
    if (worker) {
        data_module::MemberLevelSelectAllMessage message;
        message.companyId = companyId;
        auto request =
            worker->sendMessage<std::optional<std::vector<data_module::LevelEntity>>>(std::move(message));
        auto answer = co_await std::move(request);
        if (!*alive) co_return;
        // Three things are tested in turn: that the call succeeded, that it answered, and that the
        // answer holds a list.
        if (answer.isRight() && answer.right() && *answer.right()) levels = **answer.right();
    }
    std::vector<service_module::OpenCountry> countries;
    if (users) {
        auto request = users->getCountries();
        countries = co_await std::move(request);
        if (!*alive) co_return;
    }
    auto creditRequest = goods->isCustomerCreditEnabled(companyId);
    const bool creditEnabled = co_await std::move(creditRequest);
    if (!*alive) co_return;
    auto autoRequest = goods->isAutoAuthorizeCustomerCredit(companyId);
    const bool autoCredit = co_await std::move(autoRequest);
    if (!*alive) co_return;

    std::optional<MemberEntity> stored;
    // An edit reads its row again by local id, since the member handed in may be older than the
    // database. Without a dbID, or when no row is found, the member handed in stays.
    if (isEdit_ && state().member.dbID) {
        MemberRepository repository(api_);
        auto request = repository.getMemberById(*state().member.dbID);
        stored = co_await std::move(request);
        if (!*alive || isClosed()) co_return;
    }
    if (isClosed()) co_return;
    // The state is copied after the last wait, so what a user typed into a new member during the
    // load is kept. Taking the copy earlier would overwrite it.
    auto next = state();
    if (isEdit_) {
        if (stored) next.member = *stored;
    } else {
        next.member.allowPartialPayment = autoCredit ? 1 : 0;
    }
    next.memberLevels = std::move(levels);
    next.countryList = std::move(countries);
    next.showAllowPartPayment = creditEnabled;
    emit(std::move(next));
}

// The event's member replaces the whole current one, so a sender has to start from the current
// member and change one field; whatever it leaves out is lost.
void MemberEditorBloc::modify(const MemberEditorModifyEvent& event) {
    emitWith(&MemberEditorState::member, event.member);
}

// Answers false when the session, the user service, the company's country id or its entry in the
// list is missing, so save applies the PIN rule just to companies known to be Kenyan. No bloc
// member is used after the wait; the caller does the alive_ test.
QCoro::Task<bool> MemberEditorBloc::isKenyanCompany() {
    const auto session = DI::tryGet<PosSession>();
    const auto users = DI::tryGet<service_module::UserOpenService>();
    if (!session || !users) co_return false;
    const auto countryId = session->companyCountryId();
    if (!countryId) co_return false;
    auto request = users->getCountries();
    const auto countries = co_await std::move(request);
    for (const auto& country : countries)
        if (country.id == *countryId) co_return country.countryCode == QLatin1String("KE");
    co_return false;
}

QCoro::Task<> MemberEditorBloc::submit(const MemberEditorSubmitEvent& event) {
    // one save at a time: a second press while the first runs would store the member twice
    if (saving_) co_return;
    // Nothing suspends between the test and this assignment, so two submits can't both pass.
    saving_ = true;
    const auto alive = alive_;
    // The event is a reference, so its flag is read here, before the first wait.
    auto run = save(event.toOrder);
    co_await std::move(run);
    // The saved callback may have destroyed the bloc by now, in which case saving_ no longer
    // exists.
    if (*alive) saving_ = false;
}

// Local text tests come first, then database and server lookups, then the writes. A refusal shows
// a toast and returns without calling onSaved_, so the caller isn't told of a save and the user
// can correct the entry.
QCoro::Task<> MemberEditorBloc::save(bool toOrder) {
    const auto alive = alive_;
    const auto s = pos_module::PosTexts::current();
    // A copy taken at the start: changes made in the form while the save waits do not reach the
    // stored row.
    MemberEntity member = state().member;

    const QString name = QString::fromStdString(member.name);
    if (name.isEmpty()) co_return core_module::showToast(s.please_enter_member_name());
    // The size counts UTF-16 units, so an emoji outside the basic plane counts as two. 100 units
    // pass and 101 are refused.
    if (name.size() > kMaxNameLength) co_return core_module::showToast(s.tip_member_name_length());
    if (member.phone.empty()) co_return core_module::showToast(s.please_enter_member_mobile_number());
    if (member.email && !member.email->empty() && !isEmailAccepted(*member.email))
        co_return core_module::showToast(s.please_enter_correct_email());
    const std::string taxId = memberEditorTrimmed(member.vatNo);
    // An empty or well-formed id skips the country lookup. Another text is refused for a Kenyan
    // company and accepted elsewhere.
    if (!taxId.empty() && !isKraPin(taxId)) {
        auto kenyan = isKenyanCompany();
        const bool refused = co_await std::move(kenyan);
        // The order matters here and in the tests below: isClosed() reads the bloc, so alive must
        // be tested first.
        if (!*alive || isClosed()) co_return;
        if (refused) co_return core_module::showToast(s.tip_invalid_pin());
    }
    // Stores the trimmed text, and leaves an absent number absent instead of making it empty.
    if (member.vatNo) member.vatNo = taxId;

    MemberRepository repository(api_);
    if (!isEdit_) {
        if (api_) {
            auto request = getServerTime(*api_);
            const auto time = co_await std::move(request);
            if (!*alive || isClosed()) co_return;
            // Registration takes the server's time when it can be had; offline, the member's
            // registerDate stays as it was.
            if (time.isRight() && time.right()) member.registerDate = *time.right();
        }
        auto next = state();
        next.member = member;
        emit(std::move(next));

        // checked before any push, so the server never receives a member refused here
        const std::string number = member.number.value_or("");
        if (!number.empty()) {
            auto request = repository.existsByNumber(number);
            const bool used = co_await std::move(request);
            if (!*alive || isClosed()) co_return;
            if (used) co_return core_module::showToast(s.member_number_already_exists());
        }
        auto phoneRequest = repository.existsByPhone(member.phone);
        const bool phoneUsed = co_await std::move(phoneRequest);
        if (!*alive || isClosed()) co_return;
        if (phoneUsed) co_return core_module::showToast(s.member_phone_already_exists());
    }

    bool pushed = false;
    if (toOrder) {
        // With a stock check pending, the order needs a member the server already knows, so the
        // push precedes the local insertion and its failure ends the save. The id and number the
        // server gives are copied in, so the local row carries them.
        auto check = goodsRepository_->needsStockCheck();
        const bool needsCheck = co_await std::move(check);
        if (!*alive || isClosed()) co_return;
        if (needsCheck) {
            auto push = repository.pushMember(member);
            const auto answer = co_await std::move(push);
            if (!*alive || isClosed()) co_return;
            if (answer.isLeft())
                co_return core_module::showToast(QString::fromStdString(answer.left().message));
            if (answer.right()) {
                member.id = answer.right()->id;
                member.number = answer.right()->number;
            }
            pushed = true;
            auto next = state();
            next.member = member;
            emit(std::move(next));
        }
    }

    // a picked file is queued only under the row id the insertion answers
    const auto files = pictureController_->files();
    const bool hasLocalPicture =
        std::any_of(files.begin(), files.end(),
                    [](const core_module::PavuFile& file) { return !memberEditorIsRemote(file.path); });
    // Without a local file the head becomes the first web address, or none if the picture was
    // removed. With one, the former head stays until storePicture has a path.
    if (!hasLocalPicture)
        member.head = files.empty() ? std::nullopt : std::optional(files.front().path.toStdString());

    const auto users = DI::tryGet<service_module::UserOpenService>();
    const std::string companyName =
        users ? users->currentCompanyName().value_or(QString()).toStdString() : "";
    auto insert = repository.insertOrUpdate(member, companyName);
    const auto stored = co_await std::move(insert);
    if (!*alive || isClosed()) co_return;
    if (stored.isLeft()) {
        if (stored.left().is("MemberPhoneExistException"))
            co_return core_module::showToast(s.member_phone_already_exists());
        memberEditorLog(QStringLiteral("会员保存失败: ") + QString::fromStdString(stored.left().message));
        co_return core_module::showToast(s.insertion_failed());
    }
    if (stored.right() < 1) co_return core_module::showToast(s.insertion_failed());
    // the row id the insertion gave, not a guess made before it: pulled members may come between
    const int64_t localId = member.dbID ? *member.dbID : stored.right();
    // The receiver of the result gets the row id too, also for a member just inserted.
    member.dbID = localId;

    if (hasLocalPicture) {
        auto picture = storePicture(localId);
        const auto head = co_await std::move(picture);
        if (!*alive || isClosed()) co_return;
        // A picture that could not be cached doesn't undo the save; the member goes on with the
        // head it had.
        if (head) member.head = *head;
    }

    // Fired after the row and its picture are written, so a list that reloads on this event can
    // read both.
    core_module::EventHub::fire(MemberListRefreshEvent{});
    // A member pushed above is already on the server; otherwise the upload worker is told to send
    // it.
    if (!pushed) {
        if (const auto worker = DI::tryGet<data_module::AbsSyncWorker>()) {
            data_module::SyncDataMessageByTypeMessage message;
            message.workerType = "UploadMemberWorker";
            auto request = worker->sendMessage(std::move(message));
            (void)request;  // runs on by itself
        }
    }
    if (core_module::FileSyncManager::instance().isInitialized())
        core_module::FileSyncManager::instance().syncNow();

    const auto config = DI::tryGet<POSRemoteConfigManager>();
    if (!isEdit_ && newMemberPoints_ && config && config->pointsConfig().pointsEnabled) {
        core_module::showToast(core_module::StringExt::fillEach(s.tip_member_create_point(),
                                                                {name, QString::number(*newMemberPoints_)}));
    }
    emitWith(&MemberEditorState::member, member);
    // Kept as the last step because the callback may destroy the bloc; nothing after it here
    // touches a bloc member.
    if (onSaved_) onSaved_(MemberEditorResult{.toOrder = toOrder, .member = member});
}

QCoro::Task<std::optional<std::string>> MemberEditorBloc::storePicture(int64_t localId) {
    const auto controller = pictureController_;
    const auto alive = alive_;
    QStringList paths;
    try {
        auto cache = controller->cacheForUpload(QString::number(localId));
        paths = co_await std::move(cache);
    } catch (const std::exception& error) {
        // the member is stored; only its picture is missing, which the cashier can add by editing
        memberEditorLog(QStringLiteral("会员头像缓存失败: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    // Both tests come before api_ is read. An empty path list counts as no picture, and front()
    // below needs at least one entry.
    if (!*alive || paths.isEmpty()) co_return std::nullopt;
    MemberRepository repository(api_);
    auto write = repository.setHead(localId, paths.front().toStdString());
    co_await std::move(write);
    co_return paths.front().toStdString();
}

}  // namespace pos_module
