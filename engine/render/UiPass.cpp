/*
 * Draws a UiDrawList over the scene with one shader program, one sprite texture and one glyph
 * texture. Draw turns commands into quads on the CPU, starting a new batch when the clip changes,
 * then uploads the vertices and issues a draw call per visible batch. AddQuad and AddGlyphQuad put
 * a mode number in each vertex, and the fragment shader picks rectangle, sprite or glyph by it, so
 * mixed commands share a batch and keep their order. Create and Draw need a current GL context.
 */
#include "engine/render/UiPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace {
// Takes positions in pixels with y down and flips y for clip space: in an 800 by 600 viewport, (0,
// 0) goes to (-1, 1). Attribute locations must match those set up in Create.
const char* kVertex = R"(#version 300 es
precision highp float;
uniform vec2 uViewport;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    vec2 ndc = aPosition / uViewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// vShape holds the half size, corner radius and mode: 0 rectangle, 1 sprite, 2 glyph. Rectangles
// use a rounded-box distance in pixels, with the radius capped at the shorter half side, so an
// oversized one gives a pill. FillMask computes t from 0 to 1 along the fill and keeps t up to the
// amount: for Radial, a point due right of the centre has t = 0.25. Output is premultiplied, as
// the blend function in Draw expects.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSprites;  // premultiplied RGBA
uniform sampler2D uGlyphs;   // coverage in red
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
out vec4 fragColor;

const float kTau = 6.2831853;

float FillMask() {
    float method = vFill.x;
    if (method < 0.5) return 1.0;
    vec2 half_ = max(vShape.xy, vec2(1e-3));
    float t;
    if (method < 1.5) {
        t = (vLocal.x + half_.x) / (2.0 * half_.x);
    } else if (method < 2.5) {
        t = (half_.y - vLocal.y) / (2.0 * half_.y);
    } else {
        float angle = atan(vLocal.x, -vLocal.y);  // 0 at twelve o'clock, clockwise on screen
        t = (angle < 0.0 ? angle + kTau : angle) / kTau;
    }
    if (vFill.z > 0.5) t = 1.0 - t;
    return t <= vFill.y ? 1.0 : 0.0;
}

void main() {
    float mode = vShape.w;
    vec4 color;
    if (mode < 0.5) {
        float radius = min(vShape.z, min(vShape.x, vShape.y));
        vec2 q = abs(vLocal) - vShape.xy + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        color = vec4(vColor.rgb, 1.0) * vColor.a * coverage;
    } else if (mode < 1.5) {
        vec4 texel = texture(uSprites, vUv);
        color = vec4(vColor.rgb * texel.rgb, texel.a) * vColor.a;
    } else {
        float coverage = texture(uGlyphs, vUv).r;
        color = vec4(vColor.rgb, 1.0) * vColor.a * coverage;
    }
    color *= FillMask();
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

// The shader compares this code against 0.5, 1.5 and 2.5, so the numbers and FillMask's thresholds
// must change together.
float FillCode(FillMethod method) {
    switch (method) {
        case FillMethod::None:
            return 0.0f;
        case FillMethod::Horizontal:
            return 1.0f;
        case FillMethod::Vertical:
            return 2.0f;
        case FillMethod::Radial:
            return 3.0f;
    }
    return 0.0f;
}

// Rectangles here are (left, top, right, bottom), not position and size. Without overlap the
// result is inverted, as in left 150, right 100; further intersections keep it so, and Draw skips
// it.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
}  // namespace

