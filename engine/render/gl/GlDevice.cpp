/*
 * Turns render commands into OpenGL calls: Execute visits one command at a time, between
 * BeginFrame and EndFrame, and `current` holds the target last bound through Bind. DrawItems and
 * Blit get a program, set blend, depth, cull and stencil state through ApplyPass, and feed
 * uniforms and textures through BindMaterial. Global values are read from the ShaderGlobals passed
 * to Execute, so the commands that set them do nothing here. ApplyPass skips a pass that is
 * already applied, so code that changes the same GL state elsewhere must clear appliedPass.
 */
#include "engine/render/gl/GlDevice.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

namespace {

const int COLOR = Shader::PropertyToId("_Color");
const int MAIN_TEX = Shader::PropertyToId("_MainTex");
// Both count frames. A mesh last used in frame 130 survives the sweep at 720 (590 frames unused)
// and goes at 840 (710 unused).
constexpr long SWEEP_EVERY = 120;
constexpr long UNUSED_FRAMES = 600;

// A _Color set by neither material nor globals reads as white, so a shader that multiplies by it
// keeps its colours; other vectors read as zero.
glm::vec4 DefaultVector(int id) { return id == COLOR ? glm::vec4(1.0f) : glm::vec4(0.0f); }

// The glUniform call must match the size the shader declares, or GL rejects it, so the declared
// type picks how many components are sent. Types not listed keep their value.
void UploadVector(GLenum type, GLint location, glm::vec4 v) {
  switch (type) {
    case GL_FLOAT: glUniform1f(location, v.x); break;
    case GL_FLOAT_VEC2: glUniform2f(location, v.x, v.y); break;
    case GL_FLOAT_VEC3: glUniform3f(location, v.x, v.y, v.z); break;
    case GL_FLOAT_VEC4: glUniform4f(location, v.x, v.y, v.z, v.w); break;
    default: break;
  }
}

}  // namespace

// Has one overload per command type for std::visit; a new command type without one does not
// compile.
struct GlDevice::Visitor {
  GlDevice& d;
  const ShaderGlobals& globals;

  void operator()(const GetTemporaryRTCommand& c) const { d.targets.GetTemporary(c.id, c.descriptor, c.filter); }
  void operator()(const ReleaseTemporaryRTCommand&) const {}
  void operator()(const SetRenderTargetCommand& c) const { d.Bind(d.Resolve(c.target)); }
  void operator()(const ClearRenderTargetCommand& c) const {
    GLbitfield bits = 0;
    if (c.clearColor) {
      // glClear obeys the write masks, so they are opened before clearing. A pass without depth
      // writes would otherwise leave the old depth in place.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClearColor(c.color.x, c.color.y, c.color.z, c.color.w);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (c.clearDepth) {
      glDepthMask(GL_TRUE);
      GlApi::ClearDepth(c.depth);
      glStencilMask(0xFF);
      glClearStencil(0);
      bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
      // The depth and stencil masks no longer match the applied pass, so the next draw must set
      // its state again.
      d.appliedPass = nullptr;
    }
    if (bits) glClear(bits);
  }
  void operator()(const SetGlobalFloatCommand&) const {}
  void operator()(const SetGlobalVectorCommand&) const {}
  void operator()(const SetGlobalMatrixCommand&) const {}
  void operator()(const SetGlobalTextureCommand&) const {}
  void operator()(const SetKeywordCommand&) const {}
  void operator()(const SetViewportCommand& c) const {
    glViewport(static_cast<GLint>(c.rect.x), static_cast<GLint>(c.rect.y), static_cast<GLsizei>(c.rect.width),
               static_cast<GLsizei>(c.rect.height));
  }
  void operator()(const SetScissorCommand& c) const {
    if (!c.enabled) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(c.rect.x), static_cast<GLint>(c.rect.y), static_cast<GLsizei>(c.rect.width),
              static_cast<GLsizei>(c.rect.height));
  }
  void operator()(const BlitCommand& c) const { d.Blit(c, globals); }
  void operator()(const SampleCommand&) const {}
  void operator()(const SetupCameraCommand& c) const {
    // Stored before resolving, because later CameraTarget identifiers resolve to this target until
    // the next camera is set up.
    d.cameraTarget = c.target;
    d.Bind(d.Resolve(RenderTargetIdentifier(c.target)));
  }
  void operator()(const DrawRenderersCommand& c) const { d.DrawItems(c, globals); }
  void operator()(const DrawCanvasesCommand& c) const {
    static const auto uiShader = Shader::Find("Hidden/UI");
    // Into the camera's own target (overlays: the screen), whatever the pipeline left bound.
    d.Bind(d.Resolve(RenderTargetIdentifier(c.camera ? c.camera->targetTexture : nullptr)));
    d.ui.Draw(c, d.programs.Get(*uiShader, 0, globals, nullptr), d.textures, d.current.size, d.frame);
    // The canvas drawing bypasses ApplyPass, so its state cannot be assumed to match the last
    // pass.
    d.appliedPass = nullptr;
  }
};

