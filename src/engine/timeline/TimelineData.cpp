/*
 * Timeline text becomes a `TimelineData` here, one entry per line, with the first word choosing
 * how the rest is read. Animated fields are later sampled and turned back into text for the
 * director. The parser's checks carry the later code: `SampleField` counts on at least one key,
 * rising times and values of equal size, and does not test for them. `LoadTimelineAsset` adds the
 * name, which the text itself does not hold.
 */
#include "engine/timeline/TimelineData.h"

#include "engine/assets/TextAssetCache.h"
#include "engine/assets/WordLine.h"

#include <charconv>

namespace engine {

namespace {

// The look of the value decides its kind: "0.5:1,2" is a pair at time 0.5, "0.5:#..." a color,
// anything else a number. `kind` is both input and output: the first key sets it and later ones
// are held to it.
FieldKey ReadFieldKey(const WordLine& line, std::string_view word, FieldValueKind& kind, bool first) {
    auto colon = word.find(':');
    if (colon == std::string_view::npos)
        line.Fail(fmt::format("key '{}' is not 'time:value'", word));
    FieldKey key;
    key.time = line.ToNumber(word.substr(0, colon));
    std::string_view value = word.substr(colon + 1);
    FieldValueKind found = value.starts_with('#')                      ? FieldValueKind::Color
                           : value.find(',') != std::string_view::npos ? FieldValueKind::Pair
                                                                       : FieldValueKind::Number;
    // Blending goes number by number, so two keys of different kinds would not line up.
    if (!first && found != kind)
        line.Fail(fmt::format("key '{}' is not of the same kind as the first", word));
    kind = found;
    switch (kind) {
    case FieldValueKind::Number: key.value = {line.ToNumber(value)}; break;
    case FieldValueKind::Pair: key.value = line.ToNumbers(value, 2); break;
    case FieldValueKind::Color: {
        Color color = line.ToColor(value);
        key.value = {color.r, color.g, color.b, color.a};
        break;
    }
    }
    return key;
}

float ReadTime(const WordLine& line, std::string_view word) {
    float time = line.ToNumber(word);
    // Play starts at 0, so an entry before it could not be placed; 0 itself is allowed.
    if (time < 0)
        line.Fail(fmt::format("time '{}' is negative", word));
    return time;
}

/// "string TEXT…", "bool true|false" or "int N" after a signal's name.
SignalParameter ReadSignalParameter(const WordLine& line) {
    SignalParameter parameter;
    std::string_view kind = line.Word(3);
    if (kind == "string") {
        // Takes the rest of the line, so the text may contain spaces. The kind is already `String`
        // by default.
        parameter.text = std::string(line.Rest(4));
    } else if (kind == "bool") {
        std::string_view value = line.Word(4);
        if (value != "true" && value != "false")
            line.Fail(fmt::format("'{}' is neither true nor false", value));
        parameter.kind = SignalParameterKind::Bool;
        parameter.flag = value == "true";
    } else if (kind == "int") {
        std::string_view value = line.Word(4);
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parameter.number);
        // The end check refuses leftovers: "12a" parses as 12 but stops at the "a". A number too
        // large for an int comes back as an error.
        if (error != std::errc{} || end != value.data() + value.size())
            line.Fail(fmt::format("'{}' is not a whole number", value));
        parameter.kind = SignalParameterKind::Int;
    } else {
        line.Fail(fmt::format("a signal's parameter is 'string', 'bool' or 'int', not '{}'", kind));
    }
    return parameter;
}

} // namespace

std::optional<std::string> ClipData::Option(std::string_view name) const {
    // The first of several options with the same name wins. An option with an empty value is still
    // found, unlike a missing one.
    for (const auto& [key, value] : options)
        if (key == name)
            return value;
    return std::nullopt;
}

