#pragma once

#include "scenes/TitleMainMenuItem.h"
#include "story/script/QKPresentationCommands.h"
#include "ui/QKCustomUI.h"
#include "ui/SkeletalAnimation.h"

#include "core/Broadcaster.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/UIFilter.h"

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

/// The title's attic, by day or by night: layers that shift as the player looks around, the host, and the menu.
class TitleBackgroundUI : public QKCustomUI, public IBroadcastReceiver, public ITitleBackdrop, public IParameterized {
public:
    static inline std::string 主持人 = "主持人";
    static inline std::string 收藏 = "收藏";
    static inline std::string 迷你工坊 = "迷你工坊";
    static inline std::string 社区交流 = "社区与扩展";
    static inline std::string 派蒙 = "微小的帮助";
    static inline std::string 昼夜变换 = "昼夜变换";

    engine::Handle<TitleMainMenuItem> collectionItem;
    engine::Handle<TitleMainMenuItem> zuroItem;
    engine::Handle<TitleMainMenuItem> workShopItem;
    engine::Handle<TitleMainMenuItem> promotionItem;
    engine::Handle<TitleMainMenuItem> dayNightChangeItem;
    /// Optional.
    engine::Handle<TitleMainMenuItem> pymonItem;
    /// The host, optional; its object carries the canvas group that fades it.
    engine::Handle<engine::SkeletonGraphic> characterSk;
    /// Optional filters over the host: a glow that flares as it appears, and a redraw that burns the figure in.
    /// Each is switched off while it would change nothing.
    engine::Handle<engine::UIFilter> characterGlowFilter;
    engine::Handle<engine::UIFilter> characterRedrawFilter;
    /// The burst over the host when it reacts to a tap.
    engine::Handle<engine::SkeletonGraphic> characterOnClickEffectSk;
    /// The companion's little plays.
    engine::Handle<SkeletalSimpleAnimationPlayer> pymonAnimationPlayer;
    /// Back to front; each moves less than the one in front of it.
    std::vector<engine::Handle<engine::Transform>> layers;
    /// How fast the view eases toward its target, per second and axis.
    glm::vec2 followSpeed{2.5f, 2.5f};
    /// The furthest the view leaves the centre, per axis.
    glm::vec2 maxRange{1.5f, 0.1f};

    /// The backdrop that lives now, if any.
    static TitleBackgroundUI* Current();

    void EnableFreeLook(bool enable) override;
    bool FreeLookEnabled() const { return enableFreeLook; }
    /// The view's target for a point on a viewport: its centre gives (0, 0), its edges ±`maxRange`.
    glm::vec2 GetCameraOffsetForScreenPosition(glm::vec2 position, glm::vec2 viewport) const;
    /// Where each layer sits for a view offset.
    static std::array<glm::vec2, 4> LayerPositions(glm::vec2 view);

    engine::Task<> ShowCharacter(float duration);
    /// The host appears with its effects: the sequence director on the host plays them when there is one;
    /// without one the figure is redrawn while it fades in, and then its glow dies away.
    engine::Task<> ShowCharacterWithVFX();
    /// Fades `group` in, then lets `glowFilter`'s glow die away.
    static engine::Task<> PlayShowAnimation(engine::CanvasGroup& group, engine::UIFilter* glowFilter);
    static void SetGlowStrength(engine::UIFilter* glowFilter, float strength);
    static void SetRedrawStrength(engine::UIFilter* redrawFilter, float strength);
    engine::Task<> HideCharacter(float duration) override;
    engine::Task<> FadeOutCharacter(float duration);
    /// The burst over the host, then the host's own hop.
    engine::Task<> ClickReactionAnim();
    /// The host breathes on track 0 and idles on track 1.
    void ResetCharacterAnimation();
    /// Whether the topmost thing under `position` is the backdrop itself; with `ignoreButtons`, not one of its buttons.
    bool IsPointerOverTitleBackground(glm::vec2 position, bool ignoreButtons) const;
    /// The script command "showUIParams": the first entry names the action, the second is its argument.
    engine::Task<> SetUIParameters(std::vector<std::string> parameters, bool asap = false) override;
    bool IsWorkshopEnabled() const;
    void UpdateMenuItemTexts();
    /// The menu's toasts follow the language.
    engine::Task<> HandleLocaleChanged(std::string locale) override;

    void OnCollectionButtonClicked();
    void OnZuroButtonClicked();
    void OnWorkShopButtonClicked();
    void OnPromotionButtonClicked();
    void OnPymonButtonClicked();
    void OnDayNightChangeButtonClicked();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;

private:
    engine::Task<> greet();
    engine::Task<> playPymon(std::string animation);
    engine::CanvasGroup* characterGroup();
    engine::Task<> openCommunity();
    engine::Task<> focusMenu(engine::Handle<TitleMainMenuItem> item);
    std::string sideScript() const;
    void bind(engine::Handle<TitleMainMenuItem>& item, void (TitleBackgroundUI::*handler)());

    bool isDay = true;
    bool enableFreeLook = false;
    /// A touch that began on the open backdrop steers the view until it lifts.
    bool isTouchDraggingCamera = false;
    glm::vec2 view{0, 0};
    glm::vec2 viewTarget{0, 0};
    engine::Tween recenter;
    std::optional<glm::vec2> placedFor;
};