GlDevice::GlDevice(std::function<glm::ivec2()> screenSize) : screenSize(std::move(screenSize)) {
  // The core profile refuses to draw without a vertex array bound, even when no attributes are
  // read; Blit uses this empty one.
  glGenVertexArrays(1, &emptyVao);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
}

GlDevice::~GlDevice() {
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

std::string GlDevice::Describe() {
  auto text = [](GLenum what) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " / " + text(GL_RENDERER);
}

void GlDevice::BeginFrame() {
  ++frame;
  cameraTarget.reset();
  appliedPass = nullptr;
  // A scissor left on by the previous frame would clip this frame's clears and draws.
  glDisable(GL_SCISSOR_TEST);
  Bind(Resolve(RenderTargetIdentifier()));
}

void GlDevice::EndFrame() {
  if (frame % SWEEP_EVERY == 0) {
    meshes.Sweep(frame, UNUSED_FRAMES);
    textures.Sweep(frame, UNUSED_FRAMES);
  }
  Bind(Resolve(RenderTargetIdentifier()));
}

void GlDevice::WaitIdle() { glFinish(); }

void GlDevice::Execute(const RenderCommand& command, const ShaderGlobals& globals) {
  std::visit(Visitor{*this, globals}, command);
}

// Gives the framebuffer, pixel size and colour texture behind an identifier. CameraTarget is
// resolved again through the stored camera target, and a temporary that cannot be found falls back
// to the screen. The screen size is asked for on each call, so a resized window is picked up.
GlDevice::Bound GlDevice::Resolve(const RenderTargetIdentifier& target) {
  switch (target.Kind()) {
    case RenderTargetKind::Screen: return {0, screenSize(), 0};
    case RenderTargetKind::CameraTarget: return Resolve(RenderTargetIdentifier(cameraTarget));
    case RenderTargetKind::Temporary:
      if (auto* t = targets.FindTemporary(target.PropertyId()))
        return {t->fbo, {t->descriptor.width, t->descriptor.height}, t->color};
      return {0, screenSize(), 0};
    case RenderTargetKind::Texture: {
      auto& t = targets.ForTexture(*target.Texture());
      return {t.fbo, {t.descriptor.width, t.descriptor.height}, t.color};
    }
  }
  return {0, screenSize(), 0};
}

GLuint GlDevice::TextureOf(const RenderTargetIdentifier& target) {
  if (target.Kind() == RenderTargetKind::Screen) return 0;
  return Resolve(target).colorTexture;
}

// Also resets the viewport to the whole target, so a custom viewport has to be set after the
// target, not before.
void GlDevice::Bind(const Bound& target) {
  current = target;
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.size.x, target.size.y);
}

