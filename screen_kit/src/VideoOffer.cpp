/*
 * Decides whether to offer the player a video, shows the panel for that offer and starts the video
 * from one of two ad networks. decide comes first, because showVideo reads the choice it stored:
 * an offered video keeps to the network picked then where it can, while without an offer the
 * network is drawn afresh. The panel is built on the first loadPanel and reused after that, and
 * popPanel and hidePanel do nothing before it exists.
 */
#include "screen_kit/VideoOffer.h"

#include <string>

#include "plugins/AdMob.h"
#include "plugins/Chartboost.h"
#include "screen_kit/Fallbacks.h"
#include "screen_kit/PanelText.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

using namespace engine;

namespace screen_kit {

namespace {

bool chartboostHasVideo() { return plugins::Chartboost::isAvailable(plugins::Chartboost::kLocationDefault); }
bool admobHasVideo() { return plugins::AdMob::isAvailable(kVideoPlacement); }

}  // namespace

bool VideoOffer::decide(bool inSeason) {
    shown_ = clicked_ = viaChartboost_ = false;
    // The limit itself passes: with considerAtMost 3 a draw of 3 goes on and a draw of 4 ends
    // without an offer. The network draws use a strict less-than instead.
    if (!inSeason || Random::intRange(0, 10) > style_.considerAtMost) return false;
    const bool chartboostFirst = Random::intRange(0, 10) < style_.chartboostOfferBelow;
    // A new install has never watched a video without the offer: it is not offered yet.
    if (!GameManager::sharedGameManager()->getDisplayBonusDownload()) return false;
    // When Chartboost is drawn but has no video, AdMob gets its chance and viaChartboost_ stays
    // false.
    if (chartboostFirst && chartboostHasVideo()) {
        viaChartboost_ = shown_ = true;
    } else if (admobHasVideo()) {
        shown_ = true;
    }
    return shown_;
}

VideoSource VideoOffer::showVideo() {
    VideoSource source = VideoSource::none;
    if (shown_) {
        // Availability is asked again because it may have changed since decide. A Chartboost offer
        // can fall back to AdMob, but not the other way round.
        if (viaChartboost_ && chartboostHasVideo())
            source = VideoSource::chartboost;
        else if (admobHasVideo())
            source = VideoSource::admob;
    } else {
        // This flag is what decide waits for, so offers become possible after the first call
        // without one, even if no video was found.
        GameManager::sharedGameManager()->setDisplayBonusDownload(true);
        if (Random::intRange(0, 10) < style_.chartboostVideoBelow) {
            if (style_.cacheChartboostFirst)
                plugins::Chartboost::cache(plugins::Chartboost::kLocationDefault);
            if (chartboostHasVideo()) source = VideoSource::chartboost;
        }
        if (source == VideoSource::none && admobHasVideo()) source = VideoSource::admob;
    }
    if (source == VideoSource::chartboost)
        plugins::Chartboost::show(plugins::Chartboost::kLocationDefault);
    else if (source == VideoSource::admob)
        plugins::AdMob::show(kVideoPlacement);
    return source;
}

MenuItem* VideoOffer::loadPanel(Node* parent, Size visible, MenuItem::Callback onTap, bool show) {
    // Later calls reuse the panel, so their parent, visible size and onTap have no effect; only
    // show counts.
    if (!panel_) {
        Menu* menu = menuAt(parent, style_.menuZ, style_.menuTag);
        menu->setPosition(style_.position.x * visible.width, style_.position.y * visible.height);
        panel_ = frameItem("lir_gp-pullout.png", "lir_gp-pullout.png", std::move(onTap));
        panel_->setAnchorPoint({0.5f, 0.5f});
        menu->addItem(panel_, 0, kItemTag);
        const Size ps = panel_->getContentSize();

        Sprite* badge = Sprite::create("BonusDB.png");
        if (!badge) badge = Sprite::createEmpty();
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setPosition(0.5f * ps.width, 0.67f * ps.height);
        panel_->addChild(badge, 3);

        const char* font =
            LanguageManager::getString("LANGUAGE") == "japanese" ? "fonts/japanese.ttf" : "fonts/arial.ttf";
        addPanelText(panel_, LanguageManager::getString(style_.textKey), font, style_.fontSize * ps.width,
                     {0.68f * ps.width, 0.67f * ps.height}, {0.5f * ps.width, 0.35f * ps.height}, 2);
    }
    // A pop cut short would leave the panel at an in-between scale.
    panel_->stopAllActions();
    panel_->setScale(style_.panelScale);
    panel_->setVisible(show);
    panel_->setEnabled(show);
    return panel_;
}

void VideoOffer::popPanel() {
    if (!panel_) return;
    panel_->stopAllActions();
    panel_->setScale(style_.panelScale);
    panel_->setVisible(true);
    panel_->setEnabled(true);
    // Both steps are relative, 1.2 times up and then back down, so they end at panelScale only
    // because the scale was reset above.
    panel_->runAction(sequence(scaleBy(0.3, 1.2f), scaleBy(0.2, 1.f / 1.2f)));
}

void VideoOffer::hidePanel() {
    if (!panel_) return;
    panel_->setVisible(false);
    panel_->setEnabled(false);
}

bool VideoOffer::videoOnScreen() { return plugins::AdMob::isShowing() || plugins::Chartboost::isShowing(); }

}  // namespace screen_kit
