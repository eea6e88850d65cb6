/*
 * Builds the chests' panel as a tree of interface objects and hands references to them to one
 * UIPanelGambleChests, which the helpers share and fill as they go. Build makes the root and the
 * reward list, then adds the chests' view, the leave buttons, the car-won view and the podium, in
 * that order, because later children draw over earlier ones. The landscape step follows them,
 * since it looks objects up by name and reads button references the earlier steps stored.
 */
#include "game/ui/GambleChestsLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringExtensions.h"
#include "game/ui/FadeButton.h"
#include "game/ui/GambleChestRewardData.h"
#include "game/ui/Menu.h"
#include "game/ui/ModelPreview.h"
#include "game/ui/PanelParts.h"
#include "game/ui/UIPanelGambleChestItem.h"
#include "game/ui/UIPanelGambleChests.h"
#include "game/ui/UiFactory.h"
#include "game/ui/WideSides.h"
#include "game/ui/WideZoom.h"

namespace game {

using engine::GameObject;
using engine::ImageShape;
using engine::Ref;
using engine::Transform;
using F = UiFactory;
using P = PanelParts;

namespace {

constexpr glm::vec2 CHEST_TILE{270, 260};
// Measured from centre to centre: tiles of 270 by 260 at this pitch have 30 units between them
// both ways.
constexpr glm::vec2 CHEST_PITCH{300, 290};
constexpr float CHESTS_TOP_ROW = 150.0f;  // from the middle of the screen
constexpr int CHEST_COLUMNS = 3;
constexpr glm::vec2 PODIUM_SIZE{700, 240};
// With a height of 240 the podium spans 305 to 545, which leaves 25 units above the top chests,
// whose upper edge is at 150 + 130 = 280.
constexpr glm::vec2 PODIUM_AT{0, 425};  // its centre, from the middle of the screen
constexpr glm::vec4 CHEST_FACE{1.0f, 1.0f, 1.0f, 0.92f};
constexpr glm::vec4 GLOW{1.0f, 0.85f, 0.3f, 0.45f};
constexpr glm::vec4 BACKDROP{0.1f, 0.13f, 0.27f, 1.0f};
// On a landscape screen: the caption and the podium lower in the left column, the podium
// larger, and the grid higher in the right one, clear of the buttons under it.
constexpr float WIDE_CAPTION_SHIFT = -300.0f;
constexpr float WIDE_PODIUM_SHIFT = -505.0f;
constexpr float WIDE_PODIUM_SCALE = 1.7f;
constexpr float WIDE_GRID_SHIFT = 290.0f;
// What the nine chests hold: eight purses and the car.
constexpr int COIN_REWARDS[] = {50, 75, 100, 150, 200, 250, 300, 500};

Ref<UIPanelGambleChestItem> BuildChest(int index, Transform& grid, UIPanelGambleChests& panel) {
  // Taking 1 from the column centres the three columns on x = 0, and the integer division gives
  // the row. Chest 5 is in column 2 of row 1, so it lands at {300, -140}.
  glm::vec2 at{(index % CHEST_COLUMNS - 1) * CHEST_PITCH.x, CHESTS_TOP_ROW - (index / CHEST_COLUMNS) * CHEST_PITCH.y};
  auto button = P::PlainButton("Chest" + std::to_string(index), grid,
                               {.Anchor = F::CENTER, .Size = CHEST_TILE, .Offset = at}, CHEST_FACE);
  Transform& t = button->GetTransform();
  auto chest = button->GetGameObject().AddComponent<UIPanelGambleChestItem>();
  chest->PanelGambleChests = Ref<UIPanelGambleChests>(panel);
  chest->Button = button;
  chest->ObjChest = F::ObjectOf(
      *F::MakeImage("ObjChest", t, {.Anchor = F::CENTER, .Size = {210, 210}}, F::TANGERINE, ImageShape::Chest));
  // Each chest gets both a coin face and a car face, because BuildChest is not told which reward
  // the chest will hold. The "0" is only the text it starts with.
  auto coins = F::Group("ObjCoins", t);
  F::MakeImage("IconCoin", coins->GetTransform(), {.Anchor = F::CENTER, .Size = {130, 130}, .Offset = {0, 40}}, F::SUN,
               ImageShape::Coin);
  chest->TextCoins = F::MakeText("TextCoins", coins->GetTransform(),
                                 {.Anchor = F::CENTER, .Size = {240, 80}, .Offset = {0, -80}}, "0", 64, F::TANGERINE);
  chest->ObjCoins = F::ObjectOf(*coins);
  auto car = F::Group("ObjCar", t);
  chest->ImageCar =
      F::MakeImage("ImageCar", car->GetTransform(), {.Anchor = F::CENTER, .Size = {180, 180}, .Offset = {0, 20}},
                   F::GRASS, ImageShape::Circle);
  F::MakeText("Text", car->GetTransform(), {.Anchor = F::CENTER, .Size = {240, 70}, .Offset = {0, -100}},
              StringExtensions::Localize("chests.car"), 56, F::GRASS);
  chest->ObjCar = F::ObjectOf(*car);
  // The Ref is captured by value: the local one is gone when BuildChest returns, long before a
  // click.
  button->OnClick().AddPersistent([chest] { chest->OnButtonClick(); });
  return chest;
}

void BuildKeys(UIPanelGambleChests& panel, Transform& t) {
  auto keys = F::Place("Keys", t, {.Anchor = F::TOP, .Size = {360, 110}, .Offset = {0, -230}});
  for (int i = 0; i < UIPanelGambleChests::KEYS_PER_ROUND; ++i) {
    // For three keys x runs -120, 0, 120. The 1 is the middle index, so another KEYS_PER_ROUND
    // would need another value here to stay centred.
    glm::vec2 at{(i - 1) * 120.0f, 0.0f};
    F::MakeImage("KeySlot" + std::to_string(i), keys->GetTransform(),
                 {.Anchor = F::CENTER, .Size = {104, 104}, .Offset = at}, F::TRACK, ImageShape::Circle);
    auto icon = F::MakeImage("KeyOn" + std::to_string(i), keys->GetTransform(),
                             {.Anchor = F::CENTER, .Size = {86, 86}, .Offset = at}, F::SUN, ImageShape::Key);
    // The list follows the slots from left to right and takes the key icons only; the round slots
    // behind them are not handed to the panel.
    panel.ObjectsKeyOn.Add(F::ObjectOf(*icon));
  }
}

// The title and the keys belong to the chests' view: the car-won view takes their place.
Ref<GameObject> BuildChestView(UIPanelGambleChests& panel, Transform& t) {
  auto view = F::Group("PanelScreen", t);
  P::Ribbon(view->GetTransform(), {0, -60}, 900, F::TANGERINE, StringExtensions::Localize("chests.title"));
  BuildKeys(panel, view->GetTransform());
  // Tied to PODIUM_AT so that the caption moves with the podium: its centre is at 425 + 165 = 590
  // and its lower edge at 555, 10 units above the podium.
  F::MakeText("TextCarToWin", view->GetTransform(),
              {.Anchor = F::CENTER, .Size = {700, 70}, .Offset = PODIUM_AT + glm::vec2(0, 165)},
              StringExtensions::Localize("chests.find_car"), 56);
  auto grid = F::Group("Chests", view->GetTransform());
  // Added in index order, so a chest's position in the list matches the number in its name and its
  // place in the grid.
  for (int i = 0; i < GambleChestsLayout::CHESTS; ++i) panel.Chests.Add(BuildChest(i, grid->GetTransform(), panel));
  return F::ObjectOf(*view);
}

void BuildLeaveButtons(UIPanelGambleChests& panel, Transform& t) {
  // This button and ButtonClose are 420 wide and sit 225 to either side of the middle, which
  // leaves 30 units between them.
  panel.ButtonMoreKeys =
      F::MakeButton("ButtonMoreKeys", t, {.Anchor = F::BOTTOM, .Size = {420, 140}, .Offset = {-225, 200}}, F::GRASS,
                    StringExtensions::Localize("chests.more_keys"), 60);
  F::MakeImage("IconKey", panel.ButtonMoreKeys->GetTransform(),
               {.Anchor = F::LEFT, .Size = {70, 70}, .Offset = {16, 0}}, F::SUN, ImageShape::Key);
  panel.ButtonClose = F::MakeButton("ButtonClose", t, {.Anchor = F::BOTTOM, .Size = {420, 140}, .Offset = {225, 200}},
                                    F::CHERRY, StringExtensions::Localize("chests.no_thanks"), 56);
  // Leaving at once is offered, but not right under the player's thumb.
  panel.ButtonContinue =
      F::MakeButton("ButtonContinue", t, {.Anchor = F::BOTTOM, .Size = {460, 120}, .Offset = {0, 50}}, F::SKY,
                    StringExtensions::Localize("level.continue"), 56);
  // FadeButton sets the alpha of a CanvasGroup, which covers the button's face and label together.
  // Its Delay stays at the default, so the button is invisible for 3 seconds and then fades in
  // over half a second.
  auto group = panel.ButtonContinue->GetGameObject().AddComponent<engine::CanvasGroup>();
  panel.ButtonContinue->GetGameObject().AddComponent<FadeButton>()->Image = group;
}

Ref<GameObject> BuildCarWonView(UIPanelGambleChests& panel, Transform& t) {
  auto view = P::ShadedPanel("PanelCarReward", t, F::SHADE);
  Transform& v = view->GetTransform();
  // No car is made in this view. The glow spans -280 to 580 around its centre at 150, so the
  // podium at 305 to 545, drawn later, stands in front of it.
  F::MakeImage("Glow", v, {.Anchor = F::CENTER, .Size = {860, 860}, .Offset = {0, 150}}, GLOW, ImageShape::Circle);
  F::MakeText("TextCarWon", v, {.Anchor = F::CENTER, .Size = {1000, 160}, .Offset = {0, 600}},
              StringExtensions::Localize("chests.new_car"), 130, F::SUN);
  panel.ButtonClaimCar =
      F::MakeButton("ButtonClaimCar", v, {.Anchor = F::CENTER, .Size = {520, 160}, .Offset = {0, -330}}, F::GRASS,
                    StringExtensions::Localize("chests.claim"), 80);
  return F::ObjectOf(*view);
}

void BuildPodium(UIPanelGambleChests& panel, Transform& t, const CatalogueContent& catalogue) {
  auto podium = F::Place("CarsPodium", t, {.Anchor = F::CENTER, .Size = PODIUM_SIZE, .Offset = PODIUM_AT});
  F::MakeImage("Base", podium->GetTransform(), {.Anchor = F::BOTTOM, .Size = {640, 56}}, F::TRACK)->SetCornerRadius(28);
  // The menu's car count sets the loop, not the catalogue's size, so the list index is the car's
  // number. A car the catalogue lacks is built from a default entry, and entries beyond the count
  // are ignored.
  for (int i = 0; i < Menu::CARS; ++i) {
    CatalogueContent::Car car;
    if (i < static_cast<int>(catalogue.Cars.size())) car = catalogue.Cars[static_cast<size_t>(i)];
    auto model = ModelPreview::Car("Car" + std::to_string(i), podium->GetTransform(), {600, 230}, {0, 20}, car);
    // All the cars share one spot, so each starts hidden; otherwise they would be drawn through
    // one another.
    model->GetGameObject().SetActive(false);
    panel.CarsPodium.Add(F::ObjectOf(*model));
  }
  panel.CarsPodiumTransform = engine::Ref<Transform>(podium->GetTransform());
}

// On a landscape screen the panel draws larger, with the ribbon, the keys and the car to win
// on the left and the chests with the buttons on the right.
void SideBySideWhenWide(engine::RectTransform& root, UIPanelGambleChests& panel) {
  root.GetGameObject().AddComponent<WideZoom>();
  auto sides = root.GetGameObject().AddComponent<WideSides>();
  // The paths are the names the builders gave their objects, so renaming one there means changing
  // it here too.
  auto rect = [&root](const std::string& path) {
    return root.GetTransform().Find(path)->GetGameObject().GetComponent<engine::RectTransform>();
  };
  sides->Left.Add({rect("PanelScreen/Ribbon")});
  sides->Left.Add({rect("PanelScreen/Keys")});
  sides->Left.Add({rect("PanelScreen/TextCarToWin"), {0, WIDE_CAPTION_SHIFT}});
  // The podium drops 205 units further than its caption because at 1.7 times its size it is 408
  // high instead of 240 and needs the room.
  sides->Left.Add({rect("CarsPodium"), {0, WIDE_PODIUM_SHIFT}, WIDE_PODIUM_SCALE});
  // Moving the group takes all nine chests along and leaves the offsets BuildChest gave them as
  // they are.
  sides->Right.Add({rect("PanelScreen/Chests"), {0, WIDE_GRID_SHIFT}});
  for (auto& button : {panel.ButtonMoreKeys, panel.ButtonClose, panel.ButtonContinue})
    sides->Right.Add({button->GetGameObject().GetComponent<engine::RectTransform>()});
}

}  // namespace

Ref<UIPanelGambleChests> GambleChestsLayout::Build(Transform& canvas, const CatalogueContent& catalogue) {
  // Opaque: the HUD's counters under the ribbon and the caption would read as part of it.
  auto root = P::ShadedPanel("PanelGambleChests", canvas, BACKDROP);
  Transform& t = root->GetTransform();
  auto panel = root->GetGameObject().AddComponent<UIPanelGambleChests>();
  // Eight purses and the car below make nine rewards, one for each of the CHESTS; changing one
  // count means changing the other.
  for (int coins : COIN_REWARDS) panel->Rewards.Add({GambleChestReward::Coins, coins, 0});
  panel->Rewards.Add({GambleChestReward::Car, 0, 0});
  panel->PanelScreen = BuildChestView(*panel, t);
  BuildLeaveButtons(*panel, t);
  panel->PanelCarReward = BuildCarWonView(*panel, t);
  // Last, so the car shows over the car-won view too.
  BuildPodium(*panel, t, catalogue);
  SideBySideWhenWide(*root, *panel);
  root->GetGameObject().SetActive(false);
  return panel;
}

}  // namespace game
