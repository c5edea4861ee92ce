/*
 * Draws frames with OpenGL 3.3: camera passes of meshes and streamed geometry first, then a
 * batched 2D layer, into an off-screen framebuffer or straight into the window's back buffer.
 * BeginFrame fixes the frame size and leaves a black clear pending, which RenderCamera, Render2D
 * or EndFrame settles; Blit then presents or copies the result, and ReadPixels reads it back. GPU
 * copies of textures and meshes are cached by the address of their CPU object, with a weak owner
 * and a revision that tell when to upload again. Mesh programs are built per variant on first use,
 * and currentMesh_ must mirror the bound program because uniforms go to whichever is bound.
 * vertices_ and indices_ are scratch space shared by mesh uploads, streamed items and the 2D
 * layer.
 */
#include "engine/render/backends/gl/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/backends/gl/gl_shaders.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Returns 0 on failure, with the driver's log in `why` (cut at the buffer's size) and the shader
// already deleted. On success `why` is left alone and the caller owns the shader.
GLuint Compile(GLenum type, const char* source, std::string& why) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    why = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Links two compiled shaders; the shaders stay for the caller to delete.
GLuint LinkShaders(GLuint v, GLuint f, std::string& why) {
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader deleted while attached lives on until its program goes, so detaching here lets the
  // caller's delete take effect at once.
  glDetachShader(p, v);
  glDetachShader(p, f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    why = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Builds a one-off program from two sources. Both shaders are deleted whether or not linking
// worked, since a linked program no longer needs them; 0 means failure, with the reason in `why`.
GLuint Link(const char* vs, const char* fs, std::string& why) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, why);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, why);
  GLuint p = f ? LinkShaders(v, f, why) : 0;
  glDeleteShader(v);
  if (f) glDeleteShader(f);
  return p;
}

// The text put before the mesh fragment source. GLSL wants #version ahead of everything else, so
// it leads, and the defines then fix the variant at compile time: lit with 2 point lights, fog
// mode 1 and a texture gives LIT 1, POINT_LIGHTS 2, FOG_MODE 1, TEXTURED 1.
std::string MeshPrelude(bool lit, int pointLights, int fogMode, bool textured) {
  return "#version 330 core\n#define LIT " + std::to_string(lit ? 1 : 0) + "\n#define POINT_LIGHTS " +
         std::to_string(pointLights) + "\n#define FOG_MODE " + std::to_string(fogMode) + "\n#define TEXTURED " +
         std::to_string(textured ? 1 : 0) + "\n";
}

// Records the RenderVertex layout in the bound vertex array. Each pointer call also captures the
// buffer then bound to GL_ARRAY_BUFFER, so both must be bound before this runs. Locations 0 to 3
// have to agree with the vertex shaders.
void VertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RenderVertex),
                        reinterpret_cast<void*>(offsetof(RenderVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(RenderVertex),
                        reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RenderVertex),
                        reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalises the four colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RenderVertex),
                        reinterpret_cast<void*>(offsetof(RenderVertex, color)));
}

// GL ignores a uniform set at location -1, so these helpers may be called for a uniform that a
// shader variant does not have.
void Uniform(GLint loc, const Color& c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void Uniform3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }
void Uniform(GLint loc, const Vector3& v) { glUniform3f(loc, v.x, v.y, v.z); }

// Upper 3x3 of the inverse transpose (normals under non-uniform scale).
void NormalMatrix(const Matrix4x4& m, float out[9]) {
  Matrix4x4 inv = m.inverse();
  // Matrices are column-major, so element (row, column) sits at m[column * 4 + row]. Reading
  // inv.m[r * 4 + c] swaps the two, which is the transpose. A scale of (2, 1, 1) gives out[0] =
  // 0.5.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

// Determinant of the upper 3x3. DrawItemGl needs just its sign: a scale of (-1, 1, 1) gives -1, a
// mirrored model.
float Det3(const Matrix4x4& m) {
  return m.m[0] * (m.m[5] * m.m[10] - m.m[9] * m.m[6]) - m.m[4] * (m.m[1] * m.m[10] - m.m[9] * m.m[2]) +
         m.m[8] * (m.m[1] * m.m[6] - m.m[5] * m.m[2]);
}
}  // namespace

GlBackend::GlBackend() = default;

GlBackend::~GlBackend() { Release(); }

