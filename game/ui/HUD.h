// The screen overlay of a level: switches between the main menu and the in-level HUD, shows
// level, time, progress, coins and keys, and opens the result panels for the level run.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Singletone.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UIPanelGambleChests;
class UIPanelLevelCompleted;
class UIPanelLevelFailed;
class UIPanelOutOfTime;

class HUD : public Singletone<HUD> {
 public:
  // The test buttons' tint: the current car or trailer, and the others.
  static constexpr glm::vec4 TEST_SELECTED_COLOR{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 TEST_OTHER_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
  // Seconds of real time the frozen frame of a crash shows, its obstacle marked, before the
  // crash panel covers it.
  static constexpr float CRASH_PAUSE = 1.2f;

  engine::Ref<engine::GameObject> RootHUD;
  // Its active flag tells other parts that the menu is showing.
  engine::Ref<engine::GameObject> RootMenu;
  engine::Ref<engine::Camera> CameraHUD;
  engine::Ref<UIPanelLevelFailed> PanelLevelFailed;
  engine::Ref<UIPanelOutOfTime> PanelOutOfTime;
  engine::Ref<UIPanelLevelCompleted> PanelLevelCompleted;
  engine::Ref<UIPanelGambleChests> PanelGambleChests;
  // Icon i is shown while the player holds more than i keys.
  engine::List<engine::Ref<engine::GameObject>> Keys;
  engine::Ref<engine::Text> TextCurrency;
  // Hidden when a result or chests panel opens.
  engine::Ref<engine::GameObject> ObjBarProgress;
  engine::Ref<engine::Slider> SliderLevelProgress;
  engine::Ref<engine::Slider> SliderLevelTime;
  engine::Ref<engine::Text> TextLevelCurrent;
  // Wired by the scene, not by code.
  engine::Ref<engine::Button> ButtonMenu;
  // Index = car index.
  engine::List<engine::Ref<engine::Button>> ButtonsTestCar;
  // Index = trailer index.
  engine::List<engine::Ref<engine::Button>> ButtonsTestTrailers;
  engine::Ref<engine::Text> TextLevelTime;
  // Ring put over the obstacle that was hit during the crash pause; anchored bottom-left of
  // the canvas.
  engine::Ref<engine::RectTransform> CrashMarker;

  void OnMenuAppear();
  void OnGameStart();
  // The car's projected percent 0..1 along the road.
  void SetLevelProgress(float value);
  void ShowPanelLevelFailed(bool fromTime);
  void ShowPanelTimeOut();
  // With 3 keys or more the gamble chests come first, then the level-completed panel.
  void OnLevelComplete(int cargoCount, int cargoValue);
  void OnPanelGambleClose();
  // Moves the HUD camera into the gameplay scene and stacks it on that scene's main camera.
  void SetupCamera(engine::Camera& mainCamera, engine::Scene& scene);
  void ShowPanelGambleChests();
  void ShowPanelLevelCompleted(int cargoCount, int cargoValue);
  void OnButtonTestCarClick(int idx);
  void OnButtonTestTrailerClick(int idx);
  void OnButtonMenuClick();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetupTestButtons(engine::List<engine::Ref<engine::Button>>& buttons, int current,
                        void (HUD::*onClick)(int));
  void UpdateLevelTime();
  engine::Routine ShowCrash();
  // Puts the marker over the obstacle that was hit; leaves it hidden when the obstacle is
  // gone or behind the camera.
  void MarkCrash();

  // Figures of the last completed level, kept for the level-completed panel that follows the
  // chests.
  int cargoCount = 0;
  int cargoValue = 0;
};

}  // namespace game
