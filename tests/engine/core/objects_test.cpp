/*
 * Checks messages, lifecycle hooks, transforms, lookup and scene loading, mostly through small
 * components that log the calls they get. Each test makes its own Engine before any object,
 * because GameObject::Create is not passed one. StepFixed plays a frame, and its end is where
 * destroyed objects go and a requested scene is built. SetActive, by contrast, runs its hooks at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/shared_instance.hpp"

using namespace engine;

namespace {

struct Ball {
    int id;
};
struct Hole {
    int id;
};

// Answers "OnClick" with one overload per argument type, and "Ping" with none.
class Hub : public Component {
public:
    std::vector<std::string> heard;
    Hub() {
        // Exposing a name again adds an overload and does not replace the earlier one.
        Expose("OnClick", &Hub::OnClickBall);
        Expose("OnClick", &Hub::OnClickHole);
        Expose("Ping", &Hub::Ping);
    }
    void OnClickBall(Ball* b) { heard.push_back("ball " + std::to_string(b->id)); }
    void OnClickHole(Hole* h) { heard.push_back("hole " + std::to_string(h->id)); }
    void Ping() { heard.push_back("ping"); }
};

class Lifecycle : public Component {
public:
    // The log belongs to the test, so it can still be read once the component is gone. The tests
    // declare it before the Engine, which means it also outlives the engine.
    std::vector<std::string>* out;
    explicit Lifecycle(std::vector<std::string>* o) : out(o) {}
    void Awake() override { out->push_back("awake"); }
    void OnEnable() override { out->push_back("enable"); }
    void Start() override { out->push_back("start"); }
    void Update() override { out->push_back("update"); }
    void OnDisable() override { out->push_back("disable"); }
    void OnDestroy() override { out->push_back("destroy"); }
};

TEST(Messages, GoUpTheHierarchyAndPickTheOverloadByArgumentType) {
    Engine engine;
    GameObject* board = GameObject::Create("Board");
    Hub* hub = board->AddComponent<Hub>();
    GameObject* holes = GameObject::Create("Holes", &board->transform());
    GameObject* hole = GameObject::Create("Hole", &holes->transform());
    Ball ball{7};
    Hole h{3};
    hole->SendMessageUpwards("OnClick", &ball);
    hole->SendMessageUpwards("OnClick", &h);
    hole->SendMessageUpwards("Ping");
    hole->SendMessageUpwards("Nobody listens");  // no receiver required
    hole->SendMessage("OnClick", &ball);          // only the object itself: nobody there
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"ball 7", "hole 3", "ping"}));

    // A broadcast includes the object it starts from, so the hub on the board hears this as its
    // fourth message.
    board->BroadcastMessage("Ping");
    // Switching off the parent makes hole inactive too. The board with the hub stays active, so
    // the missing fifth message comes from sending out of an inactive branch.
    holes->SetActive(false);
    hole->SendMessageUpwards("Ping");  // inactive objects receive nothing
    EXPECT_EQ(hub->heard.size(), 4u);
}

TEST(Objects, LifecycleHooksRunInOrderAndDestroyIsDeferred) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* o = GameObject::Create("o");
    // The Ref can be asked whether its component still exists, which a plain pointer could not
    // tell after the destroy.
    Ref<Lifecycle> c = o->AddComponent<Lifecycle>(&log);
    engine.StepFixed();
    // Going off and on again gives disable and enable, but no second awake or start.
    o->SetActive(false);
    o->SetActive(true);
    engine.StepFixed();
    GameObject::Destroy(o);
    EXPECT_TRUE(c.alive());  // still there until the end of the frame
    engine.StepFixed();      // and no longer updated
    EXPECT_FALSE(c.alive());
    // There are two updates for three steps, because the object was already marked for destruction
    // in the third.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update", "disable", "enable", "update",
                                             "disable", "destroy"}));
}

TEST(Objects, AwakeWaitsUntilTheObjectIsFirstActive) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Lifecycle>(&log);
    // A frame passes with the component attached, yet not even awake runs while the parent is off.
    engine.StepFixed();
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    // There is no start here, because that hook waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
}

// Hides its child when disabled, as a promotion button hides its picture.
class HidesChild : public Component {
public:
    explicit HidesChild(GameObject* c) : child(c) {}
    void OnDisable() override { child->SetActive(false); }
    GameObject* child;
};

TEST(Objects, AChildSwitchedOffByItsParentsDisableHookIsDisabledToo) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Lifecycle>(&log);
    parent->AddComponent<HidesChild>(child);
    // The hook switches the child off while the parent's own switch-off is still under way. The
    // child must get its disable exactly once, neither skipped because its own flag is already off
    // nor repeated.
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "disable"}));
    parent->SetActive(true);  // the child stays off
    EXPECT_EQ(log.size(), 3u);
}

TEST(Objects, ParentingKeepsOrResetsTheWorldPlacement) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({10, 2, 0});
    // The world placement is kept. The offset from a is (0, 2, 0), which turned back by 90 degrees
    // is (2, 0, 0), and divided by the scale of 2 is (1, 0, 0).
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().position().y, 2.0f, 1e-5);
    EXPECT_NEAR(b->transform().localPosition().x, 1.0f, 1e-5);  // 2 units up = 1 local unit along -x turned
    EXPECT_NEAR(b->transform().lossyScale().x, 1.0f, 1e-5);

    GameObject* c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 0, 0});
    // The local placement is kept instead: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0)
    // and moved by a to (10, 2, 0).
    c->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(c->transform().position().x, 10.0f, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 2.0f, 1e-5);
}

TEST(Objects, EulerAnglesRoundTripAndReadInZeroTo360) {
    Engine engine;
    GameObject* o = GameObject::Create("o");
    o->transform().SetLocalEulerAngles({0, 0, -60});
    // Angles read back with a full turn added when negative: -60 becomes 300, and -70 below
    // becomes 290.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 300.0f, 1e-3);
    o->transform().SetLocalEulerAngles({-70, 0, 0});
    EXPECT_NEAR(o->transform().localEulerAngles().x, 290.0f, 1e-3);
    // +z turned by 90 degrees about x points down -y.
    EXPECT_NEAR(glm::length(Transform::QuaternionFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1) - glm::vec3(0, -1, 0)),
                0.0f, 1e-5);
}

TEST(Objects, FindByPathFromARoot) {
    Engine engine;
    GameObject* root = GameObject::Create("UI Root");
    GameObject* menu = GameObject::Create("MainMenuUI", &root->transform());
    EXPECT_EQ(GameObject::Find("UI Root/MainMenuUI"), menu);
    EXPECT_EQ(GameObject::Find("UI Root"), root);
    // A path that matches only in part gives null, not the deepest object found.
    EXPECT_EQ(GameObject::Find("UI Root/GameMenuUI"), nullptr);
    EXPECT_EQ(GameObject::Find("MainMenuUI"), nullptr);  // not a root
}

class Counter : public Component {};

TEST(Scenes, ALoadKeepsOnlyPersistentObjectsAndBuildsAtTheEndOfTheFrame) {
    Engine engine;
    int builds = 0;
    engine.scenes().Register("A", [&] {
        ++builds;
        GameObject::Create("scene object");
    });
    engine.LoadSceneNow("A");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    // The child is not marked itself and survives through its parent.
    GameObject::Create("child of keeper", &keeper->transform());
    Ref<Counter> shared = SharedInstance<Counter>::Get("Shared");
    EXPECT_EQ(SharedInstance<Counter>::Get("Shared"), shared.get());

    engine.scenes().Load("A");
    // Load only asks for the scene, so the count has not moved yet. LoadSceneNow above built it
    // straight away.
    EXPECT_EQ(builds, 1);
    engine.StepFixed();
    EXPECT_EQ(builds, 2);
    // The count stays at 4 because the old scene object goes as the new one is made. The shared
    // object survives without being marked persistent here.
    EXPECT_EQ(engine.world().objectCount(), 4u);  // keeper, its child, the shared one, the new scene object
    EXPECT_TRUE(shared.alive());
    EXPECT_NE(GameObject::Find("keeper/child of keeper"), nullptr);

    // Destroying the shared object must not leave Get returning the dead one.
    GameObject::Destroy(&shared->gameObject());
    engine.StepFixed();
    EXPECT_FALSE(shared.alive());
    EXPECT_NE(SharedInstance<Counter>::Get("Shared"), nullptr);  // made again on the next read
}

}  // namespace
