// The customer editor: its rules as tables, the bloc against the dev server's shipped seed (loads,
// the save body, the bus events, refusals, the mended fallbacks) and the page (fields, photos, the
// location pick, the currency field, a screenshot).
#include "erp_module/src/customer/bloc/customer_editor_bloc.h"
#include "erp_module/src/customer/bloc/customer_editor_form.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/customer/screen/customer_editor_page.h"
#include "erp_module/src/location/screen/select_location_route.h"
#include "erp_module/src/text/document_name_text.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_request_id_check.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/entity/upload_image_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// These are the paths as the server records them, with the /api prefix, so they can be compared
// with request.path and given to addFault. keptDocuments takes its path without that prefix.
constexpr const char* kEditorSavePath = "/api/base/customer/app/save";
constexpr const char* kEditorFieldsPath = "/api/base/userDefinedConfig/getByModule";
constexpr const char* kEditorSupplierPath = "/api/base/supplier/supplierElect";
constexpr const char* kEditorSalesmanPath = "/api/user/salesman/getById";
constexpr const char* kEditorCountryPath = "/api/base/country/listCountry";

// Customer 30418 as the dev server's detail answers it on its seed.
CustomerEntity editorSeedCustomer() {
    // A server of its own, stopped again before returning, so the plain TESTs can use the seed
    // without the served fixture. The port is known once start() has returned. The checks are
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    devserver::DevServer seeded;
    EXPECT_GT(seeded.start(), 0);
    httplib::Client http("127.0.0.1", seeded.port());
    const auto answer = http.Get("/api/base/customer/info?id=30418");
    EXPECT_TRUE(answer && answer->status == 200);
    // With no answer the text "{}" is parsed and "info" falls back to an empty object, so a
    // missing answer shows up as the failed expectation above and not as a null dereference.
    auto customer = CustomerEntity::fromJson(
        zq_json_kit::Json::parse(answer ? answer->body : std::string("{}"), nullptr, false)
            .value("info", zq_json_kit::Json::object()));
    seeded.stop();
    // the seed's customer fields are "field1" (KRA PIN, required) and "field2"; "kra_branch" is no
    // longer defined
    CustomFieldValueEntity pin;
    // One stored value is still defined and one is not, which lets a test tell the two save paths
    // apart. Sent back as stored, both go out. Sent by the definitions, kra_branch is gone and
    // field2 appears with an empty value.
    pin.key = "field1";
    pin.value = "P051234567X";
    CustomFieldValueEntity branch;
    branch.key = "kra_branch";
    branch.value = "Westlands";
    customer.userField = List<CustomFieldValueEntity>{pin, branch};
    return customer;
}

// The same two values that editorSeedCustomer sets, in the same order and in the compact form
// dump() gives. A change to one has to be made in the other.
constexpr const char* kEditorStoredValues =
    R"([{"key":"field1","value":"P051234567X"},{"key":"kra_branch","value":"Westlands"}])";

// The payment terms of a form. The id goes into the save body as paybackPeriodConfigId and the
// name is what the page shows.
PaybackPeriodEntity editorPeriod(int64_t id, std::string name) {
    PaybackPeriodEntity period;
    period.id = id;
    period.name = std::move(name);
    return period;
}

// match is a regular expression that is searched in the value, and an empty one puts no demand on
// the format. required is checked before the pattern.
CustomFieldEntity editorField(std::string key, std::string name, std::string match, bool required) {
    CustomFieldEntity field;
    field.field = std::move(key);
    field.fieldName = std::move(name);
    field.fieldMatch = std::move(match);
    field.isRequired = required;
    return field;
}

CurrencyEntity editorCurrency() {
    CurrencyEntity currency;
    currency.id = 840;
    currency.currencySymbol = "$";
    currency.currencyCode = "USD";
    currency.currencyName = "US Dollar";
    return currency;
}

// A form that passes every check.
CustomerEditorState editorValidForm() {
    // A name and payment terms are enough while the form has no custom fields and the
    // multi-currency flag is not 1. Each table case starts from a fresh copy and spoils it, so a
    // failure comes from that case's change or flag.
    CustomerEditorState form;
    form.name = "Duka Moja";
    form.paybackPeriod = editorPeriod(3, "30 days");
    return form;
}

// ---------------------------------------------------------------------------------------------
// The rules, without an event loop.

TEST(ErpCustomerEditorForm, TheChecksRunInOrderAndTheFirstFailureIsShown) {
    // change edits the valid form in place, multiCurrency is the company's flag, and an empty
    // failure means the form must pass. Cases with two faults at once pin the order: the name
    // comes before the currency, the currency before the payment terms, and the e-mail before the
    // custom fields.
    struct Case {
        const char* name;
        std::function<void(CustomerEditorState&)> change;
        int64_t multiCurrency;
        std::optional<QString> failure;
    };
    // The required field has no pattern and the optional one has a pattern, so each fails for one
    // reason. The required one stands first, so a case that wants to reach "days" has to fill
    // "pin".
    const std::vector<CustomFieldEntity> pin = {editorField("pin", "KRA PIN", "", true),
                                                editorField("days", "Delivery days", "\\d+", false)};
    const Case cases[] = {
        {"a valid form", [](auto&) {}, 0, std::nullopt},
        {"no name", [](auto& f) { f.name.clear(); }, 0, QStringLiteral("Please enter customer name")},
        {"a name of blanks shows nothing", [](auto& f) { f.name = "   "; }, 0,
         QStringLiteral("Please enter customer name")},
        {"a name of marks and controls shows nothing",
         [](auto& f) { f.name = "\xCC\x81\xCC\x82\xE2\x80\x8D\xE2\x80\x8F\xE2\x80\xAE\t\x01"; }, 0,
         QStringLiteral("Please enter customer name")},
        {"a name with a mark on a letter passes", [](auto& f) { f.name = "Jose\xCC\x81"; }, 0, std::nullopt},
        {"a name at the length limit passes", [](auto& f) { f.name = std::string(kErpNameMaxLength, 'n'); },
         0, std::nullopt},
        {"a name past the length limit",
         [](auto& f) { f.name = std::string(kErpNameMaxLength, 'n') + "\xF0\x9F\x98\x80"; }, 0,
         QStringLiteral("Customer Name: This field takes at most 200 characters.")},
        {"a megabyte name", [](auto& f) { f.name = std::string(1 << 20, 'n'); }, 0,
         QStringLiteral("Customer Name: This field takes at most 200 characters.")},
        {"a contact past the length limit",
         [](auto& f) { f.contact = std::string(kErpNameMaxLength + 1, 'c'); }, 0,
         QStringLiteral("Contact Person: This field takes at most 200 characters.")},
        {"no name before no currency", [](auto& f) { f.name.clear(); }, 1,
         QStringLiteral("Please enter customer name")},
        {"no currency before no payment terms", [](auto& f) { f.paybackPeriod.reset(); }, 1,
         QStringLiteral("Please enter the currency")},
        {"no currency without multi-currency", [](auto&) {}, 2, std::nullopt},
        {"a currency with multi-currency", [](auto& f) { f.currency = editorCurrency(); }, 1, std::nullopt},
        {"no payment terms", [](auto& f) { f.paybackPeriod.reset(); }, 0,
         QStringLiteral("Please enter the payment terms")},
        {"an e-mail of blanks passes", [](auto& f) { f.email = "   "; }, 0, std::nullopt},
        {"an e-mail with blanks around it passes", [](auto& f) { f.email = " orders@duka.co.ke "; }, 0,
         std::nullopt},
        {"a wrong e-mail", [](auto& f) { f.email = "orders@"; }, 0, QStringLiteral("Email is incorrect")},
        {"a wrong e-mail before a custom field",
         [&](auto& f) {
             // The form now has two faults, the e-mail and the missing pin value. The e-mail
             // message wins, so the custom fields are looked at after it.
             f.email = "orders@";
             f.customFields = pin;
         },
         0, QStringLiteral("Email is incorrect")},
        {"a required field without value", [&](auto& f) { f.customFields = pin; }, 0,
         QStringLiteral("KRA PIN is required")},
        {"a required field holding the empty text",
         [&](auto& f) {
             // A key present with an empty text counts the same as a key missing from the map.
             // This matters because the values are filled with empty texts as soon as the
             // definitions arrive.
             f.customFields = pin;
             f.customFieldValueMap["pin"] = "";
         },
         0, QStringLiteral("KRA PIN is required")},
        {"an optional field with a pattern is tested on its empty value",
         [&](auto& f) {
             // "days" is absent from the map and is tested as an empty text, in which \d+ finds no
             // digit. An optional field with such a pattern therefore still has to be filled
             // before the form passes.
             f.customFields = pin;
             f.customFieldValueMap["pin"] = "P051234567X";
         },
         0, QStringLiteral("Delivery days incorrect format")},
        {"the pattern is searched anywhere in the value",
         [&](auto& f) {
             // The 3 inside "every 3 days" satisfies \d+, since the pattern may match any part of
             // the value. A full match would refuse it.
             f.customFields = pin;
             f.customFieldValueMap = {{"pin", "P051234567X"}, {"days", "every 3 days"}};
         },
         0, std::nullopt},
        {"an anchored pattern covers the whole value",
         [&](auto& f) {
             // The same value as in the case before, now against ^\d+$. The anchors make the
             // search cover the whole text, so the letters around the 3 fail it.
             f.customFields = {editorField("days", "Delivery days", "^\\d+$", false)};
             f.customFieldValueMap = {{"days", "every 3 days"}};
         },
         0, QStringLiteral("Delivery days incorrect format")},
        {"a pattern that does not compile blocks nothing",
         [&](auto& f) { f.customFields = {editorField("days", "Delivery days", "([0-9", true)}; }, 0,
         QStringLiteral("Delivery days is required")},
        {"a pattern that does not compile checks nothing",
         [&](auto& f) {
             // Neither required nor checkable: "x" passes because a broken pattern is skipped. In
             // the case before, the same pattern on a required field without a value still gives
             // the required message.
             f.customFields = {editorField("days", "Delivery days", "([0-9", false)};
             f.customFieldValueMap = {{"days", "x"}};
         },
         0, std::nullopt},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, as the expectation below is the same line for
        // every row.
        SCOPED_TRACE(c.name);
        auto form = editorValidForm();
        c.change(form);
        // Both sides are optionals, so a row with nullopt asserts that the form passes as strictly
        // as the other rows assert their message.
        EXPECT_EQ(customerEditorFailure(form, c.multiCurrency), c.failure);
    }
}

