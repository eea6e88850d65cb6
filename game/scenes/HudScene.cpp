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
#include "game/core/StringExtensions.h"
#include "game/ui/ButtonDiscord.h"
#include "game/ui/DriveHint.h"
#include "game/ui/GambleChestsLayout.h"
#include "game/ui/GarageLayout.h"
#include "game/ui/HUD.h"
#include "game/ui/Menu.h"
#include "game/ui/PanelParts.h"
#include "game/ui/PromoButton.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SettingsLayout.h"
#include "game/ui/UICurrencyBar.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UIPanelLevelCompleted.h"
#include "game/ui/UIPanelLevelFailed.h"
#include "game/ui/UIPanelOutOfTime.h"
#include "game/ui/UiFactory.h"
#include "game/ui/WideZoom.h"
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
constexpr glm::vec4 MARK{0.93f, 0.22f, 0.3f, 0.5f};

void BuildCamera(HUD& hud) {
  auto object = engine::GameObject::Create("CameraHUD");
  object->SetLayer(engine::Layers::UI);
  auto camera = object->AddComponent<engine::Camera>();
  camera->cullingMask = 1u << engine::Layers::UI;
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->depth = 1.0f;
  hud.CameraHUD = camera;
}

// The top band, three rows from the top edge (reference units): the menu button, the level
// and the balance; the time as a thick yellow pill bar and the keys; the road as a thin green
// line between a start dot and the finish chest. Rows span the width, so a wide screen spreads
// them. All of it ends 340 units below the top: under a fifth of a 9:16 screen, clear of the
// horizon.
constexpr float BAND_MARGIN = 30.0f;
constexpr float ROW_TIME = -176.0f;
constexpr float ROW_ROAD = -272.0f;

void BuildLevelInfo(HUD& hud, Transform& root) {
  auto badge = F::MakeImage("LevelBadge", root, {.Anchor = F::TOP, .Size = {280, 136}, .Offset = {0, -20}}, F::SKY);
  badge->SetCornerRadius(40);
  F::MakeText("TextLevelCaption", root, {.Anchor = F::TOP, .Size = {260, 44}, .Offset = {0, -28}},
              StringExtensions::Localize("hud.level"), 34);
  hud.TextLevelCurrent =
      F::MakeText("TextLevelCurrent", root, {.Anchor = F::TOP, .Size = {260, 84}, .Offset = {0, -66}}, "0", 76);

  auto pill = F::Place("TimePill", root, {.Anchor = F::TOP_LEFT, .Size = {190, 76}, .Offset = {BAND_MARGIN, ROW_TIME}});
  F::AddImage(*pill, F::INK)->SetCornerRadius(38);
  hud.TextLevelTime = F::MakeText("TextLevelTime", root,
                                  {.Anchor = F::TOP_LEFT, .Size = {170, 60}, .Offset = {BAND_MARGIN + 10, ROW_TIME - 8}},
                                  "00:00", 48);
  hud.SliderLevelTime =
      F::MakeBar("SliderLevelTime", root, {.Anchor = F::TOP, .Size = {0, 56}, .Offset = {0, ROW_TIME - 10}}, F::SUN);
  F::SpanWidth(*hud.SliderLevelTime->GetGameObject().GetComponent<engine::RectTransform>(), BAND_MARGIN + 210,
               BAND_MARGIN + 300);

  auto keys =
      F::Place("Keys", root, {.Anchor = F::TOP_RIGHT, .Size = {280, 80}, .Offset = {-BAND_MARGIN, ROW_TIME + 2}});
  for (int i = 0; i < KEY_ICONS; ++i) {
    glm::vec2 at{(i - 1) * 92.0f, 0.0f};
    F::MakeImage("KeySlot" + std::to_string(i), keys->GetTransform(),
                 {.Anchor = F::CENTER, .Size = {80, 80}, .Offset = at}, F::TRACK, ImageShape::Circle);
    auto icon = F::MakeImage("Key" + std::to_string(i), keys->GetTransform(),
                             {.Anchor = F::CENTER, .Size = {66, 66}, .Offset = at}, F::SUN, ImageShape::Key);
    hud.Keys.Add(Ref<GameObject>(icon->GetGameObject()));
  }
}

