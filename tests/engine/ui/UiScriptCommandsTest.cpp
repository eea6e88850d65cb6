// The scenario commands `click` and `type` and the dump's "texts", through the handlers the
// interface installs, and through a whole scripted run.
#include "engine/ui/UiScriptCommands.h"

#include <filesystem>
#include <fstream>

#include "engine/core/StateDump.h"
#include "engine/core/UiScripting.h"
#include "engine/runner/Runner.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Calls the installed click and type handlers directly on a small scene, then plays a whole script
// through Runner and reads the outcome from the dump it writes. A handler answers with an empty
// string on success and with a reason on failure, so a call is judged by that string and by its
// effect on the scene. The fixture tests share one panel with one button whose listener counts
// clicks. The last test uses no fixture: it registers its own scene and keeps its script and dump
// in a temporary directory.
class UiScriptCommandsTest : public UiFixture {
 protected:
  UiScriptCommandsTest() {
    panel = Element("Panel", {0.0f, 0.0f}, {1000.0f, 1000.0f});
    play = ButtonAt("ButtonPlay", {0.0f, 0.0f}, {200.0f, 100.0f}, &panel->GetTransform());
    // The listener captures the fixture and counts only what reaches the button, so a click the
    // handler refuses leaves the count as it was.
    play->OnClick().Add([this] { ++clicks; });
  }
  Ref<RectTransform> panel;
  Ref<Button> play;
  int clicks = 0;
};

TEST_F(UiScriptCommandsTest, ClickFindsTheButtonByTheEndOfItsPath) {
  auto& click = UiScripting::ClickHandler();
  ASSERT_TRUE(click);
  EXPECT_EQ(click("Panel/ButtonPlay"), "");
  EXPECT_EQ(click("ButtonPlay"), "");
  EXPECT_EQ(click("Canvas/Panel/ButtonPlay"), "");
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiScriptCommandsTest, ClickFailsWithAReason) {
  auto& click = UiScripting::ClickHandler();
  EXPECT_EQ(click("Play"), "no button 'Play'");  // only whole names match

  // Each refusal is set up alone and undone before the next, so the reason returned can come only
  // from the state just changed.
  play->SetInteractable(false);
  EXPECT_EQ(click("ButtonPlay"), "button 'Canvas/Panel/ButtonPlay' is not interactable");
  play->SetInteractable(true);

  // Switching off the panel leaves the button inactive only through its parent. It must still be
  // found, since the reason names its full path.
  panel->GetGameObject().SetActive(false);
  EXPECT_EQ(click("ButtonPlay"), "button 'Canvas/Panel/ButtonPlay' is not active");
  panel->GetGameObject().SetActive(true);

  // A second button of the same name directly under the canvas makes the short path ambiguous. The
  // handler must name both and click neither, which the zero count confirms.
  ButtonAt("ButtonPlay", {0.0f, 300.0f}, {200.0f, 100.0f});
  EXPECT_EQ(click("ButtonPlay"), "several buttons match 'ButtonPlay': Canvas/Panel/ButtonPlay, Canvas/ButtonPlay");
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiScriptCommandsTest, TypeReplacesTheTextAndEndsTheEdit) {
  auto field = ImageAt("InputUserName", {0.0f, 300.0f}, {600.0f, 100.0f})->GetGameObject().AddComponent<InputField>();
  field->SetText("old name");
  // Collecting the events in a list lets one comparison catch a missing event, a repeated one and
  // one that carries the old text.
  std::vector<std::string> ended;
  field->OnEndEdit().Add([&](const std::string& text) { ended.push_back(text); });
  EXPECT_EQ(UiScripting::TypeHandler()("InputUserName", "Player42"), "");
  EXPECT_EQ(field->GetText(), "Player42");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Player42"}));
  EXPECT_EQ(UiScripting::TypeHandler()("ButtonPlay", "x"), "no input field 'ButtonPlay'");
}

TEST_F(UiScriptCommandsTest, TheDumpListsEveryLabelAndInputField) {
  auto label = Element("TextLevelCurrent", {0.0f, 0.0f}, {200.0f, 100.0f}, &panel->GetTransform())
                   ->GetGameObject()
                   .AddComponent<Text>();
  label->SetText("7");
  auto field = ImageAt("Name", {0.0f, 300.0f}, {600.0f, 100.0f})->GetGameObject().AddComponent<InputField>();
  field->SetText("Ann");
  label->GetGameObject().SetActive(false);  // inactive labels are listed too
  // JSON arrays compare in order, so the label under the panel has to come before the field added
  // to the canvas after it.
  auto texts = StateDump::Capture()["texts"];
  EXPECT_EQ(texts, nlohmann::ordered_json::parse(R"([{"path": "Canvas/Panel/TextLevelCurrent", "text": "7"},
                                                     {"path": "Canvas/Name", "text": "Ann"}])"));
}

TEST(UiScriptedRunTest, AScriptClicksARealButtonAndTheDumpShowsTheTexts) {
  Log::SetStderrEnabled(false);
  // The process id keeps test processes running at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("towline-ui-run-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the runner opens it. The missing button stands on its fourth line, the number the
  // logged failure must carry.
  std::ofstream(dir / "run.script") << "frames 2\nclick RootMenu/ButtonPlay\nframes 1\nclick ButtonMissing\n";
  RunOptions options;
  options.headless = true;
  options.dataDir = dir / "data";
  options.script = dir / "run.script";
  options.dumpState = dir / "dump.json";
  GameHooks hooks{[] {
                    SceneManager::Register("Menu", [](Scene&) {
                      auto canvas = GameObject::Create("Canvas");
                      canvas->AddComponent<Canvas>();
                      auto root = RectTransform::Create("RootMenu", &canvas->GetTransform());
                      auto button = RectTransform::Create("ButtonPlay", &root->GetTransform());
                      button->GetGameObject().AddComponent<Image>();
                      auto label = RectTransform::Create("Label", &button->GetTransform());
                      label->GetGameObject().AddComponent<Text>()->SetText("Play");
                      button->GetGameObject().AddComponent<Button>()->OnClick().AddPersistent(
                          [] { Log::Info("play clicked"); });
                    });
                  },
                  "Menu",
                  {}};
  int code = Runner::Run(options, hooks);
  // The dump has to exist even though the script fails, because parsing a missing file throws. It
  // is read into memory before the directory is removed.
  auto dump = nlohmann::ordered_json::parse(std::ifstream(dir / "dump.json"));
  std::filesystem::remove_all(dir);

  EXPECT_EQ(code, Runner::EXIT_SCRIPT_FAILED);  // the second click names no button
  auto& log = dump["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "play clicked"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Script failed: line 4: no button 'ButtonMissing'"), log.end());
  EXPECT_EQ(dump["texts"], nlohmann::ordered_json::parse(R"([{"path": "Canvas/RootMenu/ButtonPlay/Label", "text": "Play"}])"));
}

}  // namespace
}  // namespace engine::testing
