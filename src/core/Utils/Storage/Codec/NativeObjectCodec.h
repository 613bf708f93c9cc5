/*
 * Three codecs that carry a value inside the record's own envelope: as itself, as BSON bytes or as
 * JSON text. Serialize sets the payload kind and the one member that goes with it, and Deserialize
 * reads that same member without looking at the kind. A record must therefore be read by the codec
 * that wrote it.
 */
#pragma once

#include "core/Utils/Storage/Bson.h"
#include "core/Utils/Storage/Codec/IFileCodec.h"
#include "core/Utils/Storage/Json.h"

/// The value itself inside the envelope: the usual case.
template <class T>
class NativeObjectCodec : public IFileCodec<T> {
public:
    void Serialize(const T& content, FileEnvelope<T>& envelope, const CodecContext&) override {
        // Clears what an earlier use left, so no other payload is saved along with the value.
        envelope = {};
        envelope.payloadKind = FileEnvelopePayloadKind::NativeObject;
        envelope.nativeObject = content;
    }
    T Deserialize(const FileEnvelope<T>& envelope, const CodecContext&) override { return envelope.nativeObject; }
};

/// The value as a BSON document of its own inside the envelope.
template <class T>
class BsonInlineCodec : public IFileCodec<T> {
public:
    void Serialize(const T& content, FileEnvelope<T>& envelope, const CodecContext&) override {
        envelope.payloadKind = FileEnvelopePayloadKind::InlineBson;
        envelope.inlineBytes = Utils::SerializeToBson(content);
    }
    T Deserialize(const FileEnvelope<T>& envelope, const CodecContext&) override {
        // Missing bytes become an empty array, which DeserializeFromBson refuses with
        // std::invalid_argument.
        return Utils::DeserializeFromBson<T>(envelope.inlineBytes.value_or(std::vector<std::uint8_t>{}));
    }
};

/// The value as indented JSON text inside the envelope.
template <class T>
class JsonInlineCodec : public IFileCodec<T> {
public:
    void Serialize(const T& content, FileEnvelope<T>& envelope, const CodecContext&) override {
        envelope.payloadKind = FileEnvelopePayloadKind::InlineJson;
        envelope.inlineJson = Utils::ToJson(content);
    }
    T Deserialize(const FileEnvelope<T>& envelope, const CodecContext&) override {
        if (!envelope.inlineJson)
            throw Utils::RecordError("the record holds no JSON text");
        return Utils::FromJson<T>(*envelope.inlineJson);
    }
};