// The names as sent: no control characters nor direction marks; a contact that shows nothing is none.
TEST(ErpCustomerEditorForm, NamesAreSentWithoutControlCharactersAndMarks) {
    // The save body cleans the texts itself and leaves the form as typed. The empty second
    // argument stands for a new customer with no photos and no loaded definitions.
    auto form = editorValidForm();
    form.name = "Duka\x01 \xE2\x80\xAEMoja\xE2\x80\x8F";
    form.contact = "Amina\tOtieno\xE2\x81\xA6";
    auto body = customerEditorSaveBody(form, {});
    EXPECT_EQ(body.name, std::optional<std::string>("Duka Moja"));
    // The tab is dropped and not turned into a blank, so the two words join. The blank in "Duka
    // Moja" above stays, because it is an ordinary character of the name.
    EXPECT_EQ(body.contactName, std::optional<std::string>("AminaOtieno"));
    // Nothing visible is left of this contact once it is cleaned, and it goes out as no contact at
    // all, not as an empty text. The name needs no such rule, since a name that shows nothing is
    // refused before a save.
    form.contact = "\xE2\x80\xAE\xCC\x81\x7F";
    body = customerEditorSaveBody(form, {});
    EXPECT_EQ(body.contactName, std::nullopt);
}

// This is the counterpart of the message: the label of the field to blame. The labels are the same
// texts that the page's fieldOf takes, which is how a refused save can find the widget to bring
// into view.
TEST(ErpCustomerEditorForm, TheFirstFailingCheckNamesItsField) {
    struct Case {
        const char* name;
        std::function<void(CustomerEditorState&)> change;
        int64_t multiCurrency;
        std::optional<QString> field;
    };
    const std::vector<CustomFieldEntity> pin = {editorField("pin", "KRA PIN", "", true),
                                                editorField("days", "Delivery days", "\\d+", false)};
    const Case cases[] = {
        {"a valid form", [](auto&) {}, 0, std::nullopt},
        {"no name", [](auto& f) { f.name.clear(); }, 1, QStringLiteral("Customer Name")},
        {"no currency", [](auto&) {}, 1, QStringLiteral("Currency")},
        {"no payment terms", [](auto& f) { f.paybackPeriod.reset(); }, 0, QStringLiteral("Payment Terms")},
        {"a wrong e-mail", [](auto& f) { f.email = "orders@"; }, 0, QStringLiteral("Email")},
        {"a required custom field", [&](auto& f) { f.customFields = pin; }, 0, QStringLiteral("KRA PIN")},
        {"a custom field of the wrong format",
         [&](auto& f) {
             f.customFields = pin;
             // Both fields hold a value, so the required check passes and the pattern decides:
             // "soon" has no digit. The label returned is the custom field's own name, not its
             // key.
             f.customFieldValueMap = {{"pin", "P051234567X"}, {"days", "soon"}};
         },
         0, QStringLiteral("Delivery days")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = editorValidForm();
        c.change(form);
        EXPECT_EQ(customerEditorFailingField(form, c.multiCurrency), c.field);
        // The two functions have to agree on whether the form fails. A message without a field
        // would leave the page nothing to focus, and a field without a message would give no
        // reason.
        EXPECT_EQ(customerEditorFailingField(form, c.multiCurrency).has_value(),
                  customerEditorFailure(form, c.multiCurrency).has_value());
    }
}

TEST(ErpCustomerEditorForm, ANewCustomerIsSentWithEveryKeyInOrderAndEmptyValuesAsNull) {
    // The whole body is compared as text, so the order of the keys is pinned along with the
    // values. Fields left empty appear as null and are not left out.
    auto form = editorValidForm();
    form.email = "   ";  // as typed
    EmployeeEntity person;
    person.id = 88;
    person.name = "Amina Otieno";
    form.person = person;
    // The definition is sent with an empty value although customFieldsLoaded is false. Without an
    // edited customer there are no stored values to send back, so the form's own fields are used.
    form.customFields = {editorField("kra_branch", "KRA Branch", "", false)};
    const auto body =
        customerEditorSaveBody(form, {.customer = std::nullopt, .urls = {}, .customFieldsLoaded = false});
    EXPECT_EQ(
        body.toJson().dump(),
        R"({"id":null,"name":"Duka Moja","customerCategoryId":null,"priceGradeId":null,"supplierId":null,)"
        R"("provinceName":null,"cityName":null,"regionName":null,"address":null,"email":"   ","data":null,)"
        R"("postalCode":null,"countryId":null,"peopleId":88,"currencyId":null,"countryName":null,)"
        R"("contactPhone":null,"contactName":null,"paybackPeriodConfigId":3,"locationLng":null,)"
        R"("locationLat":null,"headImgList":[],"headImg":null,"userField":[{"key":"kra_branch","value":""}],)"
        R"("taxIdentificationNumber":null,"customerType":1})");
}

TEST(ErpCustomerEditorForm, AnEditedCustomerOpensWithItsValuesAndPosition) {
    // The form is filled from the customer alone, without any request. The later look-ups add what
    // is missing here.
    const auto customer = editorSeedCustomer();
    const auto form = customerEditorStateOf(customer);
    EXPECT_EQ(form.name, "Baraka Hardware Ltd");
    EXPECT_EQ(form.customerType, 1);
    EXPECT_EQ(form.category->name.get(), "Hardware stores");
    EXPECT_EQ(form.price->name, "Wholesale");
    EXPECT_EQ(form.paybackPeriod->id, 3);
    EXPECT_EQ(form.paybackPeriod->name, "30 days");
    EXPECT_EQ(form.person->id, 88);
    EXPECT_EQ(form.person->name, "Amina Otieno");
    EXPECT_EQ(form.country, "Kenya");
    // The country and the currency carry the same number, 404, in the seed. They are separate
    // fields and reach the save body as countryId and currencyId.
    EXPECT_EQ(form.countryID, 404);
    EXPECT_EQ(form.region, "Westlands");
    EXPECT_EQ(form.lat, "-1.2649");
    EXPECT_EQ(form.lng, "36.8028");
    ASSERT_TRUE(form.currency);
    EXPECT_EQ(form.currency->currencyCode, "KES");
    EXPECT_EQ(form.currency->id, 404);
    // The customer has supplier 870, yet the form starts without one: the detail gives the id and
    // the bloc looks the record up later. Until then the save body takes the id from the customer.
    EXPECT_FALSE(form.supplier);
    // The definitions come from the server, so the form has no custom fields at first even though
    // the customer holds stored values.
    EXPECT_TRUE(form.customFields.empty());
    // A customer that already has a currency keeps it: the page then shows the field without a
    // tap. This turns on currencyId, as the bare customer below shows.
    EXPECT_TRUE(customerEditorCurrencyFixed(customer));

    // The same customer with three values missing. No currencyId means no currency and a free
    // choice, a missing type becomes 1 (the Business option), and a missing country name stays
    // missing instead of becoming an empty text.
    auto bare = customer;
    bare.currencyId.reset();
    bare.customerType.reset();
    bare.countryName.reset();
    const auto bareForm = customerEditorStateOf(bare);
    EXPECT_FALSE(bareForm.currency);
    EXPECT_FALSE(customerEditorCurrencyFixed(bare));
    EXPECT_EQ(bareForm.customerType, 1);
    EXPECT_FALSE(bareForm.country);
    EXPECT_FALSE(customerEditorCurrencyFixed(std::nullopt));
}

TEST(ErpCustomerEditorForm, TheCustomValuesFollowTheDefinitionsAndDropUndefinedOnes) {
    const auto customer = editorSeedCustomer();
    // delivery_days has no stored value and gets an empty text, kra_branch takes its stored
    // "Westlands", and the stored field1 is dropped because no definition names it. The result has
    // exactly one entry per definition.
    const std::vector<CustomFieldEntity> definitions = {
        editorField("delivery_days", "Delivery days", "", false),
        editorField("kra_branch", "KRA Branch", "", false)};
    const std::map<std::string, std::string> expected = {{"delivery_days", ""}, {"kra_branch", "Westlands"}};
    EXPECT_EQ(customerEditorCustomValues(definitions, customer), expected);
    // A new customer gets the same keys, each with an empty text, so the form need not tell a
    // missing entry from an empty one.
    EXPECT_EQ(customerEditorCustomValues(definitions, std::nullopt),
              (std::map<std::string, std::string>{{"delivery_days", ""}, {"kra_branch", ""}}));
}

TEST(ErpCustomerEditorForm, AQuickSaveSendsTheStoredSupplierAndValuesBack) {
    const auto customer = editorSeedCustomer();
    auto form = customerEditorStateOf(customer);
    // The save as it goes when the user is faster than the look-ups. The form has no supplier and
    // no definitions yet, so both are taken from the stored customer. Sending the form's own empty
    // state here would wipe supplier 870 and the two custom values.
    const auto early = customerEditorSaveBody(form, {.customer = customer, .customFieldsLoaded = false});
    EXPECT_EQ(early.id, 30418);
    EXPECT_EQ(early.supplierId, 870);
    // The userField part is converted to plain json, which sorts the keys of an object. "key"
    // comes before "value" either way, so the text still equals the stored one.
    EXPECT_EQ(json(early.toJson()["userField"]).dump(), kEditorStoredValues);
    EXPECT_EQ(early.locationLat, "-1.2649");
    EXPECT_EQ(early.locationLng, "36.8028");
    EXPECT_EQ(early.countryId, 404);

    // Once the form has its own supplier and the definitions are loaded, the form wins over the
    // stored customer. Supplier 871 replaces 870, and the stored field1 is left out because it is
    // not among the form's definitions.
    SupplierRecordEntity supplier;
    supplier.id = 871;
    form.supplier = supplier;
    form.customFields = {editorField("kra_branch", "KRA Branch", "", false)};
    form.customFieldValueMap = {{"kra_branch", "Kilimani"}};
    const auto later = customerEditorSaveBody(form, {.customer = customer, .customFieldsLoaded = true});
    EXPECT_EQ(later.supplierId, 871);
    EXPECT_EQ(json(later.toJson()["userField"]).dump(), R"([{"key":"kra_branch","value":"Kilimani"}])");
}

TEST(ErpCustomerEditorForm, TheSavedCustomerKeepsWhatTheEditorDoesNotShow) {
    // The customer handed to the other screens after an edit is the stored one with the form's
    // changes laid over it. Balance, number, state and delivery address are not in the form, so
    // building it from the form alone would lose them.
    const auto customer = editorSeedCustomer();
    auto form = customerEditorStateOf(customer);
    form.name = "Baraka Hardware & Paints";
    // Clearing a value has to carry over as well: gradeData is expected to be empty afterwards and
    // must not keep the old price level.
    form.price.reset();
    // One address in place of the customer's stored list. The saved list has to be exactly this
    // one, so the photos are replaced and not appended.
    const QStringList urls = {QStringLiteral("https://img.example.test/customer/30418/front.jpg")};
    const auto body =
        customerEditorSaveBody(form, {.customer = customer, .urls = urls, .customFieldsLoaded = false});
    const auto saved = customerEditorSavedCustomer(customer, form, body, 30418);
    EXPECT_EQ(saved.id, 30418);
    EXPECT_EQ(saved.name, "Baraka Hardware & Paints");
    EXPECT_EQ(saved.number, "CUS-000418");
    EXPECT_EQ(saved.countryId, 404);
    EXPECT_EQ(saved.locationLat, "-1.2649");
    EXPECT_EQ(saved.genderName, customer.genderName);
    // Without this check the two comparisons of balance and audit status could pass with nothing
    // on either side.
    ASSERT_TRUE(customer.balance && customer.auditStatus);  // the server's figures, kept as they came
    EXPECT_EQ(saved.balance, customer.balance);
    EXPECT_EQ(saved.availableQuota, "87500");
    EXPECT_EQ(saved.state, true);
    EXPECT_EQ(saved.auditStatus, customer.auditStatus);
    EXPECT_FALSE(saved.gradeData);
    EXPECT_EQ(saved.headImgList, (List<std::string>{"https://img.example.test/customer/30418/front.jpg"}));
    EXPECT_EQ(saved.currencyCode, "KES");
    ASSERT_TRUE(saved.defaultDeliveryAddress);
    EXPECT_EQ(saved.defaultDeliveryAddress->carrierName, "Rift Valley Haulage");
}

// ---------------------------------------------------------------------------------------------
// Against the dev server.

class CustomerEditorUsers : public ErpTestUsers {
public:
    // Empty by default, and the bloc then asks for no salesperson. A test sets it before it makes
    // the bloc or the page, because the look-up starts with a new editor. The id is not the
    // person's: "12" leads to person 88.
    QString salesman;
    QString salesmanId() const override { return salesman; }
};

// Uploads the picked bytes to the dev server's file service, as the application's uploader does.
class CustomerEditorServedUploader : public core_module::AbsUploadFile {
public:
    // The parameters are taken by value, so they live on in the coroutine while the upload is
    // waiting.
    QCoro::Task<std::optional<QString>> upload(QString fileName, QByteArray bytes) override {
        auto api = core_module::DI::get<zq_http_kit::ApiService>();
        // Only the last part of the path is sent as the name: a path ending in "/shop_front.png"
        // gives "shop_front.png".
        auto sending =
            uploadRandomName(*api, bytes.toStdString(), fileName.section(QLatin1Char('/'), -1).toStdString());
        const auto result = co_await std::move(sending);
        // A failed request, an answer without content and content without a file path all count as
        // an upload that gave no address.
        if (result.isLeft() || !result.right() || !result.right()->filePath) co_return std::nullopt;
        co_return QString::fromStdString(*result.right()->filePath);
    }
};

// Picks the files it is given, as the album does.
class CustomerEditorListPicker : public core_module::AbsFilePicker {
public:
    // The paths the next pick returns, in this order. An empty list gives an empty pick, not
    // nullopt.
    QStringList next;
    core_module::PavuFileType type() const override { return core_module::PavuFileType::image; }
    QCoro::Task<std::optional<QVariantList>> pick() override {
        QVariantList list;
        for (const auto& path : next) list << path;
        co_return list;
    }
};

// Each test works either on a bare bloc (makeBloc) or on the whole page (openPage), and editor()
// gives whichever is there. The three listeners write what arrives on the two buses into order, so
// a test can check which events a save fired and in which sequence.
class ErpCustomerEditorTest : public ErpServedScreenTest {
protected:
    void SetUp() override {
        // The base comes first: the server, the window and the navigator used below are its own.
        ErpServedScreenTest::SetUp();
        core_module::DI::registerSingleton<service_module::UserOpenService>(editorUsers);
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
        refreshes = core_module::EventHub::on<CustomerRefreshEvent>().listen(
            [this](const CustomerRefreshEvent&) { order.push_back("refresh"); });
        changes =
            core_module::EventHub::on<CustomerChangeEvent>().listen([this](const CustomerChangeEvent& e) {
                // The mark that drainBus fires travels as an ordinary change event and is told
                // apart by its id of -1. It is also added to changed, which is why drainBus takes
                // it out of both lists.
                order.push_back(e.customer.id == -1 ? "mark" : "change");
                changed.push_back(e.customer);
            });
        // This event comes through a different hub, so the mark fired by drainBus says nothing
        // about whether it has arrived.
        members = VisitEventHub::on<EditMemberRefreshEvent>().listen(
            [this](const VisitBusEvent<EditMemberRefreshEvent>&) { order.push_back("member"); });
        // the routes under the editor, as the list and the detail leave them
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("DashboardRoute")));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("CustomerRoute")));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("CustomerDetailRoute")));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("CustomerEditorRoute")));
    }
    void TearDown() override {
        // The listeners hold this fixture's pointer, so they are cancelled before anything else is
        // taken down.
        refreshes.cancel();
        changes.cancel();
        members.cancel();
        // The page or the bloc goes before the company source is unregistered and the base is torn
        // down. page is a QPointer: if the widget is already gone it is null, and the delete does
        // nothing.
        delete page;
        bloc.reset();
        // The loading indicator belongs to no test. One left by an unfinished save would still be
        // shown when the next test checks isLoadingShown.
        core_module::ToastUtils::dismissLoading();
        core_module::DI::unregister<CurrentCompanySource>();
        ErpServedScreenTest::TearDown();
    }

    // A flag of 1 makes the currency required and shows its field. With 0 or 2 a form without a
    // currency passes. The tests set it before they open the page.
    void setMultiCurrency(int64_t flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }
    // The photo controller is made by the page's own factory, so a bloc without a page still
    // starts with the customer's stored photos.
    void makeBloc(std::optional<CustomerEntity> customer) {
        bloc = std::make_unique<CustomerEditorBloc>(std::move(customer),
                                                    CustomerEditorPage::makePhotoController());
    }
    // Adding the page to the layout makes the window its parent. Without photos the page still
    // ends up with a controller that allows kMaxPhotos. A test passes its own to decide where the
    // picks and uploads go.
    void openPage(std::optional<CustomerEntity> customer,
                  std::shared_ptr<core_module::PavuFilePickerController> photos = nullptr) {
        CustomerEditorRouteArgs args;
        args.customer = std::move(customer);
        page = new CustomerEditorPage(args, std::move(photos));
        window.layout()->addWidget(page);
    }
    CustomerEditorBloc* editor() const { return page ? page->bloc() : bloc.get(); }
    // Loaded definitions alone are not enough, since the supplier or salesperson look-up may still
    // be running. While a test holds the definitions back this cannot become true, and such a test
    // has to watch the number of running handlers itself.
    bool settled() {
        return spinUntil([&] { return editor()->customFieldsLoaded() && *editor()->runningHandlers() == 0; });
    }
    // ordered_json keeps the keys as they were sent, so a dump can be compared with the exact
    // body. A request without a body counts as an empty object, which keeps the number of entries
    // equal to the number of requests.
    std::vector<nlohmann::ordered_json> sentTo(const std::string& path) const {
        std::vector<nlohmann::ordered_json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path)
                bodies.push_back(nlohmann::ordered_json::parse(request.body.empty() ? "{}" : request.body));
        return bodies;
    }
    // Counts without parsing the bodies, which suits the wait loops that call it again and again.
    // The comparison adds 1 for a match and 0 otherwise.
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // SetUp leaves the dashboard, the list, the detail and the editor on the stack. One step back
    // therefore shows CustomerDetailRoute and two steps show CustomerRoute. A route without a name
    // gives an empty text.
    QString topRoute() const { return root->top()->settings().name.value_or(QString()); }
    // The text is read from the toast itself if it is a label, else from the first label inside
    // it, else from its accessible name. No toast gives an empty text.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        if (auto* label = toast->findChild<QLabel*>()) return label->text();
        return toast->accessibleName();
    }
    // Events fired so far have arrived once a mark fired now arrives after them.
    void drainBus() {
        CustomerEntity mark;
        mark.id = -1;
        core_module::EventHub::fire(CustomerChangeEvent{mark});
        // An ASSERT leaves this function but not the test that called it, so a mark that does not
        // arrive is reported and the caller's own checks still run.
        ASSERT_TRUE(spinUntil([&] { return !order.empty() && order.back() == "mark"; }));
        order.pop_back();
        changed.pop_back();
    }
    // Only the built-in required fields. The seed also has the required custom field KRA PIN,
    // which a test fills separately once the definitions have arrived.
    void fillRequired() {
        editor()->add(CustomerEditorNameChangedEvent{"Duka Moja"});
        editor()->add(CustomerEditorPaybackPeriodChangedEvent{editorPeriod(3, "30 days")});
    }

    // Shared with the service registry, so a test can still change the salesman id after SetUp has
    // registered the object.
    std::shared_ptr<CustomerEditorUsers> editorUsers = std::make_shared<CustomerEditorUsers>();
    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
    std::unique_ptr<CustomerEditorBloc> bloc;
    QPointer<CustomerEditorPage> page;
    core_module::StreamSubscription refreshes;
    core_module::StreamSubscription changes;
    core_module::StreamSubscription members;
    // The event names in order of arrival. changed below holds the customers of the "change"
    // entries alone, so the two lists do not share an index.
    std::vector<std::string> order;
    std::vector<CustomerEntity> changed;
};

