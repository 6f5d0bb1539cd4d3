// Turning a node tree into the trace's NODE objects.
#include "desktop/TreeDump.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"

namespace desktop {
namespace {

// The relative asset path or sheet frame a sprite shows; null for the rest.
void addPicture(engine::Node& node, Json& out) {
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    if (!sprite || sprite->pictureName().empty()) {
        out["picture"] = nullptr;
        return;
    }
    out["picture"] = sprite->pictureName();
    // A picture the library named that could not be loaded.
    if (!sprite->texture()) out["missing"] = true;
}

// Fields only some kinds of node have.
void addKindFields(engine::Node& node, Json& out) {
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&node)) {
        if (particles->file().empty()) out["file"] = nullptr;
        else out["file"] = particles->file();
        out["active"] = particles->isActive();
    } else if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        out["text"] = label->text();
    } else if (auto* timer = dynamic_cast<engine::ProgressTimer*>(&node)) {
        out["percent"] = traceNumber(timer->percentage());
    }
}

}  // namespace

Json dumpTree(engine::Node* node) {
    if (!node) return nullptr;
    Json out = Json::object();
    out["kind"] = node->kind();
    if (node->name().empty()) out["name"] = nullptr;
    else out["name"] = node->name();
    addPicture(*node, out);
    const engine::Vec2 p = node->position();
    const engine::Vec2 world = node->parent() ? node->parent()->convertToWorldSpace(p) : p;
    out["x"] = traceNumber(p.x);
    out["y"] = traceNumber(p.y);
    out["wx"] = traceNumber(world.x);
    out["wy"] = traceNumber(world.y);
    out["ax"] = traceNumber(node->anchor().x);
    out["ay"] = traceNumber(node->anchor().y);
    out["sx"] = traceNumber(node->scaleX());
    out["sy"] = traceNumber(node->scaleY());
    out["rot"] = traceNumber(node->rotation());
    out["opacity"] = node->opacity();
    const engine::Color3B c = node->color();
    out["color"] = Json::array({c.r, c.g, c.b});
    out["visible"] = node->isVisible();
    out["z"] = node->zOrder();
    out["tag"] = node->tag();
    out["flipX"] = node->flipX();
    out["flipY"] = node->flipY();
    out["w"] = traceNumber(node->contentSize().width);
    out["h"] = traceNumber(node->contentSize().height);
    out["actions"] = node->runningActionCount();
    addKindFields(*node, out);
    Json children = Json::array();
    for (engine::Node* child : node->childrenInDrawOrder()) children.push_back(dumpTree(child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace desktop
