/*
 * Checks how transforms combine along a parent chain: points going to world space and back,
 * re-parenting with and without keeping the world pose, looking at a target, and world values that
 * stay correct while the tree keeps changing. The small tests compare hand-worked numbers within a
 * tolerance. The long one applies a seeded run of random edits to one tree, reads a few nodes
 * between edits, and at intervals compares every node exactly with values recomputed by
 * FreshPosition and FreshRotation.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::scene::testing {
namespace {

class TransformTest : public SceneFixture {};

// The tolerance is absolute and per component, since turns such as 90 degrees leave small float
// errors where a clean 0 is expected. A failure is reported at a line in this helper, not at the
// caller's line.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, PointsRoundTripThroughARotatedScaledChain) {
    GameObject& parent = scene->CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene->CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    child.GetTransform().SetLocalEulerAngles({30, 0, 0});

    // The child's local (0,0,1) is scaled by 2 to (0,0,2), turned by the parent's 90 degree yaw to
    // (2,0,0), then moved by 5 to (7,0,0). The child's own pitch plays no part in its position.
    ExpectNear(child.GetTransform().Position(), {7, 0, 0});
    // A direction takes the rotation alone and keeps length 1, while a vector also takes the scale
    // of 2. Neither takes the offset of 5.
    ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
    for (const Vec3 p : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 9}, Vec3{0, 0, 0}}) {
        ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint(p)), p);
    }
    // The world setter has to go back through the parent: the offset (-5,10,0) is unrotated to
    // (0,10,-5) and halved to the local value (0,5,-2.5).
    child.GetTransform().SetPosition({0, 10, 0});
    ExpectNear(child.GetTransform().Position(), {0, 10, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
    GameObject& pivot = scene->CreateObject("Pivot");
    pivot.GetTransform().SetPosition({0, 0, 10});
    pivot.GetTransform().SetEulerAngles({0, 180, 0});
    GameObject& a = scene->CreateObject("A");
    a.GetTransform().SetPosition({1, 0, 0});
    // The default keeps the world pose, so the local position is worked out anew: the offset from
    // the pivot is (1,0,-10), and undoing the 180 degree yaw gives (-1,0,10).
    a.SetParent(&pivot);
    ExpectNear(a.GetTransform().Position(), {1, 0, 0});
    ExpectNear(a.GetTransform().LocalPosition(), {-1, 0, 10});
    GameObject& b = scene->CreateObject("B");
    b.GetTransform().SetPosition({1, 0, 0});
    // With false the local (1,0,0) stays and the world position changes: the half turn makes it
    // (-1,0,0), and the pivot's offset brings it to (-1,0,10).
    b.GetTransform().SetParent(&pivot.GetTransform(), false);
    ExpectNear(b.GetTransform().Position(), {-1, 0, 10});
    EXPECT_EQ(scene->RootObjects().size(), 1u);

    // The pivot is already the parent of this object, so the request must leave the pivot a root
    // and put a message in the log.
    pivot.SetParent(&a);  // would make a cycle
    EXPECT_EQ(pivot.Parent(), nullptr);
    EXPECT_NE(LogText().find("cycle"), std::string::npos);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject& camera = scene->CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 5, -5});
    camera.GetTransform().LookAt(Vec3{0, 0, 0});
    // From (0,5,-5) to the origin is (0,-5,5), the same direction as (0,-1,1). Forward alone
    // leaves the roll open, so Up and Right are checked as well.
    ExpectNear(camera.GetTransform().Forward(), Vec3{0, -1, 1}.Normalized());
    EXPECT_GT(camera.GetTransform().Up().y, 0.0f);
    ExpectNear(camera.GetTransform().Right(), {1, 0, 0});
}

// The world values as computed from the chain afresh, with the same arithmetic.
Vec3 FreshPosition(const Transform& t) {
    // Goes up one level and lets the parent's TransformPoint cover the rest. That is enough
    // because the test checks every node, with parents before their children.
    return t.Parent() != nullptr ? t.Parent()->TransformPoint(t.LocalPosition()) : t.LocalPosition();
}
Quat FreshRotation(const Transform& t) {
    return t.Parent() != nullptr ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

// The kept world values match a fresh computation bit for bit after any change anywhere up
// the chain: local values, world setters, a parent change, a copy; some nodes read
// between changes and some not, so stale and fresh nodes mix in the tree.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    std::vector<GameObject*> nodes;
    nodes.push_back(&scene->CreateObject("Root"));
    // Node i hangs under node (i - 1) / 2, which makes a binary tree: node 11 sits under 5, 5
    // under 2, and 2 under the root.
    for (int i = 1; i < 12; ++i) nodes.push_back(&scene->CreateObject("N" + std::to_string(i), nodes[(i - 1) / 2]));
    auto everything = [&] {
        std::vector<const Transform*> all;
        for (const GameObject* root : scene->RootObjects()) all.push_back(&root->GetTransform());
        // Walks by index because the vector grows during the loop, which could invalidate
        // iterators. Children land behind their parents, and this also reaches the descendants of
        // copies, which are not in nodes.
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (const Transform* child : all[i]->Children()) all.push_back(child);
        }
        return all;
    };
    std::mt19937 random(7);
    auto pick = [&] { return nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)]; };
    auto value = [&] { return std::uniform_real_distribution<float>(-3.0f, 3.0f)(random); };
    for (int step = 0; step < 400; ++step) {
        Transform& t = pick()->GetTransform();
        switch (step % 8) {
            case 0: t.SetLocalPosition({value(), value(), value()}); break;
            case 1: t.SetLocalEulerAngles({value() * 30, value() * 30, value() * 30}); break;
            // Keeps each factor between 0.25 and 1.75, so that no scale reaches zero and
            // re-parenting can still invert it.
            case 2: t.SetLocalScale({1 + value() / 4, 1 + value() / 4, 1 + value() / 4}); break;
            case 3: t.SetPositionAndRotation({value(), value(), value()}, Quat::Euler({value() * 20, 0, value() * 20})); break;
            case 4: t.Rotate({0, value() * 10, 0}); break;
            // Steps 5, 21, 37 and so on detach the object, and the ones between, such as 13, pick
            // a random parent. That pick may be a descendant, a request that has to leave the tree
            // unchanged. Steps divisible by 3, such as 21, keep the world pose.
            case 5: t.GetGameObject().SetParent(step % 16 == 5 ? nullptr : pick(), step % 3 == 0); break;
            case 6:
                // Copies can bring whole subtrees with them, so the cap stops the tree from
                // growing without limit.
                if (everything().size() < 100) nodes.push_back(scene->Instantiate(t.GetGameObject(), pick()));
                break;
            default: break;
        }
        // Read a few, leave the rest stale.
        for (int r = 0; r < 3; ++r) (void)pick()->GetTransform().Position();
        (void)pick()->GetTransform().Rotation();
        // The full check reads every node and would leave none stale, so it runs at one step in
        // ten.
        if (step % 10 != 9) continue;
        for (const Transform* each : everything()) {
            const Transform& n = *each;
            const GameObject* node = &n.GetGameObject();
            const Vec3 p = n.Position();
            const Vec3 fresh = FreshPosition(n);
            // Exact comparison works because both sides use the same operations in the same order.
            // A tolerance could hide a slightly outdated value.
            ASSERT_TRUE(p.x == fresh.x && p.y == fresh.y && p.z == fresh.z) << node->Path() << " at step " << step;
            const Quat q = n.Rotation();
            const Quat freshQ = FreshRotation(n);
            ASSERT_TRUE(q.x == freshQ.x && q.y == freshQ.y && q.z == freshQ.z && q.w == freshQ.w) << node->Path();
        }
    }
}

TEST_F(TransformTest, LayerOutsideRangeIsRefused) {
    GameObject& o = scene->CreateObject("O");
    // 31 is the highest layer accepted. The two calls after it must leave that value in place.
    o.SetLayer(31);
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.Layer(), 31);
}

}  // namespace
}  // namespace engine::scene::testing
