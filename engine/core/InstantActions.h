// Actions that take no time: visibility, flips, placing, call-backs, removal.
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
protected:
    void fire() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
protected:
    void fire() override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
protected:
    void fire() override;
};

class FlipX : public InstantAction {
public:
    static FlipX* create(bool flipped);
protected:
    void fire() override;
private:
    explicit FlipX(bool f) : flipped_(f) {}
    bool flipped_;
};

class FlipY : public InstantAction {
public:
    static FlipY* create(bool flipped);
protected:
    void fire() override;
private:
    explicit FlipY(bool f) : flipped_(f) {}
    bool flipped_;
};

class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
protected:
    void fire() override;
private:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

// Calls a function. The function may start, stop or remove anything, including
// its own node and the running scene.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);
protected:
    void fire() override;
private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public InstantAction {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
protected:
    void fire() override;
private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
};

// Removes the node from its parent, with clean-up.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
protected:
    void fire() override;
};

}  // namespace engine
