// Build-time generator of the message getters and the compiled-in message tables.
//
//   core_base_l10n_gen OUT_DIR [--root ROOT --sources LIST] [--own PACKAGE ...]
//                      messages_en.json [messages_<locale>.json ...]
//
// LIST names the C++ files of the tree, one path a line relative to ROOT. A getter whose name appears only
// in files under packages/PACKAGE/ of one --own package is that package's: it goes to the
// class <Short>Texts (derived from S) in OUT_DIR/PACKAGE/generated/l10n/<short>_texts.h,
// bodies in OUT_DIR/texts_PACKAGE.cpp. A new text then recompiles only the files of its
// package that name texts. A getter named anywhere else, or in two packages, is shared:
// declared in OUT_DIR/core_base/generated/l10n/s_getters.inc inside S, bodies in
// OUT_DIR/s_getters.cpp. A key no file names has no getter; without --sources every key is
// shared. English texts come from messages_en.json; OUT_DIR/message_tables.cpp holds every
// table file as bytes. A table that is not a flat JSON object of texts in strictly
// ascending key order stops the build.

#include "core_base/generated/intl/message_table_reader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;
using core_module::intl::MessageRow;

namespace {

struct Table {
    std::string locale;
    std::string bytes;
    std::vector<MessageRow> rows;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "l10n_gen: %s\n", message.c_str());
    std::exit(1);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the file's time stamp when nothing changed, so dependants are not rebuilt.
void writeIfChanged(const fs::path& path, const std::string& content) {
    std::error_code ec;
    if (fs::exists(path, ec) && readFile(path) == content) return;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) fail("cannot write " + path.string());
}

Table loadTable(const fs::path& path) {
    static const std::regex kName("messages_([a-z]{2,3})\\.json");
    std::smatch m;
    const std::string file = path.filename().string();
    if (!std::regex_match(file, m, kName)) fail(path.string() + ": file name is not messages_<locale>.json");
    Table table{m[1].str(), readFile(path), {}};
    auto read = core_module::intl::readMessageTable(table.bytes);
    if (read.error) fail(path.string() + ": " + *read.error);
    if (auto order = core_module::intl::checkTableOrder(read.rows)) fail(path.string() + ": " + *order);
    static const std::regex kKey("[A-Za-z][A-Za-z0-9_]*");
    for (const auto& row : read.rows)
        if (!std::regex_match(row.first, kKey))
            fail(path.string() + ": key \"" + row.first + "\" is not an identifier");
    table.rows = std::move(read.rows);
    return table;
}

// Keys that cannot be C++ names as they stand, and names S already uses.
std::string getterName(const std::string& key) {
    static const std::set<std::string> kTaken{
        "alignas",
        "alignof",
        "and",
        "and_eq",
        "asm",
        "auto",
        "bitand",
        "bitor",
        "bool",
        "break",
        "case",
        "catch",
        "char",
        "char8_t",
        "char16_t",
        "char32_t",
        "class",
        "compl",
        "concept",
        "const",
        "consteval",
        "constexpr",
        "constinit",
        "const_cast",
        "continue",
        "co_await",
        "co_return",
        "co_yield",
        "decltype",
        "default",
        "delete",
        "do",
        "double",
        "dynamic_cast",
        "else",
        "enum",
        "explicit",
        "export",
        "extern",
        "false",
        "float",
        "for",
        "friend",
        "goto",
        "if",
        "inline",
        "int",
        "long",
        "mutable",
        "namespace",
        "new",
        "noexcept",
        "not",
        "not_eq",
        "nullptr",
        "operator",
        "or",
        "or_eq",
        "private",
        "protected",
        "public",
        "register",
        "reinterpret_cast",
        "requires",
        "return",
        "short",
        "signed",
        "sizeof",
        "static",
        "static_assert",
        "static_cast",
        "struct",
        "switch",
        "template",
        "this",
        "thread_local",
        "throw",
        "true",
        "try",
        "typedef",
        "typeid",
        "typename",
        "union",
        "unsigned",
        "using",
        "virtual",
        "void",
        "volatile",
        "wchar_t",
        "while",
        "xor",
        "xor_eq",
        // Qt and C library macros
        "emit",
        "signals",
        "slots",
        "foreach",
        "forever",
        "assert",
        "errno",
        "stdin",
        "stdout",
        "stderr",
        // members of S
        "S",
        "load",
        "current",
        "of",
        "maybeOf",
    };
    return kTaken.count(key) ? key + "_" : key;
}

