// The Portuguese, French and Arabic message tables are data files that the build
// compiles in; these tests read the files themselves, so a broken row shows up here
// with its key rather than as a wrong text somewhere in a screen.
#include "core_base/generated/intl/message_lookup.h"
#include "core_base/generated/intl/messages_all.h"
#include "core_base/generated/l10n/l10n.h"
#include "tests/support/layout_wait.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using L10nTable = nlohmann::ordered_json;  // keeps the file's row order

std::filesystem::path tablePath(std::string_view locale) {
    return pavu_test::sourceDir() / "packages/core_base/generated/intl" /
           ("messages_" + std::string(locale) + ".json");
}

std::optional<L10nTable> readTable(std::string_view locale) {
    std::ifstream in(tablePath(locale), std::ios::binary);
    if (!in) return std::nullopt;
    return L10nTable::parse(in);
}

// Parsed once per run: the tables are a few hundred kilobytes each.
const L10nTable& table(std::string_view locale) {
    static std::map<std::string, L10nTable, std::less<>> parsed;
    if (auto it = parsed.find(locale); it != parsed.end()) return it->second;
    auto t = readTable(locale);
    if (!t) ADD_FAILURE() << "missing table " << tablePath(locale);
    return parsed.emplace(std::string(locale), t.value_or(L10nTable::object())).first->second;
}

std::set<std::string> keysOf(const L10nTable& t) {
    std::set<std::string> keys;
    for (const auto& [key, value] : t.items()) keys.insert(key);
    return keys;
}

std::size_t placeholderCount(const std::string& text) {
    std::size_t n = 0;
    for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++n;
    return n;
}

// Every '%' must open a "%s": the callers fill texts printf-style.
bool hasStrayPercent(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 >= text.size() || text[i + 1] != 's') return true;
        ++i;
    }
    return false;
}

std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

constexpr const char* kLocales[] = {"pt", "fr", "ar"};

TEST(LocaleTablesBTest, SizeAndFirstAndLastRows) {
    struct Case {
        const char* locale;
        std::size_t rows;
    };
    constexpr Case kCases[] = {{"pt", 1735}, {"fr", 1735}, {"ar", 1735}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        const auto& t = table(c.locale);
        ASSERT_EQ(t.size(), c.rows);
        auto it = t.items().begin();
        EXPECT_EQ(it.key(), "Logout");
        ++it;
        EXPECT_EQ(it.key(), "The_last_product_cannot_be_deleted");
        std::string last;
        for (const auto& [key, value] : t.items()) last = key;
        EXPECT_EQ(last, "you_will_save");
    }
}

TEST(LocaleTablesBTest, RowsStandInAscendingByteOrderWithPlainTextValues) {
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        const auto& t = table(locale);
        std::string previous;
        for (const auto& [key, value] : t.items()) {
            EXPECT_TRUE(previous.empty() || previous < key) << previous << " before " << key;
            EXPECT_TRUE(value.is_string()) << key;
            EXPECT_FALSE(key.empty());
            EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char ch) {
                return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                       ch == '_';
            })) << key;
            previous = key;
        }
    }
}

TEST(LocaleTablesBTest, KeySetsAreShared) {
    const auto pt = keysOf(table("pt"));
    const auto fr = keysOf(table("fr"));
    const auto ar = keysOf(table("ar"));
    EXPECT_EQ(pt, fr);
    EXPECT_EQ(pt, ar);
    // rows Arabic, French and Portuguese once lacked
    for (const char* key : {"shift_handover", "actual_cash", "amount", "clear", "unit", "variance_reason",
                            "wholesale_price_required_and_greater_than_zero", "got_it", "a4",
                            "share_whatsapp", "max_amount", "total_t2"}) {
        EXPECT_TRUE(pt.count(key)) << key;
        EXPECT_TRUE(ar.count(key)) << key;
    }
}

TEST(LocaleTablesBTest, PlaceholdersMatchTheEnglishTable) {
    const auto en = readTable("en");
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        const auto& t = table(locale);
        std::size_t compared = 0;
        for (const auto& [key, value] : t.items()) {
            const auto text = value.get<std::string>();
            EXPECT_FALSE(hasStrayPercent(text)) << key << ": " << text;
            if (!en || !en->contains(key)) continue;
            EXPECT_EQ(placeholderCount(text), placeholderCount((*en)[key].get<std::string>())) << key;
            ++compared;
        }
        if (en) {
            EXPECT_GT(compared, 1400u);
        }
    }
}

