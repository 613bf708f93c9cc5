/*
 * Turns the JSON text of an actor configuration into settings by actor id and answers lookups in
 * them. Parse starts each entry as a copy of the defaults and overwrites what the JSON names, so
 * For has nothing to merge: it hands out a finished entry or the defaults. Words for directions
 * and match modes go through lookups that return nothing for an unknown word, which their callers
 * here turn into an error naming the file and the id. One malformed entry fails the whole parse,
 * so no half-filled map comes back.
 */
#include "novel/actors/ActorMetadata.h"

#include "novel/script/HtmlColor.h"

#include "engine/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

namespace novel {

// The result refers into this map, either to the entry or to `defaults`, so it must not outlive
// the map.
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

// Names match exactly, case included. "None" is a real answer here, which lets a background entry
// switch off the Crop it would inherit; an unknown word gives nullopt instead.
std::optional<BackgroundMatchMode> parseMatchMode(std::string_view name) {
    for (auto [text, mode] :
         {std::pair{"None", BackgroundMatchMode::None}, std::pair{"Crop", BackgroundMatchMode::Crop},
          std::pair{"Fit", BackgroundMatchMode::Fit}, std::pair{"Custom", BackgroundMatchMode::Custom}})
        if (name == text)
            return mode;
    return std::nullopt;
}

/// A number, or a list of numbers and nulls for the parts left as they are.
ActorPose::Components components(const nlohmann::json& value) {
    // A bare number becomes a list of one, so "scale": 1.1 gives {1.1}, the form that scales both
    // ways.
    if (value.is_number())
        return {value.get<float>()};
    ActorPose::Components list;
    // A null keeps its place as an empty element: [null, 200] gives {absent, 200}, so the second
    // number still means the second axis.
    for (const auto& element : value)
        list.push_back(element.is_null() ? std::nullopt : std::optional(element.get<float>()));
    return list;
}

ActorPose parsePose(const nlohmann::json& entry, std::string_view file, std::string_view id, std::string_view name) {
    // Builds the error without throwing it, so each caller writes the throw itself.
    auto fail = [&](std::string_view what) {
        return engine::AssetError(fmt::format("{}: the pose '{}' of '{}' {}", file, name, id, what));
    };
    if (!entry.is_object())
        throw fail("is no object");
    ActorPose pose;
    // Unlike the entry around it, a pose rejects keys it doesn't know, so a misspelt part is
    // reported and not silently dropped. A value of the wrong JSON type throws the library's own
    // exception, which Parse converts.
    for (const auto& [key, value] : entry.items()) {
        if (key == "appearance")
            pose.appearance = value.get<std::string>();
        else if (key == "visible")
            pose.visible = value.get<bool>();
        else if (key == "position")
            pose.position = components(value);
        else if (key == "rotation")
            pose.rotation = components(value);
        else if (key == "scale")
            pose.scale = components(value);
        else if (key == "tint") {
            auto text = value.get<std::string>();
            pose.tint = ParseHtmlColor(text);
            if (!pose.tint)
                throw fail(fmt::format("has the tint '{}', which is no colour", text));
        } else if (key == "look") {
            auto text = value.get<std::string>();
            pose.look = ParseLookDirection(text);
            if (!pose.look)
                throw fail(fmt::format("has no look direction '{}'", text));
        } else
            throw fail(fmt::format("has no part '{}'", key));
    }
    return pose;
}

} // namespace

// Only the match mode differs from the plain defaults. Given to Parse as `defaults`, it keeps a
// background cropped when its entry names no matchMode.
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
            // Copying the defaults first makes every later step optional: a key left out leaves
            // the inherited value alone.
            ActorMetadata meta = map.defaults;
            // The fallback applies only to a missing key. A key that is present with the wrong
            // type, null included, throws, and so does an entry that is no object.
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
            // Checked after the merge, so a bad ratio in the defaults is caught here as well.
            if (meta.customMatchRatio < 0 || meta.customMatchRatio > 1)
                throw engine::AssetError(fmt::format("{}: '{}' needs a customMatchRatio from 0 to 1", file, id));
            if (entry.contains("renderTexture")) {
                // A list with fewer than two numbers throws inside the conversion, before the size
                // check below is reached.
                auto size = entry.at("renderTexture").get<std::array<int, 2>>();
                if (size[0] <= 0 || size[1] <= 0)
                    throw engine::AssetError(
                        fmt::format("{}: '{}' needs a renderTexture of [width, height] pixels above 0", file, id));
                meta.renderTexture = glm::ivec2{size[0], size[1]};
            }
            if (entry.contains("messageSound"))
                meta.messageSound = entry.at("messageSound").get<std::string>();
            // Poses inherited from the defaults stay. One of the same name is replaced as a whole,
            // not merged part by part.
            if (entry.contains("poses"))
                for (const auto& [name, pose] : entry.at("poses").items())
                    meta.poses[name] = parsePose(pose, file, id, name);
            if (meta.pixelsPerUnit <= 0)
                throw engine::AssetError(fmt::format("{}: '{}' needs pixelsPerUnit above 0", file, id));
            // Keys of a JSON object are unique once parsed, so the emplace meets no earlier entry
            // of the same id.
            map.byId.emplace(id, std::move(meta));
        }
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and type mismatches arrive here and gain the file name. The AssetErrors
        // thrown above already carry it and pass by this handler.
        throw engine::AssetError(fmt::format("{}: {}", file, error.what()));
    }
    return map;
}

} // namespace novel
