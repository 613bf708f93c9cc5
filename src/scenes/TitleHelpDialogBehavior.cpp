/*
 * Builds a help page's line of community links and opens the address behind the one that is
 * clicked. The Links table ties both halves together: CommunityLine writes each id into the text,
 * and a click hands that id to SettingOf, which finds the setting that holds the address.
 */
#include "scenes/TitleHelpDialogBehavior.h"

#include "state/GlobalBehavior.h"
#include "state/UIStrings.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <utility>

VRELLIN_COMPONENT(TitleHelpDialogBehavior) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(communityText);
}

namespace {

// The label is a pointer, so the text is read when the line is built and not when the table is set
// up.
struct CommunityLink {
    const char* id;
    const char* setting;
    const std::string* label;
};

constexpr std::array<CommunityLink, 6> Links{{
    {"q1", "linkPlayerGroup1", &UIStrings::玩家群一},
    {"q6", "linkPlayerGroup2", &UIStrings::玩家群二},
    {"bilibili", "linkVideoPage", &UIStrings::视频主页},
    {"weibo", "linkSocialPage", &UIStrings::社交主页},
    {"lofter", "linkFanTag", &UIStrings::同人标签},
    {"Discord", "linkChatServer", &UIStrings::聊天服务器},
}};

// A setting that does not exist reads as "", the same as one left blank, and callers take both as
// no link.
std::string AddressOf(const char* setting) {
    return engine::Settings::Instance().GetString(setting, "");
}

} // namespace

std::optional<std::string> TitleHelpDialogBehavior::SettingOf(const std::string& linkId) {
    // Ids are compared exactly, including case, so "discord" would not match "Discord".
    for (const auto& link : Links)
        if (linkId == link.id)
            return link.setting;
    return std::nullopt;
}

std::string TitleHelpDialogBehavior::CommunityLine() {
    std::string line;
    for (const auto& link : Links) {
        if (AddressOf(link.setting).empty())
            continue;
        // The separator goes in front of every link but the first one written, so links left out
        // of the line leave no gap at its start or end.
        line += (line.empty() ? "" : "　") + std::string("<link=") + link.id + "><u>" + *link.label + "</u></link>";
    }
    return line;
}

void TitleHelpDialogBehavior::Awake() {
    PopupCommonBase::Awake();
    if (!communityText)
        return;
    const std::string line = CommunityLine();
    communityText->GetGameObject().SetActive(!line.empty());
    if (!line.empty())
        communityText->SetText(UIStrings::Format(UIStrings::交流与反馈, line));
}

void TitleHelpDialogBehavior::OnPointerClick(engine::PointerEventData& event) {
    engine::Log::Info("OnPointerClick");
    const engine::TextLink* link = nullptr;
    long index = -1;
    // A hidden line is not searched, so a click where it would be hits nothing.
    if (communityText && communityText->GetGameObject().ActiveInHierarchy()) {
        link = communityText->LinkAt(event.position);
        // LinkAt points into the layout's own link array, so the subtraction gives the link's
        // position there. The index is just for the log; -1 means no link was hit.
        if (link)
            index = link - communityText->Layout().links.data();
    }
    engine::Log::Info("Link Index: {}", index);
    if (!link)
        return;
    engine::Log::Info("Link ID: {}", link->id);
    const auto setting = SettingOf(link->id);
    // An unknown id and a setting without an address both end as "", and the click then does
    // nothing.
    const std::string address = setting ? AddressOf(setting->c_str()) : "";
    if (address.empty())
        return;
    if (auto* root = GlobalBehavior::Instance(); root && root->dialogs)
        root->dialogs->OpenUrl(address);
}
