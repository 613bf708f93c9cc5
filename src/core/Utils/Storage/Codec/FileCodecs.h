#pragma once

#include "core/Utils/Storage/Codec/Attribute/CustomCodecAttribute.h"
#include "core/Utils/Storage/Codec/NativeObjectCodec.h"

/// The codec of each stored type, chosen once and kept for the process: the type's own codec when it names one,
/// else the value inside the envelope. Engine assets name theirs through `DefaultCodec`.
template <class T>
struct DefaultCodec {
    using Type = NativeObjectCodec<T>;
};

class FileCodecs {
public:
    template <class T>
    static IFileCodec<T>& GetOrCreate() {
        if constexpr (HasCustomCodec<T>) {
            static_assert(ValidCustomCodec<T>, "the CustomCodec of a stored type must be an IFileCodec of it");
            static typename T::CustomCodec codec;
            return codec;
        } else {
            static_assert(!StorageExtension::IsNativeTypeV<T> ||
                              !std::same_as<typename DefaultCodec<T>::Type, NativeObjectCodec<T>>,
                          "this engine asset cannot be stored");
            static typename DefaultCodec<T>::Type codec;
            return codec;
        }
    }
};
