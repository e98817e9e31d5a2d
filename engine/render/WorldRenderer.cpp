/*
 * Draws a frame in layers: solid meshes, see-through meshes, trails, particles and world-space UI
 * through the main camera, then screen-space UI in pixels on top. Meshes go through the lit
 * program, while everything else becomes UiVertex triangles for the flat program and shares one
 * vertex buffer. Init must succeed, with a GL context current, before Render is called. Without a
 * main camera the frame is just the clear colour and the screen-space UI. The passes depend on the
 * blend and depth state that Render sets between them, so their order matters.
 */
#include "engine/render/WorldRenderer.h"

// Must come before the include, because the header declares the gl functions as callable
// prototypes only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <map>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace eng {

namespace {

// Passes the world position on for lighting and fog. The normal is left unnormalized here, since
// interpolation would change its length again; the fragment shader normalizes it.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFlash;
uniform vec3 uFlashColor;
uniform int uGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
void main() {
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 n = normalize(vNormal);
    if (dot(n, toCamera) < 0.0) n = -n;   // two-sided: the inside of an open shape still lights
    vec3 base = uColor.rgb;
    if (uGround == 1) {
        vec2 cell = floor(vWorld.xz);
        base *= mix(0.82, 1.0, mod(cell.x + cell.y, 2.0));
        vec2 f = abs(fract(vWorld.xz) - 0.5);
        base *= 1.0 - 0.25 * step(0.485, max(f.x, f.y));
    }
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 color = base * (uAmbient * mix(0.7, 1.1, sky) + uLightColor * diffuse);
    color = mix(color, uFlashColor, clamp(uFlash, 0.0, 1.0));
    float fog = 1.0 - exp(-length(toCamera) * uFogDensity);
    fragColor = vec4(mix(color, uFogColor, fog * 0.7), uColor.a);
}
)";

// There is no model matrix: the vertices arrive already placed, in world units or in screen
// pixels, and only the projection differs.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Mode 0 takes alpha from the atlas's red channel. Mode 1 ignores the atlas and measures distance
// from the quad's centre: uv (0.5, 0.5) gives 0 and full alpha, (1, 0.5) gives 1 and none, so the
// corners disappear. Alpha below about one 8-bit step is discarded.
const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uAtlas;
uniform int uMode;   // 0 atlas coverage, 1 soft round particle
void main() {
    float a;
    if (uMode == 0) a = texture(uAtlas, vUv).r;
    else a = 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    fragColor = vec4(vColor.rgb, vColor.a * a);
    if (fragColor.a < 0.004) discard;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, so Link can test the result
// directly. The log is cut to fit the buffer.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader did not compile: ", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("Shader did not link: ", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// One mesh uploaded to GL; count is the number of indices, not of vertices or triangles.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    bool closed = false;   // back faces culled
};

// Uniform locations, looked up once when the programs are linked.
struct LitUniforms {
    // Init fills this struct by position, so the order of these members must match its list of
    // names. GL ignores writes to location -1, so a uniform dropped by the shader compiler does no
    // harm.
    GLint viewProjection = -1, model = -1, normalMatrix = -1, color = -1, lightDirection = -1, lightColor = -1;
    GLint ambient = -1, flash = -1, flashColor = -1, ground = -1, cameraPosition = -1, fogColor = -1, fogDensity = -1;
};
// Also filled by position in Init.
struct FlatUniforms {
    GLint viewProjection = -1, mode = -1, atlas = -1;
};

vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

} // namespace

struct WorldRenderer::Impl {
    RenderSettings settings;
    FontAtlas font;
    GLuint lit = 0, flat = 0, atlas = 0;
    LitUniforms litUniforms;
    FlatUniforms flatUniforms;
    GLuint flatVao = 0, flatVbo = 0;
    std::map<std::string, GpuMesh, std::less<>> meshes;
    std::map<std::string, bool, std::less<>> unknownMeshes;   // logged once each
    SceneDrawList scene;
    // Holds a reference to the font above, so both must live equally long; Impl stays at one heap
    // address, which keeps the reference valid.
    UiBatch batch{font};
    // Reused for trails and then particles, so its memory is kept from frame to frame.
    std::vector<UiVertex> scratch;

