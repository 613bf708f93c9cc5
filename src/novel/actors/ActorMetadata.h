#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace novel {

/// Which way a character faces.
enum class LookDirection { Center, Left, Right };

/// How the engine makes and draws one actor: the settings of its entry in the actor configuration.
struct ActorMetadata {
    /// "UIActor" shows a picture per appearance; "SkeletalCharacter", "QKSkeletalCharacter" and "SkeletalBackground"
    /// draw the template named after the actor.
    std::string implementation = "UIActor";
    /// Where the template lies: this folder, then the actor id ("Templates/Characters/" + "小昼").
    std::string templateFolder = "Templates/Characters/";
    /// Picture pixels per skeleton unit, each pixel a design unit on screen: 1.5 shows the template half as large
    /// again, and as sharp as at 1.
    float pixelsPerUnit = 1;
    /// The way the drawing faces as it was made; a character told to look the other way is mirrored.
    LookDirection bakedLookDirection = LookDirection::Left;
};

/// Actor metadata by actor id, with the entry every other id takes.
struct ActorMetadataMap {
    ActorMetadata defaults;
    std::map<std::string, ActorMetadata, std::less<>> byId;

    const ActorMetadata& For(std::string_view id) const;
    /// The configuration asset's form: {"小昼": {"implementation": "QKSkeletalCharacter", "pixelsPerUnit": 1,
    /// "bakedLookDirection": "Left"}}. Throws `engine::AssetError` naming `file` for a malformed entry.
    static ActorMetadataMap Parse(std::string_view json, std::string_view file);
};

/// The direction of that name ("Left"); absent for one that is none.
std::optional<LookDirection> ParseLookDirection(std::string_view name);

} // namespace novel
