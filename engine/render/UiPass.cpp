#include "engine/render/UiPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace {
// One source for every kind; the kind's #define picks what a program computes and passes on.
const char* kVertexBody = R"(
uniform vec2 uViewport;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
out vec4 vColor;
#if defined(SPRITE) || defined(GLYPH)
out vec2 vUv;
#endif
#if defined(SHAPE) || defined(FILL)
out vec2 vLocal;
out vec4 vShape;
#endif
#ifdef FILL
out vec4 vFill;
#endif
void main() {
    vColor = aColor;
#if defined(SPRITE) || defined(GLYPH)
    vUv = aUv;
#endif
#if defined(SHAPE) || defined(FILL)
    vLocal = aLocal;
    vShape = aShape;
#endif
#ifdef FILL
    vFill = aFill;
#endif
    vec2 ndc = aPosition / uViewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* kFragmentBody = R"(
uniform sampler2D uSprites;  // premultiplied RGBA
uniform sampler2D uGlyphs;   // coverage in red
in vec4 vColor;
#if defined(SPRITE) || defined(GLYPH)
in vec2 vUv;
#endif
#if defined(SHAPE) || defined(FILL)
in vec2 vLocal;
in vec4 vShape;
#endif
#ifdef FILL
in vec4 vFill;
#endif
out vec4 fragColor;

#ifdef FILL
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
#endif

void main() {
    vec4 color;
#if defined(SHAPE)
    float radius = min(vShape.z, min(vShape.x, vShape.y));
    vec2 q = abs(vLocal) - vShape.xy + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    color = vec4(vColor.rgb, 1.0) * vColor.a * coverage;
#elif defined(SPRITE)
    vec4 texel = texture(uSprites, vUv);
    color = vec4(vColor.rgb * texel.rgb, texel.a) * vColor.a;
#else
    // Glyph quads sit on whole pixels at the size they were rasterised: one texel per pixel, unfiltered.
    float coverage = texelFetch(uGlyphs, ivec2(vUv), 0).r;
    color = vec4(vColor.rgb, 1.0) * vColor.a * coverage;
#endif
#ifdef FILL
    color *= FillMask();
#endif
    fragColor = color;  // premultiplied: nothing shows where it is all zero
}
)";

const char* KindDefines(UiPass::QuadKind kind) {
    switch (kind) {
        case UiPass::QuadKind::Shape:
            return "#define SHAPE 1\n";
        case UiPass::QuadKind::FilledShape:
            return "#define SHAPE 1\n#define FILL 1\n";
        case UiPass::QuadKind::Sprite:
            return "#define SPRITE 1\n";
        case UiPass::QuadKind::FilledSprite:
            return "#define SPRITE 1\n#define FILL 1\n";
        case UiPass::QuadKind::Glyph:
        case UiPass::QuadKind::Count:
            break;
    }
    return "#define GLYPH 1\n";
}

const char* KindName(UiPass::QuadKind kind) {
    switch (kind) {
        case UiPass::QuadKind::Shape:
            return "interface shape";
        case UiPass::QuadKind::FilledShape:
            return "interface filled shape";
        case UiPass::QuadKind::Sprite:
            return "interface sprite";
        case UiPass::QuadKind::FilledSprite:
            return "interface filled sprite";
        case UiPass::QuadKind::Glyph:
        case UiPass::QuadKind::Count:
            break;
    }
    return "interface glyph";
}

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

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