TEST_F(ErpCustomerEditorTest, ANewCustomerTakesTheUsersSalespersonAndSavesWithNameAndPaymentTerms) {
    editorUsers->salesman = QStringLiteral("12");
    makeBloc(std::nullopt);
    // The salesperson arrives with an answer and not with the bloc, so it is waited for. The
    // remaining handlers are awaited separately below.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().person.has_value(); }));
    EXPECT_EQ(bloc->state().person->id, 88);
    EXPECT_EQ(bloc->state().person->name, "Amina Otieno");
    ASSERT_TRUE(settled());
    std::vector<std::string> keys;
    for (const auto& field : bloc->state().customFields) keys.push_back(field.field);
    EXPECT_EQ(keys, (std::vector<std::string>{"field1", "field2"}));
    EXPECT_EQ(sentTo(kEditorFieldsPath).size(), 1u);
    // The definitions are shared by several modules, so the query has to name this one.
    for (const auto& request : server.requests()) {
        if (request.path != kEditorFieldsPath) continue;
        EXPECT_EQ(request.query.at("module"), "customer");
    }

    fillRequired();
    bloc->add(CustomerEditorSubmitEvent{});
    // No wait is needed: a submit that fails a check shows its message before add() returns.
    EXPECT_EQ(toastText(), QStringLiteral("KRA PIN is required"));
    // The change event carries the whole definition, and the first one is field1, the KRA PIN.
    // After it the same form passes.
    bloc->add(CustomerCustomFieldChangedEvent{bloc->state().customFields.at(0), "P051234567X"});
    bloc->add(CustomerEditorSubmitEvent{});
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("CustomerDetailRoute"); }));
    EXPECT_EQ(toastText(), QStringLiteral("Save Success"));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    const auto bodies = sentTo(kEditorSavePath);
    ASSERT_EQ(bodies.size(), 1u);
    std::string requestId;
    // takenRequestId gives the body without its request id, which is checked apart for its form.
    // The rest can then be compared as one text.
    EXPECT_EQ(
        takenRequestId(bodies[0], requestId).dump(),
        R"({"id":null,"name":"Duka Moja","customerCategoryId":null,"priceGradeId":null,"supplierId":null,)"
        R"("provinceName":null,"cityName":null,"regionName":null,"address":null,"email":null,"data":null,)"
        R"("postalCode":null,"countryId":null,"peopleId":88,"currencyId":null,"countryName":null,)"
        R"("contactPhone":null,"contactName":null,"paybackPeriodConfigId":3,"locationLng":null,)"
        R"("locationLat":null,"headImgList":[],"headImg":null,)"
        R"("userField":[{"key":"field1","value":"P051234567X"},{"key":"field2","value":""}],)"
        R"("taxIdentificationNumber":null,"customerType":1})");
    EXPECT_TRUE(isRequestIdText(requestId));
    drainBus();
    // A new customer is announced by a refresh of the list. There is no change event, since no
    // screen can be showing it yet.
    EXPECT_EQ(order, (std::vector<std::string>{"refresh"}));
}