    // Needs the GL context still current, so the renderer has to be destroyed before the window.
    // The zero checks cover an Init that stopped early.
    ~Impl() {
        for (auto& [_, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
        if (flatVao) glDeleteVertexArrays(1, &flatVao);
        if (flatVbo) glDeleteBuffers(1, &flatVbo);
        if (atlas) glDeleteTextures(1, &atlas);
        if (lit) glDeleteProgram(lit);
        if (flat) glDeleteProgram(flat);
    }

    // Builds and uploads a mesh the first time its name is drawn, then serves it from the map. Map
    // nodes don't move, so a returned pointer stays valid when other meshes are added. A null
    // result means the draw is skipped.
    const GpuMesh* Mesh(const std::string& name) {
        if (auto it = meshes.find(name); it != meshes.end()) return &it->second;
        if (unknownMeshes.count(name)) return nullptr;
        auto data = MeshGeometry::Build(name);
        if (!data) {
            Log::Warning("No mesh \"", name, "\" to draw; known: box, sphere, capsule, cylinder, plane, quad");
            unknownMeshes[name] = true;
            return nullptr;
        }
        GpuMesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->vertices.size() * sizeof(MeshVertex)), data->vertices.data(),
                     GL_STATIC_DRAW);
        // The vertex array records this binding, so it must be made while the array is bound;
        // DrawMeshes then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data->indices.size() * sizeof(unsigned)), data->indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the
        // vertex buffer has to be bound first.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glBindVertexArray(0);
        m.count = GLsizei(data->indices.size());
        m.closed = data->closed;
        return &(meshes[name] = m);
    }

