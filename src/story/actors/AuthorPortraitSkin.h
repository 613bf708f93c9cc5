#pragma once

#include "engine/scene/Component.h"

#include <string>

/// Dresses the skeleton of its object in the skin of the portrait the player wears in the workshop, so that the
/// player's own character looks as the player's profile does. A portrait the skeleton has no skin for keeps the skin
/// it had.
class AuthorPortraitSkin : public engine::Component {
public:
    /// The player's portrait id, or the default portrait's without a profile.
    static std::string PlayerPortraitId();

    void OnEnable() override;
};
