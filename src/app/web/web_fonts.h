// Where the browser build's fonts are: the desktop's DejaVu files, packed with the assets.
#pragma once

#include "app/frontend/gl_renderer.h"

namespace app::web {

inline frontend::RendererConfig webRendererConfig() {
    frontend::RendererConfig config;
    config.regularFont = "/fonts/DejaVuSans.ttf";
    config.boldFont = "/fonts/DejaVuSans-Bold.ttf";
    return config;
}

}  // namespace app::web
