// The interface pass: DrawList.ui over the whole window, canvas scaled to fit with its
// aspect kept. Images, fills, rounded panels and text, batched by texture in item order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/frontend/gl_api.h"
#include "app/frontend/gl_texture_cache.h"
#include "app/frontend/text_cache.h"
#include "app/frontend/ui_geometry.h"
#include "host/render/draw_list.h"

namespace app::frontend {

class UiPass {
public:
    [[nodiscard]] bool init(const std::string& regularFont, const std::string& boldFont,
                            std::string& error);
    // Returns the number of draw calls.
    int draw(const host::render::DrawList& list, int width, int height, TextureCache& textures,
             std::uint64_t frame);
    void shutdown();

private:
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    void addText(const host::render::UiItem& item, float scale, std::uint64_t frame);
    void addBatch(GLuint texture, std::size_t firstVertex);

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint canvasToClip_ = -1;
    TextCache text_;
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace app::frontend
