#pragma once
#include <string>

#include "engine/Node.h"

/// An empty table screen standing in for a table that is not part of this build.
class PlaceholderScene : public engine::Layer {
public:
    static engine::Scene* createScene(const std::string& title);
    static PlaceholderScene* create(const std::string& title);
    bool init() override;
    const std::string& getTitle() const { return title; }

private:
    std::string title;
};
