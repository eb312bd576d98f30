#include "platform/web/WebGlRenderer.h"

// Sections: the batch, the frame, quads, texts, meshes.

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "platform/web/WebText.h"
#include "platform/web/WebTextures.h"

namespace Platform {
namespace {

// Positions arrive in canvas pixels (origin top-left); the grey material turns the picture's
// pixels to their luminance (the colour is greyed before).
const char* const kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
attribute float grey;
uniform vec2 size;
varying vec2 vUv;
varying vec4 vColour;
varying float vGrey;
void main() {
    vUv = uv;
    vColour = colour;
    vGrey = grey;
    gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0, 1);
})";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColour;
varying float vGrey;
void main() {
    vec4 t = texture2D(picture, vUv);
    float l = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    t.rgb = mix(t.rgb, vec3(l), vGrey);
    gl_FragColor = t * vColour;
})";

struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
    float grey;
};

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color GreyOf(const Color& c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

bool IsGrey(const Material* m) {
    return m && m->shader == "grey";
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("cannot compile the WebGL shader: ") + log);
    }
    return shader;
}

}  // namespace

struct WebGlRenderer::State {
    State() : text("fonts/DejaVuSans.ttf") {}
    WebTextures textures;
    WebText text;
    GLuint program = 0, buffer = 0, indexBuffer = 0;
    GLint sizeUniform = -1;
    int width = 1, height = 1;
    Letterbox box;
    Color background = Color::Hex(0x1B2430);
    std::vector<Vertex> vertices;  // the batch
    std::vector<uint16_t> indices;
    GLuint batchTexture = 0;
    bool badMeshReported = false;
    float leastText = 0;  // this frame's smallest text as drawn, reference pixels

    void MakeGlObjects();

    // --- The batch ---
    void Flush() {
        if (indices.empty()) return;
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        vertices.clear();
        indices.clear();
    }
    // Room for count more vertices drawn with texture; returns the first one's number.
    uint16_t Reserve(GLuint texture, size_t count) {
        if (texture != batchTexture || vertices.size() + count > 65535) {
            Flush();
            batchTexture = texture;
        }
        return static_cast<uint16_t>(vertices.size());
    }
    void Add(float x, float y, float u, float v, const Color& c, bool grey) {
        vertices.push_back({x, y, u, v, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a),
                            grey ? 1.0f : 0.0f});
    }
    // A rectangle in canvas pixels with texture coordinates u0..u1, v0..v1.
    void Rect(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const Color& c, bool grey) {
        const uint16_t first = Reserve(texture, 4);
        Add(x0, y0, u0, v0, c, grey);
        Add(x1, y0, u1, v0, c, grey);
        Add(x1, y1, u1, v1, c, grey);
        Add(x0, y1, u0, v1, c, grey);
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + i));
    }
};

// --- The frame ---

// The shaders and buffers, on the current context.
void WebGlRenderer::State::MakeGlObjects() {
    program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glBindAttribLocation(program, 2, "colour");
    glBindAttribLocation(program, 3, "grey");
    glLinkProgram(program);
    // The program keeps them; they go with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("cannot link the WebGL shaders");
    sizeUniform = glGetUniformLocation(program, "size");
    glGenBuffers(1, &buffer);
    glGenBuffers(1, &indexBuffer);
}

WebGlRenderer::WebGlRenderer() : s_(std::make_unique<State>()) {
    s_->MakeGlObjects();
}

WebGlRenderer::~WebGlRenderer() = default;

void WebGlRenderer::SetSize(int width, int height) {
    s_->width = std::max(width, 1);
    s_->height = std::max(height, 1);
}

Letterbox WebGlRenderer::CurrentLetterbox() const {
    return Letterbox::Fit(static_cast<float>(s_->width), static_cast<float>(s_->height));
}

float WebGlRenderer::MeasureText(const std::string& text, float fontSize) {
    return s_->text.Width(text, fontSize);
}