// A UTF-16 literal body; everything outside printable ASCII as a universal character
// name, so the generated source does not depend on the compiler's input charset.
std::string cppLiteral(const std::string& utf8) {
    std::string out;
    char buf[16];
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1f;
            len = 2;
        } else if ((c >> 4) == 0xe) {
            cp = c & 0x0f;
            len = 3;
        } else {
            cp = c & 0x07;
            len = 4;
        }
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        i += len;
        if (cp == '"')
            out += "\\\"";
        else if (cp == '\\')
            out += "\\\\";
        else if (cp == '\n')
            out += "\\n";
        else if (cp == '\t')
            out += "\\t";
        else if (cp >= 0x20 && cp < 0x7f)
            out += char(cp);
        else if (cp <= 0xffff) {
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(cp));
            out += buf;
        } else {
            std::snprintf(buf, sizeof buf, "\\U%08x", unsigned(cp));
            out += buf;
        }
    }
    return out;
}

const char* kHeader =
    "// Generated from core_base/generated/intl/messages_*.json at build time. Do not edit.\n";

// Where a getter is declared: one --own package, or S for the rest of the tree.
struct Scope {
    std::string package;  // empty for S
    std::string shortName;
    std::string className;
};

Scope ownScope(const std::string& package) {
    std::string shortName = package;
    const std::string suffix = "_module";
    if (shortName.size() > suffix.size() && shortName.ends_with(suffix))
        shortName.resize(shortName.size() - suffix.size());
    std::string className;
    bool upper = true;
    for (char c : shortName) {
        if (c == '_') {
            upper = true;
            continue;
        }
        className += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return {package, shortName, className + "Texts"};
}

// The package of a path relative to the tree ("packages/<p>/..."), or empty outside packages/.
std::string packageOf(const std::string& path) {
    const std::string marker = "packages/";
    if (!path.starts_with(marker)) return {};
    const auto end = path.find('/', marker.size());
    return end == std::string::npos ? std::string() : path.substr(marker.size(), end - marker.size());
}

// For every getter name, the scopes whose files name it ("" for S's). Comments and
// strings count too: a word named there at worst makes a getter shared.
using Uses = std::unordered_map<std::string, std::set<std::string>>;

// LIST: one path a line, relative to ROOT, the top of the tree.
void collectUses(const fs::path& root, const std::string& listFile, const std::set<std::string>& own,
                 Uses& uses) {
    std::istringstream list(readFile(listFile));
    for (std::string path; std::getline(list, path);) {
        if (path.empty()) continue;
        const auto package = packageOf(path);
        const std::string scope = own.count(package) ? package : "";
        const auto text = readFile(root / path);
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (!(std::isalpha(c) || c == '_')) {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            if (const auto found = uses.find(text.substr(i, j - i)); found != uses.end())
                found->second.insert(scope);
            i = j;
        }
    }
}

struct Getter {
    std::string name;
    std::string key;
    std::string text;
};

std::string definitions(const std::string& header, const std::string& ns, const std::string& className,
                        const std::vector<Getter>& getters) {
    std::ostringstream defs;
    defs << kHeader << "#include \"" << header << "\"\n\n"
         << "#include \"core_base/generated/intl/message_lookup.h\"\n\n"
         << "namespace " << ns << " {\n\n";
    for (const auto& g : getters)
        defs << "QString " << className << "::" << g.name
             << "() const { return core_module::intl::message(QStringLiteral(\"" << cppLiteral(g.text)
             << "\"), \"" << g.key << "\"); }\n";
    defs << "\n}  // namespace " << ns << "\n";
    return defs.str();
}

std::string ownHeader(const Scope& scope, const std::vector<Getter>& getters) {
    const auto& c = scope.className;
    std::ostringstream h;
    h << kHeader << "#pragma once\n\n#include \"core_base/generated/l10n/l10n.h\"\n\n"
      << "namespace " << scope.package << " {\n\n"
      << "// The texts only " << scope.package << " names, over the shared ones of S.\n"
      << "class " << c << " : public core_module::S {\n"
      << "public:\n"
      << "    " << c << "() = default;\n"
      << "    // Every S answers the same, so any one stands for this package's texts.\n"
      << "    " << c << "(const core_module::S&) {}\n\n"
      << "    static " << c << " current() { return core_module::S::current(); }\n"
      << "    static " << c << " of(const QObject* context) { return core_module::S::of(context); }\n"
      << "    static std::optional<" << c << "> maybeOf(const QObject* context) {\n"
      << "        if (const auto s = core_module::S::maybeOf(context)) return " << c << "(*s);\n"
      << "        return std::nullopt;\n"
      << "    }\n\n";
    for (const auto& g : getters) h << "    QString " << g.name << "() const;\n";
    h << "};\n\n}  // namespace " << scope.package << "\n";
    return h.str();
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: core_base_l10n_gen OUT_DIR [--root ROOT --sources LIST] [--own PACKAGE ...] messages_en.json "
        "[messages_<locale>.json ...]";
    if (argc < 3) fail(usage);
    const fs::path outDir = argv[1];
    std::vector<Table> tables;
    fs::path root = ".";
    std::vector<std::string> sourceLists;
    std::vector<Scope> owned;
    std::set<std::string> ownPackages;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" || arg == "--sources" || arg == "--own") {
            if (++i == argc) fail(usage);
            if (arg == "--root")
                root = argv[i];
            else if (arg == "--sources")
                sourceLists.push_back(argv[i]);
            else if (ownPackages.insert(argv[i]).second)
                owned.push_back(ownScope(argv[i]));
            continue;
        }
        tables.push_back(loadTable(arg));
    }
    const Table* english = nullptr;
    for (const auto& t : tables)
        if (t.locale == "en") english = &t;
    if (!english) fail("messages_en.json is missing: the getters are made from it");

    Uses uses;
    for (const auto& [key, text] : english->rows) uses[getterName(key)];
    for (const auto& list : sourceLists) collectUses(root, list, ownPackages, uses);
    std::vector<Getter> shared;
    std::map<std::string, std::vector<Getter>> own;
    for (const auto& [key, text] : english->rows) {
        Getter getter{getterName(key), key, text};
        if (sourceLists.empty()) {
            shared.push_back(std::move(getter));
            continue;
        }
        const auto& scopes = uses.at(getter.name);
        if (scopes.empty()) continue;  // no file names it
        if (scopes.size() == 1 && !scopes.begin()->empty())
            own[*scopes.begin()].push_back(std::move(getter));
        else
            shared.push_back(std::move(getter));
    }

    std::ostringstream decl;
    decl << kHeader << "// Inside class S: one getter per shared key of the English table.\n";
    for (const auto& g : shared) decl << "QString " << g.name << "() const;\n";
    writeIfChanged(outDir / "core_base/generated/l10n/s_getters.inc", decl.str());
    writeIfChanged(outDir / "s_getters.cpp",
                   definitions("core_base/generated/l10n/l10n.h", "core_module", "S", shared));
    for (const auto& scope : owned) {
        const auto header = scope.package + "/generated/l10n/" + scope.shortName + "_texts.h";
        const auto& getters = own[scope.package];
        writeIfChanged(outDir / header, ownHeader(scope, getters));
        writeIfChanged(outDir / ("texts_" + scope.package + ".cpp"),
                       definitions(header, scope.package, scope.className, getters));
    }

    std::ostringstream data;
    data << kHeader << "#include \"core_base/generated/intl/messages_all.h\"\n\n"
         << "namespace core_module::intl::detail {\n\nnamespace {\n";
    for (const auto& t : tables) {
        data << "const unsigned char kTable_" << t.locale << "[] = {";
        for (std::size_t i = 0; i < t.bytes.size(); ++i) {
            if (i % 24 == 0) data << "\n";
            data << unsigned(static_cast<unsigned char>(t.bytes[i])) << ",";
        }
        data << "\n};\n";
    }
    data << "}  // namespace\n\nstd::optional<std::string_view> embeddedTable(std::string_view locale) {\n";
    for (const auto& t : tables)
        data << "    if (locale == \"" << t.locale
             << "\") return std::string_view(reinterpret_cast<const char*>(kTable_" << t.locale
             << "), sizeof kTable_" << t.locale << ");\n";
    data << "    return std::nullopt;\n}\n\n}  // namespace core_module::intl::detail\n";

    writeIfChanged(outDir / "message_tables.cpp", data.str());
    return 0;
}
