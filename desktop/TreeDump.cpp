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
void addPicture(engine::Node& node, TraceFields& out) {
    // A node that is no sprite and a sprite without a picture name both get an explicit null, so
    // "picture" is present on every node, while "missing" appears only when it is true.
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    if (!sprite || sprite->pictureName().empty()) {
        out.push_back({"picture", nullptr});
        return;
    }
    out.push_back({"picture", sprite->pictureName()});
    // A picture the library named that could not be loaded.
    if (!sprite->texture()) out.push_back({"missing", true});
}

// Fields only some kinds of node have.
void addKindFields(engine::Node& node, TraceFields& out) {
    // The first cast that fits decides, so a node gets the extra fields of one kind at most, and a
    // plain node gets none.
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&node)) {
        if (particles->file().empty()) out.push_back({"file", nullptr});
        else out.push_back({"file", particles->file()});
        out.push_back({"active", particles->isActive()});
    } else if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        out.push_back({"text", label->text()});
    } else if (auto* timer = dynamic_cast<engine::ProgressTimer*>(&node)) {
        out.push_back({"percent", traceNumber(timer->percentage())});
    }
}

}  // namespace

// Collects the fields in a fixed order, then calls itself for each child, so the call depth equals
// the depth of the tree.
TraceValue dumpTree(engine::Node* node) {
    if (!node) return nullptr;
    TraceFields out;
    out.push_back({"kind", node->kind()});
    if (node->name().empty()) out.push_back({"name", nullptr});
    else out.push_back({"name", node->name()});
    addPicture(*node, out);
    const engine::Vec2 p = node->position();
    // A position is relative to the parent, so the parent converts it. A node without a parent has
    // its own position taken as the world position.
    const engine::Vec2 world = node->parent() ? node->parent()->convertToWorldSpace(p) : p;
    // Decimal values go through traceNumber(), which rounds them to 4 decimals and turns NaN and
    // infinity into 0, so they print as plain numbers.
    out.push_back({"x", traceNumber(p.x)});
    out.push_back({"y", traceNumber(p.y)});
    out.push_back({"wx", traceNumber(world.x)});
    out.push_back({"wy", traceNumber(world.y)});
    out.push_back({"ax", traceNumber(node->anchor().x)});
    out.push_back({"ay", traceNumber(node->anchor().y)});
    out.push_back({"sx", traceNumber(node->scaleX())});
    out.push_back({"sy", traceNumber(node->scaleY())});
    out.push_back({"rot", traceNumber(node->rotation())});
    out.push_back({"opacity", node->opacity()});
    const engine::Color3B c = node->color();
    out.push_back({"color", TraceValue::List{c.r, c.g, c.b}});
    out.push_back({"visible", node->isVisible()});
    out.push_back({"z", node->zOrder()});
    out.push_back({"tag", node->tag()});
    out.push_back({"flipX", node->flipX()});
    out.push_back({"flipY", node->flipY()});
    out.push_back({"w", traceNumber(node->contentSize().width)});
    out.push_back({"h", traceNumber(node->contentSize().height)});
    out.push_back({"actions", node->runningActionCount()});
    // Added before the children, so a node's own fields stay together ahead of its subtree.
    addKindFields(*node, out);
    TraceValue::List children;
    // A leaf leaves the list empty, and "children" is still written.
    for (engine::Node* child : node->childrenInDrawOrder()) children.push_back(dumpTree(child));
    out.push_back({"children", std::move(children)});
    return out;
}

}  // namespace desktop