// The customer editor saves through the ERP documents' one save step: after a lost answer the
// earlier create goes again with its request id, and the changed customer as the edit of the one booked.
TEST_F(ErpCustomerEditorTest, ACustomerChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    makeBloc(std::nullopt);
    ASSERT_TRUE(settled());
    fillRequired();
    bloc->add(CustomerCustomFieldChangedEvent{bloc->state().customFields.at(0), "P051234567X"});
    // The server books the customer and then drops the connection, so the editor cannot know
    // whether the save took effect. The fault applies once, and the following requests are
    // answered.
    server.addFault({.path = kEditorSavePath, .dropAfterAnswer = true, .times = 1});
    bloc->add(CustomerEditorSubmitEvent{});
    // The request reaching the server is not the end of the save. The next submit waits until the
    // loading indicator is gone, when the editor has noticed the lost answer.
    ASSERT_TRUE(spinUntil(
        [&] { return sentTo(kEditorSavePath).size() == 1u && !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_EQ(topRoute(), QStringLiteral("CustomerEditorRoute"));  // the user may save again

    // The form now differs from the one that may already be booked. Sending it as a fresh create
    // would leave two customers, which is what the three requests below avoid.
    bloc->add(CustomerEditorNameChangedEvent{"Duka Mbili"});
    bloc->add(CustomerEditorSubmitEvent{});
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("CustomerDetailRoute"); }));
    const auto bodies = sentTo(kEditorSavePath);
    ASSERT_EQ(bodies.size(), 3u);  // the create, the create again as it went, the edit
    std::string first, again, edit;
    (void)takenRequestId(bodies[0], first);
    (void)takenRequestId(bodies[1], again);
    (void)takenRequestId(bodies[2], edit);
    EXPECT_TRUE(isRequestIdText(first));
    // The repeated create carries the same request id and the same body as the lost one, so the
    // server can recognise it and answer with the customer it already has.
    EXPECT_EQ(again, first);
    EXPECT_EQ(bodies[1], bodies[0]);
    // The third request names its customer by the id learned from the repeated create, so it is an
    // edit and needs no request id.
    EXPECT_TRUE(edit.empty());
    EXPECT_EQ(bodies[2]["name"], "Duka Mbili");
    ASSERT_TRUE(bodies[2]["id"].is_number_integer()) << bodies[2].dump();
    // The server's own list is asked, because the requests show what was sent and not what was
    // kept. No entry may have the old name and exactly one the new name.
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    const auto kept = keptDocuments(*api, "/base/customer/app/record");
    std::size_t named = 0, renamed = 0;
    for (const auto& customer : kept) {
        named += customer.value("name", "") == "Duka Moja";
        renamed += customer.value("name", "") == "Duka Mbili";
    }
    EXPECT_EQ(named, 0u);
    EXPECT_EQ(renamed, 1u) << "one customer, holding the last save";
}

