/*
 * Reads and writes just the alpha of a graphic's colour; both functions accept a null graphic.
 */
#include "ui/UtilsExtensions.h"

#include "engine/widgets/Graphic.h"

namespace UtilsExtensions {

void SetAlpha(engine::Graphic* image, float alpha) {
    if (image)
        image->color.a = alpha;
}

float GetAlpha(const engine::Graphic* image) {
    return image ? image->color.a : 0.0f;
}

} // namespace UtilsExtensions
