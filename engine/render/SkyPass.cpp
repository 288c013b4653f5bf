#include "engine/render/SkyPass.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace {
const char* kVertex = R"(#version 300 es
precision highp float;
uniform vec3 uForward;  // the camera's axes, scaled to the edges of the view
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vDirection;
void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = uForward + ndc.x * uRight + ndc.y * uUp;
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: only where no mesh was drawn
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uBodyDirection;
uniform vec3 uBodyColor;
uniform float uBodyCos;  // cosine of the body's angular radius
uniform float uNight;
uniform float uStars;
in vec3 vDirection;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * vec3(443.897, 441.423, 437.195));
    p += dot(p, p.yzx + 19.19);
    return fract((p.x + p.y) * p.z);
}

void main() {
    vec3 dir = normalize(vDirection);
    float up = dir.y;
    vec3 color;
    if (up >= 0.0) {
        color = mix(uHorizon, uZenith, smoothstep(0.0, 1.0, pow(up, 0.55)));
    } else {
        color = mix(uHorizon, uGround, smoothstep(0.0, 0.12, -up));
    }

    float toBody = dot(dir, normalize(uBodyDirection));
    float edge = fwidth(toBody) * 1.5 + 1e-5;
    float disc = smoothstep(uBodyCos - edge, uBodyCos + edge, toBody);
    float near = max(toBody, 0.0);
    if (uNight < 0.5) {
        // The sun: a bright disc in a warm halo that widens near the horizon.
        // Powers by repeated squaring: a software renderer pays dearly for pow() on every sky pixel.
        float n2 = near * near, n4 = n2 * n2, n8 = n4 * n4, n16 = n8 * n8;
        float n128 = n16 * n16, n256;
        n128 *= n128;
        n128 *= n128;  // near^128
        n256 = n128 * n128;
        float halo = n256 * n128 * n16 * 0.6 + n16 * n8 * 0.18 + n4 * 0.06;
        color += uBodyColor * halo;
        color = mix(color, vec3(1.0, 0.99, 0.94), disc);
    } else {
        // The moon: a pale disc with a faint darker sea, and a cold glow.
        color += uBodyColor * (pow(near, 300.0) * 0.25 + pow(near, 30.0) * 0.06);
        vec3 side = normalize(cross(uBodyDirection, vec3(0.0, 1.0, 0.0)) + vec3(1e-4));
        float sea = smoothstep(0.35, 0.0, length(vec2(dot(dir - uBodyDirection, side),
                                                     dir.y - uBodyDirection.y) * 60.0 - vec2(0.25, 0.2)));
        color = mix(color, uBodyColor * (1.0 - 0.12 * sea), disc);

        // Stars: one candidate per cell of a fine grid around the sky, most of them left dark.
        vec3 p = dir * 150.0;
        vec3 cell = floor(p);
        float chance = Hash(cell);
        if (chance > 0.86) {
            vec3 centre = cell + 0.5 + (vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) - 0.5) * 0.6;
            float d = length(p - centre);
            float size = 0.08 + 0.12 * Hash(cell + 7.7);
            float star = smoothstep(size, 0.0, d) * (0.5 + 0.5 * fract(chance * 37.0));
            float aboveHorizon = smoothstep(0.02, 0.2, up);
            color += vec3(0.9, 0.93, 1.0) * star * aboveHorizon * uStars * (1.0 - disc);
        }
    }
    // A trace of noise keeps the wide gradient from banding on 8-bit screens.
    float dither = (Hash(vec3(gl_FragCoord.xy, 1.0)) - 0.5) / 255.0;
    fragColor = vec4(color + dither, 1.0);
}
)";
}  // namespace

std::unique_ptr<SkyPass> SkyPass::Create(std::string* error) {
    std::unique_ptr<SkyPass> pass(new SkyPass());
    pass->program_ = GlProgram::Build("sky", kVertex, kFragment, error);
    if (!pass->program_) return nullptr;
    const GlProgram& p = *pass->program_;
    pass->uForward_ = p.Uniform("uForward");
    pass->uRight_ = p.Uniform("uRight");
    pass->uUp_ = p.Uniform("uUp");
    pass->uZenith_ = p.Uniform("uZenith");
    pass->uHorizon_ = p.Uniform("uHorizon");
    pass->uGround_ = p.Uniform("uGround");
    pass->uBodyDirection_ = p.Uniform("uBodyDirection");
    pass->uBodyColor_ = p.Uniform("uBodyColor");
    pass->uBodyCos_ = p.Uniform("uBodyCos");
    pass->uNight_ = p.Uniform("uNight");
    pass->uStars_ = p.Uniform("uStars");
    glGenVertexArrays(1, &pass->emptyVertexArray_);
    return pass;
}

SkyPass::~SkyPass() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SkyPass::Draw(const SkyDescription& sky, const RenderCamera& camera, glm::ivec2 viewportSize) {
    const float aspect = static_cast<float>(viewportSize.x) / static_cast<float>(std::max(viewportSize.y, 1));
    const float tanHalf = std::tan(glm::radians(glm::clamp(camera.verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
    const glm::vec3 forward = camera.Forward();
    const glm::vec3 right = camera.Right() * tanHalf * aspect;
    const glm::vec3 up = camera.Up() * tanHalf;
    const glm::vec3 body =
        glm::length(sky.bodyDirection) > 0.0f ? glm::normalize(sky.bodyDirection) : glm::vec3(0, 1, 0);

    // Drawn after the opaque meshes, so the sky is only worked out for the pixels that show it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_->Use();
    glUniform3fv(uForward_, 1, &forward.x);
    glUniform3fv(uRight_, 1, &right.x);
    glUniform3fv(uUp_, 1, &up.x);
    glUniform3fv(uZenith_, 1, &sky.zenithColor.x);
    glUniform3fv(uHorizon_, 1, &sky.horizonColor.x);
    glUniform3fv(uGround_, 1, &sky.groundColor.x);
    glUniform3fv(uBodyDirection_, 1, &body.x);
    glUniform3fv(uBodyColor_, 1, &sky.bodyColor.x);
    glUniform1f(uBodyCos_, std::cos(glm::radians(glm::clamp(sky.bodyRadiusDegrees, 0.05f, 45.0f))));
    glUniform1f(uNight_, sky.night ? 1.0f : 0.0f);
    glUniform1f(uStars_, std::max(sky.starBrightness, 0.0f));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}
