// The start scene: a camera, the title, a press anywhere to go on at once, the
// InitController, and the analytics object and the sound service, which survive every later
// load (loaded once).
#include "game/scenes/InitScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/InitController.h"
#include "game/objects/Tags.h"
#include "game/services/Analytics.h"
#include "game/services/SoundService.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {

void BuildCamera() {
  auto object = engine::GameObject::Create("Main Camera");
  object->SetTag(Tags::MAIN_CAMERA);
  auto camera = object->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = UiFactory::SKY;
}

}  // namespace

void InitScene::Build(engine::Scene&) {
  BuildCamera();
  auto canvas = UiFactory::MakeCanvas("Canvas");
  engine::Transform& root = canvas->GetTransform();
  UiFactory::MakeText("Title", root, {.Anchor = UiFactory::CENTER, .Size = {1000, 220}, .Offset = {0, 240}}, "TOWLINE",
                      180, UiFactory::SUN);
  // A splash, not a second start prompt: a press anywhere only skips its second; the menu
  // that follows asks to play.
  auto skip = UiFactory::Group("ButtonToGame", root);
  auto face = UiFactory::AddImage(*skip, glm::vec4(0.0f), engine::ImageShape::Plain, true);
  auto button = skip->GetGameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  auto controller = engine::GameObject::Create("InitController")->AddComponent<InitController>();
  controller->buttonToGame = button;
  engine::GameObject::Create("Analytics")->AddComponent<Analytics>();
  engine::GameObject::Create("SoundService")->AddComponent<SoundService>();
}

}  // namespace game
