// Registration of every screen class with the screen registry.
#pragma once

#include "app/ScreenRegistry.h"  // declares registerAllScreens()
