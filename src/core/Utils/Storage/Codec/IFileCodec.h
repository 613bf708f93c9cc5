#pragma once

#include "core/Utils/Storage/FileEnvelope.h"

#include <string>

/// The record being stored: the store's folder and the record's name.
struct CodecContext {
    std::string saveRootPath;
    std::string fileName;
};

/// Turns the values of one stored type into a record's envelope and back. Codecs finish their work before they
/// return; a failure throws, and the store then logs it and keeps the old record.
template <class T>
class IFileCodec {
public:
    virtual ~IFileCodec() = default;
    virtual void Serialize(const T& content, FileEnvelope<T>& envelope, const CodecContext& context) = 0;
    virtual T Deserialize(const FileEnvelope<T>& envelope, const CodecContext& context) = 0;
};
