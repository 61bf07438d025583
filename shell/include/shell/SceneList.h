#pragma once
namespace engine {
class Scene;
}

namespace shell {

/// The app's scene list: a new screen for a scene number (its class's createScene()), tagged with
/// the number; nullptr for 10, 16 and anything outside 0..19. GameManager::runScene uses it.
engine::Scene* createSceneFor(int sceneNumber);

/// Hands the scene list to GameManager (launch and tests call it).
void installSceneList();

/// Registers the tables' finishers of a saved open round; launch calls it before the first GameManager.
void registerRoundFinishers();

}  // namespace shell