    // Draws the triangles in list order, so later ones cover earlier ones when depth doesn't
    // decide. Blending and depth state are the caller's job.
    void DrawFlat(const std::vector<UiVertex>& vertices, const mat4& viewProjection, int mode) {
        if (vertices.empty()) return;
        glUseProgram(flat);
        glUniformMatrix4fv(flatUniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(flatUniforms.mode, mode);
        glUniform1i(flatUniforms.atlas, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        // Replaces the whole store on each call, so the driver can supply fresh memory while an
        // earlier draw of the same frame still reads the old data.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        glBindVertexArray(0);
    }

    // Runs twice per frame over the same list, once for solid and once for see-through meshes. The
    // fog colour is the camera's background, so distant shapes fade towards what was cleared
    // behind them.
    void DrawMeshes(const mat4& viewProjection, vec3 cameraPosition, const Color& fog, bool transparent) {
        const LitUniforms& u = litUniforms;
        glUseProgram(lit);
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        vec3 light = glm::normalize(settings.lightDirection);
        glUniform3fv(u.lightDirection, 1, &light[0]);
        vec3 lightColor = Rgb(settings.lightColor), ambient = Rgb(settings.ambientColor), fogColor = Rgb(fog);
        glUniform3fv(u.lightColor, 1, &lightColor[0]);
        glUniform3fv(u.ambient, 1, &ambient[0]);
        glUniform3fv(u.cameraPosition, 1, &cameraPosition[0]);
        glUniform3fv(u.fogColor, 1, &fogColor[0]);
        glUniform1f(u.fogDensity, settings.fogDensity);
        GLint model = u.model, normal = u.normalMatrix, color = u.color, flash = u.flash, flashColor = u.flashColor;
        GLint ground = u.ground;
        // Solid closed shapes show only their front faces. The view matrix mirrors z (our world is
        // left-handed, GL's eye space right-handed), so front faces reach the screen clockwise, unless the
        // model is mirrored too. See-through shapes keep both sides, so their far side shows through.
        bool culling = false, clockwise = false;
        // Changes GL state only when it differs from the last mesh. The two flags start at what GL
        // holds on entry: culling turned off by Render, and counter-clockwise fronts.
        auto cull = [&](bool on, bool frontClockwise) {
            if (on != culling) {
                if (on) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
                culling = on;
            }
            if (on && frontClockwise != clockwise) {
                glFrontFace(frontClockwise ? GL_CW : GL_CCW);
                clockwise = frontClockwise;
            }
        };
        for (const MeshDraw& d : scene.meshes) {
            // Each mesh lands in exactly one pass: alpha 1 is drawn with the solids, alpha 0.5
            // with the see-through ones.
            if ((d.color.a < 0.999f) != transparent) continue;
            const GpuMesh* m = Mesh(d.mesh);
            if (!m) continue;
            const glm::mat3 linear(d.model);
            cull(m->closed && !transparent, glm::determinant(linear) >= 0.f);
            // The inverse transpose keeps normals perpendicular under uneven scale. With x scaled
            // by 2, a surface direction (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0)
            // becomes (0.5, 1, 0), whose dot product is still 0.
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
            glUniformMatrix4fv(model, 1, GL_FALSE, &d.model[0][0]);
            glUniformMatrix3fv(normal, 1, GL_FALSE, &normalMatrix[0][0]);
            glUniform4f(color, d.color.r, d.color.g, d.color.b, d.color.a);
            glUniform1f(flash, d.flashAmount);
            glUniform3f(flashColor, d.flashColor.r, d.flashColor.g, d.flashColor.b);
            glUniform1i(ground, d.ground ? 1 : 0);
            glBindVertexArray(m->vao);
            glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        // This call leaves the winding alone, so the next line resets it for later draws and for
        // the flags of the next DrawMeshes.
        cull(false, false);
        glFrontFace(GL_CCW);
    }

    // Makes a square facing the camera from its right and up axes. Size is the full side, so 0.4
    // reaches 0.2 each way from the position. The uv corners run from 0 to 1 because the round
    // particle mode computes its shape from them.
    void BuildParticles(const Transform& camera, std::vector<UiVertex>& out) const {
        vec3 right = camera.Right(), up = camera.Up();
        for (const ParticleDraw& p : scene.particles) {
            vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            vec4 c(p.color.r, p.color.g, p.color.b, p.color.a);
            UiVertex a{p.position - r - u, {0, 0}, c}, b{p.position - r + u, {0, 1}, c};
            UiVertex e{p.position + r + u, {1, 1}, c}, f{p.position + r - u, {1, 0}, c};
            out.insert(out.end(), {a, b, e, a, e, f});
        }
    }

    // Turns each trail into a ribbon of quads, one per pair of neighbouring points. All vertices
    // use the atlas's white texel, so mode 0 draws them in their plain colour.
    void BuildTrails(vec3 cameraPosition, std::vector<UiVertex>& out) const {
        vec2 uv = font.WhiteUv();
        for (const TrailDraw& t : scene.trails) {
            size_t n = t.points.size();
            if (n < 2) continue;
            // Gives the offset from the centre line to one edge, square to both the trail and the
            // line to the camera. The direction runs between the two neighbours, or from the point
            // itself at an end. With 5 points, end width 0 and start width 0.4, point 1 has k
            // 0.25, width 0.1 and offset 0.05. Where points coincide or the trail heads straight
            // at the camera there is no sideways direction, and the ribbon narrows to nothing.
            auto side = [&](size_t i) {
                vec3 d = t.points[std::min(i + 1, n - 1)] - t.points[i == 0 ? 0 : i - 1];
                vec3 s = glm::cross(d, cameraPosition - t.points[i]);
                float len = glm::length(s);
                float k = float(i) / float(n - 1);   // 0 oldest, 1 newest
                float width = math::Lerp(t.endWidth, t.startWidth, k);
                return len > 1e-6f ? s / len * (width * 0.5f) : vec3(0.f);
            };
            auto color = [&](size_t i) {
                Color c = Color::Lerp(t.endColor, t.startColor, float(i) / float(n - 1));
                return vec4(c.r, c.g, c.b, c.a);
            };
            for (size_t i = 0; i + 1 < n; ++i) {
                // The next quad computes the same offset for the shared point, so the ribbon has
                // no gaps at its joints.
                vec3 s0 = side(i), s1 = side(i + 1);
                UiVertex a{t.points[i] - s0, uv, color(i)}, b{t.points[i] + s0, uv, color(i)};
                UiVertex c{t.points[i + 1] + s1, uv, color(i + 1)}, d{t.points[i + 1] - s1, uv, color(i + 1)};
                out.insert(out.end(), {a, b, c, a, c, d});
            }
        }
    }
};

WorldRenderer::WorldRenderer() : impl_(std::make_unique<Impl>()) {}
WorldRenderer::~WorldRenderer() = default;

// Returns false only when a shader program fails, before any texture or buffer is created.
bool WorldRenderer::Init(const RenderSettings& settings) {
    Impl& r = *impl_;
    r.settings = settings;
    r.lit = Link(kLitVertex, kLitFragment);
    r.flat = Link(kFlatVertex, kFlatFragment);
    if (!r.lit || !r.flat) return false;
    auto lit = [&](const char* name) { return glGetUniformLocation(r.lit, name); };
    r.litUniforms = {lit("uViewProjection"), lit("uModel"),  lit("uNormalMatrix"), lit("uColor"),
                     lit("uLightDirection"), lit("uLightColor"), lit("uAmbient"), lit("uFlash"),
                     lit("uFlashColor"), lit("uGround"), lit("uCameraPosition"), lit("uFogColor"),
                     lit("uFogDensity")};
    r.flatUniforms = {glGetUniformLocation(r.flat, "uViewProjection"), glGetUniformLocation(r.flat, "uMode"),
                      glGetUniformLocation(r.flat, "uAtlas")};
    r.font.Load(settings.font);   // without it texts are skipped, the rest still draws

    glGenTextures(1, &r.atlas);
    glBindTexture(GL_TEXTURE_2D, r.atlas);
    // Atlas rows are one byte per pixel and tightly packed; with GL's default alignment of 4, a
    // width not divisible by 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r.font.Width(), r.font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 r.font.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Records the UiVertex layout once. DrawFlat later replaces the buffer's contents but not its
    // name, so this setup stays valid.
    glGenVertexArrays(1, &r.flatVao);
    glGenBuffers(1, &r.flatVbo);
    glBindVertexArray(r.flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.flatVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void WorldRenderer::Render(World& world, int width, int height) {
    Impl& r = *impl_;
    // A zero height would also divide by zero in the aspect ratio below.
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    Ref<Camera> camera = Camera::Main();
    Color background = camera ? camera->backgroundColor : Color{0.08f, 0.09f, 0.11f, 1.f};
    glClearColor(background.r, background.g, background.b, 1.f);
    // glClear obeys the depth mask, so with writes off the old depth values would survive into
    // this frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const Transform& t = camera->transform();
        // Camera space is +Z forward (left-handed); GL's eye space looks down -Z.
        mat4 cameraToWorld = glm::translate(mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
        // A point 5 units ahead has z 5 in camera space and -5 after the flip. The camera matrix
        // is built from position and rotation alone, so scale on the transform doesn't distort the
        // view.
        mat4 view = glm::scale(mat4(1.f), vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
        mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), float(width) / float(height),
                                           camera->nearClipPlane, camera->farClipPlane);
        mat4 viewProjection = projection * view;

        // Refills the list that both mesh passes, the trails and the particles read, so it must
        // come before them.
        r.scene.Collect(world);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        r.DrawMeshes(viewProjection, t.Position(), background, false);

        // Everything see-through: depth-tested against the solid world, not writing depth.
        glEnable(GL_BLEND);
        // Without depth writes, a see-through surface can't hide another one drawn after it, while
        // solids in front still hide both.
        glDepthMask(GL_FALSE);
        r.DrawMeshes(viewProjection, t.Position(), background, true);
        r.scratch.clear();
        r.BuildTrails(t.Position(), r.scratch);
        r.DrawFlat(r.scratch, viewProjection, 0);
        r.scratch.clear();
        r.BuildParticles(t, r.scratch);
        // Mode 1 rounds the squares off; trails and UI use mode 0.
        r.DrawFlat(r.scratch, viewProjection, 1);

        r.batch.Clear();
        for (auto& g : UiBatch::WorldSpaceDrawOrder(world))
            if (g) r.batch.Add(*g);
        r.DrawFlat(r.batch.Vertices(), viewProjection, 0);
        glDepthMask(GL_TRUE);
    }

    // Screen-space canvases: pixels, bottom-left origin, over everything.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The batch can be emptied and refilled here because DrawFlat has already uploaded the
    // world-space triangles.
    r.batch.Clear();
    for (auto& g : world.GetModule<UiModule>().DrawOrder())
        if (g) r.batch.Add(*g);
    // One unit is one pixel: at width 1280, x 0 lands on the left edge, 640 in the middle and 1280
    // on the right edge.
    r.DrawFlat(r.batch.Vertices(), glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f), 0);
}

// Returns four bytes per pixel with the bottom row first, as GL stores them, or an empty vector
// when a side is zero or negative. It reads the back buffer, whose contents are undefined after a
// swap, so call it between Render and Swap.
std::vector<uint8_t> WorldRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace eng
