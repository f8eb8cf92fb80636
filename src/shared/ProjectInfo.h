#pragma once

// Facts about the program that more than one window shows.
namespace project {
inline constexpr const char* webAddress = "https://spinta.example.org";
inline constexpr const char* place = "Italia";
}  // namespace project
