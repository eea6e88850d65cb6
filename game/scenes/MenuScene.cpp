// The title screen of the scene "Menu": the game's name over a sky and a road, a play button
// that starts the gameplay scene, and the leaderboard screen and nickname panel, each
// opened by its own button. Objects that code reaches are named after its fields.
#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/scores/NicknameRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/StringExtensions.h"
#include "game/objects/Tags.h"
#include "game/services/Leaderboard.h"
#include "game/services/LeaderboardUI.h"
#include "game/services/LeaderboardUIItem.h"
#include "game/services/PanelLeaderboardName.h"
#include "game/ui/UiFactory.h"

namespace game {

using engine::GameObject;
using engine::ImageShape;
using engine::Ref;
using engine::Transform;
using F = UiFactory;

namespace {

// Backs both the rows of other players and the frame of the name field, so a new shade here
// changes two panels.
constexpr glm::vec4 ROW{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 SILVER{0.75f, 0.78f, 0.84f, 1.0f};
constexpr glm::vec4 BRONZE{0.8f, 0.5f, 0.25f, 1.0f};
// An alpha of 0.4 keeps the placeholder fainter than a typed name.
constexpr glm::vec4 HINT{0.13f, 0.15f, 0.25f, 0.4f};

// Also sets the list's measures in BuildList: the viewport is 40 units wider than a row, 900
// against 860.
constexpr glm::vec2 ROW_SIZE{860, 100};

void BuildCamera() {
  auto object = engine::GameObject::Create("Main Camera");
  object->SetTag(Tags::MAIN_CAMERA);
  auto camera = object->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = F::SKY;
}

void BuildBackdrop(engine::Transform& canvas) {
  auto ground = F::Place("Ground", canvas, {.Anchor = F::BOTTOM, .Size = {1080, 760}});
  F::AddImage(*ground, F::GRASS, engine::ImageShape::Plain);
  auto road = F::Place("Road", ground->GetTransform(), {.Anchor = F::BOTTOM, .Size = {360, 760}});
  F::AddImage(*road, F::INK, engine::ImageShape::Plain);
  // The markings sit at 60, 250, 440 and 630. With a step of 190 and a height of 110, 80 units of
  // bare road stay between neighbours.
  for (int i = 0; i < 4; ++i)
    F::MakeImage("Marking" + std::to_string(i), road->GetTransform(),
                 {.Anchor = F::BOTTOM, .Size = {24, 110}, .Offset = {0, 60 + i * 190.0f}}, F::WHITE,
                 engine::ImageShape::Plain);
  F::MakeImage("Sun", canvas, {.Anchor = F::TOP, .Size = {260, 260}, .Offset = {300, -120}}, F::SUN,
               engine::ImageShape::Circle);
}

// A full-screen panel over a dimmed title screen that takes every press, with a white card
// of `cardSize` and a close button at the card's foot; the card's transform.
Transform& BuildPanel(GameObject& panel, glm::vec2 cardSize, const std::string& title) {
  // The panel must already have a RectTransform, because the result is used without a check; both
  // callers make theirs with F::Group.
  F::AddImage(*panel.GetComponent<engine::RectTransform>(), F::SHADE, ImageShape::Plain, true);
  auto card = F::Place("Card", panel.GetTransform(), {.Anchor = F::CENTER, .Size = cardSize});
  F::AddImage(*card, F::WHITE)->SetCornerRadius(48);
  // The title's width follows the card: a card of 960 leaves it 880, a card of 900 leaves it 820.
  F::MakeText("Title", card->GetTransform(), {.Anchor = F::TOP, .Size = {cardSize.x - 80, 110}, .Offset = {0, -40}},
              title, 80, F::INK);
  auto close =
      F::MakeButton("ButtonClose", card->GetTransform(), {.Anchor = F::BOTTOM, .Size = {400, 130}, .Offset = {0, 40}},
                    F::CHERRY, StringExtensions::Localize("panel.close"), 56);
  // The handler outlives this call, so it captures a handle of its own by value and not the
  // reference parameter.
  Ref<GameObject> closed(panel);
  // Closing just deactivates the panel. Its objects and wiring stay, so the opener can show the
  // same panel again.
  close->OnClick().AddPersistent([closed] { closed->SetActive(false); });
  return card->GetTransform();
}

// Builds one row with empty texts and hands its parts to the row's component. The index goes into
// the object's name and nothing else; the layout group on the content places the row.
Ref<LeaderboardUIItem> BuildRow(Transform& content, int index) {
  auto row = F::Place("Item" + std::to_string(index), content, {.Anchor = F::TOP, .Size = ROW_SIZE});
  Transform& t = row->GetTransform();
  auto item = row->GetGameObject().AddComponent<LeaderboardUIItem>();
  // Both backgrounds fill the row and overlap. They are created before the medals and texts, which
  // have to draw over them.
  auto background = [&](const char* name, glm::vec4 color) {
    auto rect = F::Group(name, t);
    F::AddImage(*rect, color)->SetCornerRadius(30);
    return Ref<GameObject>(rect->GetGameObject());
  };
  item->ObjPlyer = background("ObjPlyer", F::SUN);
  item->ObjOther = background("ObjOther", ROW);
  // The medals share one place and size and are all left active here, so where several stay active
  // the later one covers the earlier.
  auto medal = [&](const char* name, glm::vec4 color) {
    return Ref<GameObject>(
        F::MakeImage(name, t, {.Anchor = F::LEFT, .Size = {84, 84}, .Offset = {18, 0}}, color, ImageShape::Circle)
            ->GetGameObject());
  };
  item->ObjGold = medal("ObjGold", F::SUN);
  item->ObjSilver = medal("ObjSilver", SILVER);
  item->ObjBronze = medal("ObjBronze", BRONZE);
  // Created after the medals, so that the number draws on top of them.
  item->TextIndex = F::MakeText("TextIndex", t, {.Anchor = F::LEFT, .Size = {120, 80}}, "", 44, F::INK);
  item->TextName =
      F::MakeText("TextName", t, {.Anchor = F::CENTER, .Size = {480, 80}, .Offset = {-40, 0}}, "", 44, F::INK, false);
  item->TextScore =
      F::MakeText("TextScore", t, {.Anchor = F::RIGHT, .Size = {200, 80}, .Offset = {-24, 0}}, "", 44, F::INK);
  return item;
}

// The scroll view with every row, hidden until the list has loaded.
Ref<GameObject> BuildList(LeaderboardUI& screen, Transform& card) {
  auto viewport = F::Place("Scroll", card, {.Anchor = F::CENTER, .Size = {ROW_SIZE.x + 40, 1180}, .Offset = {0, 10}});
  // Clear, but it takes the presses that drag the list.
  F::AddImage(*viewport, {1, 1, 1, 0}, ImageShape::Plain, true);
  // Clips the rows to the viewport; without it, scrolled rows would show over the card's title and
  // close button.
  viewport->GetGameObject().AddComponent<engine::RectMask>();
  screen.Scroll = viewport->GetGameObject().AddComponent<engine::ScrollRect>();
  auto content = F::Place("Content", viewport->GetTransform(), {.Anchor = F::TOP, .Size = {ROW_SIZE.x, 0}});
  // The content now stretches with the viewport's width and hangs from its top edge. From here on
  // the size delta's x is a difference from that width, no longer a width.
  content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // Gives 900 - 40 = 860, the width of a row. Left at the 860 set by Place, the content would come
  // out 1760 wide.
  content->SetSizeDelta({-40.0f, 0.0f});
  auto layout = content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  // With its gap a row of 100 takes 110 units, so the viewport's height of 1180 has room for ten
  // whole rows.
  layout->SetSpacing(10);
  screen.Scroll->SetContent(content);
  // The top list and the player's own row below it.
  for (int i = 0; i <= Leaderboard::TOP_COUNT; ++i) screen.Items.Add(BuildRow(content->GetTransform(), i));
  // The handle is the viewport's, so switching it hides the mask, the drag area and the rows
  // together.
  return Ref<GameObject>(viewport->GetGameObject());
}

// The component is added first because BuildList stores the scroll view and the rows in it. The
// list and the two messages overlap in the middle of the card, and the component receives a handle
// to each so that they can be switched separately.
Ref<GameObject> BuildLeaderboard(Transform& canvas) {
  auto panel = F::Group("PanelLeaderboard", canvas);
  auto screen = panel->GetGameObject().AddComponent<LeaderboardUI>();
  Transform& card = BuildPanel(panel->GetGameObject(), {960, 1640}, StringExtensions::Localize("menu.leaderboard"));
  screen->ObjLoaded = BuildList(*screen, card);
  auto notLoaded = F::MakeText("ObjNotLoaded", card, {.Anchor = F::CENTER, .Size = {800, 200}},
                               StringExtensions::Localize("leaderboard.offline"), 64, F::INK);
  screen->ObjNotLoaded = Ref<GameObject>(notLoaded->GetGameObject());
  auto loader = F::MakeText("ObjLoader", card, {.Anchor = F::CENTER, .Size = {800, 200}},
                            StringExtensions::Localize("leaderboard.loading"), 64, F::INK);
  screen->ObjLoader = Ref<GameObject>(loader->GetGameObject());
  // Hidden once its parts are wired; the button passed to Opens shows it.
  panel->GetGameObject().SetActive(false);
  return Ref<GameObject>(panel->GetGameObject());
}

Ref<engine::InputField> BuildNameField(Transform& card) {
  auto rect = F::Place("InputUserName", card, {.Anchor = F::CENTER, .Size = {760, 140}, .Offset = {0, 10}});
  // The frame takes presses and is also the field's target graphic.
  auto frame = F::AddImage(*rect, ROW, ImageShape::RoundedRect, true);
  auto field = rect->GetGameObject().AddComponent<engine::InputField>();
  field->SetTargetGraphic(frame);
  // Taking the limit from NicknameRules keeps the field in step when the allowed length changes.
  field->SetCharacterLimit(engine::NicknameRules::MAX_LENGTH);
  Transform& t = rect->GetTransform();
  // The text and the placeholder have the same box, so a typed name appears where the hint stood.
  field->SetTextComponent(F::MakeText("Text", t, {.Anchor = F::CENTER, .Size = {700, 100}}, "", 56, F::INK, false));
  field->SetPlaceholder(F::MakeText("Placeholder", t, {.Anchor = F::CENTER, .Size = {700, 100}},
                                    StringExtensions::Localize("leaderboard.placeholder"), 56, HINT, false));
  return field;
}

Ref<GameObject> BuildNicknamePanel(Transform& canvas) {
  auto panel = F::Group("PanelLeaderboardName", canvas);
  auto names = panel->GetGameObject().AddComponent<PanelLeaderboardName>();
  Transform& card = BuildPanel(panel->GetGameObject(), {900, 620}, StringExtensions::Localize("leaderboard.nickname"));
  names->InputUserName = BuildNameField(card);
  panel->GetGameObject().SetActive(false);
  return Ref<GameObject>(panel->GetGameObject());
}

// A button of the title screen, on the grass below the play button, that opens a panel.
Ref<engine::Button> BuildOpener(const std::string& name, Transform& canvas, float offsetX, glm::vec4 color,
                                const std::string& label, glm::vec4 labelColor) {
  // Both openers are 460 wide and stand at -250 and 250, which leaves 40 units between them.
  return F::MakeButton(name, canvas, {.Anchor = F::BOTTOM, .Size = {460, 150}, .Offset = {offsetX, 560}}, color, label,
                       52, labelColor);
}

// The handle is captured by value, as the handler runs long after Build has returned. An open
// panel's shade covers the openers, so the second panel can't be opened over the first by a press.
void Opens(engine::Button& button, Ref<GameObject> panel) {
  button.OnClick().AddPersistent([panel] { panel->SetActive(true); });
}

}  // namespace

void MenuScene::Register() { engine::SceneManager::Register(NAME, Build); }

void MenuScene::Build(engine::Scene&) {
  BuildCamera();
  // Stands on an object of its own outside the canvas, so hiding a panel doesn't deactivate it.
  engine::GameObject::Create("Leaderboard")->AddComponent<Leaderboard>();
  auto canvas = F::MakeCanvas("Canvas");
  engine::Transform& t = canvas->GetTransform();
  BuildBackdrop(t);
  // Drawn before the title and shifted 8 units right and 8 down. Text, size and font size must
  // match the title's, or the shadow comes apart from it.
  F::MakeText("TitleShadow", t, {.Anchor = F::TOP, .Size = {1000, 220}, .Offset = {8, -428}}, "TOWLINE", 180, F::INK);
  F::MakeText("Title", t, {.Anchor = F::TOP, .Size = {1000, 220}, .Offset = {0, -420}}, "TOWLINE", 180, F::SUN);
  F::MakeText("Subtitle", t, {.Anchor = F::TOP, .Size = {1000, 80}, .Offset = {0, -640}},
              StringExtensions::Localize("menu.tagline"), 56);
  auto play = F::MakeButton("ButtonPlay", t, {.Anchor = F::BOTTOM, .Size = {620, 190}, .Offset = {0, 860}},
                            F::TANGERINE, StringExtensions::Localize("menu.play"), 100);
  play->OnClick().AddPersistent([] { engine::SceneManager::LoadScene(GAMEPLAY_SCENE); });
  auto leaderboard =
      BuildOpener("ButtonLeaderboard", t, -250, F::SKY, StringExtensions::Localize("menu.leaderboard"), F::WHITE);
  auto nickname =
      BuildOpener("ButtonNickname", t, 250, F::SUN, StringExtensions::Localize("leaderboard.nickname"), F::INK);
  // The panels come last so that they draw over the title screen.
  Opens(*leaderboard, BuildLeaderboard(t));
  Opens(*nickname, BuildNicknamePanel(t));
}

}  // namespace game
