#pragma once

/// The random source of the rules. The engine hands in its own; tests hand in fixed draws.
class IRandom {
public:
    virtual ~IRandom() = default;
    /// Uniform in [0, 1], both ends possible.
    virtual float Value() = 0;
    /// Uniform in [min, maxExclusive).
    virtual int Range(int min, int maxExclusive) = 0;

    static IRandom& Current();
    /// Null puts the default generator back.
    static void Use(IRandom* random);
};
