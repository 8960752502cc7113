#pragma once
// Where a message that signs in with XOAUTH2 gets its access token from,
// right before the connection is opened.
#include <string>

#include "common/progress.h"

namespace tripdesk::mail {

class AccessTokenSource {
public:
    virtual ~AccessTokenSource() = default;
    // A token valid for the next few minutes. Throws OAuthError.
    virtual std::string access_token(Progress& progress) = 0;
};

}  // namespace tripdesk::mail