void BuildProgressBar(HUD& hud, Transform& root) {
  auto bar = F::Place("ObjBarProgress", root, {.Anchor = F::TOP, .Size = {0, 64}, .Offset = {0, ROW_ROAD}});
  F::SpanWidth(*bar, BAND_MARGIN, BAND_MARGIN);
  Transform& t = bar->GetTransform();
  hud.SliderLevelProgress = F::MakeBar("SliderLevelProgress", t, {.Anchor = F::CENTER, .Size = {0, 20}}, F::GRASS);
  F::SpanWidth(*hud.SliderLevelProgress->GetGameObject().GetComponent<engine::RectTransform>(), 50, 56);
  F::MakeImage("IconStart", t, {.Anchor = F::LEFT, .Size = {48, 48}, .Offset = {10, 0}}, F::GRASS, ImageShape::Circle);
  F::MakeImage("IconFinish", t, {.Anchor = F::RIGHT, .Size = {64, 64}}, F::SUN, ImageShape::Chest);
  hud.ObjBarProgress = Ref<GameObject>(bar->GetGameObject());
}

void BuildCorners(HUD& hud, Transform& root) {
  auto menu =
      F::MakeButton("ButtonMenu", root, {.Anchor = F::TOP_LEFT, .Size = {150, 110}, .Offset = {BAND_MARGIN, -30}},
                    F::TANGERINE, StringExtensions::Localize("hud.menu"), 38);
  menu->OnClick().AddPersistent([] { HUD::Instance()->OnButtonMenuClick(); });
  hud.ButtonMenu = menu;

  auto bar =
      F::Place("CurrencyBar", root, {.Anchor = F::TOP_RIGHT, .Size = {280, 100}, .Offset = {-BAND_MARGIN, -34}});
  F::AddImage(*bar, F::TRACK)->SetCornerRadius(50);
  F::MakeImage("IconCoin", bar->GetTransform(), {.Anchor = F::LEFT, .Size = {84, 84}, .Offset = {8, 0}}, F::SUN,
               ImageShape::Coin);
  hud.TextCurrency = F::MakeText("TextCurrency", bar->GetTransform(),
                                 {.Anchor = F::RIGHT, .Size = {170, 76}, .Offset = {-20, 0}}, "0", 52);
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
                              F::TANGERINE, StringExtensions::Localize("hud.fix_car"), 60);
  button->GetGameObject().SetActive(false);
  saver->AddComponent<CarSaver>()->ButtonFixCar = button;
}

// Over the road between the band and the car, on a backing so it reads over any ground.
void BuildDriveHint(Transform& root) {
  auto hint = F::MakeImage("DriveHint", root, {.Anchor = F::CENTER, .Size = {900, 110}, .Offset = {0, 40}}, F::BACKING);
  hint->SetCornerRadius(55);
  F::MakeText("Text", hint->GetTransform(), {.Anchor = F::CENTER, .Size = {860, 80}},
              StringExtensions::Localize("hud.drive_hint"), 50);
  root.GetGameObject().AddComponent<DriveHint>()->Hint = Ref<GameObject>(hint->GetGameObject());
}

void BuildRootHUD(HUD& hud, Transform& canvas) {
  auto root = F::Group("RootHUD", canvas);
  root->GetGameObject().AddComponent<SafeArea>();
  root->GetGameObject().AddComponent<WideZoom>();
  Transform& t = root->GetTransform();
  BuildLevelInfo(hud, t);
  BuildProgressBar(hud, t);
  BuildCorners(hud, t);
  BuildDriveHint(t);
  // They hand out cars and trailers for free and would cover the trailer at rest.
  if (engine::Application::IsDeveloperMode()) BuildTestButtons(hud, t);
  BuildCarSaver(t, canvas);
  hud.RootHUD = Ref<GameObject>(root->GetGameObject());
  hud.RootHUD->SetActive(false);
}

// The publisher's other apps, one banner each; the widget shows one of them. The caption
// above says what the card is, and its foot where a press leads.
Ref<GameObject> BuildBanner(const std::string& name, Transform& button, glm::vec4 color) {
  auto banner = F::Place(name, button, {.Anchor = F::CENTER, .Size = {220, 220}});
  F::AddImage(*banner, color)->SetCornerRadius(48);
  F::MakeText("TextName", banner->GetTransform(), {.Anchor = F::CENTER, .Size = {200, 70}, .Offset = {0, 20}}, name,
              44);
  F::MakeText("TextStore", banner->GetTransform(), {.Anchor = F::BOTTOM, .Size = {200, 50}, .Offset = {0, 16}},
              StringExtensions::Localize("menu.promo_store"), 32);
  return Ref<GameObject>(banner->GetGameObject());
}

