// Font slots, for the core's reset.
#pragma once

namespace core {
void resetFonts();
}