// Needs a current GL context. It stops at the first failure with the reason in `why`; what was
// created by then stays for Release to delete.
bool GlBackend::Init(std::string& why) {
  if (epoxy_gl_version() < 33) {
    why = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
    return false;
  }
  // One vertex shader serves all mesh variants, so it is compiled here once and kept until
  // Release; ProgramFor pairs it with a fragment shader per variant.
  std::string vertex = std::string("#version 330 core\n") + glsl::kMeshVertex;
  meshVertexShader_ = Compile(GL_VERTEX_SHADER, vertex.c_str(), why);
  if (!meshVertexShader_) return false;
  // The plainest variant proves the mesh shaders build here; the others follow on first use.
  if (!ProgramFor(MeshVariant{}, &why)) return false;
  sky_.id = Link(glsl::kSkyVertex, glsl::kSkyFragment, why);
  screen_.id = Link(glsl::kScreenVertex, glsl::kScreenFragment, why);
  if (!sky_.id || !screen_.id) return false;
  auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  sky_.viewport = u(sky_.id, "uViewport");
  sky_.top = u(sky_.id, "uTop");
  sky_.horizon = u(sky_.id, "uHorizon");
  screen_.screen = u(screen_.id, "uScreen");
  screen_.texture = u(screen_.id, "uTexture");

  // The core profile refuses to draw without a vertex array bound, even when no attribute is read.
  // DrawSky binds this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glGenBuffers(1, &streamIbo_);
  // The index buffer binding is part of the vertex array's state, so streamIbo_ is bound while
  // streamVao_ is. Later code binds streamVao_ and gets the index buffer with it.
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
  VertexLayout();
  glBindVertexArray(0);

  // One white texel, bound by BindTexture where there is no texture, so that untextured 2D batches
  // can use the same program as textured ones.
  uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and a texture without them would count as
  // incomplete; a plain filter avoids that.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed in both directions. This is context state, so setting it once covers
  // the texture uploads and ReadPixels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL holds an error flag until it is read, so this one check covers the calls above.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    why = "GL error " + std::to_string(err) + " while setting up";
    return false;
  }
  return true;
}

// Runs its body once, so it can be called while the GL context is still current and the
// destructor's later call does nothing. The flag is not reset here, so the backend is finished
// afterwards.
void GlBackend::Release() {
  if (released_) return;
  released_ = true;
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = 0;
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  if (white_) glDeleteTextures(1, &white_);
  if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
  if (streamIbo_) glDeleteBuffers(1, &streamIbo_);
  if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  for (MeshProgram& p : meshPrograms_)
    if (p.id) glDeleteProgram(p.id);
  meshPrograms_ = {};
  // currentMesh_ points into the array just reset, so it must go with it.
  currentMesh_ = nullptr;
  if (meshVertexShader_) glDeleteShader(meshVertexShader_);
  if (sky_.id) glDeleteProgram(sky_.id);
  if (screen_.id) glDeleteProgram(screen_.id);
}

// From here on frames go straight to the window's back buffer. With keepShownFrame, Blit also
// copies each frame so that it can be read after it was shown.
void GlBackend::DrawToWindow(bool keepShownFrame) {
  toWindow_ = true;
  keepShown_ = keepShownFrame;
  // drawn_ is set by BeginFrame, shown_ by Blit, and kept_ once fbo_ holds a copy of the shown
  // frame. Clearing all three makes ReadPixels refuse until the next BeginFrame.
  drawn_ = shown_ = kept_ = false;
}

// Packs a variant into a slot of meshPrograms_, with light as the highest digit (0 unlit, 1 to 5
// for lit with 0 to 4 point lights), then fog (0 to 3), then texture. Lit with 2 lights, fog 1 and
// a texture is (3 * 4 + 1) * 2 + 1 = 27; the highest index is (5 * 4 + 3) * 2 + 1 = 47. A new
// digit value changes the array size needed.
int GlBackend::VariantIndex(const MeshVariant& v) {
  int light = v.lit ? 1 + std::clamp(v.pointLights, 0, 4) : 0;
  return (light * 4 + std::clamp(v.fogMode, 0, 3)) * 2 + (v.textured ? 1 : 0);
}

int GlBackend::meshVariantsCompiled() const {
  int n = 0;
  for (const MeshProgram& p : meshPrograms_) n += p.id ? 1 : 0;
  return n;
}

