/*
 * Builds and drives the small panels around a table: the pull-out with its text, the sound switch
 * and the payouts sheet that slides down. The build functions return a struct of node pointers,
 * some of which stay null when a picture is missing, and the other functions accept a null item,
 * label or mark. State such as the instructions page or whether the payouts show belongs to the
 * caller and is passed by reference. The sound switch itself lives in GameManager.
 */
#include "screen_kit/Panels.h"

#include "engine/Actions.h"
#include "screen_kit/Colours.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"

namespace screen_kit {

namespace {
constexpr engine::Color3B kPullOutTextColor = kPanelText;
}

void playTapSound() { GameManager::sharedGameManager()->playSoundEffect("sound/MenuSound1.wav"); }

void playRefusedSound() {
    GameManager::sharedGameManager()->playSoundEffect("sound/MenuSoundNotEnoughCoin.wav");
}

void fitTextToBox(engine::Label* label) {
    if (!label) return;
    const engine::Size box = label->getDimensions();
    // A label made without a box has nothing to fit into and keeps its size.
    if (box.width <= 0 || box.height <= 0) return;
    label->shrinkToFit(box);
}

void fitTextToWidth(engine::Label* label, float width) {
    if (!label || width <= 0) return;
    label->shrinkToFit({width, 0});
}

PullOut buildPullOut(engine::Node* layer, engine::Size visible, const PullOutStyle& style,
                     const std::string& text, engine::MenuItem::Callback onTap) {
    PullOut out;
    out.menu = engine::Menu::create();
    out.menu->setPosition(0, 0);
    if (layer) layer->addChild(out.menu, style.menuZ);
    out.panel = engine::SpriteMenuItem::create(engine::Sprite::createWithSpriteFrameName(style.frame),
                                               engine::Sprite::createWithSpriteFrameName(style.frame),
                                               std::move(onTap));
    // The caller then gets a menu with no panel or label in it, so both need a null check.
    if (!out.panel) return out;
    out.panel->setAnchorPoint({0.5f, 0.5f});
    out.panel->setPosition(style.position.x * visible.width, style.position.y * visible.height);
    out.panel->setScale(style.scale);
    out.menu->addItem(out.panel);
    // The text is a child of the panel and scales with it, so its box is measured on the unscaled
    // size: a 400 by 200 panel with textWidth 0.8 gives a box of 320 by 140.
    const engine::Size ps = out.panel->getContentSize();
    out.label = engine::Label::createWithSystemFont(
        text, LanguageManager::getString("FONT"), style.textSize * ps.height,
        {style.textWidth * ps.width, 0.7f * ps.height}, engine::HAlign::Center, engine::VAlign::Center);
    if (out.label) {
        out.label->setColor(kPullOutTextColor);
        out.label->setAnchorPoint({0.5f, 0.5f});
        out.label->setPosition(0.5f * ps.width, 0.5f * ps.height);
        fitTextToBox(out.label);
        out.panel->addChild(out.label, 5);
    }
    return out;
}

void shrinkAway(engine::MenuItem* panel) {
    if (!panel) return;
    // The panel stays at scale 0.01 once hidden, so showing it again takes a new scale as well as
    // setVisible.
    panel->runAction(engine::sequence(engine::scaleTo(0.3, 0.01f), engine::hide()));
}

bool turnInstructionsPage(int& instructionsPage, engine::MenuItem* panel, engine::Label* label,
                          const std::string& secondPage) {
    // The page counts from 0: the first tap makes it 1 and swaps in the second text, the next
    // makes it 2 and closes the panel. True tells the caller that the instructions are over.
    ++instructionsPage;
    playTapSound();
    if (instructionsPage == 1) {
        if (label) label->setString(secondPage);
        // The new text may be longer than the first, so it is fitted again.
        fitTextToBox(label);
        return false;
    }
    shrinkAway(panel);
    return true;
}

void hidePanel(engine::MenuItem* panel) {
    if (!panel) return;
    panel->setVisible(false);
    panel->setEnabled(false);
}

SoundToggle buildSoundToggle(engine::Node* layer, engine::Size visible, const SoundToggleStyle& style,
                             engine::MenuItem::Callback onTap) {
    SoundToggle out;
    const bool on = GameManager::sharedGameManager()->getSoundEffectsOn();
    out.menu = engine::Menu::create();
    out.menu->setPosition(0, 0);
    if (layer) layer->addChild(out.menu, style.menuZ);
    out.button = engine::ImageMenuItem::create(on ? "soundOn.png" : "soundOff.png",
                                               on ? "soundOff.png" : "soundOn.png", std::move(onTap));
    if (!out.button) return out;
    const engine::Size bs = out.button->getContentSize();
    // Scales the button to a share of the screen height, and the check avoids a division by zero.
    // With heightFraction 0.1, a screen 1000 high and a picture 200 high at scale 1, the scale is
    // 0.5.
    if (bs.height > 0)
        out.button->setScale(style.heightFraction * visible.height / bs.height * out.button->getScaleY());
    // The anchor makes style.position the place of the top right corner.
    out.button->setAnchorPoint({1.f, 1.f});
    out.button->setPosition(style.position.x * visible.width, style.position.y * visible.height);
    out.menu->addItem(out.button);
    out.offMark = engine::Sprite::create("soundOff.png");
    if (out.offMark) {
        out.offMark->setAnchorPoint({0.5f, 0.5f});
        out.offMark->setPosition(0.5f * bs.width, 0.5f * bs.height);
        out.offMark->setVisible(!on);
        out.button->addChild(out.offMark);
    }
    return out;
}

// Flips the switch in memory only; the choice outlasts the app once the caller saves the settings.
void toggleSound(engine::Sprite* offMark) {
    GameManager* gm = GameManager::sharedGameManager();
    if (gm->getSoundEffectsOn()) {
        gm->setSoundEffectsOn(false);
        if (offMark) offMark->setVisible(true);
    } else {
        gm->setSoundEffectsOn(true);
        if (offMark) offMark->setVisible(false);
        // Played after the switch is on, since playSoundEffect is silent while it is off. Turning
        // the sound off therefore makes no tap.
        playTapSound();
    }
}

PayoutsPanel buildPayoutsPanel(engine::Node* layer, engine::Size visible, const PayoutsPanelStyle& style,
                               engine::MenuItem::Callback onShow, engine::MenuItem::Callback onHide) {
    PayoutsPanel out;
    out.payoutsMenu = engine::Menu::create();
    out.payoutsMenu->setPosition(0, 0);
    out.payoutsPanel = engine::ImageMenuItem::create(style.image, style.image, std::move(onHide));
    if (out.payoutsPanel) {
        out.payoutsPanel->setAnchorPoint({0.5f, 0.5f});
        // Parked one screen height above the centre, which is also where hidePayouts sends it
        // back.
        out.payoutsPanel->setPosition(0.5f * visible.width, 1.5f * visible.height);
        out.payoutsMenu->addItem(out.payoutsPanel);
    }
    if (layer) layer->addChild(out.payoutsMenu, style.panelMenuZ);

    out.showPayoutsMenu = engine::Menu::create();
    out.showPayoutsMenu->setPosition(0, 0);
    out.showPayoutsButton = engine::SpriteMenuItem::create(
        engine::Sprite::createWithSpriteFrameName("lir_gp-scrolldown_btn1.png"),
        engine::Sprite::createWithSpriteFrameName("lir_gp-scrolldown_btn2.png"), std::move(onShow));
    if (out.showPayoutsButton) {
        // Anchored by its top edge, so the button hangs from the top of the screen.
        out.showPayoutsButton->setAnchorPoint({0.5f, 1.f});
        out.showPayoutsButton->setScale(0.8f);
        out.showPayoutsButton->setPosition(0.7f * visible.width, visible.height);
        out.showPayoutsMenu->addItem(out.showPayoutsButton);
    }
    if (layer) layer->addChild(out.showPayoutsMenu, style.buttonMenuZ);
    return out;
}

void hidePayouts(engine::MenuItem* payoutsPanel, engine::Size visible, bool& showing) {
    // The flag changes at once, not when the 0.5 s slide ends, so a tap during the slide already
    // counts as the opposite request.
    showing = false;
    if (payoutsPanel)
        payoutsPanel->runAction(engine::moveTo(0.5, {0.5f * visible.width, 1.5f * visible.height}));
}

void togglePayouts(engine::MenuItem* payoutsPanel, engine::Size visible, bool& showing) {
    // The tap sound belongs to the toggle; calling hidePayouts directly closes the sheet in
    // silence.
    playTapSound();
    if (showing) {
        hidePayouts(payoutsPanel, visible, showing);
        return;
    }
    showing = true;
    if (payoutsPanel)
        payoutsPanel->runAction(engine::moveTo(0.5, {0.5f * visible.width, 0.5f * visible.height}));
}

}  // namespace screen_kit
