// The notch fixer: nothing at all off the iOS phone platform; on it, the notched position from
// a height over width of 2.1, and its two marks in the log facade.
#include "engine/core/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DebugZOL.h"
#include "game/objects/IphoneXFixer.h"

namespace game {
namespace {

class IphoneXFixerTest : public engine::testing::EngineFixture {
 protected:
  IphoneXFixerTest() {
    LoadNow("Menu");
    DebugZOL::IsDebug = true;
    engine::Log::ClearMemory();
  }
  ~IphoneXFixerTest() override {
    DebugZOL::IsDebug = false;
    IphoneXFixer::IsIPhonePlatform = false;
  }

  // The anchored position after a fixer was enabled on a screen of `size` pixels.
  glm::vec2 FixOn(glm::vec2 size) {
    nextInput.screenSize = size;
    Step();
    auto rect = engine::RectTransform::Create("Top");
    rect->SetAnchoredPosition({7, 7});
    auto object = engine::GameObject::Create("Fixer");
    object->SetActive(false);
    auto fixer = object->AddComponent<IphoneXFixer>();
    fixer->Rect = rect;
    fixer->vectorIphone = {0, -90, 5};
    fixer->vectorOther = {0, -20, 5};
    object->SetActive(true);
    return rect->AnchoredPosition();
  }
  static std::vector<std::string> Marks() {
    std::vector<std::string> marks;
    for (const auto& entry : engine::Log::Entries())
      if (entry.text == "!" || entry.text == "@") marks.push_back(entry.text);
    return marks;
  }
};

TEST_F(IphoneXFixerTest, OffTheIPhonePlatformItLeavesTheRectAndWritesNothing) {
  ASSERT_FALSE(IphoneXFixer::IsIPhonePlatform);
  EXPECT_EQ(FixOn({1125, 2436}), glm::vec2(7, 7));
  EXPECT_TRUE(Marks().empty());
}

TEST_F(IphoneXFixerTest, OnTheIPhonePlatformANotchedScreenTakesItsOwnPosition) {
  IphoneXFixer::IsIPhonePlatform = true;
  EXPECT_EQ(FixOn({1000, 2100}), glm::vec2(0, -90));
  EXPECT_EQ(Marks(), (std::vector<std::string>{"!", "@"}));
  engine::Log::ClearMemory();
  EXPECT_EQ(FixOn({750, 1334}), glm::vec2(0, -20));
  EXPECT_EQ(Marks(), std::vector<std::string>{"!"});
}

}  // namespace
}  // namespace game
