#pragma once
// Colours of the drawn track, shared by the map pages (sketch and interactive
// map), the map renderer and the tests that look for the track in a picture.
namespace tripdesk::track {

inline constexpr const char* kBusinessColour = "#1c64d6";
inline constexpr const char* kPrivateColour = "#e8590c";
inline constexpr const char* kStopColour = "#c2255c";
inline constexpr const char* kTripStartColour = "#2b8a3e";

}  // namespace tripdesk::track
