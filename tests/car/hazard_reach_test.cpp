// How far each shipped hazard reaches sideways at the car's height. The maps
// keep the player's line a lane (2.5) away from a hazard's centre, so a car
// centred in the next lane, leaning as far as a flick leans it, must never
// touch one: a template that grows past that makes the maps unfair to drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "car/CarRun.h"
#include "gameplay/AirPlane.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace bw;
using bw::test::CarRun;

namespace {

constexpr float kLane = 2.5f;
constexpr float kPi = 3.14159265f;

struct CarBox {
    float leanHalfWidth;  // sideways half extent at full lean
    float top;            // height of the roof
};

CarBox carBox(CarRun& r) {
    Collider* c = r.carParent() ? r.carParent()->getComponent<Collider>() : nullptr;
    if (!c) return {0, 0};
    const Obb& b = c->worldBox();
    float a = CarScript::kMaxTiltDegrees * kPi / 180;
    return {b.half.x * std::cos(a) + b.half.z * std::sin(a), b.center.y + b.half.y};
}

// Sideways reach from `centreX` of the part of a box turned about the road's
// axis that lies between the road and `top` (the box's front face, clipped).
float reachBelow(const Obb& b, float centreX, float top) {
    std::vector<Vec3> poly;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            poly.push_back(b.center + b.axis[0] * (sx * b.half.x) + b.axis[1] * (sy * b.half.y));
    std::swap(poly[2], poly[3]);  // corners in order round the face
    auto clip = [](const std::vector<Vec3>& in, auto inside, float limit) {
        std::vector<Vec3> out;
        for (size_t i = 0; i < in.size(); ++i) {
            const Vec3 &p = in[i], &q = in[(i + 1) % in.size()];
            if (inside(p)) out.push_back(p);
            if (inside(p) != inside(q)) {
                float t = (limit - p.y) / (q.y - p.y);
                out.push_back(p + (q - p) * t);
            }
        }
        return out;
    };
    poly = clip(
        poly, [top](const Vec3& p) { return p.y <= top; }, top);
    poly = clip(
        poly, [](const Vec3& p) { return p.y >= 0; }, 0.0f);
    float reach = 0;
    for (const Vec3& p : poly) reach = std::max(reach, std::fabs(p.x - centreX));
    return reach;
}

std::vector<Collider*> collidersUnder(GameObject* root) {
    std::vector<Collider*> out;
    std::vector<GameObject*> open{root};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        if (auto* c = o->getComponent<Collider>()) out.push_back(c);
        for (auto& ch : o->children()) open.push_back(ch.get());
    }
    return out;
}

}  // namespace

TEST(HazardReach, EveryHazardLeavesTheNextLaneFreeForALeaningCar) {
    CarRun r;
    CarBox car = carBox(r);
    ASSERT_GT(car.leanHalfWidth, 0.9f);
    const float allowed = kLane - car.leanHalfWidth;

    struct Case {
        const char* resPath;
        const char* turning;  // the node that turns about the road's axis, or ""
    };
    for (const Case& c : {Case{"Prefabs/JiGuan/jiguan1", ""}, Case{"Prefabs/JiGuan/jiguan2", "cross"},
                          Case{"Prefabs/JiGuan/jiguan3", ""}}) {
        SCOPED_TRACE(c.resPath);
        GameObject* hazard = instantiate(c.resPath, nullptr);
        ASSERT_NE(hazard, nullptr);
        std::vector<Collider*> colliders = collidersUnder(hazard);
        ASSERT_FALSE(colliders.empty());
        GameObject* turning = *c.turning ? hazard->find(c.turning) : nullptr;
        float reach = 0;
        // The hammer swings along the road, which never widens it; the cross turns across it.
        for (int deg = 0; deg < (turning ? 360 : 1); ++deg) {
            if (turning) turning->transform().setLocalRotation(Quat::euler({0, 0, static_cast<float>(deg)}));
            for (Collider* col : colliders) reach = std::max(reach, reachBelow(col->worldBox(), 0, car.top));
        }
        EXPECT_GT(reach, 0.5f) << "the hazard does not reach the car at all";
        EXPECT_LE(reach, allowed);
        GameObject::destroy(hazard);
    }
}

TEST(HazardReach, ALaserBurnsOnlyItsOwnLaneAndOnlyUntilItsLaneIsSafeAgain) {
    CarRun r;
    CarBox car = carBox(r);
    const float allowed = kLane - car.leanHalfWidth;
    for (const char* model : {"Prefabs/JiGuan/Laster_1", "Prefabs/JiGuan/Laster_2"})
        for (const char* lane : {"L", "M", "R"})
            for (const char* shots : {"1", "2"}) {
                std::string state = std::string("Laster_") + lane + "_" + shots;
                SCOPED_TRACE(std::string(model) + " " + state);
                GameObject* laser = instantiate(model, nullptr);
                ASSERT_NE(laser, nullptr);
                Animator* a = laser->getComponentInChildren<Animator>(true);
                GameObject* beam = laser->find("shot/beam");
                ASSERT_TRUE(a && beam && a->hasState(state));
                float laneX = *AirPlane::laneOf(lane);
                a->play(state);
                bool burned = false;
                for (float t = 0; t < 3.0f; t += 0.02f) {
                    a->update(0.02f);
                    if (!beam->activeInHierarchy()) continue;
                    burned = true;
                    EXPECT_LE(a->stateTime(), AirPlane::kLaserUnsafeSeconds + 0.021f);
                    const Obb& b = beam->getComponent<Collider>()->worldBox();
                    EXPECT_NEAR(b.center.x, laneX, 0.01f);
                    EXPECT_LE(b.half.x, allowed);
                }
                EXPECT_TRUE(burned);
                GameObject::destroy(laser);
            }
}