TEST_F(ErpCustomerEditorTest, TheSalespersonStaysEmptyWithoutASalesmanIdOrWhenItsLookUpFails) {
    makeBloc(std::nullopt);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(bloc->state().person);
    EXPECT_EQ(requestsTo(kEditorSalesmanPath), 0u);
    // The first bloc is gone before the second one is made, so no handler of its own can add to
    // the requests counted below.
    bloc.reset();

    editorUsers->salesman = QStringLiteral("12");
    server.addFault({.path = kEditorSalesmanPath, .status = 500});
    makeBloc(std::nullopt);
    // First the request has to be made and then the handlers have to end. Checked earlier, the
    // salesperson would be empty simply because no answer had come.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kEditorSalesmanPath) == 1u; }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(bloc->state().person);
}

TEST_F(ErpCustomerEditorTest, AnEditedCustomerIsAnnouncedOnBothBusesWithWhatTheEditorDoesNotShow) {
    auto customer = editorSeedCustomer();
    makeBloc(customer);
    EXPECT_EQ(bloc->state().name, "Baraka Hardware Ltd");  // filled before any answer
    EXPECT_EQ(bloc->photos()->uploadedUrls(),
              (QStringList{QStringLiteral("https://img.example.test/customer/30418/front.jpg"),
                           QStringLiteral("https://img.example.test/customer/30418/store.jpg")}));
    // The supplier is not part of the customer's detail as a record, so the bloc asks for it by
    // the stored id 870 and the state gets it later than the name.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().supplier.has_value(); }));
    EXPECT_EQ(bloc->state().supplier->name, "Unga Millers Ltd");
    EXPECT_EQ(sentTo(kEditorSupplierPath).at(0).dump(), R"({"page":1,"size":20,"query":null,"id":870})");
    ASSERT_TRUE(settled());
    // The stored kra_branch disappears once the definitions are in, and field2 comes in with an
    // empty text. The save below sends the same two keys.
    EXPECT_EQ(bloc->state().customFieldValueMap,
              (std::map<std::string, std::string>{{"field1", "P051234567X"}, {"field2", ""}}));

    bloc->add(CustomerEditorNameChangedEvent{"Baraka Hardware & Paints"});
    // The photo addresses travel with the event. The bloc test passes them by hand, where the
    // page's save() does it for the user.
    bloc->add(CustomerEditorSubmitEvent{bloc->photos()->uploadedUrls()});
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("CustomerDetailRoute"); }));
    const auto body = sentTo(kEditorSavePath).at(0);
    EXPECT_EQ(body["id"], 30418);
    EXPECT_EQ(body["supplierId"], 870);
    EXPECT_EQ(body["countryId"], 404);
    EXPECT_EQ(body["locationLat"], "-1.2649");
    EXPECT_EQ(body["locationLng"], "36.8028");
    EXPECT_EQ(body["currencyId"], 404);
    EXPECT_EQ(body["userField"].dump(),
              R"([{"key":"field1","value":"P051234567X"},{"key":"field2","value":""}])");
    // Two hubs deliver these events, and the mark in drainBus covers one of them. Both are
    // therefore waited for first, and the drain then shows that no further customer event follows.
    ASSERT_TRUE(spinUntil([&] { return order.size() == 2u; }));
    drainBus();
    // An edit reaches the visit bus and then the customer bus. It fires no refresh, because the
    // change event carries the complete customer.
    EXPECT_EQ(order, (std::vector<std::string>{"member", "change"}));
    const auto& saved = changed.at(0);
    EXPECT_EQ(saved.name, "Baraka Hardware & Paints");
    EXPECT_EQ(saved.number, "CUS-000418");
    EXPECT_EQ(saved.countryId, 404);
    EXPECT_EQ(saved.locationLng, "36.8028");
}

