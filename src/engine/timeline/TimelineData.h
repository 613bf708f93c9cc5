#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// An object kept active from `start` to `end` and inactive outside it.
struct ActivationClip {
    std::string path;
    float start = 0;
    float end = 0;
};

/// How the values of an animated field are written and blended.
enum class FieldValueKind { Number, Pair, Color };

struct FieldKey {
    float time = 0;
    /// One number, an x and y, or red, green, blue and alpha.
    std::vector<float> value;
};

/// A field of a component on an object, blended in a straight line between its keys and held outside them.
struct FieldTrack {
    std::string path;
    /// "Class.field", as a scene file names it.
    std::string component;
    std::string field;
    FieldValueKind kind = FieldValueKind::Number;
    std::vector<FieldKey> keys;
};

enum class SignalParameterKind { String, Bool, Int };

/// A value a named signal carries to its receivers.
struct SignalParameter {
    SignalParameterKind kind = SignalParameterKind::String;
    std::string text;
    bool flag = false;
    int number = 0;
};

/// Calls "[path:]Class.Method" on a component, or hands a bare name to the director's `onSignal` and receivers.
struct SignalKey {
    float time = 0;
    std::string name;
    std::optional<SignalParameter> parameter;
};

/// A stretch of time given to a behaviour of its kind, which the game registers with the director; `path` names the
/// object the clip works on (its track's binding), `options` are the line's `name=value` words.
struct ClipData {
    std::string kind;
    std::string path;
    float start = 0;
    float end = 0;
    std::vector<std::pair<std::string, std::string>> options;

    std::optional<std::string> Option(std::string_view name) const;
};

enum class AudioClipKind { Effect, Music };

struct AudioClip {
    float start = 0;
    std::string sound;
    AudioClipKind kind = AudioClipKind::Effect;
};

/// Everything one timeline file describes; never changed once read.
struct TimelineData {
    std::string name;
    float duration = 0;
    std::vector<ActivationClip> activations;
    std::vector<FieldTrack> fields;
    /// In time order.
    std::vector<SignalKey> signals;
    std::vector<AudioClip> sounds;
    std::vector<ClipData> clips;
};

/// Reads the text format of docs/authoring.md; errors are `AssetError`s naming `file` and the line.
TimelineData ParseTimeline(std::string_view text, std::string_view file);

/// The timeline of the catalogue named `name`, read once and shared. Throws `AssetError` for a name the catalogue does
/// not list or a broken file.
std::shared_ptr<const TimelineData> LoadTimelineAsset(std::string_view name);

/// The value of `track` at `time`.
std::vector<float> SampleField(const FieldTrack& track, float time);
/// `value` as a scene file writes a field of `kind`: "0.5", "1,2", "#RRGGBBAA".
std::string FormatFieldValue(FieldValueKind kind, const std::vector<float>& value);

} // namespace engine
