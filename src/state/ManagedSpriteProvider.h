#pragma once

#include "novel/resources/LocalizableResourceLoader.h"
#include "novel/resources/Localization.h"

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"

#include <memory>
#include <string>

/// Gives its image the picture of the selected locale: "<name>_<locale>" beside the picture named by `refName`,
/// or that picture itself where no such variant exists or the default locale is selected. It follows every change
/// of locale after it is made; until the first one the image keeps the picture it was made with.
class ManagedSpriteProvider : public engine::Component {
public:
    /// The picture's path in the catalogue, folders separated by "/".
    std::string refName;

    /// Sets the locale's picture; a picture found in neither form is logged and the image keeps what it shows.
    engine::Task<> LoadSpriteAsync();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> imageComponent;
    novel::LocalizationService* l10n = nullptr;
    std::unique_ptr<novel::LocalizableResourceLoader> sprLoader;
    int changeTask = 0;
};