TEST_F(ErpCustomerEditorTest, ASaveBeforeTheDefinitionsAndAfterAFailedSupplierLookUpSendsTheStoredValues) {
    // The two look-ups fail in different ways: the supplier is answered with an error, while the
    // definitions stay unanswered for as long as the test runs.
    server.addFault({.path = kEditorSupplierPath, .status = 500});
    server.addFault({.path = kEditorFieldsPath, .hold = true});
    makeBloc(editorSeedCustomer());
    // Both requests have to be on the server before the save, or the save would test the moment
    // before the look-ups started.
    ASSERT_TRUE(
        spinUntil([&] { return requestsTo(kEditorSupplierPath) == 1u && server.heldRequests() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return *bloc->runningHandlers() == 1; }));  // only the held definitions
    bloc->add(CustomerEditorSubmitEvent{});
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("CustomerDetailRoute"); }));
    const auto body = sentTo(kEditorSavePath).at(0);
    // Neither look-up gave the form anything, so both values come from the stored customer. An
    // empty supplier or an empty list here would delete data the user never touched.
    EXPECT_EQ(body["supplierId"], 870);
    EXPECT_EQ(body["userField"].dump(), kEditorStoredValues);
}

TEST_F(ErpCustomerEditorTest, APickedCountryIsMatchedByNameAndAnUnknownOneChangesNothing) {
    makeBloc(editorSeedCustomer());
    ASSERT_TRUE(settled());
    CountryEntity angola;
    angola.id = 24;
    angola.name = "Angola";
    // A country chosen from the list carries its id and takes effect at once, without a request.
    // Angola is used so that a later match to Kenya shows as a change, since the seed customer is
    // already in Kenya.
    bloc->add(CustomerEditorCountryChangedEvent{angola});
    EXPECT_EQ(bloc->state().countryID, 24);
    // an empty name asks nothing; a name the server does not know leaves the country
    for (const auto& [name, asked] : {std::pair<std::string, std::size_t>{"", 0}, {"Atlantis", 1}}) {
        // asked is the total so far, not the number per name: 0 after the empty name and 1 after
        // "Atlantis". In the first round the wait is over at once, and settled() makes sure the
        // handler has really ended.
        SCOPED_TRACE(name);
        bloc->add(CustomerCountryMatchEvent{name});
        // The name is captured through an initialiser because a lambda could not capture a
        // structured binding directly before C++20.
        ASSERT_TRUE(spinUntil([&, asked = asked] { return requestsTo(kEditorCountryPath) == asked; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(bloc->state().country, "Angola");
        EXPECT_EQ(bloc->state().countryID, 24);
    }
    bloc->add(CustomerCountryMatchEvent{"Kenya"});
    ASSERT_TRUE(spinUntil([&] { return bloc->state().countryID == 404; }));
    EXPECT_EQ(bloc->state().country, "Kenya");
    // The last request is taken, as the one for "Atlantis" is still in the list. The look-up sends
    // the name and the id comes from the answer: 404 for Kenya.
    EXPECT_EQ(sentTo(kEditorCountryPath).back().dump(), R"({"query":"Kenya"})");
}

TEST_F(ErpCustomerEditorTest, ARefusalKeepsTheFormAndAGoneCustomerReturnsToTheList) {
    makeBloc(editorSeedCustomer());
    ASSERT_TRUE(settled());
    // The refusal sits in the code of the answer's body, with the server's own message. The fault
    // applies once, so the second save below meets the next fault.
    server.addFault(
        {.path = kEditorSavePath,
         .body = json{{"code", "40001"}, {"message", "Name already used"}, {"info", nullptr}}.dump(),
         .times = 1});
    bloc->add(CustomerEditorNameChangedEvent{"Jabali"});
    bloc->add(CustomerEditorSubmitEvent{});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Name already used"); }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // After an ordinary refusal the editor stays open with what was typed, so the user can correct
    // the name and save again.
    EXPECT_EQ(topRoute(), QStringLiteral("CustomerEditorRoute"));
    EXPECT_EQ(bloc->state().name, "Jabali");

    server.addFault(
        {.path = kEditorSavePath,
         .body =
             json{{"code", kCustomerGoneCode}, {"message", "The customer does not exist"}, {"info", nullptr}}
                 .dump(),
         .times = 1});
    bloc->add(CustomerEditorSubmitEvent{});
    // Two routes are left, the editor and the detail, since the detail would show a customer that
    // no longer exists.
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("CustomerRoute"); }));
    EXPECT_EQ(toastText(), QStringLiteral("The customer does not exist"));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    drainBus();
    // The list has to drop the customer, so a refresh is fired. No change event may go out,
    // because nothing was saved.
    EXPECT_EQ(order, (std::vector<std::string>{"refresh"}));
}

TEST_F(ErpCustomerEditorTest, AFailedCheckSendsNothing) {
    makeBloc(std::nullopt);
    ASSERT_TRUE(settled());
    // The checks are met one after the other: with the name set the payment terms are missing, and
    // with those set the required custom field is. Each message is there when add() returns.
    bloc->add(CustomerEditorNameChangedEvent{"Duka Moja"});
    bloc->add(CustomerEditorSubmitEvent{});
    EXPECT_EQ(toastText(), QStringLiteral("Please enter the payment terms"));
    bloc->add(CustomerEditorPaybackPeriodChangedEvent{editorPeriod(3, "30 days")});
    bloc->add(CustomerEditorSubmitEvent{});
    EXPECT_EQ(toastText(), QStringLiteral("KRA PIN is required"));
    EXPECT_EQ(requestsTo(kEditorSavePath), 0u);
    EXPECT_EQ(topRoute(), QStringLiteral("CustomerEditorRoute"));
}

// ---------------------------------------------------------------------------------------------
// The page.

core_module::PavuInputField* editorInput(QWidget* field) {
    // A field is either the input itself or a tap area with an input inside. Both give the input,
    // and a missing field gives null.
    if (auto* input = qobject_cast<core_module::PavuInputField*>(field)) return input;
    return field ? field->findChild<core_module::PavuInputField*>() : nullptr;
}

QString editorShown(CustomerEditorPage* page, const QString& label) {
    auto* input = editorInput(page->fieldOf(label));
    return input ? input->textBox()->text() : QStringLiteral("<none>");
}

zu_devora_zar::SingleGestureDetector* editorTap(CustomerEditorPage* page, const QString& label) {
    // The cast gives null both for a missing field and for one that is typed into, so a result
    // means a field that opens something on a tap.
    return qobject_cast<zu_devora_zar::SingleGestureDetector*>(page->fieldOf(label));
}

zu_devora_zar::SingleGestureDetector* editorOption(CustomerEditorPage* page, const QString& label) {
    // The options have no label that fieldOf knows, so they are found by their accessible name.
    // The first match wins.
    for (auto* option : page->findChildren<zu_devora_zar::SingleGestureDetector*>())
        if (option->accessibleName() == label) return option;
    return nullptr;
}

bool editorOptionChosen(CustomerEditorPage* page, const QString& label) {
    auto* option = editorOption(page, label);
    // The choice is read as a screen reader gets it, from the accessible description, and not from
    // the colours. An option that is not there counts as not chosen.
    return option && option->accessibleDescription() == QStringLiteral("selected");
}

