/*
 * Plays an authorization-code sign-in with PKCE from memory. serve picks the endpoint by path and
 * method; authorize checks the request, files a grant under a new code and redirects with it, and
 * token takes that grant out again, compares it with the form and answers made-up tokens. The two
 * steps meet in the grants map, so a token request succeeds just for a code that authorize issued
 * on the same object. One mutex guards the client, the grants and both counters.
 */
#include "tools/devserver/google_oauth_stand_in.h"

#include <httplib.h>
#include <openssl/sha.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>

namespace devserver {

namespace {

using GoogleJson = nlohmann::ordered_json;

constexpr const char* kGoogleEmail = "dev.google.user@example.com";

// Base64 with the URL alphabet and no '=' padding, as PKCE challenges and JWT parts need. Fewer
// than six bits wait in value between bytes; older bits are shifted out unread. "M" (0x4d) gives
// 'T' from its first six bits and 'Q' from the last two, so "TQ".
std::string googleBase64Url(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        value = (value << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(value >> bits) & 0x3f];
        }
    }
    if (bits > 0) out += kAlphabet[(value << (6 - bits)) & 0x3f];
    return out;
}

// Encodes the raw 32-byte digest, not its hex text, which gives 43 characters; a challenge made
// from the hex would not match.
std::string googleS256(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return googleBase64Url(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
}

void googleRefuse(httplib::Response& res, const std::string& error, const std::string& description) {
    res.status = 400;
    res.set_content(GoogleJson{{"error", error}, {"error_description", description}}.dump(),
                    "application/json");
}

// Works byte by byte, so a UTF-8 character outside ASCII becomes several escapes. The slash in an
// issued code needs this: "4/dev-code-1" goes into the redirect as "4%2Fdev-code-1".
std::string googleEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// A '%' without two hex digits after it is kept as text, so "100%" stays as it is. The digit
// checks also keep std::stoi from throwing.
std::string googleDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A form body (application/x-www-form-urlencoded).
httplib::Params googleForm(const std::string& body) {
    httplib::Params form;
    std::size_t start = 0;
    while (start <= body.size()) {
        // For the last pair find gives npos; min turns it into the body's end, and start then
        // passes size() and ends the loop. Pairs are split before decoding, so an encoded '&' or
        // '=' stays inside its value.
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (!pair.empty())
            form.emplace(googleDecode(pair.substr(0, eq)),
                         eq == std::string::npos ? "" : googleDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return form;
}

std::string googleParam(const httplib::Params& params, const char* name) {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

}  // namespace

struct GoogleOAuthStandIn::Impl {
    struct Grant {
        std::string clientId;
        std::string redirectUri;
        std::string challenge;
        std::string scope;
    };
    mutable std::mutex mutex;
    std::optional<std::pair<std::string, std::string>> client;
    std::map<std::string, Grant> grants;  // by code, until exchanged
    int issued = 0;
    int exchanged = 0;

    void authorize(const httplib::Request& req, httplib::Response& res);
    void token(const httplib::Request& req, httplib::Response& res);
    bool knownClient(const std::string& id, const std::optional<std::string>& secret) const;
};

GoogleOAuthStandIn::GoogleOAuthStandIn() : d(std::make_unique<Impl>()) {}
GoogleOAuthStandIn::~GoogleOAuthStandIn() = default;

void GoogleOAuthStandIn::setClient(std::string clientId, std::string clientSecret) {
    std::lock_guard lock(d->mutex);
    d->client = std::make_pair(std::move(clientId), std::move(clientSecret));
}

int GoogleOAuthStandIn::exchanges() const {
    std::lock_guard lock(d->mutex);
    return d->exchanged;
}

// A refused request counts as served too; false leaves res untouched for another handler.
bool GoogleOAuthStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/o/oauth2/v2/auth" && req.method == "GET") {
        d->authorize(req, res);
        return true;
    }
    if (req.path == "/token" && req.method == "POST") {
        d->token(req, res);
        return true;
    }
    return false;
}

// The caller holds the mutex. A nullopt secret means there is none to check, as in authorize; an
// empty one is refused even while no client is set.
bool GoogleOAuthStandIn::Impl::knownClient(const std::string& id,
                                           const std::optional<std::string>& secret) const {
    if (id.empty() || (secret && secret->empty())) return false;
    if (!client) return true;
    return id == client->first && (!secret || *secret == client->second);
}

void GoogleOAuthStandIn::Impl::authorize(const httplib::Request& req, httplib::Response& res) {
    const auto param = [&req](const char* name) {
        return req.has_param(name) ? req.get_param_value(name) : "";
    };
    const std::string redirectUri = param("redirect_uri");
    {
        std::lock_guard lock(mutex);
        if (!knownClient(param("client_id"), std::nullopt))
            return googleRefuse(res, "invalid_client", "unknown client");
    }
    if (redirectUri.rfind("http://127.0.0.1:", 0) != 0)
        return googleRefuse(res, "invalid_request", "a desktop client redirects to the loopback address");
    if (param("response_type") != "code" || param("state").empty() || param("code_challenge").empty() ||
        param("code_challenge_method") != "S256" || param("scope").empty())
        return googleRefuse(res, "invalid_request", "a parameter is missing or wrong");
    std::string code;
    {
        std::lock_guard lock(mutex);
        // The counter never goes down, so a used code is not issued again.
        code = "4/dev-code-" + std::to_string(++issued);
        grants[code] = Grant{param("client_id"), redirectUri, param("code_challenge"), param("scope")};
    }
    res.set_redirect(redirectUri + "?code=" + googleEncode(code) + "&state=" + googleEncode(param("state")) +
                         "&scope=" + googleEncode(param("scope")),
                     302);
}

void GoogleOAuthStandIn::Impl::token(const httplib::Request& req, httplib::Response& res) {
    const httplib::Params form = googleForm(req.body);
    if (googleParam(form, "grant_type") != "authorization_code")
        return googleRefuse(res, "unsupported_grant_type", "only authorization_code");
    // Held to the end, so two requests with the same code cannot both find its grant.
    std::lock_guard lock(mutex);
    // Comes before the code lookup, so a wrong secret does not use up the code.
    if (!knownClient(googleParam(form, "client_id"), googleParam(form, "client_secret")))
        return googleRefuse(res, "invalid_client", "the client identifier or secret is wrong");
    const auto grant = grants.find(googleParam(form, "code"));
    if (grant == grants.end()) return googleRefuse(res, "invalid_grant", "unknown or used code");
    // Copied, since erase destroys the stored grant and the checks below still need it.
    const Grant taken = grant->second;
    grants.erase(grant);  // one exchange per code, whatever its outcome
    if (taken.clientId != googleParam(form, "client_id") ||
        taken.redirectUri != googleParam(form, "redirect_uri"))
        return googleRefuse(res, "invalid_grant", "the code belongs to another client or redirect");
    if (googleS256(googleParam(form, "code_verifier")) != taken.challenge)
        return googleRefuse(res, "invalid_grant", "the code verifier does not match the challenge");
    // Raised after the last check, so refused attempts do not count; the same number marks the
    // access and refresh tokens of one exchange.
    const int number = ++exchanged;
    const GoogleJson header{{"alg", "none"}, {"typ", "JWT"}};
    const GoogleJson claims{{"iss", "https://accounts.google.com"},
                            {"aud", taken.clientId},
                            {"sub", "dev-google-user"},
                            {"email", kGoogleEmail},
                            {"email_verified", true}};
    // Three parts joined by points, the shape of a signed JWT, so a client that splits it finds
    // the claims in the second; the third is fixed text, not a signature.
    const std::string idToken =
        googleBase64Url(header.dump()) + "." + googleBase64Url(claims.dump()) + ".dev-signature";
    const GoogleJson answer{{"access_token", "ya29.dev-access-" + std::to_string(number)},
                            {"expires_in", 3599},
                            {"refresh_token", "1//dev-refresh-" + std::to_string(number)},
                            {"scope", taken.scope},
                            {"token_type", "Bearer"},
                            {"id_token", idToken}};
    res.set_content(answer.dump(), "application/json; charset=utf-8");
}

}  // namespace devserver
