/*
 * Draws the sky as a prebuilt dome of directions, then blends a square holding the sun or the moon
 * over it. Create compiles two pairs of shader sources twice, with and without NIGHT, and uploads
 * the dome; Draw picks the pair of programs by sky.night. Both shapes are placed by direction
 * alone and land at the far depth, so meshes drawn earlier hide them through the depth test. The
 * frame's uniform block must hold the current camera before Draw runs.
 */
#include "engine/render/SkyPass.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/FrameUniforms.h"

namespace {
// A w of 0 drops the camera's translation, so the dome stays centred on the viewer and needs no
// radius. Writing w into z makes the depth after division exactly 1. The power steepens the
// gradient near the horizon: at up = 0.1 it gives 0.28, which smoothstep turns into about 19% of
// the way to the zenith colour.
const char* kDomeVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uBodyDirection;
uniform vec3 uBodyColor;
out vec3 vColor;
#ifdef NIGHT
out vec3 vDirection;
#endif
void main() {
    vec3 dir = aDirection;
    float up = dir.y;
    vec3 color;
    if (up >= 0.0) {
        color = mix(uHorizon, uZenith, smoothstep(0.0, 1.0, pow(up, 0.55)));
    } else {
        color = mix(uHorizon, uGround, smoothstep(0.0, 0.12, -up));
    }
#ifdef NIGHT
    vDirection = dir;
#else
    // The sun's widest glow, a quarter of the sky across: smooth enough for the dome's vertices.
    float near = max(dot(dir, uBodyDirection), 0.0);
    float n2 = near * near;
    color += uBodyColor * (n2 * n2 * 0.06);
#endif
    vColor = color;
    gl_Position = (viewProjection * vec4(dir, 0.0)).xyww;  // a direction: on the far plane
}
)";

const char* kDomeFragment = R"(
uniform float uStars;
in vec3 vColor;
#ifdef NIGHT
in vec3 vDirection;
#endif
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * vec3(443.897, 441.423, 437.195));
    p += dot(p, p.yzx + 19.19);
    return fract((p.x + p.y) * p.z);
}

void main() {
    vec3 color = vColor;
#ifdef NIGHT
    // Stars: one candidate per cell of a fine grid around the sky, most of them left dark. The moon's
    // square covers those behind its disc.
    vec3 dir = normalize(vDirection);
    vec3 p = dir * 150.0;
    vec3 cell = floor(p);
    float chance = Hash(cell);
    if (chance > 0.86) {
        vec3 centre = cell + 0.5 + (vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) - 0.5) * 0.6;
        float d = length(p - centre);
        float size = 0.08 + 0.12 * Hash(cell + 7.7);
        float star = smoothstep(size, 0.0, d) * (0.5 + 0.5 * fract(chance * 37.0));
        float aboveHorizon = smoothstep(0.02, 0.2, dir.y);
        color += vec3(0.9, 0.93, 1.0) * star * aboveHorizon * uStars;
    }
#endif
    // A trace of noise keeps the wide gradient from banding on 8-bit screens.
    float dither = (Hash(vec3(gl_FragCoord.xy, 1.0)) - 0.5) / 255.0;
    fragColor = vec4(color + dither, 1.0);
}
)";

