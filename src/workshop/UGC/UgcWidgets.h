#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <type_traits>

/// Shows or hides an object, or the object of a widget; nothing for one the scene does not have.
template <class T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
    if (!handle)
        return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        handle->SetActive(shown);
    else
        handle->GetGameObject().SetActive(shown);
}
