/*
 * Signs users in and loads their enterprise tree, taking the server's answer first and the sync
 * worker's local tables when the request failed in transport. An answer from the server goes
 * through the write helpers into those tables, which later serve login and rebuildEnterpriseTree
 * when the server cannot be reached. A refusal by the server is returned at once, without a look
 * at the local copy. The helpers authAsk, authAskOr, authAskBy and authTell carry the worker
 * traffic and turn a failed exchange into SyncWorkerFailure, so the callers handle values only.
 * Tokens travel separately, through UserTokenStore.
 */
#include "user_module/src/application/use_case/auth_use_case.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "user_module/src/api/user_api.h"
#include "user_module/src/application/repositories/enterprise_tree.h"
#include "user_module/src/application/use_case/user_token_store.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/file_storage_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <type_traits>

namespace user_module {

namespace {

using core_module::DI;
using core_module::Left;
using core_module::Right;
using data_module::CompanyEntity;
using data_module::EnterpriseEntity;
using data_module::List;
using data_module::StoreEntity;
using data_module::UserEntity;

// Sends one message to the sync worker and answers its value; a failed exchange throws.
template <class T, class M>
QCoro::Task<std::optional<T>> authAsk(M message) {
    auto worker = DI::get<data_module::AbsSyncWorker>();
    auto task = worker->sendMessage<T>(std::move(message));
    auto answer = co_await std::move(task);
    // Left means that the exchange itself failed. An exchange that worked but found nothing is a
    // Right holding an empty optional, and that passes through to the caller.
    if (answer.isLeft())
        throw SyncWorkerFailure(std::string(M::kName) + ": " + answer.left().type + " " +
                                answer.left().message);
    co_return std::move(answer).right();
}

// The answer, or T's empty value when the worker answered nothing.
template <class T, class M>
QCoro::Task<T> authAskOr(M message) {
    // A missing answer and an answered empty value look the same from here on, so use authAsk
    // directly where the difference matters, as login does for the stored user.
    auto task = authAsk<T>(std::move(message));
    auto answer = co_await std::move(task);
    co_return std::move(answer).value_or(T{});
}

// The answer's value is dropped, but it is still awaited: a failed write throws here, and the next
// message is not sent before this one ended.
template <class M>
QCoro::Task<> authTell(M message) {
    auto task = authAsk<data_module::JsonValue>(std::move(message));
    co_await std::move(task);
}

// Asks with a request that carries one field, `field` = `value`; T's empty value when the worker
// answered nothing.
template <class T, class M, class V>
QCoro::Task<T> authAskBy(V M::*field, std::type_identity_t<V> value) {
    // The message type comes from the member pointer, and the value converts to the type of that
    // field. Fields other than the given one keep their defaults.
    M request;
    request.*field = std::move(value);
    auto task = authAskOr<T>(std::move(request));
    co_return co_await std::move(task);
}

// Replaces what one account table keeps of the user: the message's list `rows`.
template <class M, class Row>
QCoro::Task<> authTellUserRows(List<Row> M::*rows, List<Row> values, int64_t userId) {
    // The message type is deduced from the list pointer and must also have a userId field, which
    // ties the rows to their user.
    M write;
    write.*rows = std::move(values);
    write.userId = userId;
    auto task = authTell(std::move(write));
    co_await std::move(task);
}

// Saving and loading build the key here, so both reach the same entry; the phone method gives
// "login_dao2".
QString loginDaoKey(LoginMethod method) {
    return QString::fromLatin1(AuthUseCase::kLoginDaoKey) + QString::number(loginMethodNumber(method));
}

// Answers 0 when there is no manager, no signed-in user or a user without an id.
int64_t authCurrentUserId() {
    const auto users = DI::tryGet<UserManager>();
    if (!users || !users->user()) return 0;
    return users->user()->userId.value_or(0);
}

// A missing id becomes 0, so the result keeps the length and order of the input.
std::vector<int64_t> authEnterpriseIds(const std::vector<EnterpriseEntity>& enterprises) {
    std::vector<int64_t> ids;
    ids.reserve(enterprises.size());
    for (const auto& e : enterprises) ids.push_back(e.id.value_or(0));
    return ids;
}

// Uses the same id conversion as the store messages of mirrorEnterpriseTree, so that the ids asked
// for match the ids written.
std::vector<int64_t> authCompanyIds(const std::vector<CompanyEntity>& companies) {
    std::vector<int64_t> ids;
    ids.reserve(companies.size());
    for (const auto& c : companies) ids.push_back(companyIdNumber(c.id));
    return ids;
}

// Keeps the code of the transport failure and replaces its message with the reason the local tree
// was refused. The type is the one mapApiError gives a transport failure.
AppException authRefusal(const std::string& code, EnterpriseTreeRefusal refusal) {
    return AppHttpException{code, enterpriseTreeRefusalText(refusal)};
}

// Writes the server's tree in the order enterprises, companies, company links, the stores of each
// company, store links; each write awaited before the next.
QCoro::Task<> mirrorEnterpriseTree(List<EnterpriseEntity> enterprises, int64_t userId) {
    // The list is copied into the message because the loop below still reads it.
    auto enterpriseWrite =
        authTellUserRows(&data_module::EnterpriseMutInsertMessage::enterprises, enterprises, userId);
    co_await std::move(enterpriseWrite);

    List<CompanyEntity> companies;
    // Flattens the tree into one list across all enterprises; an enterprise without a company list
    // adds nothing.
    for (const auto& enterprise : enterprises)
        for (const auto& company : enterprise.companyList.value_or(List<CompanyEntity>{}))
            companies.push_back(company);

    auto companyWrite = authTellUserRows(&data_module::CompanyMutInsertMessage::companies, companies, userId);
    co_await std::move(companyWrite);
    // The same companies go out a second time, now as the user's links to them.
    auto linkWrite =
        authTellUserRows(&data_module::UserCompanyMutInsertMessage::companies, companies, userId);
    co_await std::move(linkWrite);

    List<StoreEntity> allStores;
    for (const auto& company : companies) {
        const auto stores = company.stores.value_or(List<StoreEntity>{});
        // One message goes out per company, even for a company without stores, whose list is then
        // empty.
        data_module::StoreMutInsertMessage storeWrite;
        storeWrite.stores = stores;
        storeWrite.enterpriseId = company.enterpriseId;
        storeWrite.companyId = companyIdNumber(company.id);
        auto storeWriteTask = authTell(std::move(storeWrite));
        co_await std::move(storeWriteTask);
        // Links are written for the user as a whole, so the stores are gathered first. Two
        // companies with 2 and 3 stores give two store messages and one link message with 5
        // stores.
        allStores.insert(allStores.end(), stores.begin(), stores.end());
    }
    auto storeLinkWrite =
        authTellUserRows(&data_module::UserStoreMutInsertMessage::stores, std::move(allStores), userId);
    co_await std::move(storeLinkWrite);
}

// The tree from the local tables after a transport failure with code `code`.
QCoro::Task<AuthUseCase::EnterprisesResult> rebuildEnterpriseTree(int64_t userId, std::string code) {
    using Result = AuthUseCase::EnterprisesResult;
    auto enterpriseTask = authAskBy<std::vector<EnterpriseEntity>>(
        &data_module::EnterpriseSelectListByUserIdMessage::userId, userId);
    auto enterprises = co_await std::move(enterpriseTask);
    // A refusal ends the rebuild here, before the companies are asked for.
    if (const auto refusal = refuseEnterprises(enterprises))
        co_return Result(Left(authRefusal(code, *refusal)));

    auto companyTask = authAskBy<std::vector<CompanyEntity>>(
        &data_module::CompanySelectByEnterpriseIdsMessage::enterpriseIds, authEnterpriseIds(enterprises));
    auto companies = co_await std::move(companyTask);
    auto linkTask = authAskBy<std::vector<data_module::UserCompanyVO>>(
        &data_module::UserCompanyGetUserAllCompanyMessage::userId, userId);
    const auto links = co_await std::move(linkTask);
    auto linked = linkedCompanies(std::move(companies), links);
    // The check runs on the companies that remain after the user's links were applied, not on all
    // companies of the enterprises.
    if (const auto refusal = refuseCompanies(linked)) co_return Result(Left(authRefusal(code, *refusal)));

    // Asks for the stores of the linked companies only; the user's own store ids follow
    // separately, and assembleEnterpriseTree receives both.
    auto storeTask = authAskBy<std::vector<StoreEntity>>(
        &data_module::StoreSelectByCompanyIdsMessage::companyIds, authCompanyIds(linked));
    auto stores = co_await std::move(storeTask);
    auto storeIdTask =
        authAskBy<std::vector<int64_t>>(&data_module::UserStoreGetUserAllStoreMessage::userId, userId);
    const auto storeIds = co_await std::move(storeIdTask);
    co_return Result(Right(
        assembleEnterpriseTree(std::move(enterprises), std::move(linked), std::move(stores), storeIds)));
}

}  // namespace

// A transport failure falls back to the stored row, matched by method, name and password. The
// outcome is a user, a refusal by the server, a wrong local password or a network error.
QCoro::Task<AuthUseCase::LoginResult> AuthUseCase::login(
    LoginMethod method, std::string loginName, std::string password,
    std::optional<data_module::CountryEntity> country) const {
    // Exactly one of the two is set: the phone for LoginMethod::phone, the e-mail for any other
    // method. The update message carries both fields.
    std::optional<std::string> email;
    std::optional<std::string> phone;
    (method == LoginMethod::phone ? phone : email) = loginName;

    auto api = DI::get<zq_http_kit::ApiService>();
    auto loginTask = posLogin(*api, loginName, password);
    auto answer = co_await std::move(loginTask);
    if (answer.isRight()) {
        const auto user = answer.right();
        // the row keeps the user without its tokens; they go to the encrypted store
        UserTokenStore tokens(DI::tryGet<zq_storage_kit::FileStorageService>());
        // The server may accept the login without sending a user. Then no tokens are saved and the
        // update below carries an empty user.
        if (user) {
            auto saveTask = tokens.save(*user);
            co_await std::move(saveTask);
        }
        data_module::UserUpdateMessage update;
        update.loginName = loginName;
        update.password = password;
        update.email = email;
        update.phone = phone;
        update.user = UserTokenStore::withoutTokens(user.value_or(UserEntity{}));
        update.country = country;
        // Awaited before the answer is given, so a failed write ends the login with
        // SyncWorkerFailure although the server accepted it.
        auto updateTask = authTell(std::move(update));
        co_await std::move(updateTask);
        // The caller receives the server's user with its tokens; they were removed only from the
        // copy meant for the row.
        co_return LoginResult(Right(user));
    }
    // The server did answer, so its refusal is final. Without this return, a password it rejected
    // could still match an older local row.
    if (!answer.left().transport)
        co_return LoginResult(Left(AuthException(AuthServerError{answer.left().message})));

    data_module::UserQueryByNameMessage query;
    query.loginMethod = loginMethodName(method);
    query.loginName = loginName;
    query.password = password;
    auto queryTask = authAsk<UserEntity>(std::move(query));
    auto stored = co_await std::move(queryTask);
    if (stored) {
        UserTokenStore tokens(DI::tryGet<zq_storage_kit::FileStorageService>());
        // The row was written without tokens, so they are put back from the file store before the
        // user is handed out.
        auto restoreTask = tokens.restore(std::move(*stored));
        auto user = co_await std::move(restoreTask);
        co_return LoginResult(Right(std::optional<UserEntity>(std::move(user))));
    }
    // No row matched name and password together, so the name is asked for alone. A known name
    // means the password was wrong; an unknown one says nothing about the user, and the network
    // failure is reported instead.
    data_module::UserQueryExistByNameMessage exists;
    exists.loginMethod = loginMethodName(method);
    exists.loginName = loginName;
    auto existsTask = authAskOr<bool>(std::move(exists));
    const bool known = co_await std::move(existsTask);
    if (known) co_return LoginResult(Left(AuthException(AuthDbPasswordError{})));
    co_return LoginResult(Left(AuthException(AuthNetworkException{})));
}

QCoro::Task<AuthUseCase::UserResult> AuthUseCase::tokenLogin(std::string token) const {
    auto api = DI::get<zq_http_kit::ApiService>();
    zq_http_kit::HeaderMap headers;
    headers.set("authorization", token);
    // The qualified name is needed: inside this method a plain tokenLogin would find the member
    // and not the API function.
    auto requestTask = user_module::tokenLogin(*api, std::move(headers));
    auto answer = co_await std::move(requestTask);
    if (answer.isLeft()) co_return UserResult(Left(mapApiError(answer.left())));
    co_return UserResult(Right(answer.right()));
}

QCoro::Task<AuthUseCase::MenuResult> AuthUseCase::checkCompanyMenu(std::string companyId,
                                                                   int64_t enterpriseId) const {
    auto api = DI::get<zq_http_kit::ApiService>();
    zq_http_kit::HeaderMap headers;
    // The enterprise travels as a decimal header, 42 as "42", while the company id is an argument
    // of the request.
    headers.set("enterprise_id", std::to_string(enterpriseId));
    auto requestTask = getApplicationMenuSystem(*api, std::move(companyId), std::move(headers));
    auto answer = co_await std::move(requestTask);
    if (answer.isLeft()) co_return MenuResult(Left(mapApiError(answer.left())));
    co_return MenuResult(Right(answer.right()));
}

QCoro::Task<> AuthUseCase::saveLoginPo(std::optional<data_module::CountryEntity> country, LoginMethod method,
                                       std::string loginName) const {
    // The name and country are moved into the record, so only po may be used for them below.
    LoginPo po{std::move(loginName), loginMethodNumber(method), std::move(country)};
    auto files = DI::get<zq_storage_kit::FileStorageService>();
    auto saveTask = files->save(loginDaoKey(method), po.toJson());
    co_await std::move(saveTask);
    // The method number is written after the record's save has been awaited, so it does not point
    // to an entry still being written.
    auto kv = DI::get<zq_storage_kit::KVStorageService>();
    auto methodTask =
        kv->setValue(QString::fromLatin1(kLoginMethodKey), QVariant::fromValue<qint64>(po.loginMethod));
    co_await std::move(methodTask);
}

QCoro::Task<std::optional<LoginPo>> AuthUseCase::loadLoginPo(LoginMethod method) const {
    auto files = DI::get<zq_storage_kit::FileStorageService>();
    auto readTask = files->readObject<LoginPo>(
        loginDaoKey(method), std::function<LoginPo(const nlohmann::ordered_json&)>(&LoginPo::fromJson));
    co_return co_await std::move(readTask);
}

QCoro::Task<> AuthUseCase::saveLoginType(LoginType type) const {
    auto kv = DI::get<zq_storage_kit::KVStorageService>();
    // Stored as qint64, the type loadLoginType reads back; change both together.
    auto typeTask =
        kv->setValue(QString::fromLatin1(kLoginTypeKey), QVariant::fromValue<qint64>(loginTypeNumber(type)));
    co_await std::move(typeTask);
}

QCoro::Task<AuthUseCase::EnterprisesResult> AuthUseCase::loadEnterprises() const {
    // Read before the first suspension, so the mirror and the rebuild work for the user who was
    // signed in when the load began.
    const int64_t userId = authCurrentUserId();
    auto api = DI::get<zq_http_kit::ApiService>();
    auto requestTask = getCompanyPosStore(*api);
    auto answer = co_await std::move(requestTask);
    if (answer.isRight()) {
        auto enterprises = answer.right().value_or(List<EnterpriseEntity>{});
        // The mirror gets its own copy, since the list is returned afterwards. The tree is handed
        // out only once the local tables are written.
        auto mirrorTask = mirrorEnterpriseTree(enterprises, userId);
        co_await std::move(mirrorTask);
        co_return EnterprisesResult(Right(std::move(enterprises)));
    }
    const auto failure = mapApiError(answer.left());
    // Only a transport failure goes on to the local tables. Its code is passed along so that a
    // refused rebuild still reports it.
    if (failure.is<AppServerException>()) co_return EnterprisesResult(Left(failure));
    auto rebuildTask = rebuildEnterpriseTree(userId, failure.code());
    co_return co_await std::move(rebuildTask);
}

}  // namespace user_module