// Needs no vertex buffer: vertex ids 0 to 3 give the corners (-1,-1), (1,-1), (-1,1) and (1,1), in
// strip order. A body almost straight up or down is crossed with the x axis instead, since its
// cross product with the y axis would be close to zero and could not be normalised reliably.
const char* kBodyVertex = R"(
uniform vec3 uBodyDirection;
uniform float uBodySquare;  // tangent of the square's half width
out vec3 vDirection;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    vec3 body = uBodyDirection;
    vec3 side = normalize(cross(body, abs(body.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(side, body);
    vDirection = body + (corner.x * side + corner.y * up) * uBodySquare;
    gl_Position = (viewProjection * vec4(vDirection, 0.0)).xyww;
}
)";

// Drawn over the dome, premultiplied: the glow adds to the sky, the disc covers it.
const char* kBodyFragment = R"(
uniform vec3 uBodyDirection;
uniform vec3 uBodyColor;
uniform float uBodyCos;  // cosine of the body's angular radius
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    float toBody = dot(dir, uBodyDirection);
    float edge = fwidth(toBody) * 1.5 + 1e-5;
    float disc = smoothstep(uBodyCos - edge, uBodyCos + edge, toBody);
    float near = max(toBody, 0.0);
    vec3 glow;
    vec3 face;
#ifdef NIGHT
    // The moon: a pale disc with a faint darker sea, and a cold glow.
    glow = uBodyColor * (pow(near, 300.0) * 0.25 + pow(near, 30.0) * 0.06);
    vec3 side = normalize(cross(uBodyDirection, vec3(0.0, 1.0, 0.0)) + vec3(1e-4));
    float sea = smoothstep(0.35, 0.0, length(vec2(dot(dir - uBodyDirection, side),
                                                 dir.y - uBodyDirection.y) * 60.0 - vec2(0.25, 0.2)));
    face = uBodyColor * (1.0 - 0.12 * sea);
#else
    // The sun: a bright disc in a warm halo. Powers by repeated squaring: a software renderer pays
    // dearly for pow() on every pixel.
    float n2 = near * near, n4 = n2 * n2, n8 = n4 * n4, n16 = n8 * n8;
    float n128 = n16 * n16, n256;
    n128 *= n128;
    n128 *= n128;  // near^128
    n256 = n128 * n128;
    glow = uBodyColor * (n256 * n128 * n16 * 0.6 + n16 * n8 * 0.18);
    face = vec3(1.0, 0.99, 0.94);
#endif
    fragColor = vec4(glow * (1.0 - disc) + face * disc, disc);
}
)";

// How far from the body its square reaches: where its per-pixel glow has faded under half a step of an
// 8-bit colour (the sun's near^24 * 0.18 at 35 degrees, the moon's near^30 * 0.06 at 28).
constexpr float kSunSquareDegrees = 35.0f;
constexpr float kMoonSquareDegrees = 28.0f;

// Elevations of the dome's rings, in degrees: a degree apart below the horizon, where the sky turns to
// the ground colour within 7 degrees, wider apart above. Colours between rings stray under 0.6 of an
// 8-bit step from the exact gradient.
const float kRingDegrees[] = {-90, -60, -40, -25, -16, -11, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1,
                              2,   3.5, 5.5, 8,   11,  15,  20, 26, 33, 41, 50, 60, 70, 80, 90};
// 31 rings of 65 vertices make 2015, well within 16-bit indices; check that limit when raising
// this or adding rings.
constexpr int kDomeSegments = 64;
}  // namespace

bool SkyPass::Build(Program& out, const char* name, const char* defines, const char* vertexBody,
                    const char* fragmentBody, std::string* error) {
    const std::string header =
        std::string("#version 300 es\nprecision highp float;\n") + defines + FrameUniforms::kGlsl;
    out.program =
        GlProgram::Build(name, (header + vertexBody).c_str(), (header + fragmentBody).c_str(), error);
    if (!out.program) return false;
    const GlProgram& p = *out.program;
    p.BindBlock("Frame", FrameUniforms::kBindingPoint);
    out.uZenith = p.Uniform("uZenith");
    out.uHorizon = p.Uniform("uHorizon");
    out.uGround = p.Uniform("uGround");
    out.uBodyDirection = p.Uniform("uBodyDirection");
    out.uBodyColor = p.Uniform("uBodyColor");
    out.uBodyCos = p.Uniform("uBodyCos");
    out.uBodySquare = p.Uniform("uBodySquare");
    out.uStars = p.Uniform("uStars");
    return true;
}

