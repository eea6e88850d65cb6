// The HUD scene's layout on the 1080 × 1920 portrait reference: the in-level HUD along the
// top, the main menu over the waiting car with its balance, Discord and promotion buttons,
// the result panels as cards over a dimmed game, the gamble chests, the garage and the
// settings panel over everything. Objects that code reaches are named after its fields.
#include "game/scenes/HudScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ContentLibrary.h"
#include "game/ui/ButtonDiscord.h"
#include "game/ui/GambleChestsLayout.h"
#include "game/ui/GarageLayout.h"
#include "game/ui/HUD.h"
#include "game/ui/Menu.h"
#include "game/ui/PanelParts.h"
#include "game/ui/PromoButton.h"
#include "game/ui/SettingsLayout.h"
#include "game/ui/UICurrencyBar.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelCompleted.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"
#include "game/ui/UiFactory.h"
#include "game/vehicle/CarSaver.h"

namespace game {

using engine::GameObject;
using engine::ImageShape;
using engine::Ref;
using engine::Transform;
using F = UiFactory;

namespace {

constexpr int KEY_ICONS = 3;
constexpr int TEST_CARS = 9;
constexpr int TEST_TRAILERS = 3;

void BuildCamera(HUD& hud) {
  auto object = engine::GameObject::Create("CameraHUD");
  object->SetLayer(engine::Layers::UI);
  auto camera = object->AddComponent<engine::Camera>();
  camera->cullingMask = 1u << engine::Layers::UI;
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->depth = 1.0f;
  hud.CameraHUD = camera;
}

void BuildLevelInfo(HUD& hud, Transform& root) {
  F::MakeImage("LevelBadge", root, {.Anchor = F::TOP, .Size = {340, 160}, .Offset = {0, -50}}, F::SKY);
  F::MakeText("TextLevelCaption", root, {.Anchor = F::TOP, .Size = {300, 50}, .Offset = {0, -62}}, "LEVEL", 40);
  hud.TextLevelCurrent =
      F::MakeText("TextLevelCurrent", root, {.Anchor = F::TOP, .Size = {300, 96}, .Offset = {0, -106}}, "0", 88);

  auto pill = F::Place("TimePill", root, {.Anchor = F::TOP, .Size = {200, 84}, .Offset = {-330, -244}});
  F::AddImage(*pill, F::INK)->SetCornerRadius(42);
  hud.TextLevelTime =
      F::MakeText("TextLevelTime", root, {.Anchor = F::TOP, .Size = {170, 64}, .Offset = {-330, -254}}, "00:00", 50);
  hud.SliderLevelTime =
      F::MakeBar("SliderLevelTime", root, {.Anchor = F::TOP, .Size = {600, 64}, .Offset = {90, -254}}, F::SUN);

  auto keys = F::Place("Keys", root, {.Anchor = F::TOP, .Size = {330, 100}, .Offset = {0, -350}});
  for (int i = 0; i < KEY_ICONS; ++i) {
    glm::vec2 at{(i - 1) * 115.0f, 0.0f};
    F::MakeImage("KeySlot" + std::to_string(i), keys->GetTransform(),
                 {.Anchor = F::CENTER, .Size = {96, 96}, .Offset = at}, F::TRACK, ImageShape::Circle);
    auto icon = F::MakeImage("Key" + std::to_string(i), keys->GetTransform(),
                             {.Anchor = F::CENTER, .Size = {80, 80}, .Offset = at}, F::SUN, ImageShape::Key);
    hud.Keys.Add(Ref<GameObject>(icon->GetGameObject()));
  }
}

void BuildProgressBar(HUD& hud, Transform& root) {
  auto bar = F::Place("ObjBarProgress", root, {.Anchor = F::TOP, .Size = {900, 90}, .Offset = {0, -470}});
  Transform& t = bar->GetTransform();
  hud.SliderLevelProgress = F::MakeBar("SliderLevelProgress", t, {.Anchor = F::CENTER, .Size = {740, 44}}, F::GRASS);
  F::MakeImage("IconStart", t, {.Anchor = F::LEFT, .Size = {80, 80}}, F::GRASS, ImageShape::Circle);
  F::MakeImage("IconFinish", t, {.Anchor = F::RIGHT, .Size = {88, 88}}, F::SUN, ImageShape::Chest);
  hud.ObjBarProgress = Ref<GameObject>(bar->GetGameObject());
}

void BuildCorners(HUD& hud, Transform& root) {
  auto menu = F::MakeButton("ButtonMenu", root, {.Anchor = F::TOP_LEFT, .Size = {150, 130}, .Offset = {36, -60}},
                            F::TANGERINE, "MENU", 38);
  menu->OnClick().AddPersistent([] { HUD::Instance()->OnButtonMenuClick(); });
  hud.ButtonMenu = menu;

  auto bar = F::Place("CurrencyBar", root, {.Anchor = F::TOP_RIGHT, .Size = {300, 110}, .Offset = {-36, -70}});
  F::AddImage(*bar, F::TRACK)->SetCornerRadius(55);
  F::MakeImage("IconCoin", bar->GetTransform(), {.Anchor = F::LEFT, .Size = {96, 96}, .Offset = {8, 0}}, F::SUN,
               ImageShape::Coin);
  hud.TextCurrency = F::MakeText("TextCurrency", bar->GetTransform(),
                                 {.Anchor = F::RIGHT, .Size = {180, 80}, .Offset = {-20, 0}}, "0", 56);
}

// A row "ButtonsTest<kind>" of small developer buttons "ButtonTest<kind><i>", labelled by
// the kind's initial and their index.
void BuildTestRow(engine::List<Ref<engine::Button>>& buttons, Transform& strip, const std::string& kind, int count,
                  const Placement& at) {
  auto row = F::Place("ButtonsTest" + kind, strip, at);
  for (int i = 0; i < count; ++i) {
    std::string index = std::to_string(i);
    buttons.Add(F::MakeButton("ButtonTest" + kind + index, row->GetTransform(),
                              {.Anchor = F::LEFT, .Size = {104, 84}, .Offset = {6 + i * 112.0f, 0}}, F::WHITE,
                              kind.substr(0, 1) + index, 36, F::INK));
  }
}

void BuildTestButtons(HUD& hud, Transform& root) {
  auto strip = F::Place("DeveloperStrip", root, {.Anchor = F::BOTTOM, .Size = {1040, 200}, .Offset = {0, 16}});
  F::AddImage(*strip, F::TRACK);
  BuildTestRow(hud.ButtonsTestCar, strip->GetTransform(), "Car", TEST_CARS,
               {.Anchor = F::TOP, .Size = {1020, 90}, .Offset = {0, -8}});
  BuildTestRow(hud.ButtonsTestTrailers, strip->GetTransform(), "Trailer", TEST_TRAILERS,
               {.Anchor = F::BOTTOM, .Size = {1020, 90}, .Offset = {0, 8}});
}

// The watchdog runs beside the roots so it keeps its windows whatever is shown; its button
// sits on the HUD root, under the progress bar, and starts hidden.
void BuildCarSaver(Transform& hudRoot, Transform& canvas) {
  auto saver = GameObject::Create("CarSaver");
  saver->GetTransform().SetParent(&canvas, false);
  auto button = F::MakeButton("ButtonFixCar", hudRoot, {.Anchor = F::CENTER, .Size = {420, 140}, .Offset = {0, -300}},
                              F::TANGERINE, "FIX CAR", 60);
  button->GetGameObject().SetActive(false);
  saver->AddComponent<CarSaver>()->ButtonFixCar = button;
}

void BuildRootHUD(HUD& hud, Transform& canvas) {
  auto root = F::Group("RootHUD", canvas);
  Transform& t = root->GetTransform();
  BuildLevelInfo(hud, t);
  BuildProgressBar(hud, t);
  BuildCorners(hud, t);
  // They hand out cars and trailers for free and would cover the trailer at rest.
  if (engine::Application::IsDeveloperMode()) BuildTestButtons(hud, t);
  BuildCarSaver(t, canvas);
  hud.RootHUD = Ref<GameObject>(root->GetGameObject());
  hud.RootHUD->SetActive(false);
}

// The publisher's other apps, one banner each; the widget shows one of them.
Ref<GameObject> BuildBanner(const std::string& name, Transform& button, glm::vec4 color) {
  auto banner = F::Place(name, button, {.Anchor = F::CENTER, .Size = {220, 220}});
  F::AddImage(*banner, color)->SetCornerRadius(48);
  F::MakeText("TextName", banner->GetTransform(), {.Anchor = F::CENTER, .Size = {200, 70}, .Offset = {0, 20}}, name,
              44);
  F::MakeText("TextPlay", banner->GetTransform(), {.Anchor = F::BOTTOM, .Size = {200, 50}, .Offset = {0, 16}}, "PLAY",
              36);
  return Ref<GameObject>(banner->GetGameObject());
}

void BuildPromoButton(Transform& menu) {
  auto button = PanelParts::PlainButton("PromoButton", menu,
                                        {.Anchor = F::LEFT, .Size = {240, 240}, .Offset = {30, 250}}, F::WHITE);
  auto promo = button->GetGameObject().AddComponent<PromoButton>();
  promo->Button = button;
  Transform& t = button->GetTransform();
  promo->Tarquin = BuildBanner("Tarquin", t, glm::vec4(0.55f, 0.3f, 0.85f, 1.0f));
  promo->Velmora = BuildBanner("Velmora", t, glm::vec4(0.1f, 0.65f, 0.6f, 1.0f));
  promo->Ostrel = BuildBanner("Ostrel", t, F::TANGERINE);
  promo->Pimbly = BuildBanner("Pimbly", t, glm::vec4(0.95f, 0.45f, 0.7f, 1.0f));
  promo->Zandor = BuildBanner("Zandor", t, glm::vec4(0.2f, 0.3f, 0.75f, 1.0f));
}

void BuildButtonDiscord(Transform& menu) {
  auto button = F::MakeButton("ButtonDiscord", menu, {.Anchor = F::TOP_LEFT, .Size = {220, 110}, .Offset = {36, -70}},
                              glm::vec4(0.35f, 0.4f, 0.92f, 1.0f), "DISCORD", 38);
  auto discord = button->GetGameObject().AddComponent<ButtonDiscord>();
  discord->Button = button;
  auto badge =
      F::MakeImage("ObjReward", button->GetTransform(), {.Anchor = F::TOP_RIGHT, .Size = {60, 60}, .Offset = {18, 18}},
                   F::CHERRY, ImageShape::Circle);
  F::MakeText("Text", badge->GetTransform(), {.Anchor = F::CENTER, .Size = {50, 50}}, "!", 44);
  discord->ObjReward = Ref<GameObject>(badge->GetGameObject());
}

void BuildMenuWidgets(Transform& menu) {
  SettingsLayout::CurrencyBar(menu, F::TOP_RIGHT, {-36, -70});
  BuildButtonDiscord(menu);
  BuildPromoButton(menu);
}

Ref<Menu> BuildRootMenu(HUD& hud, Transform& canvas) {
  auto root = F::Group("RootMenu", canvas);
  Transform& t = root->GetTransform();
  F::MakeText("TitleShadow", t, {.Anchor = F::TOP, .Size = {1000, 200}, .Offset = {8, -318}}, "TOWLINE", 170, F::INK);
  F::MakeText("Title", t, {.Anchor = F::TOP, .Size = {1000, 200}, .Offset = {0, -310}}, "TOWLINE", 170, F::SUN);
  F::MakeText("Subtitle", t, {.Anchor = F::TOP, .Size = {1000, 70}, .Offset = {0, -510}}, "DELIVER THE CARGO", 52);
  F::MakeText("TextTapToPlay", t, {.Anchor = F::BOTTOM, .Size = {1000, 100}, .Offset = {0, 700}}, "TAP TO PLAY", 80);

  auto menu = root->GetGameObject().AddComponent<Menu>();
  menu->ButtonPlay = F::MakeButton("ButtonPlay", t, {.Anchor = F::BOTTOM, .Size = {600, 180}, .Offset = {0, 440}},
                                   F::GRASS, "PLAY", 96);
  menu->ButtonGarage = F::MakeButton("ButtonGarage", t, {.Anchor = F::BOTTOM, .Size = {460, 140}, .Offset = {0, 240}},
                                     F::TANGERINE, "GARAGE", 64);
  auto badge =
      F::MakeImage("ObjCanBuyCar", menu->ButtonGarage->GetTransform(),
                   {.Anchor = F::TOP_RIGHT, .Size = {76, 76}, .Offset = {22, 22}}, F::CHERRY, ImageShape::Circle);
  F::MakeText("Text", badge->GetTransform(), {.Anchor = F::CENTER, .Size = {60, 60}}, "!", 52);
  menu->ObjCanBuyCar = Ref<GameObject>(badge->GetGameObject());
  menu->ObjCanBuyCar->SetActive(false);
  BuildMenuWidgets(t);
  hud.RootMenu = Ref<GameObject>(root->GetGameObject());
  return menu;
}

// A panel over the dimmed game that takes every press, with a card "Window" and a ribbon
// carrying the title. The caption's name is the panel's own field name where it has one.
Ref<engine::RectTransform> BuildPanelFrame(const std::string& name, Transform& canvas, glm::vec4 ribbonColor,
                                           const std::string& title, const std::string& captionName,
                                           glm::vec2 windowSize) {
  auto panel = F::Group(name, canvas);
  F::AddImage(*panel, F::SHADE, ImageShape::Plain, true);
  auto window = F::Place("Window", panel->GetTransform(), {.Anchor = F::CENTER, .Size = windowSize});
  F::AddImage(*window, F::WHITE)->SetCornerRadius(56);
  auto ribbon = F::Place("Ribbon", window->GetTransform(),
                         {.Anchor = F::TOP, .Size = {windowSize.x - 80, 150}, .Offset = {0, 60}});
  F::AddImage(*ribbon, ribbonColor)->SetCornerRadius(48);
  F::MakeText(captionName, ribbon->GetTransform(), {.Anchor = F::CENTER, .Size = {windowSize.x - 140, 110}}, title, 80);
  return window;
}

template <class Panel>
Ref<Panel> BuildContinuePanel(const std::string& name, Transform& canvas, glm::vec4 ribbonColor,
                              const std::string& title, const std::string& message, const std::string& continueLabel) {
  auto window = BuildPanelFrame(name, canvas, ribbonColor, title, "TextTitle", {900, 1000});
  Transform& t = window->GetTransform();
  F::MakeText("TextMessage", t, {.Anchor = F::TOP, .Size = {800, 80}, .Offset = {0, -150}}, message, 52, F::INK);
  GameObject& object = t.Parent()->GetGameObject();
  auto panel = object.AddComponent<Panel>();
  auto ring = F::MakeImage("ImageContinue", t, {.Anchor = F::CENTER, .Size = {250, 250}, .Offset = {0, 110}}, F::SUN,
                           ImageShape::Circle);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  ring->SetFillOrigin(engine::FillOrigin::Top);
  F::MakeImage("Face", ring->GetTransform(), {.Anchor = F::CENTER, .Size = {190, 190}}, F::WHITE, ImageShape::Circle);
  panel->ImageContinue = ring;
  panel->ButtonContinue = F::MakeButton(
      "ButtonContinue", t, {.Anchor = F::BOTTOM, .Size = {600, 160}, .Offset = {0, 260}}, F::GRASS, continueLabel, 72);
  panel->ButtonRestart = F::MakeButton("ButtonRestart", t, {.Anchor = F::BOTTOM, .Size = {460, 130}, .Offset = {0, 80}},
                                       F::SKY, "RESTART", 60);
  object.SetActive(false);
  return panel;
}

Ref<UIPanelLevelCompleted> BuildPanelLevelCompleted(Transform& canvas) {
  auto window =
      BuildPanelFrame("PanelLevelCompleted", canvas, F::GRASS, "LEVEL COMPLETE!", "TextLevelComplete", {920, 1180});
  Transform& t = window->GetTransform();
  GameObject& object = t.Parent()->GetGameObject();
  auto panel = object.AddComponent<UIPanelLevelCompleted>();
  panel->TextLevelComplete = t.Find("Ribbon/TextLevelComplete")->GetGameObject().GetComponent<engine::Text>();

  F::MakeText("TextRewardCaption", t, {.Anchor = F::TOP, .Size = {800, 60}, .Offset = {0, -140}}, "REWARD", 48, F::INK);
  F::MakeImage("IconReward", t, {.Anchor = F::TOP, .Size = {120, 120}, .Offset = {-150, -210}}, F::SUN,
               ImageShape::Coin);
  panel->TextReward = F::MakeText("TextReward", t, {.Anchor = F::TOP, .Size = {300, 130}, .Offset = {70, -205}}, "100",
                                  110, F::TANGERINE);

  auto cargo = F::Place("ObjRewardCargo", t, {.Anchor = F::TOP, .Size = {820, 250}, .Offset = {0, -370}});
  Transform& c = cargo->GetTransform();
  F::AddImage(*cargo, glm::vec4(0.93f, 0.96f, 1.0f, 1.0f))->SetCornerRadius(40);
  F::MakeText("TextTimeCaption", c, {.Anchor = F::TOP_LEFT, .Size = {260, 60}, .Offset = {30, -20}}, "TIME LEFT", 40,
              F::INK);
  panel->TextCountCargo = F::MakeText(
      "TextCountCargo", c, {.Anchor = F::TOP_LEFT, .Size = {260, 80}, .Offset = {30, -80}}, "00:00", 64, F::SKY);
  panel->TextRewardPerSecond = F::MakeText(
      "TextRewardPerSecond", c, {.Anchor = F::TOP, .Size = {160, 80}, .Offset = {-10, -80}}, "x5", 64, F::INK);
  F::MakeImage("IconBonus", c, {.Anchor = F::TOP_RIGHT, .Size = {80, 80}, .Offset = {-200, -80}}, F::SUN,
               ImageShape::Coin);
  panel->TextRewardCargo = F::MakeText(
      "TextRewardCargo", c, {.Anchor = F::TOP_RIGHT, .Size = {180, 80}, .Offset = {-20, -80}}, "0", 64, F::TANGERINE);
  F::MakeText("TextCargoCaption", c, {.Anchor = F::LEFT, .Size = {260, 60}, .Offset = {30, -70}}, "CARGO", 40, F::INK);
  panel->TextCargoValue =
      F::MakeText("TextCargoValue", c, {.Anchor = F::RIGHT, .Size = {260, 70}, .Offset = {-20, -70}}, "x0", 56, F::INK);
  panel->ObjRewardCargo = Ref<GameObject>(cargo->GetGameObject());

  panel->ButtonX2 = F::MakeButton("ButtonX2", t, {.Anchor = F::BOTTOM, .Size = {640, 160}, .Offset = {0, 250}}, F::SUN,
                                  "x2 REWARD", 72);
  panel->ButtonNext = F::MakeButton("ButtonNext", t, {.Anchor = F::BOTTOM, .Size = {640, 150}, .Offset = {0, 70}},
                                    F::GRASS, "NEXT", 72);
  // Above the card, in the corner of the screen, clear of the ribbon.
  panel->ButtonClose =
      F::MakeButton("ButtonClose", object.GetTransform(),
                    {.Anchor = F::TOP_RIGHT, .Size = {130, 130}, .Offset = {-40, -60}}, F::CHERRY, "X", 70);
  object.SetActive(false);
  return panel;
}

// The catalogue the garage and the chests draw; plain vehicles when it does not load (the
// gameplay scene refuses to start then, but the interface alone may still be built).
const CatalogueContent& ShownCatalogue() {
  static const CatalogueContent plain;
  std::string problem = ContentLibrary::Check();
  if (problem.empty()) return ContentLibrary::Get().Catalogue();
  engine::Log::Warning("The garage and the chests show plain vehicles: " + problem);
  return plain;
}

}  // namespace

void HudScene::Register() { engine::SceneManager::Register(NAME, Build); }

void HudScene::Build(engine::Scene&) {
  auto canvas = F::MakeCanvas("Canvas", 10);
  Transform& t = canvas->GetTransform();
  // The HUD wakes first, so the menu finds it when it is enabled.
  auto hud = canvas->GetGameObject().AddComponent<HUD>();
  BuildCamera(*hud);
  BuildRootHUD(*hud, t);
  auto menu = BuildRootMenu(*hud, t);
  hud->PanelLevelFailed = BuildContinuePanel<UIPanelLevelFailed>("PanelLevelFailed", t, F::CHERRY, "CRASHED!",
                                                                 "One more try from here?", "CONTINUE");
  hud->PanelOutOfTime = BuildContinuePanel<UIPanelOutOfTime>("PanelOutOfTime", t, F::TANGERINE, "OUT OF TIME!",
                                                             "Take 10 more seconds?", "+10 SEC");
  hud->PanelLevelCompleted = BuildPanelLevelCompleted(t);
  const CatalogueContent& catalogue = ShownCatalogue();
  hud->PanelGambleChests = GambleChestsLayout::Build(t, catalogue);
  menu->Garage = GarageLayout::Build(t, catalogue);
  // Over every other screen, opened from each balance bar.
  auto settings = SettingsLayout::Build(t);
  for (auto& bar : canvas->GetGameObject().GetComponentsInChildren<UICurrencyBar>(true)) bar->Settings = settings;
}

}  // namespace game
