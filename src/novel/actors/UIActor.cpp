/*
 * Holds one root object with a canvas group and two stretched image layers, and animates what they
 * show. ChangeAppearance moves the current picture to the back layer, puts the new one in front
 * and drives both through the step function from transitionStep. The other animated values share
 * one path: change settles lazy and instant requests itself and leaves the rest to run, which
 * swaps the tween and waits for it. Each kind of value has its own Course, so a move and a fade
 * can overlap while a second move replaces the first. Subclasses redirect tint and facing through
 * the two On hooks.
 */
#include "novel/actors/UIActor.h"

#include "novel/actors/BackgroundMatcher.h"
#include "novel/script/Command.h"

#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIFilter.h"

#include <fmt/format.h>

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
    // A layer stays inactive until showPicture gives it a name.
    layer.SetActive(false);
    return image;
}

void showPicture(engine::Image& image, const std::string& picture) {
    image.sprite.name = picture;
    // An empty name switches the layer off. This covers the first appearance, when there is no old
    // picture to put on the back layer.
    image.GetGameObject().SetActive(!picture.empty());
}

engine::UIFilter& filterOn(engine::Image& layer, engine::FilterKind kind) {
    auto& object = layer.GetGameObject();
    auto* filter = object.GetComponent<engine::UIFilter>();
    // The filter component is reused from one transition to the next, since takeFilterOff only
    // disables it.
    if (!filter)
        filter = &object.AddComponent<engine::UIFilter>();
    filter->filter = kind;
    filter->SetEnabled(true);
    return *filter;
}

void takeFilterOff(engine::Image& layer) {
    if (auto* filter = layer.GetGameObject().GetComponent<engine::UIFilter>())
        filter->SetEnabled(false);
}

/// The transition's number at `index`, or its own default.
float parameterOf(const ActorTransition& transition, std::size_t index, float fallback) {
    // Entries are optional themselves, so a script can leave out one parameter and still give a
    // later one; an absent entry and an index past the end both give the fallback.
    if (index < transition.parameters.size() && transition.parameters[index])
        return *transition.parameters[index];
    return fallback;
}

} // namespace

std::optional<std::string> ActorTransitionName(std::string_view name) {
    auto lowered = ToLowerAscii(name);
    // The answer is the spelling listed here, so "PIXELATE" becomes "Pixelate". That matters
    // because transitionStep compares names exactly.
    for (std::string known : {"Crossfade", "Dissolve", "Pixelate", "Blur"})
        if (ToLowerAscii(known) == lowered)
            return known;
    return std::nullopt;
}

