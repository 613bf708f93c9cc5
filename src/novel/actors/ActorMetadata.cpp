#include "novel/actors/ActorMetadata.h"

#include "engine/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace novel {

const ActorMetadata& ActorMetadataMap::For(std::string_view id) const {
    auto found = byId.find(id);
    return found == byId.end() ? defaults : found->second;
}

std::optional<LookDirection> ParseLookDirection(std::string_view name) {
    if (name == "Center")
        return LookDirection::Center;
    if (name == "Left")
        return LookDirection::Left;
    if (name == "Right")
        return LookDirection::Right;
    return std::nullopt;
}

ActorMetadataMap ActorMetadataMap::Parse(std::string_view json, std::string_view file) {
    ActorMetadataMap map;
    try {
        auto root = nlohmann::json::parse(json);
        for (const auto& [id, entry] : root.items()) {
            ActorMetadata meta = map.defaults;
            meta.implementation = entry.value("implementation", meta.implementation);
            meta.templateFolder = entry.value("templateFolder", meta.templateFolder);
            meta.pixelsPerUnit = entry.value("pixelsPerUnit", meta.pixelsPerUnit);
            if (entry.contains("bakedLookDirection")) {
                auto name = entry.at("bakedLookDirection").get<std::string>();
                auto look = ParseLookDirection(name);
                if (!look)
                    throw engine::AssetError(fmt::format("{}: '{}' has no look direction '{}'", file, id, name));
                meta.bakedLookDirection = *look;
            }
            if (meta.pixelsPerUnit <= 0)
                throw engine::AssetError(fmt::format("{}: '{}' needs pixelsPerUnit above 0", file, id));
            map.byId.emplace(id, std::move(meta));
        }
    } catch (const nlohmann::json::exception& error) {
        throw engine::AssetError(fmt::format("{}: {}", file, error.what()));
    }
    return map;
}

} // namespace novel
