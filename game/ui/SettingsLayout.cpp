/*
 * Lays out the settings window and the balance bar in reference units and fills in the references
 * their components work with. Build makes the shaded panel, adds UISettings to it, and stacks the
 * ribbon, three switch rows and two buttons in the window, storing each button and switch face in
 * UISettings as it goes. The Setup calls come after that, since they need the faces, and the panel
 * is hidden last. CurrencyBar is separate and does not connect itself to the panel.
 */
#include "game/ui/SettingsLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringExtensions.h"
#include "game/ui/PanelParts.h"
#include "game/ui/UICurrencyBar.h"
#include "game/ui/UISettings.h"
#include "game/ui/UiFactory.h"
#include "game/ui/WideZoom.h"

namespace game {

using engine::GameObject;
using engine::ImageShape;
using engine::Ref;
using engine::Transform;
using F = UiFactory;
using P = PanelParts;

namespace {

constexpr glm::vec2 WINDOW{880, 1160};
constexpr glm::vec2 SWITCH{250, 110};
// Measured from the window's top edge, negative being downwards.
constexpr float FIRST_ROW = -240.0f;
constexpr float ROW_PITCH = 190.0f;
// Serves as the \"OFF\" face and also as the switch button's own image beneath both faces.
constexpr glm::vec4 OFF_FACE{0.62f, 0.64f, 0.7f, 1.0f};

using Objects = engine::List<Ref<GameObject>>;

// One face of a switch, covering it: "ON" on green or "OFF" on grey.
Ref<GameObject> SwitchFace(const std::string& name, Transform& button, glm::vec4 color, const std::string& label) {
  auto face = F::MakeImage(name, button, {.Anchor = F::CENTER, .Size = SWITCH}, color);
  face->SetCornerRadius(SWITCH.y * 0.5f);
  // The label is 40 narrower and 20 lower than the face, which keeps it off the rounded ends.
  F::MakeText("Text", face->GetTransform(), {.Anchor = F::CENTER, .Size = SWITCH - glm::vec2(40, 20)}, label, 56);
  return Ref<GameObject>(face->GetGameObject());
}

// A row: the setting's name on the left, its switch on the right with both faces.
Ref<engine::Button> SwitchRow(const std::string& name, Transform& window, int row, const std::string& caption,
                              Objects& on, Objects& off) {
  // Rows 0, 1 and 2 have their top edges at -240, -430 and -620.
  float y = FIRST_ROW - ROW_PITCH * static_cast<float>(row);
  // The caption spans 70 to 530 of the window's 880, and the switch begins at 880 - 70 - 250 =
  // 560, which leaves 30 between them.
  auto label = F::MakeText("Text" + name, window, {.Anchor = F::TOP_LEFT, .Size = {460, 100}, .Offset = {70, y}},
                           caption, 60, F::INK);
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto button =
      P::PlainButton("Button" + name, window, {.Anchor = F::TOP_RIGHT, .Size = SWITCH, .Offset = {-70, y}}, OFF_FACE);
  // Both faces lie in the same place, so they go into separate lists that let UISettings show one
  // and hide the other.
  on.Add(SwitchFace("On", button->GetTransform(), F::GRASS, StringExtensions::Localize("settings.on")));
  off.Add(SwitchFace("Off", button->GetTransform(), OFF_FACE, StringExtensions::Localize("settings.off")));
  return button;
}

}  // namespace

Ref<UISettings> SettingsLayout::Build(Transform& canvas) {
  auto panel = P::ShadedPanel("Settings", canvas, F::SHADE);
  panel->GetGameObject().AddComponent<WideZoom>();
  auto settings = panel->GetGameObject().AddComponent<UISettings>();
  auto window = F::Place("Window", panel->GetTransform(), {.Anchor = F::CENTER, .Size = WINDOW});
  F::AddImage(*window, F::WHITE)->SetCornerRadius(56);
  Transform& t = window->GetTransform();
  // The ribbon is 80 narrower than the window, and its top edge stands 60 above the window's.
  P::Ribbon(t, {0, 60}, WINDOW.x - 80, F::SKY, StringExtensions::Localize("menu.settings"));
  settings->ButtonMusic = SwitchRow("Music", t, 0, "\u266B " + StringExtensions::Localize("settings.music"),
                                    settings->ObjMusicOn, settings->ObjMusicOff);
  settings->ButtonSound = SwitchRow("Sound", t, 1, "\u266A " + StringExtensions::Localize("settings.sound"),
                                    settings->ObjSoundOn, settings->ObjSoundOff);
  settings->ButtonNotifications =
      SwitchRow("Notifications", t, 2, "\u2709 " + StringExtensions::Localize("settings.notifications"),
                settings->ObjNotificationOn, settings->ObjNotificationOff);
  // Spans 200 to 350 above the window's bottom edge. The last switch row ends at 1160 - 620 - 110
  // = 430, so another row at the same pitch would run into this button.
  settings->ButtonRateUs =
      F::MakeButton("ButtonRateUs", t, {.Anchor = F::BOTTOM, .Size = {560, 150}, .Offset = {0, 200}}, F::SUN,
                    "\u2605 " + StringExtensions::Localize("settings.rate"), 64);
  // Ends at 50 + 130 = 180, which leaves 20 below the rate button.
  settings->ButtonClose = F::MakeButton("ButtonClose", t, {.Anchor = F::BOTTOM, .Size = {420, 130}, .Offset = {0, 50}},
                                        F::CHERRY, StringExtensions::Localize("panel.close"), 60);
  // The layout shows the stored switches, so the first opening after a load shows them right.
  settings->SetupMusic();
  settings->SetupSound();
  settings->SetupNotifications();
  // The panel starts hidden; the settings button of a UICurrencyBar activates it.
  panel->GetGameObject().SetActive(false);
  return settings;
}

// The caller has to set the bar's Settings before its button can be pressed, because the bar may
// be built before the panel.
Ref<UICurrencyBar> SettingsLayout::CurrencyBar(Transform& parent, glm::vec2 anchor, glm::vec2 offset) {
  auto bar = F::Place("CurrencyBar", parent, {.Anchor = anchor, .Size = {400, 110}, .Offset = offset});
  F::AddImage(*bar, F::TRACK)->SetCornerRadius(55);
  Transform& t = bar->GetTransform();
  auto currency = bar->GetGameObject().AddComponent<UICurrencyBar>();
  F::MakeImage("IconCoin", t, {.Anchor = F::LEFT, .Size = {96, 96}, .Offset = {8, 0}}, F::SUN, ImageShape::Coin);
  // The text spans 105 to 275 of the bar's 400, between the coin, which ends at 104, and the
  // button, which begins at 295. The \"0\" stands until the bar's first Update.
  currency->Text = F::MakeText("Text", t, {.Anchor = F::CENTER, .Size = {170, 80}, .Offset = {-10, 0}}, "0", 56);
  currency->ButtonSettings = F::MakeButton(
      "ButtonSettings", t, {.Anchor = F::RIGHT, .Size = {100, 100}, .Offset = {-5, 0}}, F::SKY, "\u2630", 56);
  return currency;
}

}  // namespace game
