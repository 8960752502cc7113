// The sign-in service's JSON replies: any body is read as an object or
// refused with an OAuthError, and no text taken from it that reaches the
// terminal or a window holds a control character.
#include "export/mail/oauth_error.h"
#include "export/mail/oauth_reply.h"
#include "fuzz/fuzz_support.h"

using tripdesk::fuzz::expect;

namespace {

bool printable(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return false;
        // C1 controls: U+0080..U+009F, encoded C2 80..C2 9F.
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tripdesk::mail;
    try {
        const nlohmann::json reply = reply_object(tripdesk::fuzz::as_text(data, size), 400);
        try {
            const DeviceAuthorization a = device_authorization_of(reply);
            expect(printable(a.user_code) && printable(a.verification_uri) && printable(a.verification_uri_complete),
                   "the texts shown to the user are printable");
            expect(!a.device_code.empty() && !a.user_code.empty(), "a code reply has its codes");
            expect(a.interval >= kShortestPollInterval, "polls are at least a second apart");
        } catch (const OAuthError& e) {
            expect(printable(e.what()), "a device code refusal is printable");
        }
        try {
            const Tokens tokens = tokens_of(reply);
            expect(!tokens.access_token.empty(), "a token reply has an access token");
        } catch (const OAuthError& e) {
            expect(printable(e.what()), "a token refusal is printable");
        }
    } catch (const OAuthError& e) {
        expect(e.failure() == OAuthFailure::connection, "a body that is no object is a connection failure");
    }
    return 0;
}
