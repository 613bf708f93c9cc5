#include "novel/actors/UIActor.h"

#include "novel/actors/BackgroundMatcher.h"

#include "engine/assets/Catalogue.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIFilter.h"

#include <algorithm>

namespace novel {

namespace {

engine::Image& addLayer(engine::GameObject& parent, const char* name) {
    auto& layer = engine::GameObject::Create(name, parent);
    auto& rect = layer.AddComponent<engine::RectTransform>();
    rect.SetAnchors({{0, 0}, {1, 1}});
    rect.sizeDelta = {0, 0};
    auto& image = layer.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.preserveAspect = false;
    layer.SetActive(false);
    return image;
}

void showPicture(engine::Image& image, const std::string& picture) {
    image.sprite.name = picture;
    image.GetGameObject().SetActive(!picture.empty());
}

} // namespace

UIActor::UIActor(std::string id, engine::GameObject& parent, AppearancePicture picture)
    : id(std::move(id)), pictureOf(std::move(picture)) {
    auto& root = engine::GameObject::Create(this->id, parent);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({{0, 0}, {1, 1}});
    rect.sizeDelta = {0, 0};
    auto& canvasGroup = root.AddComponent<engine::CanvasGroup>();
    canvasGroup.alpha = 0;
    canvasGroup.blocksRaycasts = false;
    canvasGroup.interactable = false;
    object = root;
    group = canvasGroup;
    back = addLayer(root, "Back");
    front = addLayer(root, "Front");
}

UIActor::~UIActor() {
    for (auto* tween :
         {&appearanceTween, &visibilityTween, &positionTween, &rotationTween, &scaleTween, &tintTween, &blurTween})
        tween->Kill();
    if (object)
        engine::Destroy(*object);
}

engine::Task<> UIActor::run(engine::Tween& kept, engine::Tween started, const ActorTween& tween,
                            engine::CancellationToken token) {
    kept.Kill();
    kept = std::move(started);
    if (tween.curve)
        kept.SetEase(tween.curve);
    if (object)
        kept.SetLink(*object);
    auto running = kept;
    // A skip or a stop shows the change as it will end.
    auto registration = token.Register([running]() mutable { running.Complete(); });
    co_await running;
}

engine::Task<bool> UIActor::ChangeAppearance(std::string value, ActorTween tween, engine::CancellationToken token) {
    auto next = pictureOf ? pictureOf(id, value) : std::nullopt;
    if (!next)
        co_return false;
    appearance = std::move(value);
    if (*next == picture)
        co_return true;
    appearanceTween.Complete();
    showPicture(*back, picture);
    back->color = {tint.r, tint.g, tint.b, 1};
    picture = *next;
    showPicture(*front, picture);
    if (tween.duration <= 0) {
        front->color = {tint.r, tint.g, tint.b, 1};
        back->GetGameObject().SetActive(false);
        co_return true;
    }
    front->color = {tint.r, tint.g, tint.b, 0};
    auto& shown = *front;
    auto& behind = *back;
    auto fade =
        engine::Tweens::To<float>([&shown] { return shown.color.a; }, [&shown](float alpha) { shown.color.a = alpha; },
                                  1.f, engine::Seconds(tween.duration));
    fade.OnComplete([&behind] { behind.GetGameObject().SetActive(false); });
    co_await run(appearanceTween, fade, tween, token);
    co_return true;
}

template <typename T>
engine::Task<> UIActor::change(engine::Tween& kept, std::function<T()> get, std::function<void(T)> set, T value,
                               ActorTween tween, engine::CancellationToken token) {
    if (tween.duration <= 0) {
        kept.Kill();
        set(value);
        co_return;
    }
    co_await run(kept, engine::Tweens::To<T>(std::move(get), std::move(set), value, engine::Seconds(tween.duration)),
                 tween, token);
}

engine::Task<> UIActor::ChangeVisibility(bool value, ActorTween tween, engine::CancellationToken token) {
    visible = value;
    auto& canvasGroup = *group;
    return change<float>(
        visibilityTween, [&canvasGroup] { return canvasGroup.alpha; },
        [&canvasGroup](float alpha) { canvasGroup.alpha = alpha; }, value ? 1.f : 0.f, std::move(tween), token);
}

glm::vec2 UIActor::Position() const {
    return object->GetTransform().localPosition;
}

glm::vec2 UIActor::Scale() const {
    return object->GetTransform().localScale;
}

void UIActor::SetRotation(glm::vec3 value) {
    rotation = value;
    object->GetTransform().localRotation = value.z;
}

engine::Task<> UIActor::ChangePosition(glm::vec2 value, ActorTween tween, engine::CancellationToken token) {
    auto& transform = object->GetTransform();
    return change<glm::vec2>(
        positionTween, [&transform] { return transform.localPosition; },
        [&transform](glm::vec2 v) { transform.localPosition = v; }, value, std::move(tween), token);
}

engine::Task<> UIActor::ChangeRotation(glm::vec3 value, ActorTween tween, engine::CancellationToken token) {
    return change<glm::vec3>(
        rotationTween, [this] { return rotation; }, [this](glm::vec3 v) { SetRotation(v); }, value, std::move(tween),
        token);
}

engine::Task<> UIActor::ChangeScale(glm::vec2 value, ActorTween tween, engine::CancellationToken token) {
    auto& transform = object->GetTransform();
    return change<glm::vec2>(
        scaleTween, [&transform] { return transform.localScale; },
        [&transform](glm::vec2 v) { transform.localScale = v; }, value, std::move(tween), token);
}

engine::Task<> UIActor::ChangeTint(engine::Color value, ActorTween tween, engine::CancellationToken token) {
    return change<engine::Color>(
        tintTween, [this] { return tint; },
        [this](engine::Color color) {
            tint = color;
            OnTintChanged(color);
        },
        value, std::move(tween), token);
}

engine::Task<> UIActor::Blur(float intensity, ActorTween tween, engine::CancellationToken token) {
    return change<float>(
        blurTween, [this] { return blur; }, [this](float value) { setBlur(value); }, std::max(intensity, 0.f),
        std::move(tween), token);
}

void UIActor::setBlur(float intensity) {
    blur = intensity;
    auto* filter = object->GetComponent<engine::UIFilter>();
    if (!filter) {
        if (intensity <= 0)
            return;
        filter = &object->AddComponent<engine::UIFilter>();
        filter->filter = engine::FilterKind::Blur;
    }
    filter->radius = intensity * BlurRadius;
    // Unblurred, the actor draws straight to the screen again.
    filter->SetEnabled(intensity > 0);
}

void UIActor::MatchStage(BackgroundMatchMode mode, float customMatchRatio) {
    if (mode == BackgroundMatchMode::None)
        return;
    auto& matcher = object->AddComponent<BackgroundMatcher>();
    matcher.mode = mode;
    matcher.customMatchRatio = customMatchRatio;
    for (auto* image : {front.Get(), back.Get()}) {
        engine::Handle<engine::Image> shown(*image);
        matcher.Add({*dynamic_cast<engine::RectTransform*>(&image->GetTransform()),
                     [shown]() mutable -> std::optional<glm::vec2> {
                         // A picture the catalogue lacks is the image's to report when it draws.
                         if (!shown || !engine::Catalogue::Instance().Contains(shown->sprite.name))
                             return std::nullopt;
                         auto sprite = shown->CurrentSprite();
                         return sprite ? std::optional(sprite->NativeSize()) : std::nullopt;
                     }});
    }
}

void UIActor::OnTintChanged(engine::Color color) {
    for (auto* image : {front.Get(), back.Get()})
        if (image)
            image->color = {color.r, color.g, color.b, image->color.a};
}

} // namespace novel