TEST_F(ErpCustomerEditorTest, ANewCustomerPageShowsBusinessChosenAndTheCurrencyOnlyWithMultiCurrency) {
    editorUsers->salesman = QStringLiteral("12");
    for (const int64_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // Set before the page is opened, since the flag decides whether the page has a currency
        // field at all.
        setMultiCurrency(flag);
        openPage(std::nullopt);
        bool titled = false;
        for (auto* text : page->findChildren<core_module::TextView*>())
            titled = titled || text->text() == QStringLiteral("New Customers");
        EXPECT_TRUE(titled);
        EXPECT_TRUE(editorOptionChosen(page, QStringLiteral("Business")));
        EXPECT_FALSE(editorOptionChosen(page, QStringLiteral("Individual")));
        EXPECT_EQ(editorShown(page, QStringLiteral("Customer Name")), QString());
        auto* currency = editorTap(page, QStringLiteral("Currency"));
        EXPECT_EQ(currency != nullptr, flag == 1);
        if (currency) {
            EXPECT_TRUE(currency->hasOnTap());
        }
        ASSERT_TRUE(
            spinUntil([&] { return editorShown(page, QStringLiteral("Salesperson")) == "Amina Otieno"; }));
        auto* individual = editorOption(page, QStringLiteral("Individual"));
        ASSERT_NE(individual, nullptr);
        // The tap changes the state at once, while the page is redrawn later. That is why the type
        // is checked directly and the shown choice is waited for.
        individual->tap();
        EXPECT_EQ(page->bloc()->state().customerType, 2);
        ASSERT_TRUE(spinUntil([&] { return editorOptionChosen(page, QStringLiteral("Individual")); }));
        delete page;
        // Widgets that were marked for deletion are removed now, so nothing of the first page is
        // left in the window when the second round searches its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ErpCustomerEditorTest, AnEditedCustomerShowsItsValuesItsCustomFieldsAndAFixedCurrency) {
    setMultiCurrency(1);
    openPage(editorSeedCustomer());
    EXPECT_EQ(editorShown(page, QStringLiteral("Customer Name")), QStringLiteral("Baraka Hardware Ltd"));
    EXPECT_EQ(editorShown(page, QStringLiteral("Currency")), QStringLiteral("KES-Kenyan Shilling"));
    // The flag asks for a currency and the customer has one, so it is shown but cannot be tapped.
    // The payment terms below are the counter-check that the other fields can still be changed.
    EXPECT_FALSE(editorTap(page, QStringLiteral("Currency"))->hasOnTap());
    EXPECT_TRUE(editorTap(page, QStringLiteral("Payment Terms"))->hasOnTap());
    EXPECT_EQ(editorShown(page, QStringLiteral("Payment Terms")), QStringLiteral("30 days"));
    EXPECT_EQ(editorShown(page, QStringLiteral("Customer Group")), QStringLiteral("Hardware stores"));
    EXPECT_EQ(editorShown(page, QStringLiteral("Street Address")), QStringLiteral("Mpaka Road, Shop 14"));
    EXPECT_EQ(editorShown(page, QStringLiteral("Country")), QStringLiteral("Kenya"));
    EXPECT_EQ(page->photos()->uploadedUrls().size(), 2);
    EXPECT_EQ(page->photos()->maxCount(), CustomerEditorPage::kMaxPhotos);
    // The custom fields appear once the definitions have arrived, while the values above were
    // there as soon as the page was opened.
    ASSERT_TRUE(spinUntil([&] { return page->customFieldInputs().size() == 2u; }));
    QStringList labels, values;
    for (auto* input : page->customFieldInputs()) {
        labels << input->accessibleName();
        values << input->textBox()->text();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("KRA PIN"), QStringLiteral("Delivery days")}));
    EXPECT_EQ(values, (QStringList{QStringLiteral("P051234567X"), QString()}));

    // The supplier is the last value to come by a look-up. Waiting for it keeps the picture below
    // the same on each run.
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().supplier.has_value(); }));
    // Tall enough for the whole form in one picture. The posted events are run so that the layout
    // has taken the new size before positions are read.
    page->resize(390, 2100);
    pavu_test::drainPostedEvents();
    // the two photos and the add tile side by side
    std::vector<int> lefts;
    // The search is limited to direct children, as the widgets inside a tile would be counted too.
    // Three are expected: two stored photos and the tile for adding one.
    for (auto* tile :
         page->photoPicker()->tiles()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        lefts.push_back(tile->geometry().x());
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
    const auto shots = pavu_test::binaryDir() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(page->grab().save(QString::fromStdString((shots / "customer_editor_30418.png").string())));
}

TEST_F(ErpCustomerEditorTest, AnEditedCustomerWithoutCurrencyGetsOneChosenAndSaves) {
    setMultiCurrency(1);
    auto customer = editorSeedCustomer();
    // Both the id and the record are cleared. The id is what fixes the currency, and without it
    // the field can be tapped even on an edited customer.
    customer.currencyId.reset();
    customer.currencyDTO.reset();
    openPage(customer);
    ASSERT_TRUE(settled());
    auto* currency = editorTap(page, QStringLiteral("Currency"));
    ASSERT_TRUE(currency && currency->hasOnTap());
    // The flag makes the currency required here too, so an older customer without one cannot be
    // saved until it is chosen.
    page->save();
    EXPECT_EQ(toastText(), QStringLiteral("Please enter the currency"));
    currency->tap();
    ASSERT_NE(openSheet(), nullptr);
    // The sheet opens before its rows are loaded. Reading the first row too early would fail on an
    // empty list.
    ASSERT_TRUE(settled() &&
                spinUntil([&] { return !view->listState().isLoading && !view->rows().empty(); }));
    static_cast<zu_devora_zar::SingleGestureDetector*>(view->rows().front())->tap();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(page->bloc()->state().currency.has_value());
    page->save();
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kEditorSavePath) == 1u; }));
    // The id is compared with the state and not with a fixed number, since the test takes
    // whichever currency the server lists first.
    EXPECT_EQ(sentTo(kEditorSavePath).at(0)["currencyId"], page->bloc()->state().currency->id);
}

TEST_F(ErpCustomerEditorTest, ARefusedSaveBringsTheFieldIntoViewWithTheFocusAndTheReason) {
    openPage(std::nullopt);
    window.resize(390, 500);  // the payment terms below the fold
    window.show();
    ASSERT_TRUE(settled());
    page->bloc()->add(CustomerEditorNameChangedEvent{"Duka Moja"});
    QWidget* terms = page->fieldOf(QStringLiteral("Payment Terms"));
    ASSERT_NE(terms, nullptr);
    auto* scroll = page->findChild<QScrollArea*>("customerEditorScroll");
    ASSERT_NE(scroll, nullptr);
    // The field's rectangle is moved into the coordinates of the visible part and has to lie in it
    // completely. A field half cut off does not count as shown.
    auto shownInScroll = [&] {
        const QRect at(terms->mapTo(scroll->viewport(), QPoint(0, 0)), terms->size());
        return scroll->viewport()->rect().contains(at);
    };
    // The two conditions the test rests on: the form is taller than the visible part, and the
    // payment terms start outside it. Without them the field would be in view anyway and the check
    // after the save would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return scroll->widget()->height() > scroll->viewport()->height(); }));
    ASSERT_FALSE(shownInScroll());

    page->save();
    EXPECT_EQ(toastText(), QStringLiteral("Please enter the payment terms"));
    EXPECT_EQ(QApplication::focusWidget(), terms);
    EXPECT_TRUE(shownInScroll());
    // The reason is set on the field as well as in the toast, so it can still be read there after
    // the toast is gone.
    EXPECT_EQ(terms->accessibleDescription(), QStringLiteral("Please enter the payment terms"));
    EXPECT_EQ(requestsTo(kEditorSavePath), 0u);
}

