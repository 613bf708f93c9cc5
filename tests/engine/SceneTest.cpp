/*
 * Drives game objects and components through whole frames and checks life-cycle order, deferred
 * destruction, look-ups, sibling order, cloning and composed transforms. Spy writes its calls into
 * the fixture's list, which a test then compares as one sequence, so an extra or missing call
 * fails as surely as a wrong order. Awake, OnEnable and OnDisable follow a change of state at
 * once, while Start, Update and the effect of Destroy wait for RunFrames.
 */
#include "EngineTest.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ILayoutContent.h"
#include "engine/widgets/RectTransform.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

class SceneTest : public EngineTest {
protected:
    // Spies hold a pointer to this list, so it has to outlive the last call made on them.
    Calls calls;
};

/// Writes each life-cycle call into a shared list as "label:Call".
class Spy : public Component {
public:
    Spy(Calls& calls, std::string label) : calls(&calls), label(std::move(label)) {}

    Calls* calls;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* call) {
        if (calls)
            calls->push_back(label + ":" + call);
    }
};

Spy& AddSpy(GameObject& object, Calls& calls, std::string label) {
    return object.AddComponent<Spy>(calls, std::move(label));
}

/// A component met through an interface.
class Sized : public Component, public ILayoutContent {
public:
    float PreferredWidth() override { return 10; }
    float PreferredHeight(float) override { return 20; }
};

class Aim : public Component {
public:
    Handle<GameObject> target;
    int value = 0;
};

// Registers the two fields that the clone test expects to find again in a copy. Sized has no such
// block, and cloning an object that carries it throws.
VRELLIN_COMPONENT(Aim) {
    VRELLIN_FIELD(target);
    VRELLIN_FIELD(value);
}

class Tally : public Component {
public:
    int count = 0;
    void Count() { ++count; }
};

// Registers the method that the clone test hangs on a Ringer's event, so the copied event can be
// checked to call the copied Tally.
VRELLIN_COMPONENT(Tally) {
    VRELLIN_METHOD(Count);
}

class Ringer : public Component {
public:
    Event<> onClick;
};

VRELLIN_COMPONENT(Ringer) {
    VRELLIN_FIELD(onClick);
}

