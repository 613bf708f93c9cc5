/*
 * Routes a click on a link in a label to the actions configured for that link's id. OnPointerClick
 * finds the link under the pointer, then runs the matching items of `links` in order. The
 * FieldReader at the end fills those items from asset text, so the type it sets decides which
 * branch a later click takes.
 */
#include "ui/LinkTextHandler.h"

#include "state/GlobalBehavior.h"

#include "engine/Errors.h"
#include "engine/assets/Reflection.h"

#include <fmt/format.h>

VRELLIN_COMPONENT(LinkTextHandler) {
    VRELLIN_FIELD(links);
}

void LinkTextHandler::Awake() {
    text = GetComponent<engine::Label>();
}

void LinkTextHandler::OnPointerClick(engine::PointerEventData& event) {
    if (!text)
        return;
    const auto* link = text->LinkAt(event.position);
    if (!link)
        return;
    // The id is copied: an event may change the label and with it its links.
    const std::string id = link->id;
    // There is no break after a match: items sharing an id all run, in list order.
    for (auto& item : links) {
        if (item.linkID != id)
            continue;
        if (item.type != LinkeType::OpenWeb)
            item.callEvent.Invoke(GetGameObject());
        else if (auto* root = GlobalBehavior::Instance(); root && root->dialogs)
            root->dialogs->OpenUrl(item.webUrl);
    }
}

void engine::FieldReader<LinkTextItem>::Read(std::string_view text, LinkTextItem& value, FieldContext& context) {
    // Only the first '=' splits the item, so an address may contain more of them: "a=web:x?y=1"
    // gives the id "a" and the address "x?y=1".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0)
        throw AssetError(fmt::format("link item '{}' is not id=web:address or id=[path:]Class.Method", text));
    value.linkID = std::string(text.substr(0, equals));
    const auto action = text.substr(equals + 1);
    constexpr std::string_view web = "web:";
    if (action.starts_with(web)) {
        value.type = LinkeType::OpenWeb;
        value.webUrl = std::string(action.substr(web.size()));
        return;
    }
    value.type = LinkeType::CallEvent;
    FieldReader<Delegate<GameObject&>>::Read(action, value.callEvent, context);
}

void engine::FieldReader<LinkTextItem>::Remap(LinkTextItem& value, const CloneMap& map) {
    // The delegate is the only member handed on for remapping; the id, type and address are plain
    // values.
    FieldReader<Delegate<GameObject&>>::Remap(value.callEvent, map);
}