TEST_F(ErpCustomerEditorTest, ALocationPickReplacesTheAddressAndMatchesTheCountry) {
    openPage(editorSeedCustomer());
    ASSERT_TRUE(settled());
    page->pickLocation();
    ASSERT_EQ(topRoute(), QStringLiteral("SelectLocationRoute"));
    // The callback lies in the arguments of the pushed route. The test calls it in place of the
    // map screen, so no map has to be shown.
    const auto pushed = std::dynamic_pointer_cast<const SelectLocationRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->lat, QStringLiteral("-1.2649"));
    EXPECT_EQ(pushed->lng, QStringLiteral("36.8028"));
    ASSERT_TRUE(pushed->onClick);

    CountryEntity angola;
    angola.id = 24;
    angola.name = "Angola";
    // The seed customer is already in Kenya, so the country is changed first. Otherwise a pick in
    // Kenya would look the same whether the match worked or not.
    page->bloc()->add(CustomerEditorCountryChangedEvent{angola});
    const auto before = page->bloc()->state();
    // The first two arguments are the position, the fourth is the city, the fifth the province,
    // the sixth the country and the last the street address. Half a position, here the longitude
    // alone, must not change any part of the address.
    pushed->onClick(std::nullopt, QStringLiteral("39.66"), std::nullopt, QStringLiteral("Mombasa"),
                    QStringLiteral("Coast"), QStringLiteral("Kenya"), QStringLiteral("Moi Avenue"));
    EXPECT_EQ(page->bloc()->state(), before);  // no position: nothing

    pushed->onClick(QStringLiteral("-4.0435"), QStringLiteral("39.6682"), QStringLiteral("Mvita"),
                    std::nullopt, QStringLiteral("Coast"), QStringLiteral("Kenya"), QString());
    const auto& picked = page->bloc()->state();
    EXPECT_EQ(picked.lat, "-4.0435");
    EXPECT_EQ(picked.lng, "39.6682");
    // A part the map does not give clears the old value. Keeping "Mpaka Road, Shop 14" would join
    // the old street to the new position. An absent city and an empty address both end as an empty
    // text.
    EXPECT_EQ(picked.address, "");
    EXPECT_EQ(picked.city, "");
    EXPECT_EQ(picked.province, "Coast");
    // The address parts are set at once, but the country needs a request to turn its name into an
    // id, so it is waited for.
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().countryID == 404; }));
    EXPECT_EQ(page->bloc()->state().country, "Kenya");
    // the matched country is the last state to arrive: the page shows it a turn after the bloc has it
    ASSERT_TRUE(spinUntil([&] { return editorShown(page, QStringLiteral("Country")) == "Kenya"; }));
    EXPECT_EQ(editorShown(page, QStringLiteral("Province/State")), QStringLiteral("Coast"));
    EXPECT_EQ(editorShown(page, QStringLiteral("Street Address")), QString());
    EXPECT_EQ(editorShown(page, QStringLiteral("City")), QString());

    page->bloc()->add(CustomerEditorCountryChangedEvent{angola});
    // The pick still counts although the country is unknown: the province is cleared, while Angola
    // with its id 24 stays. Name and id of the country thus change together or not at all.
    pushed->onClick(QStringLiteral("-4.05"), QStringLiteral("39.67"), std::nullopt, std::nullopt,
                    std::nullopt, QStringLiteral("Atlantis"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kEditorCountryPath) == 2u; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->bloc()->state().countryID, 24);
    EXPECT_EQ(page->bloc()->state().province, "");
    navigator->pop();
}

TEST_F(ErpCustomerEditorTest, ASaveWaitsForThePhotosAndSendsThemAllInPickerOrder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // The user's data folder is pointed at the temporary folder, so files written below it during
    // the test do not end up in the real one. It is put back at the end.
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    const QString photo = folder.filePath(QStringLiteral("shop_front.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo));

    auto picker = std::make_shared<CustomerEditorListPicker>();
    picker->next = {photo};
    // Built by hand so that the picks come from the list above and the uploads go to the dev
    // server. The file type and the limit are those of the editor.
    auto photos = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::image, std::make_shared<core_module::ImageCompressProcess>(),
        CustomerEditorPage::kMaxPhotos, std::make_shared<CustomerEditorServedUploader>());
    photos->setPicker(picker);
    photos->addPicker(std::make_shared<core_module::HttpPicker>());
    openPage(editorSeedCustomer(), photos);
    ASSERT_TRUE(settled());

    // The upload is kept waiting, which gives the test a stretch of time in which a photo is
    // picked but has no address yet.
    server.addFault({.path = "/api/file/file/uploadRandomName", .hold = true});
    auto picking = photos->pickFile();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // Saving now would leave out the third photo, so the page refuses with a message. That nothing
    // was sent shows below, where the second save is the first request counted.
    page->save();
    EXPECT_EQ(toastText(), QStringLiteral("The files is being uploaded, please wait"));
    server.releaseHeld();
    // The pick ends when its upload has been answered, and only then is the third address known to
    // the controller.
    ASSERT_TRUE(spinUntil([&] { return picking.isReady(); }));
    page->save();
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kEditorSavePath) == 1u; }));
    const auto urls = sentTo(kEditorSavePath).at(0)["headImgList"];
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], "https://img.example.test/customer/30418/front.jpg");
    EXPECT_EQ(urls[1], "https://img.example.test/customer/30418/store.jpg");
    // The server chooses the final address, so the test looks for the file's name in it. The two
    // stored photos keep their places in front.
    EXPECT_NE(urls[2].get<std::string>().find("shop_front"), std::string::npos);
    qputenv("XDG_DATA_HOME", savedDataHome);
}

// Each sheet of the editor opened by Enter on its field, closed by Escape and again by Enter on its
// first row: the keyboard back on that field each time.
TEST_F(ErpCustomerEditorTest, EachSheetOpenedByEnterGivesTheKeyboardBackToItsFieldOnEscapeAndOnAChoice) {
    core_module::installAccessibleControls();
    openPage(std::nullopt);
    window.resize(480, 1400);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt reports a focus widget only in the active window. Without this wait each key press would
    // go to the window and each focus check would find nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(settled());
    // The focus scope is the window itself while nothing lies over it, so any other widget means
    // that a sheet is open.
    auto layerOpen = [&] { return &core_module::keyboardFocusScope(window) != &window; };
    auto press = [&](Qt::Key key) {
        // The key goes where the keyboard focus is, as for a user. With no focus it goes to the
        // window, which keeps the call valid.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key);
    };
    // Walks from the focused widget up through its parents. A row counts as reached when one of
    // them is marked as a card list, whichever widget inside the row has the focus.
    auto inCards = [] {
        for (const QWidget* up = QApplication::focusWidget(); up; up = up->parentWidget())
            if (up->property(core_module::kCardListProperty).toBool()) return true;
        return false;
    };
    // A visible list is not enough, since it can be empty while the answer is on its way. At least
    // one visible widget in it has to take the Tab key.
    auto sheetRowsShown = [&] {
        for (const QWidget* list : core_module::keyboardFocusScope(window).findChildren<QWidget*>()) {
            if (!list->isVisible() || !list->property(core_module::kCardListProperty).toBool()) continue;
            for (const QWidget* row : list->findChildren<QWidget*>())
                if (row->isVisible() && (row->focusPolicy() & Qt::TabFocus)) return true;
        }
        return false;
    };
    // Used in the failure messages: the accessible name of the focused widget, else its object
    // name, else "nothing".
    auto focusName = [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? (focus->accessibleName().isEmpty() ? focus->objectName() : focus->accessibleName())
                           .toStdString()
                     : std::string("nothing");
    };
    for (const char* label : {"Payment Terms", "Salesperson"}) {
        SCOPED_TRACE(label);
        QWidget* field = page->fieldOf(QString::fromLatin1(label));
        ASSERT_NE(field, nullptr);
        auto backOnField = [&] {
            return spinUntil([&] {
                // Both have to hold together. While the sheet is closing, the focus may already be
                // elsewhere with the layer still there. The field is looked up again by its label
                // on each turn.
                return !layerOpen() &&
                       QApplication::focusWidget() == page->fieldOf(QString::fromLatin1(label));
            });
        };
        // Escape goes first, so the second round also shows that the field can be opened again
        // after a cancelled sheet.
        for (const bool chosen : {false, true}) {
            SCOPED_TRACE(chosen ? "a choice" : "Escape");
            page->fieldOf(QString::fromLatin1(label))->setFocus(Qt::TabFocusReason);
            // a tap area drops a press too soon after the last one: pressed again until the sheet opens
            ASSERT_TRUE(spinUntil([&] {
                // Enter is pressed only while no sheet is open. A further press after that would
                // go to the sheet and could choose something.
                if (!layerOpen()) press(Qt::Key_Return);
                return layerOpen();
            }));
            if (chosen) {
                // the sheet's rows come with the server's answer, on a busy machine well after it opens
                ASSERT_TRUE(spinUntil(sheetRowsShown)) << "no row shown in the " << label << " sheet";
                const bool reached = spinUntil([&] {
                    // Tab is pressed until the focus enters the list and then no more, so it rests
                    // on the first row reached, whatever stands before the list in the sheet.
                    if (!inCards()) press(Qt::Key_Tab);
                    return inCards();
                });
                ASSERT_TRUE(reached) << "the focus on " << focusName();
                press(Qt::Key_Return);
            } else {
                press(Qt::Key_Escape);
            }
            // An EXPECT, so that a field that does not get the focus back is reported and the
            // remaining rounds still run.
            EXPECT_TRUE(backOnField()) << "the focus on " << focusName();
        }
    }
}

}  // namespace
}  // namespace erp_module::test