TEST_F(SceneTest, AComponentLivesThroughItsCallsInOrder) {
    auto& object = GameObject::Create("A");
    AddSpy(object, calls, "a");
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"}));
    RunFrames(2);
    // Switching off and on takes effect between frames and writes OnDisable and OnEnable at once.
    // Awake and Start belong to the first activation and do not come again.
    object.SetActive(false);
    object.SetActive(true);
    // The object lives on until the end of the next frame, so the list still gains one Update and
    // one LateUpdate before OnDisable and OnDestroy.
    Destroy(object);
    RunFrames();
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate",
                            "a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, AnInactiveParentHoldsBackAwakeAndTheEffectiveFlagFollowsEveryAncestor) {
    auto& parent = GameObject::Create("Parent");
    // The parent is off before the child exists, so the child is on by its own flag but not in
    // effect, and its component is not woken.
    parent.SetActive(false);
    auto& child = GameObject::Create("Child", parent);
    auto& spy = AddSpy(child, calls, "child");
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(calls.empty());
    // Disabled before its first Awake, so that waking and enabling can be told apart when the
    // parent comes on.
    spy.SetEnabled(false);
    parent.SetActive(true);
    // A disabled component still wakes with its object, but is not enabled.
    EXPECT_EQ(calls, Calls{"child:Awake"});
    spy.SetEnabled(true);
    // This writes the one OnDisable. Turning the parent off and the child on again then changes
    // only the child's own flag, and no further call may appear.
    child.SetActive(false);
    parent.SetActive(false);
    child.SetActive(true);
    EXPECT_EQ(calls, (Calls{"child:Awake", "child:OnEnable", "child:OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndThenEveryHandleTestsFalse) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", parent);
    AddSpy(parent, calls, "parent");
    // Handles are taken while both objects live, because they must notice the destruction by
    // themselves later.
    Handle<Spy> spy = AddSpy(child, calls, "child");
    Handle<GameObject> childHandle = child;
    calls.clear();
    Destroy(parent);
    // Destroy has only been requested here: the handle still tests true and the parent still
    // counts its child.
    EXPECT_TRUE(spy);
    EXPECT_EQ(parent.ChildCount(), 1u);
    RunFrames();
    EXPECT_FALSE(spy);
    EXPECT_FALSE(childHandle);
    // Going through a dead handle throws instead of reaching freed memory.
    EXPECT_THROW(spy->SetEnabled(false), DestroyedError);
    EXPECT_EQ(SceneManager::Instance().Find("Parent"), nullptr);
    // Every object is told before any of them goes.
    EXPECT_EQ(calls, (Calls{"parent:Start", "parent:Update", "child:Start", "child:Update", "parent:LateUpdate",
                            "child:LateUpdate", "parent:OnDisable", "child:OnDisable", "parent:OnDestroy",
                            "child:OnDestroy"}));
}

TEST_F(SceneTest, AComponentDestroyedAloneLeavesItsObject) {
    auto& object = GameObject::Create("A");
    auto& spy = AddSpy(object, calls, "a");
    // The token is fetched before the destruction and outlives the component. It is cancelled when
    // the component really goes, not when Destroy is called.
    auto token = spy.DestroyToken();
    Destroy(spy);
    EXPECT_FALSE(token.IsCancellationRequested());
    RunFrames();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(object.GetComponent<Spy>(), nullptr);
    EXPECT_TRUE(Handle<GameObject>(object));
    // Every object keeps a transform, so destroying that component alone is refused at once.
    EXPECT_THROW(Destroy(object.GetTransform()), std::logic_error);
}

TEST_F(SceneTest, FindWalksPathsThroughInactiveChildrenWithOrWithoutATrailingSlash) {
    auto& root = GameObject::Create("Canvas");
    auto& window = GameObject::Create("Window", root);
    auto& yes = GameObject::Create("Yes", window);
    window.SetActive(false);
    // Paths are relative to the object asked and match one level per part: an empty path is the
    // object itself, and "Yes" alone fails because it is a grandchild. The first entry spells out
    // its type because the bare braces after it cannot supply one.
    for (auto [path, expected] : {std::pair<const char*, GameObject*>{"Window/Yes", &yes},
                                  {"Window/Yes/", &yes},
                                  {"Window/", &window},
                                  {"", &root},
                                  {"Window/No", nullptr},
                                  {"Yes", nullptr}})
        EXPECT_EQ(root.Find(path), expected) << path;
    // A search from the scene starts with the root's own name, unlike one from an object, and it
    // too goes through the inactive window.
    EXPECT_EQ(SceneManager::Instance().Find("Canvas/Window/Yes"), &yes);
    EXPECT_EQ(yes.Path(), "Canvas/Window/Yes");
}

TEST_F(SceneTest, SiblingsKeepTheirOrderAndAnObjectCannotMoveBelowItself) {
    auto& root = GameObject::Create("Root");
    for (const char* name : {"a", "b", "c", "d"})
        GameObject::Create(name, root);
    // Joins the one-letter names in child order, so that an order reads as a word.
    auto names = [&root] {
        std::string joined;
        for (auto* child : root.Children())
            joined += child->Name();
        return joined;
    };
    root.Child(0).SetAsLastSibling();
    EXPECT_EQ(names(), "bcda");
    // The index counts places after the move: "a" goes from the end of "bcda" to place 1, giving
    // "bacd".
    root.Child(3).SetSiblingIndex(1);
    EXPECT_EQ(names(), "bacd");
    // A negative index is held at 0, so "c" becomes the first child.
    root.Child(2).SetSiblingIndex(-5);
    EXPECT_EQ(names(), "cbad");
    auto& c = root.Child(0);
    c.SetName("e");
    // The new parent is the sibling "b", which is still at place 1 while the argument is worked
    // out. The path then shows both the move and the new name.
    c.SetParent(&root.Child(1));
    EXPECT_EQ(names(), "bad");
    EXPECT_EQ(c.Path(), "Root/b/e");
    // An object below itself would make the tree a ring, so a descendant is refused as parent, and
    // so is the object itself.
    EXPECT_THROW(root.SetParent(&c), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
}

TEST_F(SceneTest, ComponentsAreFoundByClassOrInterfaceInSelfChildrenAndAncestors) {
    auto& root = GameObject::Create("Root");
    auto& hidden = GameObject::Create("Hidden", root);
    auto& leaf = GameObject::Create("Leaf", hidden);
    auto& sized = leaf.AddComponent<Sized>();
    auto& pointing = hidden.AddComponent<Aim>();
    // With the middle object off, the leaf is inactive in effect too, although its own flag is
    // still on.
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<ILayoutContent>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<ILayoutContent>(true), &sized);
    // Five are three transforms, one Sized and one Aim. Without the inactive objects only the
    // root's transform is left.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 5u);
    EXPECT_EQ(root.GetComponentsInChildren<Component>().size(), 1u);
    // The search upwards also passes over an inactive ancestor unless it is told to include them.
    EXPECT_EQ(leaf.GetComponentInParent<Aim>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Aim>(true), &pointing);
    hidden.SetActive(true);
    EXPECT_EQ(sized.GetComponentInParent<Aim>(), &pointing);
    EXPECT_EQ(leaf.GetComponent<Transform>(), &leaf.GetTransform());
}

TEST_F(SceneTest, RememberedCastsAnswerAsTheClassTreeDoes) {
    auto& root = GameObject::Create("Root");
    auto& hidden = GameObject::Create("Hidden", root);
    auto& leaf = GameObject::Create("Leaf", hidden);
    root.AddComponent<RectTransform>();
    root.AddComponent<Aim>();
    // The interface sits after the component inside a `Sized`, so its place must be kept, not only the answer.
    leaf.AddComponent<Sized>();
    hidden.AddComponent<Aim>();
    // The second pass asks the same questions again, so an answer remembered from the first is
    // held against dynamic_cast as well. Both hits and misses occur for each target type.
    for (int pass = 0; pass < 2; ++pass)
        for (Component* each : root.GetComponentsInChildren<Component>(true)) {
            EXPECT_EQ(ComponentAs<ILayoutContent>(each), dynamic_cast<ILayoutContent*>(each)) << each->Name();
            EXPECT_EQ(ComponentAs<const Aim>(each), dynamic_cast<const Aim*>(each)) << each->Name();
            EXPECT_EQ(ComponentAs<Transform>(each), dynamic_cast<Transform*>(each)) << each->Name();
        }
    // Both states are compared because the search upwards depends on which ancestors are active,
    // so the free function has to follow the change.
    for (bool active : {false, true}) {
        hidden.SetActive(active);
        EXPECT_EQ(FirstComponentInParentOf<Aim>(leaf), leaf.GetComponentInParent<Aim>());
        EXPECT_EQ(FirstComponentOf<ILayoutContent>(leaf), leaf.GetComponent<ILayoutContent>());
    }
}

TEST_F(SceneTest, LookUpsFollowComponentsAsTheyAreAddedReplacedAndDestroyed) {
    auto& object = GameObject::Create("A");
    // Asking before there is an Aim matters: a remembered "none" must not survive the AddComponent
    // that follows.
    EXPECT_EQ(object.GetComponent<Aim>(), nullptr);
    auto& first = object.AddComponent<Aim>();
    EXPECT_EQ(object.GetComponent<Aim>(), &first);
    auto& second = object.AddComponent<Aim>();
    EXPECT_EQ(object.GetComponents<Aim>(), (std::vector<Aim*>{&first, &second}));
    EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());
    // A RectTransform takes the place of the plain transform instead of standing beside it, so a
    // look-up for the base class now gives the new one.
    auto& rect = object.AddComponent<RectTransform>();
    EXPECT_EQ(object.GetComponent<Transform>(), &rect);
    // The look-up is made again after the frame, when the first Aim has really gone and the second
    // must move up.
    Destroy(first);
    RunFrames();
    EXPECT_EQ(object.GetComponents<Aim>(), std::vector<Aim*>{&second});
    EXPECT_EQ(object.GetComponent<const Aim>(), &second);
}

TEST_F(SceneTest, ACloneCopiesFieldsAndPointsInnerHandlesIntoTheCopy) {
    auto& original = GameObject::Create("Card");
    auto& inner = GameObject::Create("Inner", original);
    auto& outside = GameObject::Create("Outside");
    auto& toInner = original.AddComponent<Aim>();
    // One handle points inside the cloned tree and the other, below, points outside it. The first
    // must be turned to the copy's own child, the second must stay as it is.
    toInner.target = inner;
    toInner.value = 5;
    inner.AddComponent<Aim>().target = outside;
    original.GetTransform().localPosition = {3, 4};
    auto& counter = inner.AddComponent<Tally>();
    auto& clicker = original.AddComponent<Ringer>();
    clicker.onClick.Add(counter, &Tally::Count);

    // The copy is hung below an object that is not part of the original, so its path starts with
    // "Outside".
    auto& copy = original.Clone(&outside);
    // The copy's listener is the copy's counter.
    copy.GetComponent<Ringer>()->onClick.Invoke();
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(copy.Find("Inner")->GetComponent<Tally>()->count, 1);
    EXPECT_EQ(copy.Path(), "Outside/Card");
    EXPECT_EQ(copy.GetComponent<Aim>()->value, 5);
    EXPECT_EQ(copy.GetComponent<Aim>()->target.Get(), copy.Find("Inner"));
    EXPECT_EQ(copy.Find("Inner")->GetComponent<Aim>()->target.Get(), &outside);
    EXPECT_EQ(copy.GetTransform().localPosition, glm::vec2(3, 4));

    // Sized is not registered, so the clone fails as a whole. The earlier copy stays the only
    // child of "Outside".
    original.AddComponent<Sized>();
    EXPECT_THROW(original.Clone(), Error);
    EXPECT_EQ(outside.ChildCount(), 1u);
}

TEST_F(SceneTest, TransformsComposeFromTheRoot) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", parent);
    parent.GetTransform().localPosition = {100, 0};
    parent.GetTransform().localRotation = 90;
    parent.GetTransform().localScale = {2, 2};
    child.GetTransform().localPosition = {10, 0};
    // The child's (10, 0) is scaled to (20, 0), turned by 90° to (0, 20) and moved by (100, 0),
    // which gives (100, 20).
    auto position = child.GetTransform().Position();
    EXPECT_NEAR(position.x, 100, 1e-4);
    EXPECT_NEAR(position.y, 20, 1e-4);
    // The way back undoes the same steps in reverse: (0, 0) less (100, 0) is (-100, 0), turned by
    // -90° it is (0, 100), and halved it is (0, 50).
    child.GetTransform().SetPosition({0, 0});
    EXPECT_NEAR(child.GetTransform().localPosition.x, 0, 1e-4);
    EXPECT_NEAR(child.GetTransform().localPosition.y, 50, 1e-4);
}

TEST_F(SceneTest, PauseReachesLiveComponentsAndAFailingCallIsLoggedWithItsObject) {
    struct Broken : Component {
        void Update() override { throw std::runtime_error("no sprite"); }
    };
    auto& object = GameObject::Create("Panel");
    AddSpy(object, calls, "a");
    object.AddComponent<Broken>();
    LogCapture log;
    // Pause is delivered at once, before any frame has run, which is why it stands ahead of Start
    // in the list.
    SceneManager::Instance().SendPause(true);
    RunFrames();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel"));
    // The exception from Broken stays within its own call: the spy on the same object still gets
    // its LateUpdate.
    EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:Pause", "a:Start", "a:Update", "a:LateUpdate"}));
}

} // namespace
