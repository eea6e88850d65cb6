// The title screen of the scene "Menu": the game's name over a sky and a road, and a play
// button that starts the gameplay scene.
#include "game/scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/objects/Tags.h"
#include "game/ui/UiFactory.h"

namespace game {

using F = UiFactory;

namespace {

constexpr glm::vec2 TOP{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};

void BuildCamera() {
  auto object = engine::GameObject::Create("Main Camera");
  object->SetTag(Tags::MAIN_CAMERA);
  auto camera = object->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = F::SKY;
}

void BuildBackdrop(engine::Transform& canvas) {
  auto ground = F::Place("Ground", canvas, BOTTOM, {1080, 760});
  F::AddImage(*ground, F::GRASS, engine::ImageShape::Plain);
  auto road = F::Place("Road", ground->GetTransform(), BOTTOM, {360, 760});
  F::AddImage(*road, F::INK, engine::ImageShape::Plain);
  for (int i = 0; i < 4; ++i)
    F::MakeImage("Marking" + std::to_string(i), road->GetTransform(), BOTTOM, {24, 110}, {0, 60 + i * 190.0f},
                 F::WHITE, engine::ImageShape::Plain);
  F::MakeImage("Sun", canvas, TOP, {260, 260}, {300, -120}, F::SUN, engine::ImageShape::Circle);
}

}  // namespace

void MenuScene::Register() { engine::SceneManager::Register(NAME, Build); }

void MenuScene::Build(engine::Scene&) {
  BuildCamera();
  auto canvas = F::MakeCanvas("Canvas");
  engine::Transform& t = canvas->GetTransform();
  BuildBackdrop(t);
  F::MakeText("TitleShadow", t, TOP, {1000, 220}, {8, -428}, "TOWLINE", 180, F::INK);
  F::MakeText("Title", t, TOP, {1000, 220}, {0, -420}, "TOWLINE", 180, F::SUN);
  F::MakeText("Subtitle", t, TOP, {1000, 80}, {0, -640}, "TOW IT ALL THE WAY", 56);
  auto play = F::MakeButton("ButtonPlay", t, BOTTOM, {620, 190}, {0, 860}, F::TANGERINE, "PLAY", 100);
  play->OnClick().AddPersistent([] { engine::SceneManager::LoadScene(GAMEPLAY_SCENE); });
}

}  // namespace game
