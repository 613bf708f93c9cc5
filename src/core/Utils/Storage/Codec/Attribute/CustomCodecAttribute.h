#pragma once

#include "core/Utils/Storage/Codec/IFileCodec.h"

#include <concepts>

/// A stored type names its own codec with a member `using CustomCodec = SomeCodec;` (for a codec template, the
/// template made for the type, such as `JsonInlineCodec<Self>`). The codec must be an IFileCodec of the type.
template <class T>
concept HasCustomCodec = requires { typename T::CustomCodec; };

template <class T>
concept ValidCustomCodec = HasCustomCodec<T> && std::derived_from<typename T::CustomCodec, IFileCodec<T>> &&
                           std::default_initializable<typename T::CustomCodec>;
