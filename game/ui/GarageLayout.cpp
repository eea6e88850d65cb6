#include "game/ui/GarageLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Progress.h"
#include "game/core/StringExtensions.h"
#include "game/ui/Menu.h"
#include "game/ui/ModelPreview.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SettingsLayout.h"
#include "game/ui/UIGarage.h"
#include "game/ui/UIGarageCarItem.h"
#include "game/ui/UiFactory.h"
#include "game/ui/VehicleSilhouette.h"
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

// Offsets are of the edge or corner an element is anchored at: its top edge for TOP.
constexpr float HEADER_HEIGHT = 420.0f;
constexpr float SHEET_HEIGHT = 1010.0f;
constexpr glm::vec2 SHOWCASE_SIZE{940, 450};
constexpr float SHOWCASE_TOP = -440.0f;  // below the header, above the sheet
// On a landscape screen the showcase has the height under the header to itself: larger, in its middle.
constexpr float WIDE_SHOWCASE_SCALE = 1.35f;
constexpr float WIDE_SHOWCASE_SHIFT = -285.0f;
constexpr glm::vec2 CAR_TILE{300, 190};
constexpr glm::vec2 TRAILER_TILE{300, 250};
constexpr float TILE_PITCH_X = 320.0f;
constexpr float TILE_PITCH_Y = 210.0f;
constexpr float CARS_TOP_ROW = 790.0f;  // bottom edge of the first row, from the bottom of the screen
constexpr float TRAILERS_ROW = 550.0f;
constexpr int GRID_COLUMNS = 3;
constexpr float TAB_X = 250.0f;
constexpr float TAB_TOP = -270.0f;
constexpr glm::vec2 TAB_SIZE{440, 120};
constexpr glm::vec4 LOCKED{0.32f, 0.35f, 0.45f, 1.0f};
constexpr glm::vec4 PODIUM{0.1f, 0.12f, 0.22f, 0.35f};
constexpr glm::vec4 BACKDROP{0.24f, 0.36f, 0.6f, 1.0f};
// How far the header and the sheet reach past the safe area's edges towards the screen's.
constexpr float OVERHANG = 400.0f;

// The catalogue's entry `index`, or a plain one named by its number where the catalogue
// has none.
template <class Entry>
Entry EntryAt(const std::vector<Entry>& entries, int index, const std::string& kind) {
  if (index < static_cast<int>(entries.size())) return entries[static_cast<size_t>(index)];
  Entry plain;
  plain.Name = kind + " " + std::to_string(index + 1);
  return plain;
}

using Silhouette = std::function<void(Transform& parent, glm::vec2 size, glm::vec2 offset)>;

struct ItemLook {
  std::string Name;
  Silhouette Draw;      // on its button
  Silhouette Showcase;  // large, over the grid
};

// The showcase card of one item: its name over its side view on a podium.
Ref<GameObject> BuildShowcase(const std::string& name, Transform& parent, const ItemLook& look) {
  auto card = F::Place(name, parent, {.Anchor = F::TOP, .Size = SHOWCASE_SIZE, .Offset = {0, SHOWCASE_TOP}});
  Transform& t = card->GetTransform();
  F::MakeText("TextName", t, {.Anchor = F::TOP, .Size = {800, 90}, .Offset = {0, -10}}, look.Name, 80);
  F::MakeImage("Podium", t, {.Anchor = F::BOTTOM, .Size = {760, 50}, .Offset = {0, 20}}, PODIUM)->SetCornerRadius(25);
  look.Showcase(t, {760, 310}, {0, -20});
  card->GetGameObject().SetActive(false);
  return Ref<GameObject>(card->GetGameObject());
}

// An item button: a selection ring under the owned or locked face, and the owned mark.
Ref<UIGarageCarItem> BuildItem(const std::string& name, Transform& parent, glm::vec2 size, glm::vec2 offset,
                               const ItemLook& look, UIGarage& garage) {
  auto button = P::PlainButton(name, parent, {.Anchor = F::BOTTOM, .Size = size, .Offset = offset}, F::WHITE);
  Transform& t = button->GetTransform();
  auto item = button->GetGameObject().AddComponent<UIGarageCarItem>();
  item->Garage = Ref<UIGarage>(garage);
  item->Button = button;
  auto ring = F::MakeImage("ObjSelected", t, {.Anchor = F::CENTER, .Size = size + glm::vec2(28, 28)}, F::SUN);
  ring->SetCornerRadius(size.y * 0.3f + 14);
  item->ObjSelected = F::ObjectOf(*ring);

  auto owned = F::MakeImage("ObjCollectedBackground", t, {.Anchor = F::CENTER, .Size = size}, F::WHITE);
  owned->SetCornerRadius(size.y * 0.3f);
  look.Draw(owned->GetTransform(), size - glm::vec2(50, 70), {0, 18});
  F::MakeText("TextName", owned->GetTransform(), {.Anchor = F::BOTTOM, .Size = {size.x - 30, 44}, .Offset = {0, 10}},
              look.Name, 36, F::INK);
  item->ObjCollectedBackground = F::ObjectOf(*owned);

  auto locked = F::MakeImage("ObjNotCollectedBackground", t, {.Anchor = F::CENTER, .Size = size}, LOCKED);
  locked->SetCornerRadius(size.y * 0.3f);
  F::MakeImage("IconLock", locked->GetTransform(), {.Anchor = F::CENTER, .Size = {96, 96}}, F::WHITE, ImageShape::Lock);
  item->ObjNotCollectedBackground = F::ObjectOf(*locked);

  auto mark = F::MakeImage("ObjCollected", t, {.Anchor = F::TOP_RIGHT, .Size = {60, 60}, .Offset = {10, 10}}, F::GRASS,
                           ImageShape::Circle);
  F::MakeText("Text", mark->GetTransform(), {.Anchor = F::CENTER, .Size = {50, 50}}, "\u2713", 40);
  item->ObjCollected = F::ObjectOf(*mark);
  button->OnClick().AddPersistent([item] { item->OnButtonClick(); });
  return item;
}

