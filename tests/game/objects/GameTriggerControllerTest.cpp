// The configurable trigger: which contacts fire it, once per arming, and firing from outside.
#include "engine/core/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/objects/GameTriggerController.h"
#include "game/objects/Tags.h"

namespace game {
namespace {

// Hands contacts to a GameTriggerController directly, without stepping frames, and counts how
// often its action list runs. MakeCollider makes the other side of a contact; it goes to
// OnTriggerEnter or OnWheelEnter, or through Collide to OnCollisionEnter. The controller's active
// flag links the calls: a contact that fires sets it, and further contacts do nothing until it is
// cleared.
class GameTriggerControllerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadNow("Empty");
    trigger = engine::GameObject::Create("Trigger")->AddComponent<GameTriggerController>();
    // Counts the runs instead of setting a flag, so that a second firing shows.
    trigger->_action.Add([this] { ++fired; });
  }
  // A collider on an object with `tag`, part of a rigid body when `withBody`.
  engine::Collider& MakeCollider(const std::string& tag, bool withBody) {
    auto object = engine::GameObject::Create(tag);
    object->SetTag(tag);
    if (withBody) object->AddComponent<engine::Rigidbody>();
    return *object->AddComponent<engine::BoxCollider>();
  }
  void Collide(engine::Collider& other) {
    engine::Collision collision;
    collision.OtherCollider = engine::Ref<engine::Collider>(other);
    collision.OtherRigidbody = other.AttachedRigidbody();
    collision.OtherObject = engine::Ref<engine::GameObject>(other.GetGameObject());
    trigger->OnCollisionEnter(collision);
  }

  engine::Ref<GameTriggerController> trigger;
  int fired = 0;
};

// _byCollider switches contacts on at all, and _byPhys then picks the callback that counts:
// OnTriggerEnter when false, OnCollisionEnter when true. Tag and body matter on the physical path
// alone: an untagged collider without a body fires by entry, while a PlayerTrailer with a body
// does not fire by collision.
TEST_F(GameTriggerControllerTest, ContactsFireOnlyByTheConfiguredPathAndFilter) {
  enum class Contact { Entry, Collision };
  struct Row {
    const char* what;
    bool byCollider;
    bool byPhys;
    Contact contact;
    const char* tag;
    bool withBody;
    int fired;
  } rows[] = {
      {"contacts switched off", false, false, Contact::Entry, "Player", true, 0},
      {"contacts switched off, physical", false, true, Contact::Collision, "Player", true, 0},
      {"entry by anything", true, false, Contact::Entry, "Untagged", false, 1},
      {"collision on the entry path", true, false, Contact::Collision, "Player", true, 0},
      {"entry on the physical path", true, true, Contact::Entry, "Player", true, 0},
      {"physical with the player's body", true, true, Contact::Collision, "Player", true, 1},
      {"physical with an enemy's body", true, true, Contact::Collision, "Enemy", true, 1},
      {"physical with another tag", true, true, Contact::Collision, "PlayerTrailer", true, 0},
      {"physical without a body", true, true, Contact::Collision, "Player", false, 0},
  };
  for (const Row& row : rows) {
    fired = 0;
    // The rows share one trigger. Without this reset, the firing of "entry by anything" would
    // leave it active and "physical with the player's body" would count 0 instead of 1.
    trigger->_active = false;
    trigger->_byCollider = row.byCollider;
    trigger->_byPhys = row.byPhys;
    engine::Collider& other = MakeCollider(row.tag, row.withBody);
    if (row.contact == Contact::Entry)
      trigger->OnTriggerEnter(other);
    else
      Collide(other);
    EXPECT_EQ(fired, row.fired) << row.what;
    EXPECT_EQ(trigger->GetActive(), row.fired > 0) << row.what;
  }
}

// Entry and wheel contacts share one arming, so three contacts in a row fire once.
// SetActive(false) arms the trigger again without running the actions.
TEST_F(GameTriggerControllerTest, AContactFiresOnceUntilRearmed) {
  trigger->_byCollider = true;
  engine::Collider& other = MakeCollider("Untagged", false);
  trigger->OnTriggerEnter(other);
  trigger->OnTriggerEnter(other);
  trigger->OnWheelEnter(other.GetGameObject());
  EXPECT_EQ(fired, 1);
  trigger->SetActive(false);
  EXPECT_EQ(fired, 1);
  trigger->OnWheelEnter(other.GetGameObject());
  EXPECT_EQ(fired, 2);
}

// Unlike a contact, SetActive(true) does not look at whether the trigger is already active, so two
// calls run the actions twice.
TEST_F(GameTriggerControllerTest, SettingActiveRunsTheActionsEveryTime) {
  trigger->SetActive(true);
  trigger->SetActive(true);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(trigger->GetActive());
}

TEST_F(GameTriggerControllerTest, TheDefaultFilterAcceptsThePlayerAndEnemies) {
  EXPECT_EQ(trigger->_collideWithTags, (engine::List<std::string>{Tags::PLAYER, Tags::ENEMY}));
  EXPECT_TRUE(trigger->Compatible(MakeCollider(Tags::ENEMY, true)));
  // Assigning the list replaces the defaults, so the player is refused from here on.
  trigger->_collideWithTags = {"Crate"};
  EXPECT_FALSE(trigger->Compatible(MakeCollider(Tags::PLAYER, true)));
  EXPECT_TRUE(trigger->Compatible(MakeCollider("Crate", true)));
}

}  // namespace
}  // namespace game