void BuildPromoButton(Transform& menu) {
  auto caption = F::MakeImage("MoreGamesBacking", menu,
                              {.Anchor = F::BOTTOM_RIGHT, .Size = {260, 56}, .Offset = {-20, 300}}, F::BACKING);
  caption->SetCornerRadius(28);
  F::MakeText("TextMoreGames", caption->GetTransform(), {.Anchor = F::CENTER, .Size = {240, 44}},
              StringExtensions::Localize("menu.more_games"), 30);
  auto button = PanelParts::PlainButton(
      "PromoButton", menu, {.Anchor = F::BOTTOM_RIGHT, .Size = {240, 240}, .Offset = {-30, 50}}, F::WHITE);
  auto promo = button->GetGameObject().AddComponent<PromoButton>();
  promo->Button = button;
  Transform& t = button->GetTransform();
  promo->Tarquin = BuildBanner("Tarquin", t, glm::vec4(0.55f, 0.3f, 0.85f, 1.0f));
  promo->Velmora = BuildBanner("Velmora", t, glm::vec4(0.1f, 0.65f, 0.6f, 1.0f));
  promo->Ostrel = BuildBanner("Ostrel", t, F::TANGERINE);
  promo->Pimbly = BuildBanner("Pimbly", t, glm::vec4(0.95f, 0.45f, 0.7f, 1.0f));
  promo->Zandor = BuildBanner("Zandor", t, glm::vec4(0.2f, 0.3f, 0.75f, 1.0f));
}

// The badge marks a button not pressed yet; pressing it grants nothing, so it promises nothing.
void BuildButtonDiscord(Transform& menu) {
  auto button = F::MakeButton("ButtonDiscord", menu, {.Anchor = F::TOP_LEFT, .Size = {280, 110}, .Offset = {30, -34}},
                              glm::vec4(0.35f, 0.4f, 0.92f, 1.0f), StringExtensions::Localize("menu.community"), 36);
  auto discord = button->GetGameObject().AddComponent<ButtonDiscord>();
  discord->Button = button;
  auto badge = F::MakeImage("ObjReward", button->GetTransform(),
                            {.Anchor = F::TOP_RIGHT, .Size = {96, 48}, .Offset = {24, 20}}, F::CHERRY);
  badge->SetCornerRadius(24);
  F::MakeText("Text", badge->GetTransform(), {.Anchor = F::CENTER, .Size = {90, 40}},
              StringExtensions::Localize("menu.badge_new"), 28);
  discord->ObjReward = Ref<GameObject>(badge->GetGameObject());
}

void BuildMenuWidgets(Transform& menu) {
  SettingsLayout::CurrencyBar(menu, F::TOP_RIGHT, {-30, -34});
  BuildButtonDiscord(menu);
  BuildPromoButton(menu);
}

// The title and a subtitle on a dark backing, legible over sky, grass, sand or snow.
void BuildTitle(Transform& menu) {
  F::MakeText("TitleShadow", menu, {.Anchor = F::TOP, .Size = {1000, 200}, .Offset = {8, -218}}, "TOWLINE", 170,
              F::INK);
  F::MakeText("Title", menu, {.Anchor = F::TOP, .Size = {1000, 200}, .Offset = {0, -210}}, "TOWLINE", 170, F::SUN);
  F::MakeImage("SubtitleBacking", menu, {.Anchor = F::TOP, .Size = {640, 84}, .Offset = {0, -414}}, F::BACKING)
      ->SetCornerRadius(42);
  F::MakeText("Subtitle", menu, {.Anchor = F::TOP, .Size = {600, 70}, .Offset = {0, -421}},
              StringExtensions::Localize("menu.subtitle"), 48);
}

