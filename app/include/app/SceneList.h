#pragma once
// The composition root: the one place that knows every screen of the app. The shell and the
// tables know nothing of each other; the app joins them here.
namespace engine {
class Scene;
}

namespace app {

/// The app's scene list: a new screen for a scene number (its class's createScene()), tagged with
/// the number; nullptr for 10, 16 and anything outside 0..19. GameManager::runScene uses it.
engine::Scene* createSceneFor(int sceneNumber);

/// Registers every table's finisher of a round left open (before the first GameManager is made).
void registerTables();

/// Registers the tables and hands the scene list to GameManager (launch and tests call it).
void installSceneList();

}  // namespace app
