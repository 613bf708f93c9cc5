/*
 * Gathers textured quads into batches and draws them inside passes that Begin opens and End
 * closes. Draw appends vertices to `pending` for as long as texture and material stay the same,
 * and flush uploads and draws them. Whatever changes state that queued quads depend on, such as
 * clips, stencil, clears and the end of the pass, flushes first, so quads are drawn under the
 * state they were queued in. Blit, Blur and RenderToImage are made of whole passes and cannot run
 * inside another.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Gl.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// Sixteen-bit indices reach 16384 quads.
constexpr std::size_t maxQuadsPerBatch = 16384;

} // namespace

Renderer::Renderer() {
    auto material = std::make_shared<Material>();
    material->shader = shaders.Get("sprite");
    defaultMaterial = material;
    auto shape = std::make_shared<Material>();
    shape->shader = shaders.Get("maskShape");
    shapeMaterial = shape;

    Bitmap pixel(1, 1);
    std::fill(pixel.pixels.begin(), pixel.pixels.end(), std::uint8_t{255});
    white = Texture::FromImage(pixel, TextureFilter::Nearest);

    // One index list serves every batch: quad 1 uses 4, 5, 6 and 4, 6, 7. The last quad covers
    // vertices 65532 to 65535, the end of the 16-bit range.
    std::vector<std::uint16_t> indices;
    indices.reserve(maxQuadsPerBatch * 6);
    for (std::size_t quad = 0; quad < maxQuadsPerBatch; ++quad) {
        auto first = static_cast<std::uint16_t>(quad * 4);
        for (int corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array records this binding, so it must be made while the array is bound; flush
    // then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer ties each attribute to the buffer bound at that moment, so this comes
    // before the attribute calls.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The attribute numbers are those the shaders bind their inputs to.
    auto attribute = [](GLuint index, GLint components, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        // Byte components are normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(index, components, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(3, 4, GL_FLOAT, offsetof(Vertex, uv1));
    attribute(4, 4, GL_FLOAT, offsetof(Vertex, tangent));
    glBindVertexArray(0);
    CheckGl("setting up the renderer");
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

std::shared_ptr<const Material> Renderer::NamedMaterial(const std::string& shader) {
    // Later requests for the same name return the same object, and since batches compare materials
    // by address, such draws can share one.
    auto& slot = namedMaterials[shader];
    if (!slot) {
        auto made = std::make_shared<Material>();
        made->shader = shaders.Get(shader);
        slot = made;
    }
    return slot;
}

void Renderer::Begin(RenderTexture* target, glm::ivec2 windowPixels, const OrthographicCamera& camera) {
    auto size = target ? target->Size() : windowPixels;
    Begin(target, windowPixels, camera.ViewProjection(), {{0, 0}, glm::vec2{size}});
}

void Renderer::Begin(RenderTexture* target, glm::ivec2 windowPixels, const glm::mat4& passViewProjection,
                     const Rect& passViewport) {
    if (inPass)
        throw std::logic_error("a render pass began inside another");
    inPass = true;
    passTarget = target;
    viewProjection = passViewProjection;
    targetSize = target ? target->Size() : windowPixels;
    // glViewport takes whole numbers. An edge at 99.6 becomes 100 here, where the casts below
    // alone would cut it to 99.
    viewport = {glm::round(passViewport.min), glm::round(passViewport.max)};
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    glViewport(static_cast<int>(viewport.min.x), static_cast<int>(viewport.min.y), static_cast<int>(viewport.Width()),
               static_cast<int>(viewport.Height()));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    clips.clear();
    // Uses the matrix, viewport and target size, so those are set first. Each pass starts without
    // clips or masking, whatever the last one left.
    applyClip();
    stencilDepth = 0;
    stencilPass = StencilPass::Test;
    applyStencil();
}

void Renderer::Clear(glm::vec4 color) {
    // Quads queued earlier are drawn before the wipe; otherwise they would turn up on top of the
    // cleared picture.
    flush();
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(0);
    // A clear ignores the viewport but not the scissor.
    scissor(viewport);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyClip();
}

void Renderer::ClearStencil() {
    flush();
    glClearStencil(0);
    // Keeps the clear inside this pass's viewport, so marks elsewhere in the same target survive,
    // and lifts any clip so that the whole viewport is reset.
    scissor(viewport);
    glClear(GL_STENCIL_BUFFER_BIT);
    applyClip();
}

void Renderer::Draw(const std::shared_ptr<Texture>& texture, const Material* material, std::span<const Vertex> quads) {
    if (!material)
        material = defaultMaterial.get();
    // While a mask is being entered or left, the shape material replaces the caller's, whatever
    // that was.
    if (stencilPass != StencilPass::Test)
        material = shapeMaterial.get();
    // Must come before the two assignments below, since flush draws with the pending texture and
    // material.
    if (texture != pendingTexture || material != pendingMaterial)
        flush();
    pendingTexture = texture;
    // A bare pointer compared by address: the material has to stay alive and unchanged until the
    // batch is flushed. The texture is kept alive by its shared pointer.
    pendingMaterial = material;
    for (std::size_t offset = 0; offset < quads.size(); offset += maxQuadsPerBatch * 4) {
        // Quads that do not fit beside the queued ones start a new batch. A single call with 20000
        // quads is drawn as 16384 and then 3616.
        if (pending.size() + quads.size() - offset > maxQuadsPerBatch * 4)
            flush();
        auto count = std::min(quads.size() - offset, maxQuadsPerBatch * 4);
        pending.insert(pending.end(), quads.begin() + static_cast<std::ptrdiff_t>(offset),
                       quads.begin() + static_cast<std::ptrdiff_t>(offset + count));
    }
}

void Renderer::PushClip(const Rect& world) {
    flush();
    // The stack holds clips already narrowed by their parents, so the top one is the whole answer
    // and popping it restores the outer clip. Clips that do not overlap give an empty one, which
    // hides everything.
    clips.push_back(clips.empty() ? world : clips.back().Intersect(world));
    applyClip();
}

void Renderer::PopClip() {
    flush();
    // Needs a matching PushClip from the same pass; Begin empties the stack.
    clips.pop_back();
    applyClip();
}

void Renderer::SetStencil(int depth, StencilPass pass) {
    // Repeating the current state must not flush, or it would split a batch for nothing.
    if (depth == stencilDepth && pass == stencilPass)
        return;
    flush();
    stencilDepth = depth;
    stencilPass = pass;
    applyStencil();
}

void Renderer::End() {
    // Everything still queued is drawn while the target is bound. After End, callers may destroy
    // the materials they passed in.
    flush();
    glDisable(GL_SCISSOR_TEST);
    stencilDepth = 0;
    stencilPass = StencilPass::Test;
    // Also opens the colour mask again, which a mask pass closes and which would otherwise stop
    // later colour clears.
    applyStencil();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    inPass = false;
    passTarget = nullptr;
    // Lets go of the last texture, so that the renderer does not keep a finished picture alive
    // between passes.
    pendingTexture.reset();
    pendingMaterial = nullptr;
}

void Renderer::flush() {
    if (pending.empty())
        return;
    // Makes the material's program current, which the uniform calls below depend on.
    pendingMaterial->Apply();
    glUniformMatrix4fv(pendingMaterial->shader->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1i(pendingMaterial->shader->Uniform("uTexture"), 0);
    glUniform1f(pendingMaterial->shader->Uniform("uPremultiplied"), pendingTexture->Premultiplied() ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pendingTexture->Id());
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending.size() * sizeof(Vertex)), pending.data(),
                 GL_STREAM_DRAW);
    auto quadCount = static_cast<int>(pending.size() / 4);
    // The null pointer is an offset of zero into the index buffer recorded by the vertex array.
    // Eight queued vertices make two quads, so twelve indices are drawn.
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    CheckGl("drawing a batch");
    stats.drawCalls += 1;
    stats.quads += quadCount;
    pending.clear();
}

void Renderer::applyClip() {
    if (clips.empty()) {
        scissor(viewport);
        return;
    }
    // A turned or leaning camera shows the clip as some quadrilateral: the scissor takes its bounds.
    const Rect& clip = clips.back();
    // The bounds start inside out, so the first corner replaces both.
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (glm::vec2 corner :
         {clip.min, glm::vec2{clip.max.x, clip.min.y}, clip.max, glm::vec2{clip.min.x, clip.max.y}}) {
        glm::vec4 projected = viewProjection * glm::vec4{corner, 0, 1};
        // Divides by w, then maps -1..1 onto the viewport: in one 800 pixels wide that starts at
        // 0, a projected x of 0.5 lands at (0.25 + 0.5) * 800 = 600.
        glm::vec2 pixel = viewport.min + (glm::vec2{projected} / projected.w * 0.5f + 0.5f) * viewport.Size();
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // Rounding outwards keeps pixels the clip covers in part, and the intersection stops a clip
    // from reaching beyond the viewport.
    scissor(viewport.Intersect({glm::floor(low), glm::ceil(high)}));
}

void Renderer::scissor(const Rect& pixels) {
    // The test is dropped when the rectangle is the whole target. A smaller viewport keeps it on
    // even without clips.
    if (pixels.min == glm::vec2{0, 0} && pixels.max == glm::vec2{targetSize}) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(pixels.min.x), static_cast<int>(pixels.min.y), static_cast<int>(pixels.Width()),
              static_cast<int>(pixels.Height()));
}

void Renderer::applyStencil() {
    bool colour = stencilPass == StencilPass::Test;
    // Mask shapes write to the stencil alone; colour is written in the Test pass.
    glColorMask(colour, colour, colour, colour);
    // Unmasked drawing at depth 0 needs no stencil, so a picture that never meets a mask never
    // allocates one.
    if (stencilDepth == 0 && colour) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // AddStencil leaves the picture's framebuffer bound, as the open pass requires. The window has
    // no target object and relies on a stencil of its own.
    if (passTarget && !passTarget->HasStencil())
        passTarget->AddStencil();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // The stencil counts how many nested masks cover a pixel. Enter at depth 0 raises 0 to 1 under
    // the shape, and Test at depth 1 then draws there alone. Enter at depth 1 makes 2 where both
    // shapes overlap. Leave at depth 0 looks for 1 and lowers it back to 0, so the same shape has
    // to be drawn again to undo its mask.
    switch (stencilPass) {
    case StencilPass::Test:
        glStencilFunc(GL_EQUAL, stencilDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case StencilPass::Enter:
        glStencilFunc(GL_EQUAL, stencilDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case StencilPass::Leave:
        glStencilFunc(GL_EQUAL, stencilDepth + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
}

// `source` must not be the target's own picture, since GL leaves reading a texture while drawing
// into it undefined. A null material gives a copy scaled to the target's size.
void Blit(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, const Material* material) {
    Rect area{{0, 0}, glm::vec2{target.Size()}};
    Quads quad;
    AppendSimpleSprite(quad, Sprite::Whole(source), area, Color32{255});
    renderer.Begin(&target, target.Size(), OrthographicCamera::Showing(area));
    renderer.Clear({0, 0, 0, 0});
    renderer.Draw(source, material, quad);
    renderer.End();
}

void Blur(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, float radius) {
    // One pass reaches about four taps each way; wider blurs space the taps and repeat, which stays smooth.
    Material material;
    material.shader = renderer.Shaders().Get("blur");
    material.blend = BlendMode::Opaque;
    auto texel = 1.0f / glm::vec2{target.Size()};
    // A radius of 20 takes three passes with taps 20 / 12, about 1.67 texels, apart. At least one
    // pass runs, so a radius of 0 still copies the source into the target.
    int passes = std::max(1, static_cast<int>(std::ceil(radius / 8.0f)));
    float step = radius / (4.0f * static_cast<float>(passes));
    // Each pass goes across into a picture of its own and back down into the target, which the next pass reads.
    RenderTexture across(target.Size());
    auto input = source;
    for (int pass = 0; pass < passes; ++pass) {
        material.uniforms["uDirection"] = glm::vec2{texel.x * step, 0};
        Blit(renderer, input, across, &material);
        // The same material can change between the two blits because each one ends its pass, and
        // so has drawn its quad, before it returns.
        material.uniforms["uDirection"] = glm::vec2{0, texel.y * step};
        Blit(renderer, across.Color(), target, &material);
        // From the second pass on the target is itself the input. It is read while `across` is
        // written, so no picture is read and written at once.
        input = target.Color();
    }
}

Bitmap RenderToImage(Renderer& renderer, glm::ivec2 size, const OrthographicCamera& camera,
                     const std::function<void(Renderer&)>& draw) {
    RenderTexture target(size);
    renderer.Begin(&target, size, camera);
    // Starts from opaque black, and ordinary alpha blending keeps the alpha at 1: a + 1 * (1 - a).
    renderer.Clear({0, 0, 0, 1});
    // The callback runs inside the open pass, so it may draw, clip and mask, but must not begin or
    // end a pass itself.
    draw(renderer);
    renderer.End();
    // Comes after End, which flushes the last batch; read any earlier, the picture could lack its
    // final quads.
    return target.ReadPixels();
}

} // namespace engine
