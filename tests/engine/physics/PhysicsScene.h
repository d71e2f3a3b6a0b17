#pragma once
// A small physics scene for the tests: boxes and circles made in code, one fixed step per frame, and
// a component that writes every contact callback it gets into a shared list.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;
using Calls = std::vector<std::string>;

// Writes "<object>.<Hook>(<other object>)" for every contact callback.
struct ContactRecorder : Behaviour {
    Calls* log = nullptr;
    void Write(const char* hook, const Collider& other) {
        log->push_back(gameObject().name + "." + hook + "(" + other.gameObject().name + ")");
    }
    void OnTriggerEnter(Collider& o) override { Write("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Write("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Write("TriggerExit", o); }
    void OnCollisionEnter(Collision& c) override { Write("CollisionEnter", *c.collider); }
    void OnCollisionStay(Collision& c) override { Write("CollisionStay", *c.collider); }
    void OnCollisionExit(Collision& c) override { Write("CollisionExit", *c.collider); }
};

struct Scene {
    World world;
    Calls log;
    static constexpr float kStep = 0.02f;

    PhysicsWorld& physics() { return world.GetService<PhysicsWorld>(); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    void Mark(const char* text) { log.push_back(text); }

    Object& Make(const char* name, Vec2 pos, Object* parent = nullptr) {
        Object& o = world.CreateObject(name, parent);
        o.transform().SetPosition({pos.x, pos.y, 0});
        return o;
    }
    BoxCollider& AddBox(Object& o, Vec2 size = {1, 1}, bool trigger = false) {
        auto& b = o.AddComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger; // taken up at the next step, like any field written after creation
        return b;
    }
    // A box object, with a body unless static; gravity off unless asked, so it stays where put.
    Object& Box(const char* name, Vec2 pos, Vec2 size = {1, 1}, bool body = true, bool trigger = false) {
        Object& o = Make(name, pos);
        if (body) o.AddComponent<Rigidbody>().gravityScale = 0;
        AddBox(o, size, trigger);
        return o;
    }
    ContactRecorder& Record(Object& o) {
        auto& r = o.AddComponent<ContactRecorder>();
        r.log = &log;
        return r;
    }
    // The entries of one object, in order, with the marks kept.
    Calls Of(const std::string& name) const {
        Calls out;
        for (auto& e : log)
            if (e.rfind(name + ".", 0) == 0 || e.rfind("--", 0) == 0) out.push_back(e);
        return out;
    }
};

} // namespace physics_test