// Returns the variant's program, building it on first use, or null if it does not build. A failure
// is remembered, so it is neither retried nor logged again. With `whyNot` the reason goes to the
// caller instead of the log, which is how Init reports it. A fresh build leaves the program bound.
GlBackend::MeshProgram* GlBackend::ProgramFor(const MeshVariant& v, std::string* whyNot) {
  MeshProgram& p = meshPrograms_[static_cast<size_t>(VariantIndex(v))];
  if (p.id) return &p;
  if (p.failed || !meshVertexShader_) return nullptr;
  std::string why;
  std::string source = MeshPrelude(v.lit, v.lit ? v.pointLights : 0, v.fogMode, v.textured) + glsl::kMeshFragment;
  GLuint f = Compile(GL_FRAGMENT_SHADER, source.c_str(), why);
  p.id = f ? LinkShaders(meshVertexShader_, f, why) : 0;
  if (f) glDeleteShader(f);
  if (!p.id) {
    p.failed = true;
    if (whyNot)
      *whyNot = why;
    else
      Log::Error("render: a mesh shader variant does not build; its meshes are not drawn: " + why);
    return nullptr;
  }
  auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = u("uModel");
  p.viewProj = u("uViewProj");
  p.normalMatrix = u("uNormalMatrix");
  p.texST = u("uTexST");
  p.color = u("uColor");
  p.ambient = u("uAmbient");
  p.lightDir = u("uLightDir");
  p.lightColor = u("uLightColor");
  p.pointPosRange = u("uPointPosRange");
  p.pointColor = u("uPointColor");
  p.fogColor = u("uFogColor");
  p.fogParams = u("uFogParams");
  p.cameraPos = u("uCameraPos");
  // Marks the per-pass uniforms as not sent, so UseMeshProgram uploads them before the first draw.
  p.passUploaded = 0;
  // glUniform1i writes to the bound program, hence the bind. The sampler's unit stays with the
  // program, so setting it once is enough; currentMesh_ then records the new binding.
  glUseProgram(p.id);
  glUniform1i(u("uTexture"), 0);
  currentMesh_ = &p;
  return &p;
}

// Makes fbo_ match the size and depth wanted, and returns early if it does. Otherwise the storage
// is allocated anew, the old pixels are lost and fbo_ is left bound, so callers bind their own
// targets afterwards.
void GlBackend::EnsureFramebuffer(int width, int height, bool withDepth) {
  if (fbo_ && width == fbWidth_ && height == fbHeight_ && withDepth == fbHasDepth_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
  }
  fbWidth_ = width;
  fbHeight_ = height;
  fbHasDepth_ = withDepth;
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  if (withDepth) {
    // Depth only: nothing draws with a stencil, and clearing a packed depth-stencil buffer's
    // depth alone costs a masked write.
    if (!depthRb_) glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  } else {
    // Blit's copies of window frames hold colour alone, so the depth buffer is detached and then
    // freed.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    depthRb_ = 0;
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render: the off-screen framebuffer is incomplete");
}

void GlBackend::BeginFrame(int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  // A minimised window may report 0; at least one pixel keeps the framebuffer valid.
  frameWidth_ = std::max(1, width);
  frameHeight_ = std::max(1, height);
  if (!toWindow_) EnsureFramebuffer(frameWidth_, frameHeight_, true);
  drawn_ = true;
  shown_ = kept_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
  glViewport(0, 0, frameWidth_, frameHeight_);
  // glClear obeys the scissor box and the colour mask, so leftovers of the last frame must not
  // limit this one.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The first camera usually clears the whole frame itself; the black clear waits for it.
  clearPending_ = true;
  // Resources whose owners died are freed in bulk, about every 5 seconds at 60 frames a second, so
  // their GPU memory may linger that long.
  if (frame_ % 300 == 0) Sweep();
}

// Clears the whole target to black, whatever the viewport. Scissor and depth mask are set first
// because both would restrict the clear. The scissor test stays off, so a camera pass must set its
// own box after this.
void GlBackend::ClearFrame() {
  clearPending_ = false;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Entries go when the CPU object is gone. erase returns the next entry, so the loop steps
    // forward once on either path. Pointers from MeshFor do not survive this, which is why it runs
    // at the start of a frame.
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Binds the texture on the active unit, creating or refreshing its GPU copy as needed. A null or
// empty reference binds the white texel instead.
GLuint GlBackend::BindTexture(const std::shared_ptr<Texture2D>* ref) {
  const Texture2D* t = ref ? ref->get() : nullptr;
  if (!t) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  GpuTexture& g = textures_[t];
  bool fresh = g.id == 0 || g.owner.expired();  // an expired owner means a new texture at an old address
  if (fresh) {
    // With a reused address the old GL name is kept, and the zeroed size below forces new storage.
    // The zeroed revision forces the upload, which counts on live textures having a nonzero
    // revision.
    if (!g.id) glGenTextures(1, &g.id);
    g.owner = *ref;
    g.revision = 0;
    g.width = g.height = 0;
  }
  glBindTexture(GL_TEXTURE_2D, g.id);
  if (g.revision != t->revision()) {
    const void* data = t->rawData().data();
    // Same size: the pixels are replaced in the existing storage. A changed size needs
    // glTexImage2D to allocate again.
    if (g.width != t->width() || g.height != t->height()) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
      g.width = t->width();
      g.height = t->height();
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    g.revision = t->revision();
  }
  // Neither filter uses mipmaps, as just level 0 is uploaded. Any mode but Point is linear, and
  // any wrap but Clamp repeats.
  GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // These settings live in the texture object, so they are sent again just on change. A fresh
  // entry sends them whatever the cached value says.
  if (fresh || g.filter != filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    g.filter = filter;
  }
  if (fresh || g.wrap != wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.wrap = wrap;
  }
  return g.id;
}

// Returns the mesh's GPU copy, uploading it if the revision moved. `mesh` must not be empty. The
// result points into meshes_ and is meant for immediate use.
GlBackend::GpuMesh* GlBackend::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  if (g.vao == 0 || g.owner.expired()) {
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      VertexLayout();
      glBindVertexArray(0);
    }
    g.owner = mesh;
    g.revision = 0;
  }
  if (g.revision != mesh->revision()) {
    const Mesh& m = *mesh;
    // This overwrites the shared scratch arrays, so MeshFor must not run while they hold geometry
    // that has yet to be uploaded.
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < m.vertexCount(); ++i) {
      RenderVertex v;
      v.position = m.vertices()[i];
      // Normals, uvs and colours are optional, but if present they are indexed per vertex. A
      // missing one leaves RenderVertex's default.
      if (!m.normals().empty()) v.normal = m.normals()[i];
      if (!m.uv().empty()) v.uv = m.uv()[i];
      if (!m.colors().empty()) v.color = PackColor(m.colors()[i]);
      vertices_.push_back(v);
    }
    g.subMeshes.clear();
    for (int s = 0; s < m.subMeshCount(); ++s) {
      const auto& t = m.GetTriangles(s);
      // All submeshes share one index buffer, and each remembers its first index and count:
      // submeshes of 6 and 3 indices become (0, 6) and (6, 3).
      g.subMeshes.emplace_back(static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(t.size()));
      indices_.insert(indices_.end(), t.begin(), t.end());
    }
    // The vertex array brings its index buffer back with it. The GL_ARRAY_BUFFER binding is not
    // part of that state, so the vertex buffer is bound by hand.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(RenderVertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.revision = mesh->revision();
  }
  return &g;
}