TEST(LocaleTablesBTest, RowsKeptInEnglishAreExactlyTheListedOnes) {
    const auto en = readTable("en");
    if (!en) GTEST_SKIP() << "no English table yet";
    struct Case {
        const char* locale;
        std::vector<std::string> unchanged;
    };
    const Case kCases[] = {
        {"pt",
         {
             "a4",           "about_no_km",
             "about_s_km",   "approx_equivalent_format",
             "arabic_t",     "chinese_t",
             "day_15_plus",  "discount_off",
             "download_t",   "english_t",
             "etims",        "feedback",
             "feedback_t",   "french_t",
             "goods_total",  "hausa_t",
             "id_t",         "inventory_total",
             "rerodo",       "kiswahili_t",
             "nembi_t",      "offline",
             "online",       "pavu_order_pilot",
             "portuguese_t", "pos_stock_reserved_items_separator",
             "role_cfo",     "sale_total",
             "scu_id",       "sku_title_format",
             "sn",           "subtotal_t",
             "tel_t",        "tolben",
             "total",        "total_customers",
             "total_items",  "total_t",
             "total_t2",     "total_with_currency_abbr_format",
             "voucher",
         }},
        {"fr",
         {
             "a4",
             "about_no_km",
             "about_s_km",
             "application",
             "apply_new_price_list",
             "apply_new_price_tip",
             "approx_equivalent_format",
             "arabic_t",
             "chinese_t",
             "contact",
             "coupon_refund_amount",
             "coupon_t",
             "coupons",
             "date",
             "day_15_plus",
             "description",
             "destination_warehouse_stock",
             "discount_off",
             "email_t",
             "english_t",
             "etims",
             "expenses_type",
             "finance",
             "french_t",
             "goods_total",
             "hausa_t",
             "id_t",
             "image_t",
             "inventory_total",
             "items_page",
             "rerodo",
             "kiswahili_t",
             "max_t",
             "min_t",
             "nembi_t",
             "order_date",
             "other_stock_type",
             "pavu_order_pilot",
             "photo",
             "photos_t",
             "point_exchange_format",
             "point_t",
             "points",
             "points_t",
             "portuguese_t",
             "pos_stock_reserved_items_separator",
             "price_level",
             "promotion",  // French reads "Promotion(s)" as English does
             "promotions",
             "receive_date",
             "role_cfo",
             "sale_total",
             "scu_id",
             "sn",
             "source_warehouse_stock",
             "stock",
             "tolben",
             "total",
             "total_customers",
             "total_t",
             "total_t2",
             "total_with_currency_abbr_format",
             "transactions",
             "transfer_destination_warehouse",
             "transfer_source_warehouse",
             "type_t",
             "uom",
             "use_default_prices",
             "use_default_prices_tip",
             "version_t",
         }},
        {"ar",
         {
             "a4",
             "approx_equivalent_format",
             "arabic_t",
             "chinese_t",
             "current_version",
             "day_15_plus",
             "discount_off",
             "english_t",
             "etims",
             "french_t",
             "hausa_t",
             "rerodo",
             "kiswahili_t",
             "nembi_t",
             "pavu_order_pilot",
             "portuguese_t",
             "scu_id",
             "sku_title_format",
             "sn",
             "tolben",
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        const std::set<std::string> allowed(c.unchanged.begin(), c.unchanged.end());
        const auto& t = table(c.locale);
        for (const auto& [key, value] : t.items()) {
            if (!en->contains(key)) continue;
            const bool same = value == (*en)[key];
            EXPECT_EQ(same, allowed.count(key) == 1) << key << ": " << value.get<std::string>();
        }
    }
}

TEST(LocaleTablesBTest, RowsThatMustReadWordForWord) {
    struct Case {
        const char* locale;
        const char* key;
        const char* text;
    };
    constexpr Case kCases[] = {
        {"pt", "shift_handover", "Passagem de Turno"},
        {"fr", "shift_handover", "Passation de caisse"},
        {"pt", "about_s_km", "%s km"},
        {"pt", "pos_stock_reserved_items_last_join", " e "},
        {"pt", "ai_confirm_tips0", "Informações do Cliente: Identificado\n"},
        {"pt", "no_t", "Nº"},
        {"pt", "tip_please_select_tax_type_for_the_product", "Selecione o tipo de imposto do produto [%s]."},
        {"pt", "wants_to_access_your_camera", "\"Sorbane quer acessar sua câmera\""},
        {"fr", "sign_in_colon", "Heure de connexion : "},
        {"fr", "pos_stock_reserved_items_last_join", " et "},
        {"fr", "refund_t", "Remb."},
        {"fr", "tip_no_payment_information",
         "Aucune information de paiement\nAppuyez sur « + Ajouter » pour commencer"},
        {"fr", "valid_from_to", "Valable du %s au %s"},
        // kept as shipped
        {"fr", "order_list", "Liste des Commande"},
        {"fr", "price_level", "Price Level"},
        {"ar", "payment_method1", "طريقة\nالدفع"},
        {"ar", "exchange_rate_in_currency", "سعر الصرف (بالـ %s)"},
        {"ar", "current_version", "%s 当前版本号"},
        {"ar", "pos_stock_reserved_items_separator", "، "},
        {"ar", "pcs_times_format", "×%s قطعة"},
        {"ar", "tip_please_select_tax_type_for_the_product", "يُرجى اختيار نوع الضريبة للمنتج [%s]."},
        {"ar", "shift_handover", "تسليم الوردية"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.key);
        const auto& t = table(c.locale);
        ASSERT_TRUE(t.contains(c.key));
        EXPECT_EQ(t[c.key].get<std::string>(), c.text);
    }
}

// Arabic: ASCII digits, Arabic comma, semicolon and question mark, no invisible marks.
TEST(LocaleTablesBTest, ArabicTextsKeepTheirPunctuationAndDigits) {
    const auto& ar = table("ar");
    for (const auto& [key, value] : ar.items()) {
        const auto text = codePoints(value.get<std::string>());
        const bool arabic =
            std::any_of(text.begin(), text.end(), [](char32_t cp) { return cp >= 0x0600 && cp <= 0x06FF; });
        for (char32_t cp : text) {
            EXPECT_FALSE(cp >= 0x0660 && cp <= 0x0669) << key << " has an Arabic-Indic digit";
            EXPECT_FALSE(cp >= 0x06F0 && cp <= 0x06F9) << key << " has an Eastern Arabic digit";
            EXPECT_FALSE(cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
                         (cp >= 0x2066 && cp <= 0x2069))
                << key << " has a direction mark";
            if (arabic) {
                EXPECT_FALSE(cp == U',' || cp == U';' || cp == U'?') << key << " has Latin punctuation";
            }
        }
    }
}

// French: a blank before ? ! : and ; in every translated row but the three that lack it.
TEST(LocaleTablesBTest, FrenchTranslatedRowsSetOffDoublePunctuation) {
    const auto en = readTable("en");
    if (!en) GTEST_SKIP() << "no English table yet";
    const std::set<std::string> exceptions = {"payment_successful", "special_promotion_available",
                                              "tip_Redemption_failed"};
    const auto& fr = table("fr");
    std::set<std::string> offenders;
    for (const auto& [key, value] : fr.items()) {
        const auto text = value.get<std::string>();
        if (en->contains(key) && (*en)[key] == value) continue;
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (std::string_view("?!:;").find(text[i]) != std::string_view::npos && text[i - 1] != ' ')
                offenders.insert(key);
        }
    }
    EXPECT_EQ(offenders, exceptions);
}

// ---- through the lookup: what the getters of S answer in each of the three locales ----

using core_module::S;
using core_module::intl::Locale;
namespace intl = core_module::intl;

// A thread is an execution context with its own registry, default locale and S::current.
template <class F>
void inFreshContext(F&& body) {
    std::thread context(std::forward<F>(body));
    context.join();
}

S loadNow(Locale locale) {
    return QCoro::waitFor(S::load(std::move(locale)));
}

TEST(LocaleTablesBLookupTest, GettersAnswerFromTheTableOrInEnglish) {
    using Getter = QString (S::*)() const;
    struct Case {
        const char* locale;
        Getter getter;
        const char* text;
    };
    const Case kCases[] = {
        {"pt", &S::cancel_t, "Cancelar"},
        {"pt", &S::shift_handover, "Passagem de Turno"},
        {"pt", &S::about_s_km, "%s km"},  // the caller fills the marker
        {"pt", &S::payment_method1, "Método de\nPagamento"},
        {"pt", &S::got_it, "Entendido"},
        {"fr", &S::shift_handover, "Passation de caisse"},
        {"fr", &S::refund_t, "Remb."},
        {"fr", &S::sign_in_colon, "Heure de connexion : "},
        {"fr", &S::got_it, "Compris"},
        {"ar", &S::cancel_t, "إلغاء"},
        {"ar", &S::exchange_rate_in_currency, "سعر الصرف (بالـ %s)"},
        {"ar", &S::shift_handover, "تسليم الوردية"},
        {"ar", &S::actual_cash, "النقد الفعلي"},
        {"ar", &S::got_it, "حسنًا"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        inFreshContext([&] {
            loadNow(Locale(c.locale));
            const S s = S::current();
            EXPECT_EQ((s.*c.getter)(), QString::fromUtf8(c.text));
            EXPECT_EQ((s.*c.getter)(), (S().*c.getter)());  // asked twice, same answer
        });
    }
}

TEST(LocaleTablesBLookupTest, ARegionalNameRegistersItsLanguage) {
    struct Case {
        Locale locale;
        const char* name;
        const char* registered;
        const char* cancel;
    };
    const Case kCases[] = {
        {Locale("pt", "BR"), "pt_BR", "pt", "Cancelar"},
        {Locale("fr", "CA"), "fr_CA", "fr", "Annuler"},
        {Locale("ar", "SA"), "ar_SA", "ar", "إلغاء"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        inFreshContext([&] {
            loadNow(c.locale);
            EXPECT_EQ(intl::defaultLocale(), c.name);
            ASSERT_NE(intl::messageLookup(), nullptr);
            EXPECT_TRUE(intl::messageLookup()->localeExists(c.registered));
            EXPECT_FALSE(intl::messageLookup()->localeExists(c.name));
            EXPECT_EQ(S::current().cancel_t(), QString::fromUtf8(c.cancel));
        });
    }
}

TEST(LocaleTablesBLookupTest, SwitchingLanguagesKeepsEachTableBuiltOnce) {
    inFreshContext([] {
        loadNow(Locale("ar"));
        const auto arabic = intl::findExact("ar");
        ASSERT_TRUE(arabic);
        EXPECT_EQ(arabic->localeName(), "ar");
        loadNow(Locale("pt"));
        EXPECT_EQ(S::current().confirm_t(), "Confirmar");
        EXPECT_TRUE(intl::messageLookup()->localeExists("ar"));  // still registered
        loadNow(Locale("ar"));
        EXPECT_EQ(intl::findExact("ar"), arabic);
        EXPECT_EQ(S::current().confirm_t(), QString::fromUtf8("تأكيد"));
    });
}

// The layout direction the application takes from its locale; Arabic reads right to left.
Qt::LayoutDirection directionOf(const std::string& localeName) {
    return QLocale(QString::fromStdString(localeName)).textDirection();
}

// A small payment form built from the getters, laid out in the direction of the loaded
// locale and saved as a picture for a person to look at.
struct PaymentForm {
    QWidget window;
    QLabel* customerLabel = nullptr;
    QLineEdit* customer = nullptr;
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;

    explicit PaymentForm(const S& s) {
        auto* form = new QFormLayout;
        customer = new QLineEdit;
        customer->setPlaceholderText(s.hint_customer_name());
        form->addRow(customerLabel = new QLabel(s.customer_name()), customer);
        auto* method = new QComboBox;
        method->addItems({s.cash_t(), s.card_t()});
        form->addRow(new QLabel(s.payment_method()), method);
        form->addRow(new QLabel(s.note_t()), new QLineEdit);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cancel = new QPushButton(s.cancel_t()));
        buttons->addWidget(confirm = new QPushButton(s.confirm_t()));
        auto* page = new QVBoxLayout(&window);
        page->addWidget(new QLabel(s.payment_details()));
        page->addLayout(form);
        page->addStretch();
        page->addLayout(buttons);
        window.resize(480, 240);
    }
};

TEST(LocaleTablesBLookupTest, ArabicScreenIsLaidOutRightToLeft) {
    const auto before = QApplication::layoutDirection();
    for (const char* locale : {"ar", "fr"}) {
        SCOPED_TRACE(locale);
        const S s = loadNow(Locale(locale));
        const auto direction = directionOf(*intl::defaultLocale());
        EXPECT_EQ(direction, std::string(locale) == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        QApplication::setLayoutDirection(direction);

        PaymentForm form(s);
        form.window.show();
        ASSERT_TRUE(pavu_test::settleLayout(form.window));
        const bool rightToLeft = direction == Qt::RightToLeft;
        // the label stands on the reading side of its field, the buttons at the far end
        EXPECT_EQ(form.customerLabel->geometry().center().x() > form.customer->geometry().center().x(),
                  rightToLeft);
        EXPECT_EQ(form.confirm->geometry().x() < form.cancel->geometry().x(), rightToLeft);
        EXPECT_EQ(form.customerLabel->text(), s.customer_name());

        const auto shots = pavu_test::binaryDir() / "screenshots";
        std::filesystem::create_directories(shots);
        const auto file = shots / ("payment_form_" + std::string(locale) + ".png");
        EXPECT_TRUE(form.window.grab().save(QString::fromStdString(file.string())));
    }
    // the rest of this run reads English on the main thread again
    loadNow(Locale("en"));
    QApplication::setLayoutDirection(before);
}

}  // namespace