std::unique_ptr<UiPass> UiPass::Create(const FontLibrary& fonts, std::string* error) {
    std::unique_ptr<UiPass> pass(new UiPass(fonts));
    pass->program_ = GlProgram::Build("interface", kVertex, kFragment, error);
    // The program's error text, if any, comes from Build; the caller sees a null pass.
    if (!pass->program_) return nullptr;
    pass->program_->Use();
    // Sets sampler units on the program in use, so Use must come first. Units 0 and 1 match the
    // texture bindings in Draw.
    glUniform1i(pass->program_->Uniform("uSprites"), 0);
    glUniform1i(pass->program_->Uniform("uGlyphs"), 1);
    pass->uViewport_ = pass->program_->Uniform("uViewport");
    pass->glyphs_ = std::make_unique<GlyphAtlas>();

    glGenTextures(1, &pass->spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, pass->spriteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Takes the prepared levels, waiting if the worker is still drawing. The pixels are freed when
    // Create returns, after GL has copied them.
    const std::vector<Image> levels = SpriteAtlas::TakeLevels();
    for (size_t level = 0; level < levels.size(); ++level) {
        const Image& image = levels[level];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, image.width, image.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    // This filter needs the complete mipmap chain; with a level missing the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &pass->vertexArray_);
    glGenBuffers(1, &pass->vertexBuffer_);
    glGenBuffers(1, &pass->indexBuffer_);
    glBindVertexArray(pass->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pass->vertexBuffer_);
    // The vertex array remembers the index buffer, so this bind must come after glBindVertexArray;
    // Draw then gets both back by binding the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint location, GLint components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 4, offsetof(Vertex, shape));
    attribute(5, 4, offsetof(Vertex, fill));
    glBindVertexArray(0);
    return pass;
}

// The GL context that owns these objects must still be current.
UiPass::~UiPass() {
    if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// Writes four vertices, clockwise from the top left, in the order Draw's index pattern expects.
// `local` is the unrotated offset from the centre in pixels, so edges and fills follow the
// rectangle as it turns.
void UiPass::AddQuad(const UiCommand& command, float mode, glm::vec4 uv, float expand) {
    // A negative size counts as zero.
    const glm::vec2 half = glm::max(command.rect.size, 0.0f) * 0.5f;
    const glm::vec2 center = command.rect.position + half;
    const float c = std::cos(command.rotationRadians), s = std::sin(command.rotationRadians);
    const glm::vec4 shape(half, std::max(command.cornerRadius, 0.0f), mode);
    const glm::vec4 fill(FillCode(command.fill), glm::clamp(command.fillAmount, 0.0f, 1.0f),
                         command.fillInverted ? 1.0f : 0.0f, 0.0f);
    // Expanding the quad but not `shape` leaves room for the soft edge outside the rectangle. At
    // (10, 20) with size (100, 40) and expand 1, the unrotated quad starts at (9, 19) while the
    // half size stays (50, 20).
    const glm::vec2 outer = half + expand;
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 local = corner * outer;
        const glm::vec2 turned(local.x * c - local.y * s, local.x * s + local.y * c);
        const glm::vec2 t = corner * 0.5f + 0.5f;
        const glm::vec2 texcoord(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
        vertices_.push_back({center + turned, texcoord, command.color, local, shape, fill});
    }
}

void UiPass::AddGlyphQuad(glm::vec2 topLeft, glm::vec2 size, glm::vec4 uv, glm::vec4 color) {
    // Mode 2 reads just the glyph texture, and fill code 0 switches the mask off, so the local
    // position can stay zero.
    const glm::vec4 shape(size * 0.5f, 0.0f, 2.0f);
    const glm::vec4 fill(0.0f);
    vertices_.push_back({topLeft, {uv.x, uv.y}, color, {0, 0}, shape, fill});
    vertices_.push_back({topLeft + glm::vec2(size.x, 0), {uv.z, uv.y}, color, {0, 0}, shape, fill});
    vertices_.push_back({topLeft + size, {uv.z, uv.w}, color, {0, 0}, shape, fill});
    vertices_.push_back({topLeft + glm::vec2(0, size.y), {uv.x, uv.w}, color, {0, 0}, shape, fill});
}

void UiPass::AddText(const UiCommand& command) {
    const Font* font = fonts_.Get(command.fontStyle);
    if (!font || command.text.empty() || command.color.a <= 0.0f) return;
    // Text is laid out at the same whole pixel size its glyphs are fetched at, so advances and
    // bitmaps agree: 17.6 becomes 18.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(command.fontSize)), 1, 512);
    TextLayoutOptions options;
    options.size = static_cast<float>(pixelSize);
    // A wrapping command whose box has no width ends up with 0, which means no wrapping.
    options.wrapWidth = command.wrap ? command.rect.size.x : 0.0f;
    options.alignWidth = command.rect.size.x;
    options.align = command.align;
    options.lineSpacing = command.lineSpacing;
    const TextLayoutResult layout = TextLayout::Layout(*font, command.text, options);
    float top = command.rect.position.y;
    if (command.verticalAlign == TextVerticalAlign::Middle)
        top += (command.rect.size.y - layout.size.y) * 0.5f;
    if (command.verticalAlign == TextVerticalAlign::Bottom) top += command.rect.size.y - layout.size.y;
    const glm::vec2 origin(command.rect.position.x, top);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphAtlas::Entry* entry = glyphs_->Get(*font, command.fontStyle, placed.glyph, pixelSize);
        // A glyph without an entry is skipped; the others keep their places, since the layout is
        // already done.
        if (!entry) continue;
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const glm::vec2 topLeft = glm::round(origin + placed.pen) + entry->offset;
        AddGlyphQuad(topLeft, entry->size, entry->uv, command.color);
    }
}

// Works in two stages: the CPU stage fills vertices_ and batches_, the GL stage uploads and draws
// them. Both vectors are cleared and reused from frame to frame. If no quads come out, it returns
// before the GL stage and leaves stats as they were.
void UiPass::Draw(const UiDrawList& list, glm::ivec2 viewportSize, RenderStats& stats) {
    if (list.Empty()) return;
    vertices_.clear();
    batches_.clear();
    glyphs_->BeginFrame();

    std::vector<glm::vec4> clips;
    // Captures the clip in force and the index of the next quad. The length is not yet known, so
    // it is filled in once the commands have been walked.
    auto startBatch = [&]() {
        Batch batch;
        batch.firstQuad = vertices_.size() / 4;
        batch.clipped = !clips.empty();
        if (batch.clipped) batch.clip = clips.back();
        batches_.push_back(batch);
    };
    startBatch();
    for (const UiCommand& command : list.Commands()) {
        switch (command.kind) {
            case UiCommandKind::Rect:
                // The extra pixel gives the antialiased edge room to fade out.
                if (command.color.a > 0.0f) AddQuad(command, 0.0f, glm::vec4(0.0f), 1.0f);
                break;
            case UiCommandKind::Image:
                if (command.color.a <= 0.0f) break;
                if (command.sprite == SpriteId::None) {
                    // An image without a sprite is a plain rectangle: mode 0 reads no texture, so
                    // its uv does not matter.
                    AddQuad(command, 0.0f, glm::vec4(0.0f), 0.0f);
                } else {
                    AddQuad(command, 1.0f, SpriteAtlas::UvRect(command.sprite), 0.0f);
                }
                break;
            case UiCommandKind::Text:
                AddText(command);
                break;
            case UiCommandKind::PushClip: {
                const glm::vec4 rect(command.rect.position, command.rect.position + command.rect.size);
                // The stack holds clips already intersected with their parents, so the top alone
                // is enough for a batch.
                clips.push_back(clips.empty() ? rect : Intersect(clips.back(), rect));
                startBatch();
                break;
            }
            case UiCommandKind::PopClip:
                if (!clips.empty()) clips.pop_back();  // an unmatched pop is ignored
                startBatch();
                break;
        }
    }
    const size_t quadCount = vertices_.size() / 4;
    if (quadCount == 0) return;
    for (size_t i = 0; i < batches_.size(); ++i) {
        // A batch ends where the next begins: starts of 0, 3 and 3 with 5 quads in total give
        // counts of 3, 0 and 2.
        const size_t end = i + 1 < batches_.size() ? batches_[i + 1].firstQuad : quadCount;
        batches_[i].quadCount = end - batches_[i].firstQuad;
    }

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vertexBufferBytes_) {
        // At least doubling keeps reallocations rare as the interface grows. The buffer does not
        // shrink.
        vertexBufferBytes_ = std::max(bytes, vertexBufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // Indices depend on the quad's number alone, so they are rebuilt just when more quads are
    // needed than before. Quad 1 gives 4, 5, 6, 4, 6, 7. The upload reaches indexBuffer_ through
    // the bound vertex array.
    if (quadCount > indexQuads_) {
        indexQuads_ = std::max(quadCount, indexQuads_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(indexQuads_ * 6);
        for (uint32_t q = 0; q < indexQuads_; ++q) {
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + k);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colours are already multiplied by alpha, hence GL_ONE; GL_SRC_ALPHA would darken soft
    // edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(uViewport_, static_cast<float>(viewportSize.x), static_cast<float>(viewportSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE1);
    // Bound after the commands were walked, when the frame's glyph lookups are done.
    glBindTexture(GL_TEXTURE_2D, glyphs_->Texture());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        if (batch.quadCount == 0) continue;
        if (batch.clipped) {
            // Rounds outward, so a pixel partly inside the clip still draws.
            const int x0 = static_cast<int>(std::floor(batch.clip.x)),
                      y0 = static_cast<int>(std::floor(batch.clip.y));
            const int x1 = static_cast<int>(std::ceil(batch.clip.z)),
                      y1 = static_cast<int>(std::ceil(batch.clip.w));
            // Also keeps inverted clips away from glScissor, which rejects a negative width or
            // height.
            if (x1 <= x0 || y1 <= y0) continue;  // nothing of it is visible
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom: in a viewport 600 high, a clip from y 100 to
            // 200 becomes y = 400, height 100.
            glScissor(x0, viewportSize.y - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer: quad 3 starts at 3 * 6 * 4 =
        // 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    // A scissor left on would also limit a later glClear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    stats.uiQuads = static_cast<int>(quadCount);
    // With depth writes off, a later clear of the depth buffer would do nothing. Depth test,
    // culling and blending stay as set above, so a pass that runs afterwards must set its own.
    glDepthMask(GL_TRUE);
}
