// Reads back the frame just drawn (before the swap) and writes it as a PNG.
#pragma once

#include <string>

namespace app::frontend {

// width, height: drawable pixels. Returns false with error set on failure.
[[nodiscard]] bool saveScreenshot(const std::string& path, int width, int height,
                                  std::string& error);

}  // namespace app::frontend
