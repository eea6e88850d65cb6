// What the autopilot does on each screen, and when.
#include <gtest/gtest.h>

#include "game/bot/PanelPilot.h"

namespace game {
namespace {

using Screen = PanelPilot::Screen;
using Action = PanelPilot::Action;

// Feeds PanelPilot::Choose a table of situations and compares its answers with the expected
// actions. A row holds the view, the seconds passed along with it, whether an action came before,
// and the action due. Choose is called on the class itself, so the rows share no pilot object.
struct ChoiceCase {
  const char* name;
  PanelPilot::View view;
  float seconds;
  bool actedBefore;
  Action expected;
};

// Fields a view leaves out keep their defaults. Neighbouring rows close in on a delay from both
// sides: the completed panel still waits at 1.9 s and answers Next at 2.0 s. An earlier action
// shortens the chest delay, so 0.6 s is enough there while 1.0 s is too soon for the first chest.
const ChoiceCase CHOICES[] = {
    {"nothing up", {Screen::None}, 5.0f, false, Action::Wait},
    {"the start screen is left at once", {Screen::Start}, 0.0f, false, Action::ToGame},
    {"the title screen is left at once", {Screen::Title}, 0.0f, false, Action::Play},
    {"the menu waits for the car on the road", {Screen::Menu, false, 0, false}, 3.0f, false, Action::Wait},
    {"the menu plays once the car stands", {Screen::Menu, false, 0, true}, 0.0f, false, Action::Play},
    {"a garage that opened by itself stays a moment", {Screen::Garage}, 0.5f, false, Action::Wait},
    {"then it is closed", {Screen::Garage}, 1.0f, false, Action::CloseGarage},
    {"the completed panel is read first", {Screen::Completed}, 1.9f, false, Action::Wait},
    {"then Next", {Screen::Completed}, 2.0f, false, Action::Next},
    {"a crash with a continue offered", {Screen::Crashed, true}, 2.0f, false, Action::Continue},
    {"a crash without one restarts", {Screen::Crashed, false}, 2.0f, false, Action::Restart},
    {"out of time with the extension offered", {Screen::OutOfTime, true}, 2.5f, false, Action::Continue},
    {"out of time without it", {Screen::OutOfTime, false}, 2.5f, false, Action::Restart},
    {"the first chest after the pause", {Screen::Chests, false, 3}, 2.0f, false, Action::OpenChest},
    {"not before", {Screen::Chests, false, 3}, 1.0f, false, Action::Wait},
    {"the next chest sooner", {Screen::Chests, false, 2}, 0.6f, true, Action::OpenChest},
    {"no keys left: leave", {Screen::Chests, false, 0}, 0.6f, true, Action::LeaveChests},
    {"a car won is claimed", {Screen::CarWon}, 2.0f, true, Action::ClaimCar},
};

TEST(PanelPilotTest, Choose) {
  // EXPECT lets the remaining rows run after a mismatch.
  for (const auto& c : CHOICES) EXPECT_EQ(PanelPilot::Choose(c.view, c.seconds, c.actedBefore), c.expected) << c.name;
}

}  // namespace
}  // namespace game
