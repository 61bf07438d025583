#pragma once
// Stand-in for the social network: login state, login and the link-share dialog. Answers are decided
// at the call and reported at the next frame through the listener registered then (none: dropped with
// a log line): login() sets the login state from setLoginAnswer and reports onLogin; share() records
// the post and reports onSharedSuccess, onSharedFailed or onSharedCancel from setShareAnswer.
#include <string>
#include <vector>

namespace plugins {

struct ShareInfo {
    std::string link, title, text, image;
    /// The kind of post; a link share is kLinkShare.
    int type = kLinkShare;
    static constexpr int kLinkShare = 1;
};

class FacebookListener {
  public:
    virtual ~FacebookListener() = default;
    virtual void onLogin(bool /*isLogin*/, const std::string& /*msg*/) {}
    virtual void onSharedSuccess(const std::string& /*message*/) {}
    virtual void onSharedFailed(const std::string& /*message*/) {}
    virtual void onSharedCancel() {}
    virtual void onAPI(const std::string& /*key*/, const std::string& /*jsonData*/) {}
    virtual void onPermission(bool /*isLogin*/, const std::string& /*msg*/) {}
    virtual void onFetchFriends(bool /*ok*/, const std::string& /*msg*/) {}
    virtual void onRequestInvitableFriends(const std::string& /*json*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*result*/, const std::string& /*msg*/) {}
    virtual void onInviteFriendsResult(bool /*result*/, const std::string& /*msg*/) {}
    virtual void onGetUserInfo(const std::string& /*json*/) {}
};

class Facebook {
  public:
    static void init();
    static void setListener(FacebookListener* l);
    static void removeListener(FacebookListener* l);
    static FacebookListener* getListener();
    static bool isLoggedIn();
    static void login();
    static void logout();
    static void share(const ShareInfo& info);
    static void dialog(const ShareInfo& info) { share(info); }

    // --- control and record
    enum class Answer { Success, Fail, Cancel };
    static void setLoginAnswer(bool succeeds);
    static void setShareAnswer(Answer a);
    /// Sets the login state without a call-back (tests).
    static void setLoggedIn(bool loggedIn);
    static const std::vector<ShareInfo>& shares();
    static int loginRequests();
    static void reset();
};

}  // namespace plugins