TimelineData ParseTimeline(std::string_view text, std::string_view file) {
    TimelineData data;
    bool explicitDuration = false;
    // Without a `duration` line the timeline lasts until its latest entry. With one, its place in
    // the file does not matter: it overwrites what was gathered before and blocks what follows. A
    // clip ending at 4 under "duration 3" leaves 3, so the clip is cut.
    auto reach = [&](float time) {
        if (!explicitDuration)
            data.duration = std::max(data.duration, time);
    };
    ForEachWordLine(text, file, [&](WordLine& line) {
        std::string_view kind = line.Word(0);
        if (kind == "duration") {
            data.duration = ReadTime(line, line.Word(1));
            explicitDuration = true;
        } else if (kind == "activate") {
            ActivationClip clip{std::string(line.Word(1)), ReadTime(line, line.Word(2)), ReadTime(line, line.Word(3))};
            // Equal times pass here, unlike for a `clip` line.
            if (clip.end < clip.start)
                line.Fail("a clip ends before it starts");
            reach(clip.end);
            data.activations.push_back(std::move(clip));
        } else if (kind == "animate") {
            FieldTrack track;
            track.path = std::string(line.Word(1));
            std::string_view named = line.Word(2);
            auto dot = named.find('.');
            if (dot == std::string_view::npos)
                line.Fail(fmt::format("'{}' does not name Class.field", named));
            track.component = std::string(named.substr(0, dot));
            track.field = std::string(named.substr(dot + 1));
            for (std::size_t i = 3; i < line.WordCount(); ++i) {
                track.keys.push_back(ReadFieldKey(line, line.Word(i), track.kind, i == 3));
                // Times must rise strictly, because `SampleField` searches them as a sorted list
                // and divides by the gap between two neighbours.
                if (i > 3 && track.keys.back().time <= track.keys[track.keys.size() - 2].time)
                    line.Fail(fmt::format("key '{}' is not after the one before it", line.Word(i)));
            }
            if (track.keys.empty())
                line.Fail("'animate' has no keys");
            reach(track.keys.back().time);
            data.fields.push_back(std::move(track));
        } else if (kind == "signal") {
            SignalKey key{ReadTime(line, line.Word(1)), std::string(line.Word(2)), std::nullopt};
            // Without a third word the parameter stays empty, which receivers can tell from an
            // empty string.
            if (line.WordCount() > 3)
                key.parameter = ReadSignalParameter(line);
            reach(key.time);
            // Inserting after equal times keeps signals of the same moment in file order. The
            // director fires them in list order and relies on this.
            data.signals.insert(std::ranges::upper_bound(data.signals, key.time, {}, &SignalKey::time), std::move(key));
        } else if (kind == "clip") {
            ClipData clip{std::string(line.Word(1)), std::string(line.Word(2)), ReadTime(line, line.Word(3)),
                          ReadTime(line, line.Word(4)), line.TakeOptions()};
            // A clip of no length is refused as well: the director enters one while start <= time
            // < end, which no time could meet.
            if (clip.end <= clip.start)
                line.Fail("a clip ends before it starts");
            reach(clip.end);
            data.clips.push_back(std::move(clip));
        } else if (kind == "effect" || kind == "music") {
            data.sounds.push_back({ReadTime(line, line.Word(1)), std::string(line.Word(2)),
                                   kind == "music" ? AudioClipKind::Music : AudioClipKind::Effect});
            // A sound counts with its start alone, as its length is not known here. Music at 3 as
            // the latest entry gives a duration of 3, unless a line sets it.
            reach(data.sounds.back().start);
        } else {
            line.Fail(fmt::format("unknown line '{}'", kind));
        }
    });
    return data;
}

std::shared_ptr<const TimelineData> LoadTimelineAsset(std::string_view name) {
    return LoadSharedTextAsset<TimelineData>(name, "timeline", [name](std::string_view text, std::string_view file) {
        TimelineData data = ParseTimeline(text, file);
        // The director compares this name with the one it wants to decide whether to load again.
        data.name = std::string(name);
        return data;
    });
}

std::vector<float> SampleField(const FieldTrack& track, float time) {
    const auto& keys = track.keys;
    // Finds the first key later than `time`. With keys 1:10 and 3:20, time 1.5 gives an amount of
    // 0.25 and the value 12.5. A time exactly on a key makes that key the start with amount 0, so
    // its value comes out unchanged.
    auto after = std::ranges::upper_bound(keys, time, {}, &FieldKey::time);
    // Before the first key its value holds. An empty track would land here too and has no front,
    // which is why the parser refuses one.
    if (after == keys.begin())
        return keys.front().value;
    if (after == keys.end())
        return keys.back().value;
    const FieldKey& start = *(after - 1);
    float amount = (time - start.time) / (after->time - start.time);
    std::vector<float> value(start.value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = start.value[i] + (after->value[i] - start.value[i]) * amount;
    return value;
}

// `value` must have the size of its kind, 1, 2 or 4, as `ReadFieldKey` makes it; the indices are
// not checked.
std::string FormatFieldValue(FieldValueKind kind, const std::vector<float>& value) {
    switch (kind) {
    case FieldValueKind::Number: return fmt::format("{}", value[0]);
    case FieldValueKind::Pair: return fmt::format("{},{}", value[0], value[1]);
    case FieldValueKind::Color: return Color{value[0], value[1], value[2], value[3]}.ToHex();
    }
    return {};
}

} // namespace engine