// A lost context's objects are gone already; deleting them frees their names. Deleted while
// the context is lost, they raise no error.
void WebGlRenderer::ContextLost() {
    State& s = *s_;
    s.textures.Clear();
    s.text.Clear();
    glDeleteBuffers(1, &s.buffer);
    glDeleteBuffers(1, &s.indexBuffer);
    glDeleteProgram(s.program);
    s.program = s.buffer = s.indexBuffer = 0;
    s.vertices.clear();
    s.indices.clear();
}

void WebGlRenderer::ContextRestored() {
    s_->MakeGlObjects();
}

float WebGlRenderer::LeastTextHeight() const {
    return s_->leastText;
}

void WebGlRenderer::Render(const DrawList& list) {
    State& s = *s_;
    s.box = CurrentLetterbox();
    s.leastText = 0;
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The reference screen's background; nothing spills onto the bars.
    const int x = static_cast<int>(std::lround(s.box.x));
    const int w = static_cast<int>(std::lround(s.box.Width()));
    const int h = static_cast<int>(std::lround(s.box.Height()));
    const int y = s.height - static_cast<int>(std::lround(s.box.y)) - h;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(s.background.r, s.background.g, s.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(s.program);
    glUniform2f(s.sizeUniform, static_cast<float>(s.width), static_cast<float>(s.height));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, grey)));
    for (GLuint i = 0; i < 4; ++i)
        glEnableVertexAttribArray(i);
    s.batchTexture = s.textures.White().id;
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Quad:
                DrawQuad(item);
                break;
            case DrawItem::Kind::Text:
                DrawText(item);
                break;
            case DrawItem::Kind::Mesh:
                DrawMesh(list, item);
                break;
        }
    }
    s.Flush();
    glDisable(GL_SCISSOR_TEST);
    s.text.EndFrame();
}

// --- Quads ---

// The quad's span runs from x to x + w * fill, so a mirrored quad (negative w) fills from its
// own start, which lies on the right: the picture's left part shows, mirrored.
void WebGlRenderer::DrawQuad(const DrawItem& item) {
    State& s = *s_;
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || item.color.a <= 0) return;
    const Vec2 a = s.box.ToWindow({item.x, item.y + item.h});
    const Vec2 b = s.box.ToWindow({item.x + item.w * fill, item.y});
    if (std::abs(b.x - a.x) <= 0 || std::abs(b.y - a.y) <= 0) return;
    const bool grey = IsGrey(item.material);
    Color c = grey ? GreyOf(item.color) : item.color;
    GlTexture t = item.sprite ? s.textures.ForSprite(*item.sprite) : GlTexture{};
    if (item.sprite && item.sprite->shape != Sprite::Shape::File &&
        item.sprite->shape != Sprite::Shape::Packed)
        c = Times(c, grey ? GreyOf(item.sprite->tint) : item.sprite->tint);
    // The placeholder keeps its own colours so that it stays visible; it still fades.
    if (t.id && t.id == s.textures.Placeholder().id) c = {1, 1, 1, c.a};
    if (!t.id) {
        s.Rect(s.textures.White().id, a.x, a.y, b.x, b.y, 0, 0, 1, 1, c, false);
        return;
    }
    // a is the corner at (x, y + h): the picture's top-left unless mirrored, which the
    // coordinates' order already carries.
    s.Rect(t.id, a.x, a.y, b.x, b.y, 0, 0, fill, 1, c, grey);
}

// --- Texts ---

