// The start scene: a camera, the title, the button to the game, the InitController and the
// analytics object, which survives every later load (this scene is loaded once).
#include "game/scenes/InitScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/InitController.h"
#include "game/core/StringExtensions.h"
#include "game/objects/Tags.h"
#include "game/services/Analytics.h"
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
  auto button =
      UiFactory::MakeButton("ButtonToGame", root, {.Anchor = UiFactory::BOTTOM, .Size = {620, 190}, .Offset = {0, 560}},
                            UiFactory::TANGERINE, StringExtensions::Localize("init.to_game"), 72);
  auto controller = engine::GameObject::Create("InitController")->AddComponent<InitController>();
  controller->buttonToGame = button;
  engine::GameObject::Create("Analytics")->AddComponent<Analytics>();
}

}  // namespace game