// Draws one camera's items into its rectangle. pass.items must list the opaque items before the
// blended ones, because the sky goes in at the first blended item. An empty viewport returns early
// and leaves the pending clear to whatever draws next.
void GlBackend::RenderCamera(const CameraPass& pass) {
  int vx = static_cast<int>(std::lround(pass.viewport.x)), vy = static_cast<int>(std::lround(pass.viewport.y));
  int vw = static_cast<int>(std::lround(pass.viewport.width)), vh = static_cast<int>(std::lround(pass.viewport.height));
  if (vw <= 0 || vh <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
  bool wholeFrame = vx <= 0 && vy <= 0 && vx + vw >= frameWidth_ && vy + vh >= frameHeight_;
  bool clearsColor = pass.clear == ClearKind::Skybox || pass.clear == ClearKind::SolidColor;
  // The black clear is skipped if this camera covers the frame and fills its colour anyway. In an
  // 800x600 frame a solid-colour camera at (0, 0, 800, 600) skips it, while one 400 wide gets the
  // whole frame cleared first, as the other half would otherwise show old pixels.
  if (clearPending_ && !(wholeFrame && clearsColor)) ClearFrame();
  clearPending_ = false;
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport; the scissor box is what keeps this camera's clear inside its
  // rectangle.
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  // A blended draw or the sky may have left depth writes off, and then the depth clear would do
  // nothing.
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  switch (pass.clear) {
    case ClearKind::Skybox:
    case ClearKind::SolidColor:
      // A sky colours every pixel that the opaque meshes leave, so its colour clear would be
      // overwritten everywhere.
      if (pass.drawSky) {
        glClear(GL_DEPTH_BUFFER_BIT);
      } else {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      break;
    case ClearKind::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearKind::Nothing:
      break;
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a later item drawn over the same surface shows, and a fragment exactly
  // on the far plane still beats the cleared depth of 1.0.
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CW);
  pass_ = &pass;
  // A new serial makes every program's uploaded uniforms stale, so each one gets this pass's
  // values when it is first used.
  ++passSerial_;
  // Opaque meshes first, then the sky behind them (only where nothing was drawn), then the
  // transparent ones over both: the sky is drawn before the first blended item.
  bool skyDrawn = !pass.drawSky;
  for (const DrawItem* item : pass.items) {
    if (!skyDrawn && item->blend != BlendKind::Opaque) {
      DrawSky(pass, vx, vy, vw, vh);
      skyDrawn = true;
    }
    DrawItemGl(*item, pass.view);
  }
  // No blended item came up, so the sky still has to follow the opaque ones.
  if (!skyDrawn) DrawSky(pass, vx, vy, vw, vh);
  // The pass belongs to the caller, so the pointer must not outlive this call.
  pass_ = nullptr;
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

// Draws three vertices without any vertex data. The depth test stays as the pass set it, but depth
// writes, blending and culling are left off; DrawItemGl sets all three again for each item it
// draws.
void GlBackend::DrawSky(const CameraPass& pass, int vx, int vy, int vw, int vh) {
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(sky_.id);
  // The sky program is now the bound one. Without this reset UseMeshProgram could skip its bind,
  // and mesh uniforms would go to the sky program.
  currentMesh_ = nullptr;
  glUniform4f(sky_.viewport, static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw),
              static_cast<float>(vh));
  Uniform(sky_.top, pass.skyTop);
  Uniform(sky_.horizon, pass.skyHorizon);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

// Picks the variant for an item from its shading and texture and from the pass's lighting. On
// true, currentMesh_ is set, bound and holds this pass's uniforms; on false the variant does not
// build and the item is skipped.
bool GlBackend::UseMeshProgram(const DrawItem& item) {
  const LightingData& l = pass_->lighting;
  MeshVariant v;
  v.lit = item.shading == ShadingKind::Lit;
  // Unlit items count as having no point lights, and fog that is off counts as mode 0, so items
  // that would look alike share one program.
  v.pointLights = v.lit ? std::clamp(l.pointCount, 0, 4) : 0;
  v.fogMode = l.fog ? std::clamp(l.fogMode, 0, 3) : 0;
  v.textured = item.texture && *item.texture;
  MeshProgram* p = ProgramFor(v);
  if (!p) return false;
  if (p != currentMesh_) {
    glUseProgram(p->id);
    currentMesh_ = p;
  }
  if (p->passUploaded != passSerial_) UploadPassUniforms(*p);
  return true;
}

// `p` must be the bound program. Uniform values stay with their program when another is bound, so
// one upload per program and pass is enough.
void GlBackend::UploadPassUniforms(MeshProgram& p) {
  p.passUploaded = passSerial_;
  const LightingData& l = pass_->lighting;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, pass_->view.viewProjection.m);
  Uniform3(p.ambient, l.ambient);
  // Without a directional light a black one is sent with a fixed unit direction, so the shader
  // gets a usable vector and no stale light from an earlier pass.
  Uniform(p.lightDir, l.hasDirectional ? l.directionalDirection.normalized() : Vector3(0, 0, 1));
  Uniform3(p.lightColor, l.hasDirectional ? l.directionalColor : Color::black());
  // -1 means the variant has no such uniform, and the packing is skipped. Otherwise all four slots
  // are sent whatever the count, as x, y, z, range: the range of light 2 lands in posRange[11].
  if (p.pointPosRange >= 0) {
    float posRange[16], colors[12];
    for (int i = 0; i < 4; ++i) {
      posRange[i * 4] = l.points[i].position.x;
      posRange[i * 4 + 1] = l.points[i].position.y;
      posRange[i * 4 + 2] = l.points[i].position.z;
      posRange[i * 4 + 3] = l.points[i].range;
      colors[i * 3] = l.points[i].color.r;
      colors[i * 3 + 1] = l.points[i].color.g;
      colors[i * 3 + 2] = l.points[i].color.b;
    }
    glUniform4fv(p.pointPosRange, 4, posRange);
    glUniform3fv(p.pointColor, 4, colors);
  }
  Uniform3(p.fogColor, l.fogColor);
  glUniform3f(p.fogParams, l.fogDensity, l.fogStart, l.fogEnd);
  Uniform(p.cameraPos, pass_->view.position);
}

// Draws one item from a cached mesh or from geometry its renderer builds on the spot. A null
// item.mesh selects the renderer; a non-null pointer to an empty mesh draws nothing, as does a
// submesh index out of range.
void GlBackend::DrawItemGl(const DrawItem& item, const CameraView& view) {
  GLuint vao = 0;
  GLsizei count = 0;
  uintptr_t first = 0;
  if (item.mesh) {
    if (!*item.mesh) return;
    GpuMesh* g = MeshFor(*item.mesh);
    if (item.subMesh < 0 || item.subMesh >= static_cast<int>(g->subMeshes.size())) return;
    vao = g->vao;
    first = g->subMeshes[static_cast<size_t>(item.subMesh)].first;
    count = static_cast<GLsizei>(g->subMeshes[static_cast<size_t>(item.subMesh)].second);
  } else {
    vertices_.clear();
    indices_.clear();
    item.renderer->BuildGeometry(item, view, vertices_, indices_);
    if (indices_.empty()) return;
    // Bound before the uploads so that the index data goes to streamIbo_ and not to another vertex
    // array's buffer.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Orphaning the stream buffers lets the driver hand out fresh storage instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(RenderVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    vao = streamVao_;
    count = static_cast<GLsizei>(indices_.size());
  }
  if (count == 0 || !UseMeshProgram(item)) return;
  // Valid because UseMeshProgram returned true; the uniforms below go to this program.
  MeshProgram& p = *currentMesh_;
  switch (item.blend) {
    case BlendKind::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendKind::Alpha:
      glEnable(GL_BLEND);
      // Colour blends as usual, but alpha accumulates coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
      // = 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still hidden by nearer opaque ones, but they write no depth, or they
      // would cut out blended items drawn after them.
      glDepthMask(GL_FALSE);
      break;
    case BlendKind::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  static const Matrix4x4 kIdentity = Matrix4x4::identity();
  const Matrix4x4& model = item.model ? *item.model : kIdentity;
  if (item.cullBack) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(Det3(model) < 0 ? GL_CCW : GL_CW);  // a mirror turns the winding over
  } else {
    glDisable(GL_CULL_FACE);
  }
  glUniformMatrix4fv(p.model, 1, GL_FALSE, model.m);
  if (p.normalMatrix >= 0) {  // lit variants only
    float nm[9];
    if (model.isIdentity()) {
      // Indices 0, 4 and 8 are the diagonal, so this is the identity without the cost of an
      // inverse.
      for (int i = 0; i < 9; ++i) nm[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    } else {
      NormalMatrix(model, nm);
    }
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, nm);
  }
  if (p.texST >= 0) glUniform4f(p.texST, item.texST.x, item.texST.y, item.texST.z, item.texST.w);
  Uniform(p.color, item.color);
  if (item.texture && *item.texture) BindTexture(item.texture);
  glBindVertexArray(vao);
  // GL takes a byte offset into the index buffer: first index 6 becomes 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(uint32_t)));
  ++drawCalls_;
}

// ---- 2D ------------------------------------------------------------------------------------------

void GlBackend::AddBatchVertices(const std::shared_ptr<Texture2D>& texture, const Draw2DCommand& c,
                                 uint32_t firstIndex) {
  // The command's indices run from firstIndex to the end of indices_, so this must be called right
  // after they are appended. A command that added none makes no batch.
  uint32_t count = static_cast<uint32_t>(indices_.size()) - firstIndex;
  if (count == 0) return;
  bool clip = c.hasClip;
  int cx = 0, cy = 0, cw = 0, ch = 0;
  if (clip) {
    Rect r = c.clip.Normalized();
    // The clip is rounded outwards to whole pixels, so partly covered ones stay visible: 10.4 to
    // 20.2 becomes x 10, width 11. Rounding before the comparison also lets clips that end up on
    // the same pixels share a batch.
    cx = static_cast<int>(std::floor(r.x));
    cy = static_cast<int>(std::floor(r.y));
    cw = std::max(0, static_cast<int>(std::ceil(r.xMax())) - cx);
    ch = std::max(0, static_cast<int>(std::ceil(r.yMax())) - cy);
  }
  if (!batches_.empty()) {
    // Just the last batch may grow. Joining an earlier one would draw this command beneath what
    // lies between them. Two quads with the same texture and clip become one batch of 12 indices.
    Batch2D& b = batches_.back();
    if (b.texture == texture && b.clip == clip &&
        (!clip || (b.clipX == cx && b.clipY == cy && b.clipW == cw && b.clipH == ch)) &&
        b.first + b.count == firstIndex) {
      b.count += count;
      return;
    }
  }
  Batch2D b;
  b.texture = texture;
  b.first = firstIndex;
  b.count = count;
  b.clip = clip;
  b.clipX = cx;
  b.clipY = cy;
  b.clipW = cw;
  b.clipH = ch;
  batches_.push_back(std::move(b));
}

// Appends a rectangle, cut down by its fill amount, to the scratch arrays. A fill of 0 adds
// nothing.
void GlBackend::Quad2D(const Draw2DCommand& c) {
  uint32_t firstIndex = static_cast<uint32_t>(indices_.size());
  Rect r = c.rect, uv = c.uv;
  float fill = std::clamp(c.fill, 0.0f, 1.0f);
  if (fill <= 0) return;
  uint32_t col = PackColor(c.color);
  auto put = [&](float x, float y, float u, float v) {
    Vector3 p(x, y, 0);
    if (c.hasMatrix) p = c.matrix.MultiplyPoint3x4(p);
    vertices_.push_back({p, Vector3(0, 0, -1), Vector2(u, v), col});
    return static_cast<uint32_t>(vertices_.size() - 1);
  };
  // A partial radial fill is a fan of triangles around the centre; a full one is simply the plain
  // quad below.
  if (c.fillMethod == FillMethod::Radial360 && fill < 1) {
    Vector2 centre = r.center();
    uint32_t mid = put(centre.x, centre.y, uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f);
    // A full turn would take 48 steps of 7.5 degrees; a fill of 0.25 takes 12. Two is the least.
    int steps = std::max(2, static_cast<int>(std::ceil(48 * fill)));
    uint32_t prev = 0;
    for (int i = 0; i <= steps; ++i) {
      float a = 2 * kPi * fill * i / steps;  // clockwise from the top
      // Sine for x and cosine for y make angle 0 point up and a quarter turn point right, as y
      // grows upwards here.
      float dx = std::sin(a), dy = std::cos(a);
      // Stretches the direction until its longer part is 1, which puts the point on the
      // rectangle's edge instead of a circle. At 45 degrees both parts are 0.707, k is 1.414 and
      // (nx, ny) is the corner (1, 1). The longer part is at least 0.707, so this does not divide
      // by zero.
      float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
      float nx = 0.5f + 0.5f * dx * k, ny = 0.5f + 0.5f * dy * k;
      uint32_t cur = put(r.x + nx * r.width, r.y + ny * r.height, uv.x + nx * uv.width, uv.y + ny * uv.height);
      // The first rim point has no predecessor, so triangles start with the second.
      if (i > 0) indices_.insert(indices_.end(), {mid, prev, cur});
      prev = cur;
    }
  } else {
    // The uv shrinks along with the rectangle, so the image is cropped, not squeezed: 100 wide at
    // fill 0.25 draws the left 25 with the left quarter of the uv. Vertical keeps the bottom part.
    if (c.fillMethod == FillMethod::Vertical) {
      r.height *= fill;
      uv.height *= fill;
    } else {
      r.width *= fill;
      uv.width *= fill;
    }
    uint32_t a = put(r.x, r.y, uv.x, uv.y);
    uint32_t b = put(r.x, r.yMax(), uv.x, uv.yMax());
    uint32_t d = put(r.xMax(), r.yMax(), uv.xMax(), uv.yMax());
    uint32_t e = put(r.xMax(), r.y, uv.xMax(), uv.y);
    indices_.insert(indices_.end(), {a, b, d, a, d, e});
  }
  AddBatchVertices(c.texture, c, firstIndex);
}

void GlBackend::Text2D(const Draw2DCommand& c) {
  if (c.text.empty()) return;
  RenderModule* rm = RenderModule::Current();
  // The command's own font wins, then the module's default. With neither this refers to the empty
  // c.font, and the next line gives up.
  const std::shared_ptr<Font>& font = c.font ? c.font : rm ? rm->defaultFont() : c.font;
  if (!font) return;
  int px = std::max(1, c.fontSize);
  glyphs_.clear();
  // Alignment counts through a 3x3 grid row by row: a % 3 is the column, a / 3 the row from the
  // top. Value 5 is the last column of the middle row.
  int a = static_cast<int>(c.alignment);
  TextBlock block = LayoutText(*font, c.text, px, c.wrap ? c.rect.width : 0, c.rect.width, a % 3, 1, glyphs_);
  // The top edge of the text block. In a rectangle from y 0 to 100 a block 40 high starts at 100
  // for the top row, 70 for the middle and 40 for the bottom.
  float top = a / 3 == 0   ? c.rect.yMax()
              : a / 3 == 1 ? c.rect.center().y + block.height * 0.5f
                           : c.rect.y + block.height;
  // A whole-pixel top keeps glyph rows from being smeared over two pixel rows when no matrix moves
  // them.
  top = std::round(top);
  uint32_t firstIndex = static_cast<uint32_t>(indices_.size());
  uint32_t col = PackColor(c.color);
  auto put = [&](float x, float y, float u, float v) {
    Vector3 p(x, y, 0);
    if (c.hasMatrix) p = c.matrix.MultiplyPoint3x4(p);
    vertices_.push_back({p, Vector3(0, 0, -1), Vector2(u, v), col});
    return static_cast<uint32_t>(vertices_.size() - 1);
  };
  for (const GlyphQuad& q : glyphs_) {
    // Glyph rectangles are offsets from the rectangle's left edge and the block's top.
    float x0 = c.rect.x + q.rect.x, y0 = top + q.rect.y;
    uint32_t i0 = put(x0, y0, q.uv.x, q.uv.y);
    uint32_t i1 = put(x0, y0 + q.rect.height, q.uv.x, q.uv.yMax());
    uint32_t i2 = put(x0 + q.rect.width, y0 + q.rect.height, q.uv.xMax(), q.uv.yMax());
    uint32_t i3 = put(x0 + q.rect.width, y0, q.uv.xMax(), q.uv.y);
    indices_.insert(indices_.end(), {i0, i1, i2, i0, i2, i3});
  }
  AddBatchVertices(font->Atlas(px), c, firstIndex);
}

// Gathers all commands into one vertex and index stream, uploads it once and draws it batch by
// batch. Depth testing is off, so the order of the commands decides what lies on top.
void GlBackend::Render2D(const std::vector<const Draw2DCommand*>& commands) {
  if (commands.empty()) return;
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (const Draw2DCommand* c : commands) {
    if (c->kind == Draw2DCommand::Kind::Text)
      Text2D(*c);
    else
      Quad2D(*c);
  }
  // Nothing to draw; a pending clear is left for EndFrame.
  if (indices_.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
  if (clearPending_) ClearFrame();
  glViewport(0, 0, frameWidth_, frameHeight_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(screen_.id);
  // The screen program replaced the mesh program, so the next mesh draw has to bind its own again.
  currentMesh_ = nullptr;
  glUniform2f(screen_.screen, static_cast<float>(frameWidth_), static_cast<float>(frameHeight_));
  glUniform1i(screen_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(RenderVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  for (const Batch2D& b : batches_) {
    if (b.clip) {
      if (b.clipW == 0 || b.clipH == 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clipX, b.clipY, b.clipW, b.clipH);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    BindTexture(b.texture ? &b.texture : nullptr);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // Texture references end with the frame so that the 2D list does not keep textures alive.
  for (auto& b : batches_) b.texture.reset();
}

void GlBackend::EndFrame() {
  if (clearPending_) {
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
    ClearFrame();  // no camera drew: a black frame
  }
  // Leaves depth writes on and blending off, whatever the last item or the 2D layer had set.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Copies a rectangle of the current frame as four bytes per pixel, bottom row first as GL delivers
// it. Returns false if no frame was drawn, the rectangle leaves the frame, the frame is gone or GL
// reports an error.
bool GlBackend::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
  if (!drawn_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > frameWidth_ || y + height > frameHeight_)
    return false;
  // Off-screen, or a window's frame kept as it was shown: the framebuffer. A window's frame not
  // shown yet: its back buffer. A frame shown without a copy is gone (after the swap neither
  // buffer need hold it); from then on the window keeps a copy of each frame.
  if (toWindow_ && shown_ && !kept_) {
    if (!keepShown_)
      Log::Info("render: a frame was read after it was shown; the window keeps a copy of each frame from now on");
    keepShown_ = true;
    return false;
  }
  bool fromFbo = !toWindow_ || kept_;
  if (fromFbo && (!fbo_ || x + width > fbWidth_ || y + height > fbHeight_)) return false;
  // The limit of 8 ends the loop even if GL keeps returning an error, as it can without a working
  // context.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }  // errors of earlier calls are not this read's
  // The cast comes first so that the whole product is computed in size_t rather than int.
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFbo ? fbo_ : 0);
  if (!fromFbo) glReadBuffer(GL_BACK);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, drawTarget());
  return glGetError() == GL_NO_ERROR;
}

// Off-screen, this copies the frame to the window. Drawing to the window, the pixels are already
// there, so it marks the frame shown and copies it to fbo_ if asked; it must run before the
// buffers are swapped, as the back buffer's content is undefined afterwards. A second call for the
// same frame does nothing in that mode.
void GlBackend::Blit(int windowWidth, int windowHeight) {
  if (toWindow_) {
    if (!drawn_ || shown_) return;
    shown_ = true;
    if (!keepShown_) return;
    EnsureFramebuffer(frameWidth_, frameHeight_, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // The scissor test limits blits as well, so a leftover box would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, frameWidth_, frameHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept_ = true;
    return;
  }
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // The frame is stretched to the window. Equal sizes copy pixel for pixel with GL_NEAREST;
  // 1280x720 shown at 1920x1080 is smoothed with GL_LINEAR.
  glBlitFramebuffer(0, 0, fbWidth_, fbHeight_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    (windowWidth == fbWidth_ && windowHeight == fbHeight_) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace eng