// Texts are made at the size they appear on the canvas, so they stay sharp on any screen;
// they are centred vertically in their box and aligned left, centre or right in it.
void WebGlRenderer::DrawText(const DrawItem& item) {
    State& s = *s_;
    if (!item.text || item.text->empty() || item.color.a <= 0) return;
    const Vec2 topLeft =
        s.box.ToWindow({std::min(item.x, item.x + item.w), std::max(item.y, item.y + item.h)});
    const float areaW = std::abs(item.w) * s.box.scale, areaH = std::abs(item.h) * s.box.scale;
    const float wanted = item.fontSize * s.box.scale;
    if (wanted < 1) return;  // smaller than a pixel
    const int pixels = std::min(static_cast<int>(std::lround(wanted)), WebText::kMaxPixelSize);
    const GlTexture t = s.text.Get(*item.text, pixels, item.align);
    if (!t.id) {
        if (!s.text.FontBroken()) return;
        s.Rect(s.textures.Placeholder().id, topLeft.x, topLeft.y, topLeft.x + areaW,
               topLeft.y + areaH, 0, 0, 1, 1, {1, 1, 1, item.color.a}, false);
        return;
    }
    // Beyond the largest font size a text is enlarged; wider than its box, drawn smaller.
    const float grow = TextDrawScale(wanted, pixels, static_cast<float>(t.width), areaW);
    const float drawn = item.fontSize * grow * pixels / wanted;  // reference pixels
    if (item.color.a > 0.05f && (s.leastText == 0 || drawn < s.leastText)) s.leastText = drawn;
    const float w = t.width * grow, h = t.height * grow;
    const float x = item.align < 0   ? topLeft.x
                    : item.align > 0 ? topLeft.x + areaW - w
                                     : topLeft.x + (areaW - w) * 0.5f;
    const float y = topLeft.y + (areaH - h) * 0.5f;
    const float x0 = std::round(x), y0 = std::round(y);
    s.Rect(t.id, x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, item.color, false);
}

// --- Meshes ---

// Mesh indices count from the mesh's first vertex. Vertex colours are multiplied by the
// item's colour (its opacity carries the fade layers').
void WebGlRenderer::DrawMesh(const DrawList& list, const DrawItem& item) {
    State& s = *s_;
    const bool inRange = size_t{item.firstVertex} + item.vertexCount <= list.vertices.size() &&
                         size_t{item.firstIndex} + item.indexCount <= list.indices.size() &&
                         item.vertexCount < 65535;
    bool ok = inRange && item.vertexCount > 0;
    for (uint32_t i = 0; ok && i < item.indexCount; ++i)
        ok = list.indices[item.firstIndex + i] < item.vertexCount;
    if (!ok) {
        if (item.vertexCount > 0 && !s.badMeshReported) {
            s.badMeshReported = true;
            Log::Error("a mesh was not drawn: its vertices or indices lie outside the draw list",
                       "vertices " + std::to_string(item.firstVertex) + "+" +
                           std::to_string(item.vertexCount) + " of " +
                           std::to_string(list.vertices.size()) + ", indices " +
                           std::to_string(item.firstIndex) + "+" + std::to_string(item.indexCount) +
                           " of " + std::to_string(list.indices.size()));
        }
        return;
    }
    const bool grey = IsGrey(item.material);
    const GlTexture picture = item.sprite ? s.textures.ForSprite(*item.sprite) : GlTexture{};
    const GLuint texture = picture.id ? picture.id : s.textures.White().id;
    const uint16_t first = s.Reserve(texture, item.vertexCount);
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const MeshVertex& v = list.vertices[item.firstVertex + i];
        Color c = Times(v.color, item.color);
        if (grey) c = GreyOf(c);
        const Vec2 p = s.box.ToWindow({v.x, v.y});
        s.Add(p.x, p.y, picture.id ? v.u : 0, picture.id ? v.v : 0, c, grey && picture.id);
    }
    if (item.indexCount == 0) {  // no indices: the vertices are triangles in order
        for (uint32_t i = 0; i < item.vertexCount / 3 * 3; ++i)
            s.indices.push_back(static_cast<uint16_t>(first + i));
        return;
    }
    for (uint32_t i = 0; i < item.indexCount; ++i)
        s.indices.push_back(static_cast<uint16_t>(first + list.indices[item.firstIndex + i]));
}

}  // namespace Platform
