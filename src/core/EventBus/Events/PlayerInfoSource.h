#pragma once

#include <string>

/// The player's profile as the events read it at the moment they are read. The progress record, which lives in a
/// later folder, hands itself in at start-up.
class IPlayerInfoSource {
public:
    virtual ~IPlayerInfoSource() = default;
    virtual std::string PlayerUid() const = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::string PlayerComment() const = 0;
    virtual std::string PlayerMark() const = 0;
    virtual std::string PlayerPortrait() const = 0;

    /// The installed source; reading without one throws std::logic_error.
    static const IPlayerInfoSource& Current();
    static void Install(const IPlayerInfoSource* source);
};
