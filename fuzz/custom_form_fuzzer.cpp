// A visit's custom form from the server's rules and a saved answer: opened, edited and checked.
// The first byte splits the rest into the rules text and the saved answers.
#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/visit/vo/custom_form.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/await_task.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // the form's messages come from the text table, as the application loads it at start
    static auto* application = new QCoreApplication(*argc, *argv);
    (void)application;
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    erp_module::initErpJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto text = pavu_fuzz::textOf(data + 1, size - 1);
    const std::size_t split = text.size() * data[0] / 255;
    auto form = erp_module::CustomForm::open(text.substr(0, split), text.substr(split));
    for (const auto rule : form.controls()) {
        form.setText(rule, "7");
        form.tapOption(rule, 0);
        form.setOtherText(rule, "other");
        (void)form.failureOf(rule);
        (void)form.images(rule);
    }
    (void)form.firstFailure();
    (void)form.answers();
    (void)form.answersText();
    return 0;
}
