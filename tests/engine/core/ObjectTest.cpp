/*
 * Checks the object tree: how transforms combine and move between parents, how lookups walk the
 * hierarchy, and which objects survive scene clearing, immediate destruction and staging. Each
 * test builds a small tree in its own World and reads the result directly, without stepping a
 * frame, so everything asserted here must take effect within the call itself.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// These two differ only in type, which is all the component lookups need to tell them apart.
struct Marker : Behaviour {};
struct Other : Behaviour {};

// Rotation leaves small rounding errors, so positions are compared within 1e-4 per axis.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
} // namespace

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
    World w;
    Object& p = w.CreateObject("p");
    Object& c = w.CreateObject("c", &p);
    p.transform().SetLocalPosition({10, 0, 1});
    p.transform().SetLocalRotation(90);
    p.transform().SetLocalScale({2, 2, 1});
    c.transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moves by (10, 0) to (10, 2).
    ExpectNear(c.transform().position(), {10, 2, 1});
    EXPECT_FLOAT_EQ(c.transform().rotation(), 90);
    // The reverse path: (8, 0) less the parent's (10, 0) is (-2, 0), turned back by 90 degrees it
    // is (0, 2), and halved it is (0, 1).
    c.transform().SetPosition({8, 0, 1});
    ExpectNear(c.transform().localPosition(), {0, 1, 0});
    ExpectNear(p.transform().InverseTransformPoint({10, 2, 1}), {1, 0, 0});
}

TEST(Transform, ReparentingKeepsOrResetsWorldPlacement) {
    World w;
    Object& a = w.CreateObject("a");
    Object& b = w.CreateObject("b");
    Object& c = w.CreateObject("c");
    a.transform().SetLocalPosition({5, 5, 0});
    c.transform().SetLocalPosition({1, 2, 0});

    // With true the world position stays and the local one is recomputed: (1, 2) less (5, 5) gives
    // (-4, -3). The object also leaves the list of roots.
    c.transform().SetParent(&a, true);
    ExpectNear(c.transform().position(), {1, 2, 0});
    ExpectNear(c.transform().localPosition(), {-4, -3, 0});
    EXPECT_EQ(w.roots().size(), 2u);

    // With false the local values are kept. As b sits at the origin, the world position becomes
    // the same (-4, -3).
    c.transform().SetParent(&b, false);
    ExpectNear(c.transform().position(), {-4, -3, 0});
    EXPECT_EQ(b.transform().childCount(), 1);
    EXPECT_EQ(a.transform().childCount(), 0);

    c.transform().SetParent(nullptr);
    EXPECT_EQ(w.roots().size(), 3u);

    // a cycle is refused
    a.transform().SetParent(&b);
    // b is already the parent of a, so the call changes nothing and b remains a root.
    b.transform().SetParent(&a);
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST(Transform, MovingAParentChangesTheChildsVersion) {
    World w;
    Object& p = w.CreateObject("p");
    Object& c = w.CreateObject("c", &p);
    // The child's own values never change, so its version has to take the parent's move into
    // account. It must grow, not merely differ.
    uint64_t before = c.transform().version();
    p.transform().SetLocalPosition({1, 0, 0});
    EXPECT_GT(c.transform().version(), before);
}

TEST(Object, FindsByNamePathTagAndType) {
    World w;
    Object& root = w.CreateObject("Player");
    root.tag = "Player";
    Object& image = w.CreateObject("image", &root);
    Object& hidden = w.CreateObject("hidden", &root);
    Object& deep = w.CreateObject("deep", &image);
    image.AddComponent<Marker>();
    deep.AddComponent<Marker>();
    hidden.AddComponent<Other>();
    hidden.SetActive(false);

    // A bare name matches at any depth, while a name with slashes is a path from a root, with or
    // without a leading slash.
    EXPECT_EQ(w.Find("image"), &image);
    EXPECT_EQ(w.Find("Player/image/deep"), &deep);
    EXPECT_EQ(w.Find("/Player/image"), &image);
    EXPECT_EQ(w.Find("hidden"), nullptr); // inactive objects are not found
    EXPECT_EQ(w.Find("Player/nothing"), nullptr);
    EXPECT_EQ(w.FindWithTag("Player"), &root);
    // Paths searched from a transform start at its children, so its own name is left out.
    EXPECT_EQ(root.transform().Find("image/deep"), &deep);

    std::vector<Marker*> markers;
    root.GetComponentsInChildren(markers);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(&markers[0]->gameObject(), &image); // depth-first, own object first
    // Inactive objects are skipped by default, and passing true includes them.
    EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Other>(true), nullptr);
    // The search upwards begins at the object itself, so deep's own Marker wins over the one on
    // image.
    EXPECT_EQ(deep.GetComponentInParent<Marker>(), deep.GetComponent<Marker>());
    EXPECT_EQ(w.FindObjectOfType<Marker>(), image.GetComponent<Marker>());
    EXPECT_EQ(deep.path(), "Player/image/deep");
}

TEST(Object, OnlyRootsAreKeptAcrossLoads) {
    World w;
    Object& keep = w.CreateObject("keep");
    Object& child = w.CreateObject("child", &keep);
    Object& drop = w.CreateObject("drop");
    keep.KeepAcrossLoads();
    // Has no effect on a child, whose flag stays false. It still survives below because its root
    // is kept.
    child.KeepAcrossLoads();
    EXPECT_FALSE(child.keptAcrossLoads());
    Ref<Object> dropRef(drop), childRef(child);
    w.ClearScene();
    EXPECT_FALSE(dropRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(w.roots().size(), 1u);
}

TEST(Object, DestroyImmediateRemovesChildrenAndNullsRefs) {
    World w;
    Object& p = w.CreateObject("p");
    Object& c = w.CreateObject("c", &p);
    auto& m = c.AddComponent<Marker>();
    Ref<Marker> ref(m);
    w.DestroyImmediate(p);
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.objectCount(), 0);
}

TEST(Object, StagedHierarchyRunsNoHookUntilCommitted) {
    struct Counter : Behaviour {
        // The count lives in the test, so it can still be read after Discard has removed the
        // component.
        int* awakes;
        explicit Counter(int* a) : awakes(a) {}
        void Awake() override { ++*awakes; }
    };
    World w;
    int awakes = 0;
    Object& root = w.CreateStaged("tmpl");
    // Staging is inherited: a child created under a staged root neither wakes nor can be found
    // until the root is committed.
    Object& child = w.CreateObject("child", &root);
    child.AddComponent<Counter>(&awakes);
    EXPECT_EQ(awakes, 0);
    EXPECT_EQ(w.Find("child"), nullptr);
    w.Commit(root);
    EXPECT_EQ(awakes, 1);
    EXPECT_EQ(w.Find("tmpl/child"), &child);

    Object& discarded = w.CreateStaged("gone");
    w.CreateObject("x", &discarded).AddComponent<Counter>(&awakes);
    // The staged objects go without ever having woken, leaving just the two committed ones.
    w.Discard(discarded);
    EXPECT_EQ(awakes, 1);
    EXPECT_EQ(w.objectCount(), 2);
}
