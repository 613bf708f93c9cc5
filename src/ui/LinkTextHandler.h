#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"

#include <string>
#include <vector>

enum class LinkeType { None = 0, CallEvent = 1, OpenWeb = 2 };

/// What a click on the links of one id does.
struct LinkTextItem {
    std::string linkID;
    LinkeType type = LinkeType::None;
    std::string webUrl;
    /// Raised with the handler's object for every type but `OpenWeb`.
    engine::Event<engine::GameObject&> callEvent;
};

/// Answers a click on a link of the label on its object: each item whose id is the clicked link's opens its web
/// address in the system's browser or raises its event, in list order.
class LinkTextHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    std::vector<LinkTextItem> links;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& event) override;

private:
    engine::Handle<engine::Label> text;
};

/// An item written in an asset as `id=web:address` (opens the address) or `id=[path:]Class.Method` (raises the
/// event).
template <>
struct engine::FieldReader<LinkTextItem> {
    static void Read(std::string_view text, LinkTextItem& value, FieldContext& context);
    static void Remap(LinkTextItem& value, const CloneMap& map);
};
