// A pop-up panel (dialogue, chooser, mini-game board) with the dark backdrop
// behind it. Built at scale 0; opened by scaling to 1, closed by scaling to 0.
#pragma once

#include "engine/core/Sprite.h"

namespace kit {

class Panel {
public:
    Panel() = default;
    Panel(engine::Sprite* panel, engine::Sprite* backdrop) : panel_(panel), backdrop_(backdrop) {}

    // Shows the backdrop at once and scales the panel to 1 over `seconds`.
    void open(double seconds) const;
    // Hides the backdrop at once and scales the panel to 0 over `seconds`.
    void close(double seconds) const;

    // Scale 1 or more: fully open.
    bool isFullyOpen() const;
    // Scale 0 or less: fully closed.
    bool isFullyClosed() const;

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* backdrop() const { return backdrop_; }

private:
    engine::Sprite* panel_ = nullptr;     // owned by the node tree
    engine::Sprite* backdrop_ = nullptr;
};

}  // namespace kit
