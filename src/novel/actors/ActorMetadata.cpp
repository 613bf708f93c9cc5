#include "novel/actors/ActorMetadata.h"

#include "engine/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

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

namespace {

std::optional<BackgroundMatchMode> parseMatchMode(std::string_view name) {
    for (auto [text, mode] :
         {std::pair{"None", BackgroundMatchMode::None}, std::pair{"Crop", BackgroundMatchMode::Crop},
          std::pair{"Fit", BackgroundMatchMode::Fit}, std::pair{"Custom", BackgroundMatchMode::Custom}})
        if (name == text)
            return mode;
    return std::nullopt;
}

} // namespace

ActorMetadata BackgroundDefaults() {
    ActorMetadata meta;
    meta.matchMode = BackgroundMatchMode::Crop;
    return meta;
}

ActorMetadataMap ActorMetadataMap::Parse(std::string_view json, std::string_view file, ActorMetadata defaults) {
    ActorMetadataMap map{std::move(defaults), {}};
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
            if (entry.contains("matchMode")) {
                auto name = entry.at("matchMode").get<std::string>();
                auto mode = parseMatchMode(name);
                if (!mode)
                    throw engine::AssetError(
                        fmt::format("{}: '{}' has no match mode '{}' (None, Crop, Fit or Custom)", file, id, name));
                meta.matchMode = *mode;
            }
            meta.customMatchRatio = entry.value("customMatchRatio", meta.customMatchRatio);
            if (meta.customMatchRatio < 0 || meta.customMatchRatio > 1)
                throw engine::AssetError(fmt::format("{}: '{}' needs a customMatchRatio from 0 to 1", file, id));
            if (entry.contains("renderTexture")) {
                auto size = entry.at("renderTexture").get<std::array<int, 2>>();
                if (size[0] <= 0 || size[1] <= 0)
                    throw engine::AssetError(
                        fmt::format("{}: '{}' needs a renderTexture of [width, height] pixels above 0", file, id));
                meta.renderTexture = glm::ivec2{size[0], size[1]};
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
