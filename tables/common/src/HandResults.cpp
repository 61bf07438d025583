/*
 * Builds and drives the result buttons and panels for exactly three hands. buildHandResults
 * creates them hidden and returns the pointers in a HandResults, which the other functions take;
 * they use the buttons and panels unchecked, so the struct must come from there. Per round the
 * caller places a hand, writes its rows and shows its button; the tap callbacks pass the tapped
 * item to openHandResult or closeHandResult, and hideHandResults resets it all.
 */
#include "table_kit/HandResults.h"

#include "engine/Actions.h"
#include "table_kit/Fallbacks.h"

namespace table_kit {

namespace {

// The hand a result item stands for, from its tag 1..3; -1 otherwise.
int handOf(const engine::MenuItem* item) {
    const int tag = item ? item->getTag() : 0;
    return tag >= 1 && tag <= 3 ? tag - 1 : -1;
}

}  // namespace

HandResults buildHandResults(engine::Node* layer, const HandResultsStyle& style, float fontSize,
                             engine::MenuItem::Callback onButton, engine::MenuItem::Callback onPanel) {
    HandResults r;
    const float size = fontSize > 0 ? fontSize : 10.f;
    for (int h = 0; h < 3; ++h) {
        engine::Menu* buttonMenu = menuAt(layer, style.buttonsZ, style.buttonMenuTagBase + h);
        engine::MenuItem* button = imageItem(style.buttonImage, onButton);
        button->setEnabled(false);
        button->setVisible(false);
        // Button and panel of a hand share the tag h + 1, which handOf turns back into the index
        // when either is tapped.
        buttonMenu->addItem(button, 0, h + 1);
        r.buttons[h] = button;

        engine::Menu* panelMenu = menuAt(layer, style.panelsZ, style.panelMenuTagBase + h);
        engine::MenuItem* panel = imageItem(style.panelImage, onPanel);
        panel->setEnabled(false);
        panel->setScale(0.01f);
        panel->setVisible(false);
        panelMenu->addItem(panel, 0, h + 1);
        r.panels[h] = panel;

        const engine::Size ps = panel->getContentSize();
        for (int row = 0; row < kResultRows; ++row) {
            // A negative rowY marks a row this table does not use. It gets no label, and
            // writeHandResult passes over it.
            if (style.rowY[row] < 0) continue;
            // The last row has its own font factor: with size 20 and netRowSize 1.5 it is drawn at
            // 30.
            const bool net = row == kResultRows - 1;
            engine::Label* label = fontLabel("$5", net ? style.netRowSize * size : size);
            label->setColor({255, 255, 255});
            // Anchored at the right edge, so figures of different length line up on the right and
            // grow to the left.
            label->setAnchorPoint({1.f, 0.5f});
            label->setPosition(0.82f * ps.width, style.rowY[row] * ps.height);
            panel->addChild(label);
            r.labels[h][row] = label;
        }
    }
    return r;
}

void placeHandResult(const HandResults& results, int hand, engine::Vec2 button, engine::Vec2 panel) {
    // A hand outside 0 to 2 is ignored, here and in the other functions that take a hand.
    if (hand < 0 || hand > 2) return;
    results.buttons[hand]->setPosition(button);
    results.panels[hand]->setPosition(panel);
}

void showResultButton(const HandResults& results, int hand) {
    if (hand < 0 || hand > 2) return;
    engine::MenuItem* button = results.buttons[hand];
    button->stopAllActions();
    // Starts almost at nothing so that the scale action has something to grow from; a scale of 1
    // left by the last showing would give no pop.
    button->setScale(0.01f);
    button->setEnabled(true);
    button->setVisible(true);
    button->runAction(engine::scaleTo(0.2, 1.f));
}

void hideHandResults(const HandResults& results) {
    for (int h = 0; h < 3; ++h) {
        results.buttons[h]->stopAllActions();
        results.buttons[h]->setEnabled(false);
        results.buttons[h]->setVisible(false);
        results.panels[h]->stopAllActions();
        // Disables the panel as well, so it takes no taps until openHandResult enables it again.
        results.panels[h]->setEnabled(false);
        results.panels[h]->setVisible(false);
        results.panels[h]->setScale(0.01f);
    }
}

void openHandResult(const HandResults& results, engine::MenuItem* button) {
    const int h = handOf(button);
    if (h < 0) return;
    engine::MenuItem* panel = results.panels[h];
    // Cancels a closing still under way together with its final hide, so a quick second tap on the
    // button leaves the panel open.
    panel->stopAllActions();
    panel->setVisible(true);
    panel->setEnabled(true);
    panel->runAction(engine::scaleTo(0.25, 1.f));
}

void closeHandResult(const HandResults& results, engine::MenuItem* panel) {
    const int h = handOf(panel);
    if (h < 0) return;
    // The panel is looked up by the tag of the tapped item, so any item tagged 1 to 3 closes that
    // hand's panel.
    engine::MenuItem* p = results.panels[h];
    p->stopAllActions();
    // The panel hides once the 0.25 second shrink is over; openHandResult or hideHandResults may
    // stop the sequence before that.
    p->runAction(engine::sequence(engine::scaleTo(0.25, 0.01f), engine::hide()));
}

void writeHandResult(const HandResults& results, int hand, const std::array<std::string, kResultRows>& rows) {
    if (hand < 0 || hand > 2) return;
    for (int row = 0; row < kResultRows; ++row)
        if (engine::Label* label = results.labels[hand][row]) label->setString(rows[row]);
}

}  // namespace table_kit
