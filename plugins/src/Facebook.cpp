/*
 * Simulates logging in and sharing with outcomes chosen beforehand through the setters. A request
 * changes or records the static state at once, then queues its result, so callers can read the new
 * state before the listener hears of it. The listener is looked up when the result is delivered.
 */
#include "plugins/Facebook.h"

#include "Queue.h"
#include "engine/Platform.h"

namespace plugins {
namespace {

struct FacebookState {
    FacebookListener* listener = nullptr;
    bool loggedIn = false;
    bool loginSucceeds = true;
    Facebook::Answer shareAnswer = Facebook::Answer::Success;
    int loginRequests = 0;
    std::vector<ShareInfo> shares;
};

FacebookState& st() {
    static FacebookState state;
    return state;
}

void deliver(std::string what, std::function<void(FacebookListener&)> fn) {
    // A listener set or removed after the request therefore decides who gets the result, and no
    // pointer to a removed one stays in the queue.
    detail::post([what = std::move(what), fn = std::move(fn)] {
        if (FacebookListener* l = st().listener)
            fn(*l);
        else
            detail::dropped("Facebook", what);
    });
}

}  // namespace

void Facebook::init() {
    engine::log("plugins Facebook: init");
    detail::ensureHook();
}

void Facebook::setListener(FacebookListener* l) {
    st().listener = l;
    detail::ensureHook();
}

void Facebook::removeListener(FacebookListener* l) {
    if (st().listener == l) st().listener = nullptr;
}

FacebookListener* Facebook::getListener() { return st().listener; }

bool Facebook::isLoggedIn() { return st().loggedIn; }

void Facebook::login() {
    FacebookState& s = st();
    ++s.loginRequests;
    const bool ok = s.loginSucceeds;
    // A failed login also ends a session that was open before, since the flag takes the outcome
    // either way.
    s.loggedIn = ok;
    engine::log("plugins Facebook: login %s", ok ? "succeeds" : "fails");
    const std::string msg = ok ? "Logged in" : "Login failed";
    deliver("onLogin", [ok, msg](FacebookListener& l) { l.onLogin(ok, msg); });
}

void Facebook::logout() { st().loggedIn = false; }

void Facebook::share(const ShareInfo& info) {
    FacebookState& s = st();
    s.shares.push_back(info);
    engine::log("plugins Facebook: share %s", info.link.c_str());
    // The answer is picked here, so a later setShareAnswer leaves a queued result alone. The share
    // is recorded whatever the answer, and logged in or not.
    switch (s.shareAnswer) {
        case Answer::Success:
            deliver("onSharedSuccess", [](FacebookListener& l) { l.onSharedSuccess("Posted"); });
            break;
        case Answer::Fail:
            deliver("onSharedFailed", [](FacebookListener& l) { l.onSharedFailed("Share failed"); });
            break;
        case Answer::Cancel:
            deliver("onSharedCancel", [](FacebookListener& l) { l.onSharedCancel(); });
            break;
    }
}

void Facebook::setLoginAnswer(bool succeeds) { st().loginSucceeds = succeeds; }
void Facebook::setShareAnswer(Answer a) { st().shareAnswer = a; }
// Changes the state alone: no request is counted and no onLogin is queued.
void Facebook::setLoggedIn(bool loggedIn) { st().loggedIn = loggedIn; }
const std::vector<ShareInfo>& Facebook::shares() { return st().shares; }
int Facebook::loginRequests() { return st().loginRequests; }

// Logins and shares go back to succeeding, and the listener must be registered again.
void Facebook::reset() { st() = FacebookState{}; }

}  // namespace plugins