UIActor::UIActor(std::string id, engine::GameObject& parent, AppearancePicture picture)
    : id(std::move(id)), pictureOf(std::move(picture)) {
    // The parameter `id` was moved from in the initializer list, so the member has to be named
    // through `this`.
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

void UIActor::throwTemplateFailed(const std::string& folder, std::string_view kind, std::string_view rootName) const {
    throw engine::Error(fmt::format("the {} template of the actor '{}' failed to load: check that '{}{}' is set up in "
                                    "the actor configuration with a {} on its root",
                                    kind, id, folder, id, rootName));
}

UIActor::~UIActor() {
    // The setters of these tweens hold `this` or references into the object's components, so the
    // tweens are killed before the object is destroyed.
    for (auto* tween : {&appearanceTween, &visibilityCourse.tween, &positionCourse.tween, &rotationCourse.tween,
                        &scaleCourse.tween, &tintCourse.tween, &blurCourse.tween, &facingCourse.tween})
        tween->Kill();
    if (object)
        engine::Destroy(*object);
}

engine::Task<> UIActor::run(engine::Tween& kept, engine::Tween started, const ActorTween& tween,
                            engine::CancellationToken token) {
    // Killing leaves the value where it stands, and the new tween starts from there.
    kept.Kill();
    kept = std::move(started);
    if (tween.curve)
        kept.SetEase(tween.curve);
    if (object)
        kept.SetLink(*object);
    // The wait and the cancellation callback use a copy, because a later change of the same kind
    // can put another tween into `kept` while this coroutine is suspended.
    auto running = kept;
    // A skip or a stop shows the change as it will end.
    auto registration = token.Register([running]() mutable { running.Complete(); });
    co_await running;
}

engine::Task<bool> UIActor::ChangeAppearance(std::string value, ActorTween tween, engine::CancellationToken token,
                                             ActorTransition transition) {
    // Without a lookup function no appearance is found, and the answer is false before anything
    // has changed.
    auto next = pictureOf ? pictureOf(id, value) : std::nullopt;
    if (!next)
        co_return false;
    appearance = std::move(value);
    // Two appearances can share a picture. The new name is recorded, but no transition starts and
    // one already running goes on.
    if (*next == picture)
        co_return true;
    // An earlier transition is brought to its end first, so that its last step has removed its
    // filters before the layers take new pictures.
    appearanceTween.Complete();
    showPicture(*back, picture);
    back->color = {tint.r, tint.g, tint.b, 1};
    picture = *next;
    showPicture(*front, picture);
    front->color = {tint.r, tint.g, tint.b, 0};
    auto step = transitionStep(transition);
    // Step 1 puts the new picture at full opacity and runs the clean-up, so an instant change
    // leaves the same state as a finished tween.
    if (tween.duration <= 0) {
        step(1);
        co_return true;
    }
    // Sets the starting state now, so the layers don't wait for the tween's first update.
    step(0);
    // The getter and the setter share this number, and their captures keep it alive as long as the
    // tween holds them.
    auto progress = std::make_shared<float>(0.f);
    auto fade = engine::Tweens::To<float>([progress] { return *progress; },
                                          [progress, step](float t) {
                                              *progress = t;
                                              step(t);
                                          },
                                          1.f, engine::Seconds(tween.duration));
    co_await run(appearanceTween, fade, tween, token);
    co_return true;
}

std::function<void(float)> UIActor::transitionStep(const ActorTransition& transition) {
    auto& shown = *front;
    auto& behind = *back;
    // Once the new picture stands whole, the old one and every filter go.
    auto finish = [&shown, &behind] {
        behind.GetGameObject().SetActive(false);
        takeFilterOff(shown);
        takeFilterOff(behind);
    };
    auto fadeIn = [&shown](float t) { shown.color.a = t; };
    if (transition.name == "Dissolve") {
        auto& filter = filterOn(shown, engine::FilterKind::Dissolve);
        filter.edgeWidth = parameterOf(transition, 0, 0.06f);
        filter.pattern.name = transition.dissolvePattern.value_or("");
        // The new picture comes in where the pattern is dark first.
        filter.patternReversed = true;
        // Opacity is full from the start and the filter does the hiding: its amount falls from 1
        // to 0 while the old picture stays active behind it.
        return [&shown, &filter, finish](float t) {
            shown.color.a = 1;
            filter.amount = 1 - t;
            if (t >= 1)
                finish();
        };
    }
    // The old picture goes into its filter as the new one fades in out of its own: `field` runs from `rest` to
    // `rest + span` on the way out and back on the way in.
    auto throughBoth = [&](engine::FilterKind kind, float engine::UIFilter::* field, float rest, float span) {
        auto& coming = filterOn(shown, kind);
        auto& going = filterOn(behind, kind);
        // The returned function outlives this call, so it copies `field`, `rest` and `span` and
        // refers only to the filters, which belong to the layers.
        return std::function<void(float)>([fadeIn, &coming, &going, field, rest, span, finish](float t) {
            fadeIn(t);
            coming.*field = rest + span * (1 - t);
            going.*field = rest + span * t;
            if (t >= 1)
                finish();
        });
    };
    // With the default of 48, rest is 1 and span 47. At t = 0.25 the old picture has cells of
    // 12.75 and the new one 36.25. A parameter below 1 counts as 1, which leaves a plain fade in.
    if (transition.name == "Pixelate")
        return throughBoth(engine::FilterKind::Pixelate, &engine::UIFilter::cellSize, 1,
                           std::max(parameterOf(transition, 0, 48), 1.f) - 1);
    // With the default of 24, at t = 0.25 the old picture has a radius of 6 and the new one 18.
    // Negative parameters count as 0.
    if (transition.name == "Blur")
        return throughBoth(engine::FilterKind::Blur, &engine::UIFilter::radius, 0,
                           std::max(parameterOf(transition, 0, 24), 0.f));
    // "Crossfade" ends up here, as does a name that matches none of the above: the new picture
    // fades in over the old one, which stays opaque until the end.
    return [fadeIn, finish](float t) {
        fadeIn(t);
        if (t >= 1)
            finish();
    };
}

template <typename T>
engine::Task<> UIActor::change(Course<T>& course, std::function<T()> get, std::function<void(T)> set, T value,
                               ActorTween tween, engine::CancellationToken token) {
    const bool running = course.tween.IsActive();
    // While a tween runs, the value is compared with its target, not with where it is now. A lazy
    // move to 100 that is passing 40 towards 100 joins that move, and a lazy move to 40 starts a
    // new one.
    if (tween.lazy && (running ? course.target == value : get() == value)) {
        if (running) {
            auto following = course.tween;
            auto registration = token.Register([following]() mutable { following.Complete(); });
            co_await following;
        }
        co_return;
    }
    // The target is stored before the tween starts, so the Target getters and later lazy changes
    // see the new destination while it runs.
    course.target = value;
    // The running tween is killed before the value is set, or its next update would overwrite it.
    if (tween.duration <= 0) {
        course.tween.Kill();
        set(value);
        co_return;
    }
    // `run` takes the tween settings by reference. They live in this coroutine's frame, which
    // lasts until the wait is over.
    co_await run(course.tween,
                 engine::Tweens::To<T>(std::move(get), std::move(set), value, engine::Seconds(tween.duration)), tween,
                 token);
}

engine::Task<> UIActor::ChangeVisibility(bool value, ActorTween tween, engine::CancellationToken token) {
    // Visible() answers for the request at once, while Opacity() follows the fade.
    visible = value;
    auto& canvasGroup = *group;
    return change<float>(
        visibilityCourse, [&canvasGroup] { return canvasGroup.alpha; },
        [&canvasGroup](float alpha) { canvasGroup.alpha = alpha; }, value ? 1.f : 0.f, std::move(tween), token);
}

float UIActor::Opacity() const {
    return group ? group->alpha : 0.f;
}

glm::vec2 UIActor::Position() const {
    return object->GetTransform().localPosition;
}

glm::vec2 UIActor::Scale() const {
    return object->GetTransform().localScale;
}

void UIActor::SetRotation(glm::vec3 value) {
    // The transform takes only the Z angle, so the full vector is kept here for Rotation() and as
    // the starting point of the next tween.
    rotation = value;
    object->GetTransform().localRotation = value.z;
}

engine::Task<> UIActor::ChangePosition(glm::vec2 value, ActorTween tween, engine::CancellationToken token) {
    auto& transform = object->GetTransform();
    return change<glm::vec2>(
        positionCourse, [&transform] { return transform.localPosition; },
        [&transform](glm::vec2 v) { transform.localPosition = v; }, value, std::move(tween), token);
}

engine::Task<> UIActor::ChangeRotation(glm::vec3 value, ActorTween tween, engine::CancellationToken token) {
    return change<glm::vec3>(
        rotationCourse, [this] { return rotation; }, [this](glm::vec3 v) { SetRotation(v); }, value, std::move(tween),
        token);
}

engine::Task<> UIActor::ChangeScale(glm::vec2 value, ActorTween tween, engine::CancellationToken token) {
    auto& transform = object->GetTransform();
    return change<glm::vec2>(
        scaleCourse, [&transform] { return transform.localScale; },
        [&transform](glm::vec2 v) { transform.localScale = v; }, value, std::move(tween), token);
}

engine::Task<> UIActor::ChangeTint(engine::Color value, ActorTween tween, engine::CancellationToken token) {
    return change<engine::Color>(
        tintCourse, [this] { return tint; },
        [this](engine::Color color) {
            tint = color;
            OnTintChanged(color);
        },
        value, std::move(tween), token);
}

engine::Task<> UIActor::Blur(float intensity, ActorTween tween, engine::CancellationToken token) {
    return change<float>(
        blurCourse, [this] { return blur; }, [this](float value) { setBlur(value); }, std::max(intensity, 0.f),
        std::move(tween), token);
}

void UIActor::setBlur(float intensity) {
    blur = intensity;
    auto* filter = object->GetComponent<engine::UIFilter>();
    // The filter is added at the first positive blur, so an actor that is never blurred carries
    // none on its root.
    if (!filter) {
        if (intensity <= 0)
            return;
        filter = &object->AddComponent<engine::UIFilter>();
        filter->filter = engine::FilterKind::Blur;
    }
    // An intensity of 0.5 gives a radius of 8. Values above 1 aren't capped and go beyond
    // BlurRadius.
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
        // The size function captures a handle, not the image itself, so it can notice that the
        // image is gone and answer with no size.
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

float UIActor::facing(LookDirection value) const {
    // Center on either side never mirrors. A drawing baked facing Left gives -1 for Right and 1
    // for Left or Center.
    bool turned = value != LookDirection::Center && bakedLook != LookDirection::Center && value != bakedLook;
    return turned ? -1.f : 1.f;
}

void UIActor::SetLookDirection(LookDirection value) {
    // A turn still running would go on writing facingX after this, so it is stopped first.
    facingCourse.tween.Kill();
    look = value;
    facingX = facing(value);
    facingCourse.target = facingX;
    OnFacingChanged(facingX);
}

engine::Task<> UIActor::ChangeLookDirection(LookDirection value, ActorTween tween, engine::CancellationToken token) {
    look = value;
    // The tweened number is the horizontal scale: from 1 to -1 the picture narrows to nothing at 0
    // and widens again mirrored.
    return change<float>(
        facingCourse, [this] { return facingX; },
        [this](float x) {
            facingX = x;
            OnFacingChanged(x);
        },
        facing(value), std::move(tween), token);
}

void UIActor::OnFacingChanged(float x) {
    for (auto* image : {front.Get(), back.Get()})
        if (image)
            image->GetTransform().localScale.x = x;
}

void UIActor::OnTintChanged(engine::Color color) {
    // Each layer keeps its own alpha, which belongs to the running transition, so the tint's alpha
    // isn't applied here.
    for (auto* image : {front.Get(), back.Get()})
        if (image)
            image->color = {color.r, color.g, color.b, image->color.a};
}

} // namespace novel
