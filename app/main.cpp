// The towline executable: the game's scenes on the platform runner.
#include "engine/runner/Runner.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
  auto hooks = game::GameScenes::Hooks();
  hooks.version = "towline " TOWLINE_VERSION;
  return engine::Runner::Main(argc, argv, hooks);
}
