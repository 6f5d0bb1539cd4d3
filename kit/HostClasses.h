// The host's Java classes whose static methods the game calls.
#pragma once

namespace kit {

// The app's own class with the analytics, rating, gallery and random methods.
inline constexpr const char* kHostClass = "com/mossbell/plume/NestlingAndroidUpdate";
// The engine's Java activity, which opens web pages.
inline constexpr const char* kActivityClass = "com/mossbell/plume/NestlingActivity";

}  // namespace kit
