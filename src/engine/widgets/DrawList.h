#pragma once

#include "engine/render/Material.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Everything a frame of widgets draws, in order, before it goes to the card. Two frames that collect the same
/// list look the same, so the second need not be drawn.
class DrawList {
public:
    void Add(std::shared_ptr<Texture> texture, std::shared_ptr<const Material> material, std::span<const Vertex> quads);
    /// Counts `state` in the hash: for a texture redrawn in place, whose quads stay the same.
    void Note(std::size_t state) { notes.push_back(state); }
    void PushClip(const Rect& world);
    void PopClip();
    /// Adds what `other` draws, in the clip and masks in force here.
    void Append(const DrawList& other);
    /// Draws that follow show only inside what `shape` draws, where its picture is at least half opaque, until the
    /// matching `PopShape`. Shapes nest: each one cuts the last.
    void PushShape(const DrawList& shape);
    void PopShape();

    void Submit(Renderer& renderer) const;
    /// Changes whenever anything drawn changes.
    std::size_t Hash() const;
    std::size_t QuadCount() const { return vertices.size() / 4; }
    bool IsEmpty() const { return commands.empty(); }
    /// The clip in force for new draws, if any.
    std::optional<Rect> CurrentClip() const;
    /// How many shapes cut new draws.
    int ShapeDepth() const { return static_cast<int>(shapeStack.size()); }

private:
    struct Command {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<const Material> material;
        std::size_t first = 0;
        std::size_t count = 0;
        /// Index into `clips`, or -1.
        int clip = -1;
        /// The shapes in force; a shape's own commands carry the count outside it.
        int shapeDepth = 0;
        StencilPass pass = StencilPass::Test;
    };

    /// The commands of a pushed shape, to be drawn again as it is taken off.
    struct ShapeRange {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void addCommand(Command command);
    void append(const DrawList& other, StencilPass pass);

    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<Rect> clips;
    std::vector<int> clipStack;
    std::vector<ShapeRange> shapeStack;
    std::vector<std::size_t> notes;
};

} // namespace engine