// One start prompt, over the road ahead; the buttons keep to the corners beside the car and
// trailer waiting at the bottom middle.
Ref<Menu> BuildRootMenu(HUD& hud, Transform& canvas) {
  auto root = F::Group("RootMenu", canvas);
  root->GetGameObject().AddComponent<SafeArea>();
  root->GetGameObject().AddComponent<WideZoom>();
  Transform& t = root->GetTransform();
  BuildTitle(t);
  auto menu = root->GetGameObject().AddComponent<Menu>();
  menu->ButtonPlay = F::MakeButton("ButtonPlay", t, {.Anchor = F::CENTER, .Size = {560, 170}, .Offset = {0, -40}},
                                   F::GRASS, StringExtensions::Localize("menu.play"), 96);
  menu->ButtonGarage =
      F::MakeButton("ButtonGarage", t, {.Anchor = F::BOTTOM_LEFT, .Size = {330, 130}, .Offset = {30, 60}}, F::TANGERINE,
                    StringExtensions::Localize("menu.garage"), 60);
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
  panel->GetGameObject().AddComponent<WideZoom>();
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
  GameObject& object = t.Parent()->GetGameObject();
  auto panel = object.AddComponent<Panel>();
  panel->TextMessage =
      F::MakeText("TextMessage", t, {.Anchor = F::TOP, .Size = {800, 80}, .Offset = {0, -150}}, message, 52, F::INK);
  auto ring = F::MakeImage("ImageContinue", t, {.Anchor = F::CENTER, .Size = {250, 250}, .Offset = {0, 110}}, F::SUN,
                           ImageShape::Circle);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  ring->SetFillOrigin(engine::FillOrigin::Top);
  F::MakeImage("Face", ring->GetTransform(), {.Anchor = F::CENTER, .Size = {190, 190}}, F::WHITE, ImageShape::Circle);
  panel->ImageContinue = ring;
  panel->ButtonContinue = F::MakeButton(
      "ButtonContinue", t, {.Anchor = F::BOTTOM, .Size = {600, 160}, .Offset = {0, 260}}, F::GRASS, continueLabel, 72);
  panel->ButtonRestart = F::MakeButton("ButtonRestart", t, {.Anchor = F::BOTTOM, .Size = {460, 130}, .Offset = {0, 80}},
                                       F::SKY, StringExtensions::Localize("level.restart"), 60);
  object.SetActive(false);
  return panel;
}

// A row of the reward sum across the card, `top` below the card's top edge: a caption on the
// left; its figures are placed right-aligned by the caller.
Ref<engine::RectTransform> BuildSumRow(const std::string& name, Transform& window, float top,
                                       const std::string& caption) {
  auto row = F::Place(name, window, {.Anchor = F::TOP, .Size = {800, 100}, .Offset = {0, top}});
  auto text = F::MakeText("TextCaption", row->GetTransform(), {.Anchor = F::LEFT, .Size = {330, 60}, .Offset = {10, 0}},
                          caption, 42, F::INK);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  return row;
}

Ref<engine::Text> RightFigure(const std::string& name, Transform& row, const std::string& text, float fontSize,
                              glm::vec4 color) {
  auto figure =
      F::MakeText(name, row, {.Anchor = F::RIGHT, .Size = {240, 90}, .Offset = {-10, 0}}, text, fontSize, color);
  figure->SetAlignment(engine::TextAnchor::MiddleRight);
  return figure;
}

// The sum reads top to bottom: the completion reward, plus the time bonus (time left × rate),
// the total paid; the cargo that arrived of the cargo loaded under it. The cargo's value is
// not paid, so the card does not show it.
void BuildRewardSum(UIPanelLevelCompleted& panel, Transform& t) {
  Transform& reward = BuildSumRow("RowReward", t, -150, StringExtensions::Localize("panel.reward"))->GetTransform();
  panel.TextReward = RightFigure("TextReward", reward, "100", 64, F::TANGERINE);

  Transform& bonus = BuildSumRow("RowTimeBonus", t, -260, StringExtensions::Localize("panel.time_bonus"))->GetTransform();
  panel.TextCountCargo = F::MakeText("TextCountCargo", bonus, {.Anchor = F::CENTER, .Size = {190, 80}, .Offset = {20, 0}},
                                     "00:00", 52, F::SKY);
  panel.TextRewardPerSecond =
      F::MakeText("TextRewardPerSecond", bonus, {.Anchor = F::CENTER, .Size = {110, 80}, .Offset = {160, 0}}, "x5", 52,
                  F::INK);
  panel.TextRewardCargo = RightFigure("TextRewardCargo", bonus, "0", 64, F::TANGERINE);

  F::MakeImage("Rule", t, {.Anchor = F::TOP, .Size = {800, 6}, .Offset = {0, -368}}, F::TRACK);
  Transform& total = BuildSumRow("RowTotal", t, -380, StringExtensions::Localize("panel.total"))->GetTransform();
  F::MakeImage("IconCoin", total, {.Anchor = F::RIGHT, .Size = {84, 84}, .Offset = {-260, 0}}, F::SUN,
               ImageShape::Coin);
  panel.TextTotal = RightFigure("TextTotal", total, "100", 80, F::TANGERINE);

  auto cargo = BuildSumRow("ObjRewardCargo", t, -500, StringExtensions::Localize("panel.cargo"));
  F::AddImage(*cargo, glm::vec4(0.93f, 0.96f, 1.0f, 1.0f))->SetCornerRadius(40);
  panel.TextCargoCount = RightFigure("TextCargoCount", cargo->GetTransform(), "0/0", 60, F::INK);
  panel.TextCargoValue = F::MakeText("TextCargoValue", cargo->GetTransform(), {.Anchor = F::CENTER, .Size = {200, 60}},
                                     "x0", 40, F::INK);
  panel.TextCargoValue->GetGameObject().SetActive(false);
  panel.ObjRewardCargo = Ref<GameObject>(cargo->GetGameObject());
}

