/*
 * Owns the GL framebuffers and their attachments for two kinds of target, each in its own map.
 * Requests go through GetTemporary or ForTexture, which build storage with Create when there is
 * none; GetTemporary also rebuilds when the description or filter differs. FindTemporary only
 * looks up. Creation, replacement and destruction all call GL, so the context must be current.
 */
#include "engine/render/gl/GlRenderTargets.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

GlRenderTargets::~GlRenderTargets() {
  for (auto& [id, t] : temporaries) Free(t);
  for (auto& [id, t] : textures) Free(t);
}

// Resetting to an empty Target clears the names, so a second Free does nothing and fbo == 0 keeps
// meaning "no storage".
void GlRenderTargets::Free(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

// Leaves the new texture and framebuffer bound, so a caller must bind its own target after asking
// for one.
void GlRenderTargets::Create(Target& t, const RenderTargetDescriptor& descriptor, FilterMode filter) {
  Free(t);
  t.descriptor = descriptor;
  // A side of zero or less becomes 1, since GL cannot complete a framebuffer with an empty
  // attachment.
  t.descriptor.width = std::max(descriptor.width, 1);
  t.descriptor.height = std::max(descriptor.height, 1);
  t.filter = filter;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  bool r8 = descriptor.colorFormat == RenderTextureFormat::R8;
  glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t.descriptor.width, t.descriptor.height, 0, r8 ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  // Any positive bit count gets the same 24-bit depth with 8-bit stencil: a request for 16 is
  // stored as 24.
  if (descriptor.depthBufferBits > 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.descriptor.width, t.descriptor.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("A render target of " + std::to_string(t.descriptor.width) + "x" + std::to_string(t.descriptor.height) +
               " cannot be drawn into");
}

GlRenderTargets::Target& GlRenderTargets::GetTemporary(int id, const RenderTargetDescriptor& descriptor, FilterMode filter) {
  Target& t = temporaries[id];
  // A rebuild discards the old pixels and GL names, so names copied from an earlier call with this
  // id may be dead. The reference itself stays valid.
  if (!t.fbo || !(t.descriptor == descriptor) || t.filter != filter) Create(t, descriptor, filter);
  return t;
}

GlRenderTargets::Target* GlRenderTargets::FindTemporary(int id) {
  auto it = temporaries.find(id);
  return it == temporaries.end() ? nullptr : &it->second;
}

GlRenderTargets::Target& GlRenderTargets::ForTexture(const RenderTexture& texture) {
  Target& t = textures[texture.Id()];
  // Unlike GetTemporary, the descriptor and filter are read only while there is no framebuffer
  // yet.
  if (!t.fbo) Create(t, texture.Descriptor(), texture.Filter());
  return t;
}

}  // namespace engine