// Returns null at the first program that does not build; the GL names are still 0 then, so the
// destructor has nothing to delete.
std::unique_ptr<SkyPass> SkyPass::Create(std::string* error) {
    std::unique_ptr<SkyPass> pass(new SkyPass());
    if (!Build(pass->dayDome_, "sky", "", kDomeVertex, kDomeFragment, error)) return nullptr;
    if (!Build(pass->nightDome_, "night sky", "#define NIGHT 1\n", kDomeVertex, kDomeFragment, error))
        return nullptr;
    if (!Build(pass->sun_, "sun", "", kBodyVertex, kBodyFragment, error)) return nullptr;
    if (!Build(pass->moon_, "moon", "#define NIGHT 1\n", kBodyVertex, kBodyFragment, error)) return nullptr;

    std::vector<glm::vec3> directions;
    const int rings = static_cast<int>(std::size(kRingDegrees));
    for (float degrees : kRingDegrees) {
        const float elevation = glm::radians(degrees);
        // The last vertex repeats the first at 360 degrees, so the index loop needs no
        // wrap-around.
        for (int s = 0; s <= kDomeSegments; ++s) {
            const float azimuth = 2.0f * 3.14159265f * static_cast<float>(s) / kDomeSegments;
            directions.emplace_back(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                    std::cos(elevation) * std::sin(azimuth));
        }
    }
    std::vector<uint16_t> indices;
    const int row = kDomeSegments + 1;
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < kDomeSegments; ++s) {
            // With 65 vertices to a row, r = 1 and s = 2 give a = 67, b = 68, c = 132 and d = 133:
            // two neighbours on one ring and the two above them.
            const auto a = static_cast<uint16_t>(r * row + s), b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    pass->domeIndexCount_ = static_cast<int>(indices.size());
    glGenVertexArrays(1, &pass->domeVertexArray_);
    glGenBuffers(1, &pass->domeVertexBuffer_);
    glGenBuffers(1, &pass->domeIndexBuffer_);
    glBindVertexArray(pass->domeVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pass->domeVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // The vertex array records this binding, so it must still be bound here and be unbound before
    // other index buffers are.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->domeIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Has no attributes: the body's square is built from vertex ids.
    glGenVertexArrays(1, &pass->emptyVertexArray_);
    return pass;
}

SkyPass::~SkyPass() {
    if (domeVertexArray_) glDeleteVertexArrays(1, &domeVertexArray_);
    if (domeVertexBuffer_) glDeleteBuffers(1, &domeVertexBuffer_);
    if (domeIndexBuffer_) glDeleteBuffers(1, &domeIndexBuffer_);
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Expects body to be unit length: the shaders compare its dot products with a cosine.
void SkyPass::SetUniforms(const Program& p, const SkyDescription& sky, const glm::vec3& body) {
    p.program->Use();
    glUniform3fv(p.uZenith, 1, &sky.zenithColor.x);
    glUniform3fv(p.uHorizon, 1, &sky.horizonColor.x);
    glUniform3fv(p.uGround, 1, &sky.groundColor.x);
    glUniform3fv(p.uBodyDirection, 1, &body.x);
    glUniform3fv(p.uBodyColor, 1, &sky.bodyColor.x);
    const float radius = glm::clamp(sky.bodyRadiusDegrees, 0.05f, 45.0f);
    glUniform1f(p.uBodyCos, std::cos(glm::radians(radius)));
    // The square grows with a large body so the disc is not cut off: a radius of 2.2 keeps the
    // sun's 35 degrees, a radius of 30 needs 46. The largest radius, 45, gives 68.5, well short of
    // 90 where the tangent blows up.
    const float square = std::max(sky.night ? kMoonSquareDegrees : kSunSquareDegrees, radius * 1.5f + 1.0f);
    glUniform1f(p.uBodySquare, std::tan(glm::radians(std::min(square, 80.0f))));
    glUniform1f(p.uStars, std::max(sky.starBrightness, 0.0f));
}

void SkyPass::Draw(const SkyDescription& sky) {
    // A zero direction cannot be normalised, so it falls back to straight up.
    const glm::vec3 body =
        glm::length(sky.bodyDirection) > 0.0f ? glm::normalize(sky.bodyDirection) : glm::vec3(0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth of 1, so GL_LESS would reject it everywhere. Depth
    // writes are off because the sky has nothing to hide.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    SetUniforms(sky.night ? nightDome_ : dayDome_, sky, body);
    glBindVertexArray(domeVertexArray_);
    glDrawElements(GL_TRIANGLES, domeIndexCount_, GL_UNSIGNED_SHORT, nullptr);

    glEnable(GL_BLEND);
    // Colours arrive premultiplied: outside the disc alpha is 0 and the glow is added, inside it
    // alpha is 1 and the dome is replaced. The dome must therefore be drawn first.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetUniforms(sky.night ? moon_ : sun_, sky, body);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    // Blending, depth function and depth writes are put back for later passes; face culling stays
    // off and the depth test stays on.
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}
