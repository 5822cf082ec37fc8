/*
 * Turns a list of canvas-space items into triangles on the CPU, then uploads and draws them in one
 * go. draw() walks the items in order, appending vertices to one shared array while addBatch()
 * records which texture each stretch needs; GL is set up for drawing only after the walk. init()
 * must succeed first, with a GL context current, and shutdown() needs that context too.
 */
#include "app/frontend/gl_ui_pass.h"

#include <cstddef>

#include "app/frontend/canvas_mapping.h"
#include "app/frontend/gl_shaders.h"

namespace app::frontend {

bool UiPass::init(const std::string& regularFont, const std::string& boldFont, std::string& error) {
    program_ = shaders::buildProgram(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!program_) return false;
    canvasToClip_ = glGetUniformLocation(program_, "uCanvasToClip");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    struct Attr {
        GLint size;
        std::size_t offset;
    };
    // An entry's place in this table is its attribute location, so the order must match the vertex
    // shader's inputs. Entries wider than one float start at the named field and read on into
    // those after it, which ties them to the field order of UiVertex.
    const Attr attrs[] = {{2, offsetof(UiVertex, x)},     {2, offsetof(UiVertex, u)},
                          {4, offsetof(UiVertex, r)},     {2, offsetof(UiVertex, localX)},
                          {2, offsetof(UiVertex, halfW)}, {1, offsetof(UiVertex, radius)}};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        // The call records the buffer bound at that moment into the vertex array, so vbo_ has to
        // be bound before this loop.
        glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attrs[i].offset));
    }
    return text_.init(regularFont, boldFont, error);
}

// Call after appending, with the vertex count from before. Only the last batch may grow, since
// joining an earlier one would change what overlaps what. Two six-vertex quads with one texture
// become first 0, count 12; a different texture between them makes three batches.
void UiPass::addBatch(GLuint texture, std::size_t firstVertex) {
    GLsizei added = GLsizei(vertices_.size() - firstVertex);
    if (added == 0) return;
    if (!batches_.empty() && batches_.back().texture == texture &&
        std::size_t(batches_.back().first + batches_.back().count) == firstVertex) {
        batches_.back().count += added;
        return;
    }
    batches_.push_back({texture, GLint(firstVertex), added});
}

void UiPass::addText(const host::render::UiItem& item, float scale, std::uint64_t frame) {
    // Titles and labels of a casual game read best in the bold weight.
    const TextTexture& t = text_.get(item.text, item.fontSize * scale, true, item.align, frame);
    if (!t.texture) return;
    host::Vec2 size{t.width / scale, t.height / scale};
    UiRect rect = placeText(item, size);
    const host::Color& c = item.color;
    // Perceived brightness: white gives 1 and yellow 0.89, so both get a shadow; pure red gives
    // 0.3 and does not.
    float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    if (luma > 0.6f) {
        // Light text gets a soft drop shadow so it stays legible over the scene.
        host::Vec2 drop{0, -item.fontSize * 0.07f};
        std::size_t first = vertices_.size();
        appendQuad(item, {rect.min + drop, rect.max + drop}, {0.05f, 0.03f, 0.12f, 0.35f * c.a},
                   vertices_);
        addBatch(t.texture, first);
    }
    std::size_t first = vertices_.size();
    appendQuad(item, rect, c, vertices_);
    addBatch(t.texture, first);
}

int UiPass::draw(const host::render::DrawList& list, int width, int height, TextureCache& textures,
                 std::uint64_t frame) {
    vertices_.clear();
    batches_.clear();
    CanvasMapping map = CanvasMapping::fit(list.canvasSize, {float(width), float(height)});
    for (const auto& item : list.ui) {
        // Invisible items are skipped before any cache lookup, so text that stays hidden ages out
        // of the text cache.
        if (item.color.a <= 0) continue;
        if (item.kind == host::render::UiItem::Kind::Text) {
            addText(item, map.scale, frame);
            continue;
        }
        UiRect rect{item.min, item.max};
        if (item.preserveAspect && item.image && item.image->height > 0 && item.uvRect.w > 0) {
            // The aspect is that of the part shown, not the whole image: the left half of a 200 by
            // 100 image (z 0.5, w 1) gives 100 / 100 = 1.
            float aspect = float(item.image->width) * item.uvRect.z /
                           (float(item.image->height) * item.uvRect.w);
            rect = fitAspect(rect, aspect);
        }
        std::size_t first = vertices_.size();
        appendImage(item, rect, vertices_);
        addBatch(textures.get(item.image, frame), first);
    }
    // Must follow the walk: text used this frame now carries this frame's number, so no texture
    // named in batches_ is deleted before it is drawn.
    text_.collect(frame);
    if (batches_.empty()) return 0;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // Scale in the first two values, offset in the last two. With width 1920, scale 1.5 and offset
    // 0, canvas x 1280 lands at 1280 * 3 / 1920 - 1 = 1, the right edge.
    glUniform4f(canvasToClip_, 2 * map.scale / width, 2 * map.scale / height,
                2 * map.offset.x / width - 1, 2 * map.offset.y / height - 1);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    return int(batches_.size());
}

// Zeroed names make a second call harmless to GL, and emptying text_ here leaves its destructor no
// textures to delete once the context is gone.
void UiPass::shutdown() {
    text_.shutdown();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vbo_ = vao_ = program_ = 0;
}

}  // namespace app::frontend