Ref<UIPanelLevelCompleted> BuildPanelLevelCompleted(Transform& canvas) {
  auto window = BuildPanelFrame("PanelLevelCompleted", canvas, F::GRASS, StringExtensions::Localize("level.completed"),
                                "TextLevelComplete", {920, 1200});
  Transform& t = window->GetTransform();
  GameObject& object = t.Parent()->GetGameObject();
  auto panel = object.AddComponent<UIPanelLevelCompleted>();
  panel->TextLevelComplete = t.Find("Ribbon/TextLevelComplete")->GetGameObject().GetComponent<engine::Text>();
  BuildRewardSum(*panel, t);
  panel->ButtonX2 = F::MakeButton("ButtonX2", t, {.Anchor = F::BOTTOM, .Size = {640, 150}, .Offset = {0, 330}}, F::SUN,
                                  StringExtensions::Localize("level.double_reward"), 72);
  panel->ButtonNext = F::MakeButton("ButtonNext", t, {.Anchor = F::BOTTOM, .Size = {640, 150}, .Offset = {0, 160}},
                                    F::GRASS, StringExtensions::Localize("level.next"), 72);
  // On the card, under the way on: clear of the balance in the screen's corner.
  panel->ButtonClose = F::MakeButton("ButtonClose", t, {.Anchor = F::BOTTOM, .Size = {340, 100}, .Offset = {0, 40}},
                                     F::SKY, StringExtensions::Localize("panel.to_menu"), 48);
  object.SetActive(false);
  return panel;
}

// The spot over the obstacle a crash hit, for the moment before the crash panel.
Ref<engine::RectTransform> BuildCrashMarker(Transform& canvas) {
  auto marker = F::MakeImage("CrashMarker", canvas, {.Anchor = F::BOTTOM_LEFT, .Size = {300, 300}}, MARK,
                             ImageShape::Circle);
  auto rect = engine::Ref<engine::RectTransform>(marker->GetRectTransform());
  rect->SetPivot({0.5f, 0.5f});
  F::MakeText("Text", marker->GetTransform(), {.Anchor = F::CENTER, .Size = {200, 200}}, "!", 180);
  marker->GetGameObject().SetActive(false);
  return rect;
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
  hud->CrashMarker = BuildCrashMarker(t);
  hud->PanelLevelFailed = BuildContinuePanel<UIPanelLevelFailed>(
      "PanelLevelFailed", t, F::CHERRY, StringExtensions::Localize("panel.crashed"),
      StringExtensions::Localize("panel.one_more_try"), StringExtensions::Localize("level.continue"));
  hud->PanelLevelFailed->TextTitle =
      hud->PanelLevelFailed->GetTransform().Find("Window/Ribbon/TextTitle")->GetGameObject().GetComponent<engine::Text>();
  hud->PanelOutOfTime = BuildContinuePanel<UIPanelOutOfTime>(
      "PanelOutOfTime", t, F::TANGERINE, StringExtensions::Localize("panel.out_of_time"),
      StringExtensions::Localize("panel.take_more_time"), StringExtensions::Localize("panel.more_time"));
  hud->PanelLevelCompleted = BuildPanelLevelCompleted(t);
  const CatalogueContent& catalogue = ShownCatalogue();
  hud->PanelGambleChests = GambleChestsLayout::Build(t, catalogue);
  menu->Garage = GarageLayout::Build(t, catalogue);
  // Over every other screen, opened from each balance bar: the menu's and the garage's (found
  // where they were put, which spares a walk through the whole interface on every load).
  auto settings = SettingsLayout::Build(t);
  for (Transform* place : {&menu->GetTransform(), &menu->Garage->GetTransform()})
    place->Find("CurrencyBar")->GetGameObject().GetComponent<UICurrencyBar>()->Settings = settings;
}

}  // namespace game