struct Page {
  engine::List<Ref<GameObject>>& Podium;
  engine::List<Ref<UIGarageCarItem>>& Items;
};

// A page: its tab mark, the showcase cards and the item grid, one row of three at a time.
Ref<GameObject> BuildPage(const std::string& name, const std::string& itemName, Transform& panel, float tabX,
                          const std::vector<ItemLook>& looks, glm::vec2 tile, float topRow, Page page,
                          UIGarage& garage) {
  auto root = F::Group(name, panel);
  Transform& t = root->GetTransform();
  F::MakeImage("TabMark", t, {.Anchor = F::TOP, .Size = {360, 16}, .Offset = {tabX, TAB_TOP - TAB_SIZE.y - 12}}, F::SUN)
      ->SetCornerRadius(8);
  auto podium = F::Group(itemName + "sPodium", t);
  auto grid = F::Group(itemName + "s", t);
  for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
    std::string label = itemName + std::to_string(i);
    page.Podium.Add(BuildShowcase(label, podium->GetTransform(), looks[static_cast<size_t>(i)]));
    glm::vec2 at{(i % GRID_COLUMNS - 1) * TILE_PITCH_X, topRow - (i / GRID_COLUMNS) * TILE_PITCH_Y};
    page.Items.Add(BuildItem(label, grid->GetTransform(), tile, at, looks[static_cast<size_t>(i)], garage));
  }
  return Ref<GameObject>(root->GetGameObject());
}

// The looks of a page's `count` items, each drawn by `draw` from its catalogue entry on its
// button and by `showcase` over the grid.
template <class Entry, class Draw, class Showcase>
std::vector<ItemLook> Looks(const std::vector<Entry>& entries, int count, const std::string& kind, Draw draw,
                            Showcase showcase) {
  std::vector<ItemLook> looks;
  for (int i = 0; i < count; ++i) {
    auto entry = EntryAt(entries, i, kind);
    looks.push_back({entry.Name,
                     [entry, draw](Transform& parent, glm::vec2 size, glm::vec2 offset) {
                       draw("Silhouette", parent, size, offset, entry);
                     },
                     [entry, showcase](Transform& parent, glm::vec2 size, glm::vec2 offset) {
                       showcase("Model", parent, size, offset, entry);
                     }});
  }
  return looks;
}

// The player's selection where the page has it, else the first item, as the catalogue does.
int Shown(int selected, int count) { return selected >= 0 && selected < count ? selected : 0; }

void BuildHeader(UIGarage& garage, Transform& t) {
  auto header = F::MakeImage("Header", t, {.Anchor = F::TOP, .Size = {0, HEADER_HEIGHT + OVERHANG}, .Offset = {0, OVERHANG}},
                             F::SKY, ImageShape::Plain);
  F::SpanWidth(header->GetRectTransform(), 0, 0);
  F::MakeText("TextTitle", t, {.Anchor = F::TOP, .Size = {600, 140}, .Offset = {-180, -60}},
              StringExtensions::Localize("menu.garage"), 110);
  SettingsLayout::CurrencyBar(t, F::TOP_RIGHT, {-36, -70});
  garage.ButtonPrevPage =
      F::MakeButton("ButtonPrevPage", t, {.Anchor = F::TOP, .Size = TAB_SIZE, .Offset = {-TAB_X, TAB_TOP}},
                    F::TANGERINE, StringExtensions::Localize("garage.cars"), 60);
  garage.ButtonNextPage =
      F::MakeButton("ButtonNextPage", t, {.Anchor = F::TOP, .Size = TAB_SIZE, .Offset = {TAB_X, TAB_TOP}}, F::TANGERINE,
                    StringExtensions::Localize("garage.trailers"), 60);
}

