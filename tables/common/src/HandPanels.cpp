/*
 * Gives each hand a small button and a result panel that opens from it. build creates them in
 * pairs, hidden; place positions a pair, setRows fills the panel's labels, showButton pops the
 * button up, and open and close react to taps. A button and its panel both carry the tag hand + 1,
 * and that tag is how a tap finds its panel. build must run before the rest, and hideAll puts
 * everything back for the next round.
 */
#include "table_kit/HandPanels.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "screen_kit/Fallbacks.h"

namespace table_kit {

void HandPanels::build(engine::Node* layer, const HandPanelsStyle& style, int hands, float fontSize,
                       engine::MenuItem::Callback onButton, engine::MenuItem::Callback onPanel) {
    for (int n = 0; n < hands; ++n) {
        engine::MenuItem* button = screen_kit::imageItem(style.buttonImage, onButton);
        button->setEnabled(false);
        button->setVisible(false);
        // The tag starts at 1, so hand 0 gets tag 1; open and close subtract the 1 again.
        screen_kit::menuAt(layer, style.buttonZ, style.firstButtonMenuTag + n)->addItem(button, 0, n + 1);
        buttons_.push_back(button);

        engine::MenuItem* panel = screen_kit::imageItem(style.panelImage, onPanel);
        panel->setScale(0.01f);
        panel->setVisible(false);
        screen_kit::menuAt(layer, style.panelZ, style.firstPanelMenuTag + n)->addItem(panel, 0, n + 1);
        panels_.push_back(panel);

        const engine::Size ps = panel->getContentSize();
        // The rows' figures are read beside their names on the panel, so they never drop below a
        // share of the panel's height, whatever the reminder they are measured from.
        const float rowFont = std::max(fontSize, style.minRowFont * ps.height);
        // The reference stays good for this pass because rows_ does not grow again until the next
        // hand.
        std::vector<engine::Label*>& labels = rows_.emplace_back();
        for (std::size_t r = 0; r < style.rowY.size(); ++r) {
            // Only the last row is scaled by lastRowScale. The 10 covers a size of zero, as when
            // the font size is 0 and the panel has no height.
            const float size = (r + 1 == style.rowY.size() ? style.lastRowScale : 1.f) * rowFont;
            engine::Label* label = screen_kit::fontLabel("$5", size > 0 ? size : 10.f);
            label->setColor({255, 255, 255});
            label->setAnchorPoint({1.f, 0.5f});
            label->setPosition(style.rowX * ps.width, style.rowY[r] * ps.height);
            panel->addChild(label);
            labels.push_back(label);
        }
    }
}

void HandPanels::place(int hand, engine::Vec2 button, engine::Vec2 panel) {
    if (!valid(hand)) return;
    buttons_[hand]->setPosition(button);
    // The open panel (scale 1, anchored at its centre) stays whole on screen.
    const engine::Size frame = engine::Director::instance().getVisibleSize();
    const engine::Size ps = panels_[hand]->getContentSize();
    // Keeps the centre at least half a panel from either edge: with half 100 and size 480, a
    // centre at 30 moves to 100. A panel larger than the screen is centred, which also keeps
    // std::clamp from getting a low bound above its high one.
    const auto within = [](float at, float half, float size) {
        return size >= 2 * half ? std::clamp(at, half, size - half) : size / 2;
    };
    if (frame.width > 0 && frame.height > 0)
        panel = {within(panel.x, ps.width / 2, frame.width), within(panel.y, ps.height / 2, frame.height)};
    panels_[hand]->setPosition(panel);
}

void HandPanels::showButton(int hand) {
    if (!valid(hand)) return;
    engine::MenuItem* button = buttons_[hand];
    // Stops a pop still running, which would otherwise fight the new one over the scale.
    button->stopAllActions();
    button->setScale(0.01f);
    button->setEnabled(true);
    button->setVisible(true);
    button->runAction(engine::scaleTo(0.2, 1.f));
}

void HandPanels::hideAll() {
    for (std::size_t n = 0; n < buttons_.size(); ++n) {
        buttons_[n]->stopAllActions();
        buttons_[n]->setEnabled(false);
        buttons_[n]->setVisible(false);
        panels_[n]->stopAllActions();
        panels_[n]->setVisible(false);
        // The scale goes back to 0.01 so that the next open grows from nothing again.
        panels_[n]->setScale(0.01f);
    }
}

void HandPanels::open(const engine::MenuItem* button) {
    engine::MenuItem* p = panel(button ? button->getTag() - 1 : -1);
    if (!p) return;
    // Also drops the hide queued by close, which would otherwise make a panel reopened while
    // shrinking vanish. The scale is not reset, so it grows on from its present size.
    p->stopAllActions();
    p->setVisible(true);
    p->setEnabled(true);
    p->runAction(engine::scaleTo(0.25, 1.f));
}

void HandPanels::close(const engine::MenuItem* tapped) {
    engine::MenuItem* p = panel(tapped ? tapped->getTag() - 1 : -1);
    if (!p) return;
    p->stopAllActions();
    // The hide comes after the shrink in the sequence, so the panel stays visible until it is
    // small.
    p->runAction(engine::sequence(engine::scaleTo(0.25, 0.01f), engine::hide()));
}

engine::Label* HandPanels::row(int hand, int r) const {
    if (!valid(hand) || r < 0 || r >= static_cast<int>(rows_[hand].size())) return nullptr;
    return rows_[hand][r];
}

void HandPanels::setRows(int hand, const std::vector<std::string>& texts) {
    if (!valid(hand)) return;
    // Stops at the shorter of the two lists: surplus texts are ignored and rows without a text
    // keep their old one.
    for (std::size_t r = 0; r < texts.size() && r < rows_[hand].size(); ++r)
        rows_[hand][r]->setString(texts[r]);
}

}  // namespace table_kit
