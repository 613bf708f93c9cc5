#pragma once

/// Marker of the game's events: small value records of identifiers and flags.
struct IEvent {};