// Makes room beside a button's label for an icon and a figure.
void MoveLabel(engine::Button& button, glm::vec2 size, glm::vec2 offset) {
  auto label = button.GetTransform().Find("Text")->GetGameObject().GetComponent<engine::RectTransform>();
  label->SetSizeDelta(size);
  label->SetAnchoredPosition(offset);
}

void BuildActions(UIGarage& garage, Transform& t) {
  auto unlock = F::MakeButton("ButtonUnlockRandom", t, {.Anchor = F::BOTTOM, .Size = {580, 140}, .Offset = {-160, 200}},
                              F::GRASS, StringExtensions::Localize("garage.unlock_random"), 60);
  Transform& u = unlock->GetTransform();
  MoveLabel(*unlock, {300, 100}, {-120, 0});
  F::MakeImage("IconCoin", u, {.Anchor = F::CENTER, .Size = {72, 72}, .Offset = {90, 0}}, F::SUN, ImageShape::Coin);
  garage.TextPrice = F::MakeText("TextPrice", u, {.Anchor = F::CENTER, .Size = {150, 80}, .Offset = {200, 0}}, "0", 56);
  garage.ButtonUnlockRandom = unlock;

  auto free = F::MakeButton("ButtonFreeCoins", t, {.Anchor = F::BOTTOM, .Size = {320, 140}, .Offset = {300, 200}},
                            F::SUN, "+200", 60);
  MoveLabel(*free, {200, 100}, {40, 0});
  F::MakeImage("IconCoin", free->GetTransform(), {.Anchor = F::LEFT, .Size = {64, 64}, .Offset = {24, 0}}, F::WHITE,
               ImageShape::Coin);
  garage.ButtonFreeCoins = free;
  garage.ButtonClose = F::MakeButton("ButtonClose", t, {.Anchor = F::BOTTOM, .Size = {460, 130}, .Offset = {0, 40}},
                                     F::CHERRY, StringExtensions::Localize("panel.close"), 64);
}

// On a landscape screen the garage draws larger, with the showcase on the left and the
// sheet with its grid and buttons on the right.
void SideBySideWhenWide(engine::RectTransform& panel, UIGarage& garage) {
  panel.GetGameObject().AddComponent<WideZoom>();
  auto sides = panel.GetGameObject().AddComponent<WideSides>();
  auto rect = [&panel](const std::string& path) {
    return panel.GetTransform().Find(path)->GetGameObject().GetComponent<engine::RectTransform>();
  };
  for (const char* kind : {"Car", "Trailer"}) {
    std::string page = std::string("ObjPage") + kind + "s/" + kind + "s";
    sides->Left.Add({rect(page + "Podium"), {0, WIDE_SHOWCASE_SHIFT}, WIDE_SHOWCASE_SCALE});
    sides->Right.Add({rect(page)});
  }
  sides->Right.Add({rect("Sheet")});
  for (auto& button : {garage.ButtonUnlockRandom, garage.ButtonFreeCoins, garage.ButtonClose})
    sides->Right.Add({button->GetGameObject().GetComponent<engine::RectTransform>()});
}

}  // namespace

Ref<UIGarage> GarageLayout::Build(Transform& canvas, const CatalogueContent& catalogue) {
  // Opaque: the menu under it would show through the showcase, and on a wide screen beside it.
  auto panel = P::ShadedPanel("Garage", canvas, BACKDROP);
  Transform& t = panel->GetTransform();
  auto garage = panel->GetGameObject().AddComponent<UIGarage>();
  const auto& game = Progress::game();
  garage->CurrentCarSelected = Shown(game.CurrentCar, Menu::CARS);
  garage->CurrentTrailerSelected = Shown(game.CurrentTrailer, Menu::TRAILERS);
  BuildHeader(*garage, t);
  auto sheet = F::MakeImage("Sheet", t, {.Anchor = F::BOTTOM, .Size = {0, SHEET_HEIGHT + OVERHANG}, .Offset = {0, -OVERHANG}},
                            F::WHITE);
  sheet->SetCornerRadius(60);
  F::SpanWidth(sheet->GetRectTransform(), 0, 0);
  auto cars = Looks(catalogue.Cars, Menu::CARS, "Car", &VehicleSilhouette::Car, &ModelPreview::Car);
  auto trailers =
      Looks(catalogue.Trailers, Menu::TRAILERS, "Trailer", &VehicleSilhouette::Trailer, &ModelPreview::Trailer);
  garage->ObjPageCars = BuildPage("ObjPageCars", "Car", t, -TAB_X, cars, CAR_TILE, CARS_TOP_ROW,
                                  {garage->CarsPodium, garage->Cars}, *garage);
  garage->ObjPageTrailers = BuildPage("ObjPageTrailers", "Trailer", t, TAB_X, trailers, TRAILER_TILE, TRAILERS_ROW,
                                      {garage->TrailersPodium, garage->Trailers}, *garage);
  BuildActions(*garage, t);
  SideBySideWhenWide(*panel, *garage);
  panel->GetGameObject().SetActive(false);
  return garage;
}

}  // namespace game
