#pragma once

#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// Google's authorization and token endpoints for the desktop sign-in, as a test plays them:
//   GET  /o/oauth2/v2/auth   takes client_id, redirect_uri, response_type "code", scope, state,
//                            code_challenge and code_challenge_method "S256"; issues a one-time
//                            code and answers 302 to redirect_uri with "code" and "state"
//   POST /token              the code exchange (form body: code, client_id, client_secret,
//                            redirect_uri, grant_type "authorization_code", code_verifier); the
//                            verifier must match the challenge (S256), the rest the authorization;
//                            answers the tokens, with an unsigned identity token naming
//                            "dev.google.user@example.com"
// A refusal is 400 {"error", "error_description"}, as Google answers.
class GoogleOAuthStandIn {
public:
    GoogleOAuthStandIn();
    ~GoogleOAuthStandIn();
    GoogleOAuthStandIn(const GoogleOAuthStandIn&) = delete;
    GoogleOAuthStandIn& operator=(const GoogleOAuthStandIn&) = delete;

    // The registered desktop client; until set, any non-empty identifier and secret pass.
    void setClient(std::string clientId, std::string clientSecret);
    // True when the request was one of the endpoints (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // Codes exchanged successfully so far.
    int exchanges() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
