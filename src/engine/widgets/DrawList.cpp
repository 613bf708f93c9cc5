/*
 * Records a frame of quads as commands over one shared vertex array, then replays them into a
 * renderer or hashes them for comparison with another frame. The clip and shape stacks matter only
 * while recording: each command stores the clip index and shape depth in force, so Submit needs
 * neither stack. Every push must therefore be matched by its pop before the list is appended
 * elsewhere.
 */
#include "engine/widgets/DrawList.h"

#include <functional>
#include <string_view>
#include <variant>

namespace engine {

void DrawList::Add(std::shared_ptr<Texture> texture, std::shared_ptr<const Material> material,
                   std::span<const Vertex> quads) {
    if (quads.empty())
        return;
    int clip = clipStack.empty() ? -1 : clipStack.back();
    // Recorded before the vertices go in, because the current size of the array is where this
    // command's quads will start.
    addCommand({std::move(texture), std::move(material), vertices.size(), quads.size(), clip, ShapeDepth()});
    vertices.insert(vertices.end(), quads.begin(), quads.end());
}

void DrawList::addCommand(Command command) {
    if (commands.empty()) {
        commands.push_back(std::move(command));
        return;
    }
    auto& last = commands.back();
    // Neighbours join only when they share all their state and their vertices touch: a command at
    // 0 with 4 vertices followed by one at 4 with 8 becomes one of 12. Drawing order is kept, as
    // only the last command is ever extended.
    if (last.texture == command.texture && last.material == command.material && last.clip == command.clip &&
        last.shapeDepth == command.shapeDepth && last.pass == command.pass && last.first + last.count == command.first)
        last.count += command.count;
    else
        commands.push_back(std::move(command));
}

void DrawList::Append(const DrawList& other) {
    append(other, StencilPass::Test);
}

void DrawList::append(const DrawList& other, StencilPass pass) {
    // The other list's own clips and shapes have all been taken off again, so its commands take ours.
    int clip = clipStack.empty() ? -1 : clipStack.back();
    std::size_t offset = vertices.size();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& command : other.commands) {
        Command moved = command;
        moved.first += offset;
        moved.clip = clip;
        // Depths add up: a command at depth 1 in the other list, appended under two shapes here,
        // ends at depth 3.
        moved.shapeDepth += ShapeDepth();
        if (pass != StencilPass::Test)
            moved.pass = pass;
        addCommand(std::move(moved));
    }
    notes.insert(notes.end(), other.notes.begin(), other.notes.end());
}

void DrawList::PushShape(const DrawList& shape) {
    std::size_t first = commands.size();
    append(shape, StencilPass::Enter);
    // Pushed only after the shape's commands are in, so that they carry the depth outside the
    // shape and later draws carry one more.
    shapeStack.push_back({first, commands.size() - first});
}

// Repeats the shape's commands with the leaving pass, over the same vertices, so nothing is added
// to the vertex array. The stack must not be empty.
void DrawList::PopShape() {
    ShapeRange range = shapeStack.back();
    shapeStack.pop_back();
    for (std::size_t i = range.first; i < range.first + range.count; ++i) {
        Command leave = commands[i];
        leave.pass = StencilPass::Leave;
        commands.push_back(std::move(leave));
    }
}

void DrawList::PushClip(const Rect& world) {
    Rect clip = clipStack.empty() ? world : clips[static_cast<std::size_t>(clipStack.back())].Intersect(world);
    clipStack.push_back(static_cast<int>(clips.size()));
    clips.push_back(clip);
}

// Only the index goes. The rectangle stays in `clips`, since commands recorded under it still
// refer to it.
void DrawList::PopClip() {
    clipStack.pop_back();
}

std::optional<Rect> DrawList::CurrentClip() const {
    if (clipStack.empty())
        return std::nullopt;
    return clips[static_cast<std::size_t>(clipStack.back())];
}

void DrawList::Submit(Renderer& renderer) const {
    int current = -1;
    for (const auto& command : commands) {
        renderer.SetStencil(command.shapeDepth, command.pass);
        // The renderer holds at most one of this list's clips at a time. That is enough, because a
        // nested clip was already intersected with its parent when pushed.
        if (command.clip != current) {
            if (current >= 0)
                renderer.PopClip();
            if (command.clip >= 0)
                renderer.PushClip(clips[static_cast<std::size_t>(command.clip)]);
            current = command.clip;
        }
        renderer.Draw(command.texture, command.material.get(),
                      std::span(vertices).subspan(command.first, command.count));
    }
    if (current >= 0)
        renderer.PopClip();
    // Leaves the renderer at depth 0, so later draws are not held to the depth of the last
    // command.
    renderer.SetStencil(0);
}

std::size_t DrawList::Hash() const {
    std::size_t hash = commands.size();
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    for (const auto& command : commands) {
        // Textures and materials count by address, so a texture redrawn in place needs a `Note` to
        // change the hash.
        mix(std::hash<const void*>{}(command.texture.get()));
        mix(std::hash<const void*>{}(command.material.get()));
        // A material's values change as effects play.
        if (command.material)
            for (const auto& [name, value] : command.material->uniforms)
                std::visit(
                    [&](const auto& v) {
                        mix(std::hash<std::string_view>{}({reinterpret_cast<const char*>(&v), sizeof v}));
                    },
                    value);
        mix(command.count);
        mix(static_cast<std::size_t>(command.clip + 1));
        // Gives each pair of depth and pass its own number while pass values stay below 3: depth 1
        // with pass 2 gives 5, depth 2 with pass 0 gives 6.
        mix(static_cast<std::size_t>(command.shapeDepth) * 3 + static_cast<std::size_t>(command.pass));
    }
    std::string_view bytes(reinterpret_cast<const char*>(vertices.data()), vertices.size() * sizeof(Vertex));
    mix(std::hash<std::string_view>{}(bytes));
    for (std::size_t note : notes)
        mix(note);
    for (const auto& clip : clips) {
        std::string_view rect(reinterpret_cast<const char*>(&clip), sizeof clip);
        mix(std::hash<std::string_view>{}(rect));
    }
    return hash;
}

} // namespace engine
