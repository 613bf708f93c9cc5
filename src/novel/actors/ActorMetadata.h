#pragma once

#include "engine/Color.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace novel {

/// Which way a character faces.
enum class LookDirection { Center, Left, Right };

/// How a background is fitted to the stage whatever the window's shape: `Crop` covers it and cuts what overflows,
/// `Fit` shows all of the picture, `Custom` blends between matching the width (0) and the height (1).
enum class BackgroundMatchMode { None, Crop, Fit, Custom };

/// Where an actor stands and how it shows: the parts of a `char` or `back` line, and what a named pose of the
/// actor's configuration sets. Absent parts stay as they are, and so does a list element left empty
/// ("position:,200" moves only up).
struct ActorPose {
    using Components = std::vector<std::optional<float>>;
    std::optional<std::string> appearance;
    /// Absent: a hidden actor is shown.
    std::optional<bool> visible;
    /// Design units from where the actor stands at first.
    std::optional<Components> position;
    /// Euler angles in degrees.
    std::optional<Components> rotation;
    /// A single element scales both ways.
    std::optional<Components> scale;
    std::optional<engine::Color> tint;
    std::optional<LookDirection> look;
};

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
    /// For backgrounds: see `BackgroundMatchMode`.
    BackgroundMatchMode matchMode = BackgroundMatchMode::None;
    /// For `Custom`: 0 matches the stage's width, 1 its height.
    float customMatchRatio = 0;
    /// For skeletal characters: the pixels of a texture the character is drawn into in place of the stage, for a
    /// panel to show (the player's portrait beside the printed line). Absent, it is drawn on the stage.
    std::optional<glm::ivec2> renderTexture = std::nullopt;
    /// The poses a script may name, by name.
    std::map<std::string, ActorPose, std::less<>> poses{};
    /// For characters: the sound of their lines as they type out, as the audio service names it; absent for silence.
    std::optional<std::string> messageSound = std::nullopt;
};

/// Actor metadata by actor id, with the entry every other id takes.
struct ActorMetadataMap {
    ActorMetadata defaults;
    std::map<std::string, ActorMetadata, std::less<>> byId;

    const ActorMetadata& For(std::string_view id) const;
    /// The configuration asset's form: {"小昼": {"implementation": "QKSkeletalCharacter", "pixelsPerUnit": 1,
    /// "bakedLookDirection": "Left", "matchMode": "Crop", "customMatchRatio": 0.5, "renderTexture": [256, 256],
    /// "poses": {"左侧": {"appearance": "微笑", "position": [-420, 0], "rotation": [0, 0, 5], "scale": 1.1, "tint":
    /// "#FFE0E0", "look": "Right", "visible": true}}, "messageSound": "SE/打字昼"}}; what an entry leaves out comes
    /// from `defaults`. Throws `engine::AssetError` naming `file` for a malformed entry.
    static ActorMetadataMap Parse(std::string_view json, std::string_view file, ActorMetadata defaults = {});
};

/// The metadata every background has unless its entry says otherwise: a picture that covers the stage.
ActorMetadata BackgroundDefaults();

/// The direction of that name ("Left"); absent for one that is none.
std::optional<LookDirection> ParseLookDirection(std::string_view name);

} // namespace novel