glm::vec4 Union(const glm::vec4& a, const glm::vec4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

bool Empty(const glm::vec4& r) {
    return r.z <= r.x || r.w <= r.y;
}

// Two quads share a pixel only if their extents overlap with some area: pixels are lit by their centres.
bool Touch(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// A scissor box is whole pixels: the clip rectangle widened to them, as the draw call sets it.
glm::vec4 WholePixels(const glm::vec4& clip) {
    return {std::floor(clip.x), std::floor(clip.y), std::ceil(clip.z), std::ceil(clip.w)};
}

// How far back a command looks for a batch of its kind: enough for panels, icons and labels laid out
// side by side, and a bound on the work per command.
constexpr size_t kBatchesLookedBack = 8;
}  // namespace

std::unique_ptr<UiPass> UiPass::Create(const FontLibrary& fonts, std::string* error) {
    std::unique_ptr<UiPass> pass(new UiPass(fonts));
    for (size_t k = 0; k < static_cast<size_t>(QuadKind::Count); ++k) {
        const auto kind = static_cast<QuadKind>(k);
        const std::string header =
            std::string("#version 300 es\nprecision highp float;\n") + KindDefines(kind);
        auto program = GlProgram::Build(KindName(kind), (header + kVertexBody).c_str(),
                                        (header + kFragmentBody).c_str(), error);
        if (!program) return nullptr;
        program->Use();
        glUniform1i(program->Uniform("uSprites"), 0);
        glUniform1i(program->Uniform("uGlyphs"), 1);
        pass->uViewport_[k] = program->Uniform("uViewport");
        pass->programs_[k] = std::move(program);
    }
    pass->glyphs_ = std::make_unique<GlyphAtlas>();

    glGenTextures(1, &pass->spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, pass->spriteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::vector<Image> levels = SpriteAtlas::TakeLevels();
    for (size_t level = 0; level < levels.size(); ++level) {
        const Image& image = levels[level];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, image.width, image.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &pass->vertexArray_);
    glGenBuffers(1, &pass->vertexBuffer_);
    glGenBuffers(1, &pass->indexBuffer_);
    glBindVertexArray(pass->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pass->vertexBuffer_);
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

UiPass::~UiPass() {
    if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void UiPass::AddQuad(const UiCommand& command, glm::vec4 uv, float expand) {
    const glm::vec2 half = glm::max(command.rect.size, 0.0f) * 0.5f;
    const glm::vec2 center = command.rect.position + half;
    const float c = std::cos(command.rotationRadians), s = std::sin(command.rotationRadians);
    const glm::vec4 shape(half, std::max(command.cornerRadius, 0.0f), 0.0f);
    const glm::vec4 fill(FillCode(command.fill), glm::clamp(command.fillAmount, 0.0f, 1.0f),
                         command.fillInverted ? 1.0f : 0.0f, 0.0f);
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
    const glm::vec4 shape(size * 0.5f, 0.0f, 0.0f);
    const glm::vec4 fill(0.0f);
    const glm::vec4 texels = uv * static_cast<float>(GlyphAtlas::kSize);
    vertices_.push_back({topLeft, {texels.x, texels.y}, color, {0, 0}, shape, fill});
    vertices_.push_back({topLeft + glm::vec2(size.x, 0), {texels.z, texels.y}, color, {0, 0}, shape, fill});
    vertices_.push_back({topLeft + size, {texels.z, texels.w}, color, {0, 0}, shape, fill});
    vertices_.push_back({topLeft + glm::vec2(0, size.y), {texels.x, texels.w}, color, {0, 0}, shape, fill});
}

void UiPass::AddText(const UiCommand& command) {
    const Font* font = fonts_.Get(command.fontStyle);
    if (!font || command.text.empty() || command.color.a <= 0.0f) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(command.fontSize)), 1, 512);
    TextLayoutOptions options;
    options.size = static_cast<float>(pixelSize);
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
        if (!entry) continue;
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const glm::vec2 topLeft = glm::round(origin + placed.pen) + entry->offset;
        AddGlyphQuad(topLeft, entry->size, entry->uv, command.color);
    }
}

bool UiPass::Overlaps(const Batch& batch, const glm::vec4& bounds) const {
    if (!Touch(batch.bounds, bounds)) return false;
    for (const Item& item : batch.items) {
        if (Touch(item.bounds, bounds)) return true;
    }
    return false;
}

void UiPass::Place(QuadKind kind, size_t firstVertex, bool clipped, const glm::vec4& clip) {
    if (vertices_.size() == firstVertex) return;
    glm::vec4 bounds(vertices_[firstVertex].position, vertices_[firstVertex].position);
    for (size_t v = firstVertex + 1; v < vertices_.size(); ++v) {
        bounds = Union(bounds, glm::vec4(vertices_[v].position, vertices_[v].position));
    }
    if (clipped) bounds = Intersect(bounds, clip);
    if (Empty(bounds)) {  // wholly clipped away, or no area: it would light no pixel
        vertices_.resize(firstVertex);
        return;
    }
    const Item item{firstVertex, vertices_.size() - firstVertex, bounds};

    // Walking back from the newest batch: the first of the same kind and clip takes the command, unless
    // a batch drawn after it overlaps the command, which must then stay on top of that one.
    Batch* target = nullptr;
    for (size_t back = 0; back < std::min(batchCount_, kBatchesLookedBack); ++back) {
        Batch& batch = batches_[batchCount_ - 1 - back];
        if (batch.kind == kind && batch.clipped == clipped && (!clipped || batch.clip == clip)) {
            target = &batch;
            break;
        }
        if (Overlaps(batch, bounds)) break;
    }
    if (!target) {
        if (batchCount_ == batches_.size()) batches_.emplace_back();
        target = &batches_[batchCount_++];
        target->kind = kind;
        target->clipped = clipped;
        target->clip = clip;
        target->bounds = bounds;
        target->items.clear();
    }
    target->bounds = Union(target->bounds, bounds);
    target->items.push_back(item);
}

size_t UiPass::Upload() {
    ordered_.clear();
    for (size_t b = 0; b < batchCount_; ++b) {
        Batch& batch = batches_[b];
        batch.firstQuad = ordered_.size() / 4;
        for (const Item& item : batch.items) {
            ordered_.insert(
                ordered_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(item.firstVertex),
                vertices_.begin() + static_cast<std::ptrdiff_t>(item.firstVertex + item.vertexCount));
        }
        batch.quadCount = ordered_.size() / 4 - batch.firstQuad;
    }
    const size_t quadCount = ordered_.size() / 4;
    if (quadCount == 0) return 0;

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = ordered_.size() * sizeof(Vertex);
    if (bytes > vertexBufferBytes_) {
        vertexBufferBytes_ = std::max(bytes, vertexBufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ordered_.data());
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
    return quadCount;
}

void UiPass::Draw(const UiDrawList& list, glm::ivec2 viewportSize, RenderStats& stats) {
    if (list.Empty()) return;
    vertices_.clear();
    batchCount_ = 0;
    glyphs_->BeginFrame();

    std::vector<glm::vec4> clips;
    for (const UiCommand& command : list.Commands()) {
        const size_t first = vertices_.size();
        const bool filled = command.fill != FillMethod::None;
        QuadKind kind = QuadKind::Shape;
        switch (command.kind) {
            case UiCommandKind::Rect:
                if (command.color.a <= 0.0f) continue;
                kind = filled ? QuadKind::FilledShape : QuadKind::Shape;
                AddQuad(command, glm::vec4(0.0f), 1.0f);
                break;
            case UiCommandKind::Image:
                if (command.color.a <= 0.0f) continue;
                if (command.sprite == SpriteId::None) {
                    kind = filled ? QuadKind::FilledShape : QuadKind::Shape;
                    AddQuad(command, glm::vec4(0.0f), 0.0f);
                } else {
                    kind = filled ? QuadKind::FilledSprite : QuadKind::Sprite;
                    AddQuad(command, SpriteAtlas::UvRect(command.sprite), 0.0f);
                }
                break;
            case UiCommandKind::Text:
                kind = QuadKind::Glyph;
                AddText(command);
                break;
            case UiCommandKind::PushClip: {
                const glm::vec4 rect(command.rect.position, command.rect.position + command.rect.size);
                clips.push_back(clips.empty() ? WholePixels(rect)
                                              : Intersect(clips.back(), WholePixels(rect)));
                continue;
            }
            case UiCommandKind::PopClip:
                if (!clips.empty()) clips.pop_back();  // an unmatched pop is ignored
                continue;
        }
        Place(kind, first, !clips.empty(), clips.empty() ? glm::vec4(0.0f) : clips.back());
    }
    const size_t quadCount = Upload();
    if (quadCount == 0) return;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphs_->Texture());
    glActiveTexture(GL_TEXTURE0);
    std::array<bool, static_cast<size_t>(QuadKind::Count)> viewportSet{};
    const GlProgram* current = nullptr;
    bool scissor = false;
    for (size_t b = 0; b < batchCount_; ++b) {
        const Batch& batch = batches_[b];
        if (batch.quadCount == 0) continue;
        const auto k = static_cast<size_t>(batch.kind);
        if (current != programs_[k].get()) {
            current = programs_[k].get();
            current->Use();
            if (!viewportSet[k]) {
                viewportSet[k] = true;
                glUniform2f(uViewport_[k], static_cast<float>(viewportSize.x),
                            static_cast<float>(viewportSize.y));
            }
        }
        if (batch.clipped) {
            const glm::ivec4 c(batch.clip);
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(c.x, viewportSize.y - c.w, c.z - c.x, c.w - c.y);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    stats.uiQuads = static_cast<int>(quadCount);
    glDepthMask(GL_TRUE);
}
