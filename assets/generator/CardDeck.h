#pragma once
// Card pictures from an SVG deck that holds every card as an element with its own id ("heart_1",
// "spade_king", "joker_red", "back"), rendered with librsvg.
#include <memory>
#include <string>

#include "Paint.h"

namespace gen {

/// The deck's element id for a card asset ("hearts_ace.png" -> "heart_1", "clubs_10.png" -> "club_10",
/// "joker.png" -> "joker_red", a card back such as "lir_gp-card.png" -> "back"), or "" for any other
/// asset. `hint` is the list's "kind", as for `classify`.
std::string deckElementFor(const std::string& name, const std::string& hint = "");

class CardDeck {
  public:
    /// Opens the deck file (.svg or .svgz); nullptr with the reason in `error` when it cannot be read
    /// or the generator was built without librsvg.
    static std::unique_ptr<CardDeck> open(const std::string& path, std::string& error);
    ~CardDeck();
    CardDeck(const CardDeck&) = delete;
    CardDeck& operator=(const CardDeck&) = delete;

    /// Whether the deck has an element of that id.
    bool has(const std::string& id) const;
    /// The element drawn to fit w x h at the card's own proportions, centred, clear around it; nullptr
    /// when the deck has no such element.
    std::unique_ptr<Canvas> render(const std::string& id, int w, int h) const;

  private:
    struct Impl;
    explicit CardDeck(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gen
