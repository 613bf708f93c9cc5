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
    if (!commands.empty() && commands.back().texture == texture && commands.back().material == material &&
        commands.back().clip == clip)
        commands.back().count += quads.size();
    else
        commands.push_back({std::move(texture), std::move(material), vertices.size(), quads.size(), clip});
    vertices.insert(vertices.end(), quads.begin(), quads.end());
}

void DrawList::PushClip(const Rect& world) {
    Rect clip = clipStack.empty() ? world : clips[static_cast<std::size_t>(clipStack.back())].Intersect(world);
    clipStack.push_back(static_cast<int>(clips.size()));
    clips.push_back(clip);
}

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
}

std::size_t DrawList::Hash() const {
    std::size_t hash = commands.size();
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    for (const auto& command : commands) {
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
