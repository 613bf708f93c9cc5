#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Vertex.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// How draws meet the stencil that shaped masks leave. A shape pass marks or unmarks where its picture is at least
/// half opaque, and draws no colour.
enum class StencilPass { Test, Enter, Leave };

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

/// Draws quads in batches: consecutive draws that share a texture, a material and a clip go to the card in one
/// call. Needs a current context; one pass at a time, between `Begin` and `End`.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    ShaderLibrary& Shaders() { return shaders; }
    /// The "sprite" shader with alpha blending.
    const std::shared_ptr<const Material>& DefaultMaterial() const { return defaultMaterial; }
    /// The material of a named shader with its default values, shared by all who name it. Throws
    /// `std::out_of_range` for an unknown shader.
    std::shared_ptr<const Material> NamedMaterial(const std::string& shader);
    /// One white pixel, for plain colour.
    const std::shared_ptr<Texture>& White() const { return white; }

    /// Starts a pass into `target`, or into the window (of `windowPixels`) when it is null.
    void Begin(RenderTexture* target, glm::ivec2 windowPixels, const OrthographicCamera& camera);
    /// Starts a pass that draws through `viewProjection` into `viewport`, in pixels of the target; `Clear` then
    /// wipes that part alone.
    void Begin(RenderTexture* target, glm::ivec2 windowPixels, const glm::mat4& viewProjection, const Rect& viewport);
    void Clear(glm::vec4 color);
    /// Wipes the masks of the viewport and keeps its colour: how an overlay camera starts.
    void ClearStencil();
    /// Quads of four vertices. A null material is the default one.
    void Draw(const std::shared_ptr<Texture>& texture, const Material* material, std::span<const Vertex> quads);
    /// Draws only inside `world` (and inside any clip already pushed) until the matching `PopClip`.
    void PushClip(const Rect& world);
    void PopClip();
    /// Draws from now on show only where `depth` shaped masks overlap (0: everywhere). `Enter` raises that count
    /// by one inside the quads drawn next, `Leave` lowers it again; both take the count outside the shape.
    void SetStencil(int depth, StencilPass pass = StencilPass::Test);
    void End();

    bool InPass() const { return inPass; }
    glm::ivec2 TargetSize() const { return targetSize; }
    RenderStats Stats() const { return stats; }
    void ResetStats() { stats = {}; }

private:
    void flush();
    void applyClip();
    void applyStencil();
    void scissor(const Rect& pixels);

    ShaderLibrary shaders;
    std::shared_ptr<const Material> defaultMaterial;
    std::shared_ptr<Texture> white;
    std::map<std::string, std::shared_ptr<const Material>, std::less<>> namedMaterials;

    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;

    bool inPass = false;
    /// The picture of the pass, or null for the window.
    RenderTexture* passTarget = nullptr;
    glm::mat4 viewProjection{1};
    /// The pixels drawn into; every clip lies within them.
    Rect viewport;
    glm::ivec2 targetSize{};
    std::vector<Rect> clips;
    int stencilDepth = 0;
    StencilPass stencilPass = StencilPass::Test;
    std::shared_ptr<const Material> shapeMaterial;

    std::vector<Vertex> pending;
    std::shared_ptr<Texture> pendingTexture;
    const Material* pendingMaterial = nullptr;
    RenderStats stats;
};

/// Draws `source` over all of `target` through `material` (the default when null).
void Blit(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target,
          const Material* material = nullptr);

/// A Gaussian blur of `source` into `target`; `radius` is in target pixels. Takes two passes per doubling.
void Blur(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, float radius);

/// Runs `draw` in a pass into a new picture of `size` pixels that shows `camera`'s view, and reads it back.
Bitmap RenderToImage(Renderer& renderer, glm::ivec2 size, const OrthographicCamera& camera,
                     const std::function<void(Renderer&)>& draw);

} // namespace engine
