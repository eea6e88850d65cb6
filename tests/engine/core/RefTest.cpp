// The destroyed-object test through handles, before and after the deferred destruction.
#include "EngineFixture.h"

namespace engine::testing {
namespace {

class RefTest : public EngineFixture {};

struct Marker : Behaviour {};

TEST_F(RefTest, HandlesReadAsNoneOnceMarkedAndStaySafeAfterTheDestruction) {
  LoadNow("Level");
  auto parent = GameObject::Create("Parent");
  auto child = GameObject::Create("Child");
  child->GetTransform().SetParent(&parent->GetTransform());
  Ref<Marker> marker = child->AddComponent<Marker>();
  Ref<Component> asBase = marker;

  Destroy(*parent);
  // Marked: every handle into the tree is none, although the memory is still there.
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(asBase == nullptr);
  EXPECT_EQ(engine.GetHierarchy().ObjectCount(), 2);

  Step();
  // Gone: using a handle raises an error instead of touching freed memory.
  EXPECT_EQ(engine.GetHierarchy().ObjectCount(), 0);
  EXPECT_FALSE(marker);
  EXPECT_THROW(marker->Enabled(), MissingReferenceError);
  EXPECT_THROW(child->Name(), MissingReferenceError);
}

TEST_F(RefTest, AnUnsetHandleRaisesAndComparesAsNone) {
  Ref<Marker> none;
  EXPECT_TRUE(none == nullptr);
  EXPECT_THROW(none.Get(), MissingReferenceError);
}

TEST_F(RefTest, DestroyingAComponentKeepsItsObject) {
  LoadNow("Level");
  auto go = GameObject::Create("A");
  auto marker = go->AddComponent<Marker>();
  Destroy(*marker);
  EXPECT_FALSE(go->GetComponent<Marker>());
  Step();
  EXPECT_TRUE(go);
  EXPECT_EQ(go->Components().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
