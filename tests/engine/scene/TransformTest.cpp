#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::scene::testing {
namespace {

class TransformTest : public SceneFixture {};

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

    ExpectNear(child.GetTransform().Position(), {7, 0, 0});
    ExpectNear(parent.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.GetTransform().TransformVector({0, 0, 1}), {2, 0, 0});
    for (const Vec3 p : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 9}, Vec3{0, 0, 0}}) {
        ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint(p)), p);
    }
    child.GetTransform().SetPosition({0, 10, 0});
    ExpectNear(child.GetTransform().Position(), {0, 10, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValuesAsAsked) {
    GameObject& pivot = scene->CreateObject("Pivot");
    pivot.GetTransform().SetPosition({0, 0, 10});
    pivot.GetTransform().SetEulerAngles({0, 180, 0});
    GameObject& a = scene->CreateObject("A");
    a.GetTransform().SetPosition({1, 0, 0});
    a.SetParent(&pivot);
    ExpectNear(a.GetTransform().Position(), {1, 0, 0});
    ExpectNear(a.GetTransform().LocalPosition(), {-1, 0, 10});
    GameObject& b = scene->CreateObject("B");
    b.GetTransform().SetPosition({1, 0, 0});
    b.GetTransform().SetParent(&pivot.GetTransform(), false);
    ExpectNear(b.GetTransform().Position(), {-1, 0, 10});
    EXPECT_EQ(scene->RootObjects().size(), 1u);

    pivot.SetParent(&a);  // would make a cycle
    EXPECT_EQ(pivot.Parent(), nullptr);
    EXPECT_NE(LogText().find("cycle"), std::string::npos);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject& camera = scene->CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 5, -5});
    camera.GetTransform().LookAt(Vec3{0, 0, 0});
    ExpectNear(camera.GetTransform().Forward(), Vec3{0, -1, 1}.Normalized());
    EXPECT_GT(camera.GetTransform().Up().y, 0.0f);
    ExpectNear(camera.GetTransform().Right(), {1, 0, 0});
}

TEST_F(TransformTest, LayerOutsideRangeIsRefused) {
    GameObject& o = scene->CreateObject("O");
    o.SetLayer(31);
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.Layer(), 31);
}

}  // namespace
}  // namespace engine::scene::testing
