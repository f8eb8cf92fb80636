#pragma once

#include "platform/forms/Color.h"

namespace forms {

// The named colours the window layouts use.
namespace colors {
inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clMaroon{128, 0, 0};
inline constexpr Color clGreen{0, 128, 0};
inline constexpr Color clPurple{128, 0, 128};
inline constexpr Color clTeal{0, 128, 128};
inline constexpr Color clGray{128, 128, 128};
inline constexpr Color clSilver{192, 192, 192};
inline constexpr Color clRed{255, 0, 0};
inline constexpr Color clYellow{255, 255, 0};
inline constexpr Color clAqua{0, 255, 255};
inline constexpr Color clWhite{255, 255, 255};
}  // namespace colors

}  // namespace forms
