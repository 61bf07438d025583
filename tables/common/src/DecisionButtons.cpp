/*
 * Builds a pair of decision buttons in one menu, placed at hiddenY, disabled and invisible, so the
 * caller has to move, show and enable them when a decision is due. Both share the onTap callback,
 * which can tell them apart by firstTag and secondTag.
 */
#include "table_kit/DecisionButtons.h"

#include <string>

#include "screen_kit/Fallbacks.h"
#include "shell/LanguageManager.h"

namespace table_kit {

DecisionButtons buildDecisionButtons(engine::Node* layer, engine::Size visible,
                                     const DecisionButtonsStyle& style, const char* firstKey,
                                     const char* secondKey, engine::MenuItem::Callback onTap) {
    auto button = [&](const char* key) {
        // The language strings serve as frame names: a key K looks up K1 for the normal face and
        // K2 for the pressed one.
        const std::string k(key);
        return screen_kit::frameItem(LanguageManager::getString(k + "1"), LanguageManager::getString(k + "2"),
                                     onTap);
    };
    DecisionButtons b;
    b.menu = screen_kit::menuAt(layer, style.menuZ, style.menuTag);
    b.first = button(firstKey);
    b.second = button(secondKey);
    // The first button is anchored at its right edge and the second at its left, so scaling or a
    // longer translated face grows them outwards and the gap between them stays.
    b.first->setAnchorPoint({1.f, 0.f});
    b.first->setPosition(style.firstRight * visible.width, style.hiddenY * visible.height);
    b.second->setAnchorPoint({0.f, 0.f});
    b.second->setPosition(style.secondLeft * visible.width, style.hiddenY * visible.height);
    for (engine::MenuItem* item : {b.first, b.second}) {
        item->setScale(style.scale);
        item->setEnabled(false);
        item->setVisible(false);
    }
    b.menu->addItem(b.first, style.itemZ, style.firstTag);
    b.menu->addItem(b.second, style.itemZ, style.secondTag);
    return b;
}

}  // namespace table_kit