void GlDevice::ApplyPass(const ShaderPass& pass) {
  // Passes are compared by address, which is enough to skip the state calls for runs of items
  // sharing one pass.
  if (appliedPass == &pass) return;
  appliedPass = &pass;
  if (pass.blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // GL_MIN ignores the blend factors, so the function set below matters only for the additive
    // equation.
    glBlendEquation(pass.blend == BlendMode::Minimum ? GL_MIN : GL_FUNC_ADD);
    // Alpha gets its own source factor of one so that coverage adds up: 0.5 over an opaque 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    if (pass.blend == BlendMode::Alpha)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  // Stays enabled even for a pass that ignores depth, because GL writes no depth while the test is
  // off; GL_ALWAYS lets everything through instead.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(pass.depthTest == DepthTest::LessEqual ? GL_LEQUAL : pass.depthTest == DepthTest::Less ? GL_LESS : GL_ALWAYS);
  glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
  if (pass.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  if (pass.stencil == StencilMode::Once) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // Draws only where the stencil is still 0 and raises it when a fragment passes the depth test,
    // so overlapping triangles touch a pixel once until the next depth clear resets the stencil.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

// The program must already be in use. Each value comes from the material first, then the globals,
// then a default; matrices come from the globals alone, with identity as the default.
void GlDevice::BindMaterial(GlProgram& program, const Material& material, const ShaderGlobals& globals) {
  // Uniform values stay in the program between draws, so they are sent again only when the
  // material id or globals version differs from the last upload. Texture units are shared by all
  // programs and are therefore bound every time.
  bool upload = program.uploadedMaterial != material.Id() || program.uploadedGlobals != globals.Version();
  program.uploadedMaterial = material.Id();
  program.uploadedGlobals = globals.Version();
  for (const GlProgram::Uniform& u : program.Uniforms()) {
    if (u.textureUnit >= 0) {
      GLuint texture = 0;
      if (auto image = material.GetTexture(u.propertyId)) {
        texture = textures.Get(*image, frame);
      } else if (auto* global = globals.Texture(u.propertyId)) {
        texture = global->isTarget ? TextureOf(global->target) : global->image ? textures.Get(*global->image, frame) : 0;
      }
      // Covers both an unset texture and a global target that resolves to the screen, which has no
      // texture to sample.
      if (!texture) texture = textures.Get(*Texture::White(), frame);
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
      glBindTexture(GL_TEXTURE_2D, texture);
      continue;
    }
    if (!upload) continue;
    if (u.type == GL_FLOAT_MAT4) {
      const glm::mat4* m = globals.Matrix(u.propertyId);
      glm::mat4 value = m ? *m : glm::mat4(1.0f);
      glUniformMatrix4fv(u.location, 1, GL_FALSE, &value[0][0]);
    } else if (u.type == GL_FLOAT) {
      const float* f = material.GetFloat(u.propertyId);
      if (!f) f = globals.Float(u.propertyId);
      glUniform1f(u.location, f ? *f : 0.0f);
    } else {
      const glm::vec4* v = material.GetVector(u.propertyId);
      if (!v) v = globals.Vector(u.propertyId);
      UploadVector(u.type, u.location, v ? *v : DefaultVector(u.propertyId));
    }
  }
}

// Changes program, material and vertex array only when they differ from the previous item's, so
// items sorted by these cost fewer GL calls.
void GlDevice::DrawItems(const DrawRenderersCommand& command, const ShaderGlobals& globals) {
  GlProgram* program = nullptr;
  const Material* material = nullptr;
  GLuint vao = 0;
  for (const DrawItem& item : command.items) {
    const Shader& shader = *item.material->GetShader();
    bool textured = item.material->GetTexture(MAIN_TEX) || globals.Texture(MAIN_TEX);
    GlProgram& next = programs.Get(shader, item.pass, globals, item.material, textured);
    if (&next != program) {
      program = &next;
      glUseProgram(program->Handle());
      // Uniforms belong to a program, so the same material has to be bound again after a switch.
      material = nullptr;
    }
    ApplyPass(shader.Passes()[static_cast<size_t>(item.pass)]);
    if (item.material != material) {
      material = item.material;
      BindMaterial(*program, *material, globals);
    }
    if (program->objectToWorld >= 0) glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, &item.localToWorld[0][0]);
    if (program->normalMatrix >= 0) {
      // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
      // scales the normal's x by 0.5. The matrix must be invertible.
      glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
      glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, &normal[0][0]);
    }
    if (program->shadowPlane >= 0) glUniform4fv(program->shadowPlane, 1, &item.shadowPlane[0]);
    const GlMeshCache::Entry& mesh = meshes.Get(*item.mesh, frame);
    if (mesh.vao != vao) {
      vao = mesh.vao;
      glBindVertexArray(vao);
    }
    // An item may name a submesh its mesh does not have; it is skipped.
    if (item.subMesh >= static_cast<int>(mesh.subMeshes.size())) continue;
    const auto& range = mesh.subMeshes[static_cast<size_t>(item.subMesh)];
    // The index buffer comes with the vertex array, so the pointer argument is a byte offset into
    // it.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offsetBytes));
  }
  glBindVertexArray(0);
}

// Without a material this is a plain colour copy, stretched if the sizes differ; with one, the
// material's shader draws the source over the destination.
void GlDevice::Blit(const BlitCommand& command, const ShaderGlobals& globals) {
  Bound source = Resolve(command.source);
  Bound destination = Resolve(command.destination);
  if (!command.material) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
    glBlitFramebuffer(0, 0, source.size.x, source.size.y, 0, 0, destination.size.x, destination.size.y,
                      GL_COLOR_BUFFER_BIT, source.size == destination.size ? GL_NEAREST : GL_LINEAR);
    // The copy left separate read and draw framebuffers bound; this points both at the destination
    // and updates `current`.
    Bind(destination);
    return;
  }
  Bind(destination);
  const Material& material = *command.material;
  const Shader& shader = *material.GetShader();
  // With 3 passes, 5 becomes 2 and -1 becomes 0. A shader without passes gives 0, which is why
  // ApplyPass is guarded below.
  int pass = std::clamp(command.pass, 0, std::max(shader.PassCount() - 1, 0));
  bool textured = source.colorTexture || material.GetTexture(MAIN_TEX) || globals.Texture(MAIN_TEX);
  GlProgram& program = programs.Get(shader, pass, globals, &material, textured);
  glUseProgram(program.Handle());
  if (shader.PassCount() > 0) ApplyPass(shader.Passes()[static_cast<size_t>(pass)]);
  BindMaterial(program, material, globals);
  // Replaces the _MainTex that BindMaterial has just bound, so it must come after it. Skipped when
  // source and destination share a texture, since sampling a texture while drawing into it is
  // undefined.
  if (source.colorTexture && source.colorTexture != destination.colorTexture)
    for (auto& u : program.Uniforms())
      if (u.propertyId == MAIN_TEX && u.textureUnit >= 0) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
        glBindTexture(GL_TEXTURE_2D, source.colorTexture);
      }
  glm::mat4 identity(1.0f);
  if (program.objectToWorld >= 0) glUniformMatrix4fv(program.objectToWorld, 1, GL_FALSE, &identity[0][0]);
  glBindVertexArray(emptyVao);
  // No vertex buffer is bound, so the vertex shader has to work out the three corners itself, from
  // gl_VertexID.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Returns false, leaving `rgba` untouched, when the window has no area.
bool GlDevice::ReadScreen(std::vector<uint8_t>& rgba, glm::ivec2& size) {
  size = screenSize();
  if (size.x <= 0 || size.y <= 0) return false;
  std::vector<uint8_t> rows(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Only the read binding was moved, so only that is put back on the current target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, current.fbo);
  // OpenGL reads from the bottom row; images start at the top.
  size_t stride = static_cast<size_t>(size.x) * 4;
  rgba.resize(rows.size());
  for (int y = 0; y < size.y; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(size.y - 1 - y) * stride, stride, rgba.data() + static_cast<size_t>(y) * stride);
  // The alpha left by blending means nothing in a picture of the screen, so it is made opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace engine
