/*
 * Asks the current hierarchy for a scene's roots, as the scene itself stores none.
 */
#include "engine/core/Scene.h"

#include "engine/core/Hierarchy.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const { return Hierarchy::Current().RootsOf(*this); }

}  // namespace engine
