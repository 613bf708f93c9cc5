/*
 * Fills the right-hand side of the book for the selected row and plays the effects that follow an
 * unlock or a replay. updateView picks the document or the picture panel by category, and the
 * preview methods then read the shared `selected` state, which UpdateUnlockableState must have
 * refreshed beforehand. Documents, pictures and portraits reuse the same widgets, so each path
 * sets again the sizes, alphas and visibility it relies on. The longer effects are coroutines that
 * hold an InputBlocker, and unlockCg compares selectionSerial after its waits before it touches
 * the panel again.
 */
#include "scenes/EncyclopediaUI.h"

#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "story/camera/QKCameraManager.h"
#include "ui/InputBlocker.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "novel/services/ServiceContainer.h"

#include <algorithm>

namespace {

constexpr const char* PreviewFolder = "Preview/EncycloPedia/";
constexpr const char* PortraitMarkFolder = "PortraitMark/";
constexpr const char* DissolveTween = "DetailUnlockBgDissloveTween";
constexpr const char* PreviewFadeTween = "DetailUnlockPreviewFadeTween";
constexpr const char* DescFadeTween = "CgPanelDescFadeTween";

engine::RectTransform& RectOf(const engine::Component& component) {
    return *component.GetGameObject().GetComponent<engine::RectTransform>();
}

void SetShown(auto& handle, bool active) {
    if (handle)
        handle->GetGameObject().SetActive(active);
}

// Both lambdas keep a plain reference to the graphic, so the link to that same graphic matters: it
// ties the tween to the object it writes to. The id lets a later effect end this fade before it
// starts its own.
engine::Tween FadeTo(engine::Graphic& graphic, float alpha, float seconds, const char* id) {
    return engine::Tweens::To<float>([&graphic] { return graphic.color.a; },
                                     [&graphic](float a) { graphic.color.a = a; }, alpha, engine::Seconds(seconds))
        .SetId(id)
        .SetLink(graphic);
}

/// A box for a picture of size `source` inside `box`: as wide or as tall as the box allows, and never larger than
/// its own pixels.
glm::vec2 FitPicture(glm::vec2 source, glm::vec2 box) {
    // An empty size would divide by zero below, so a picture without a known size simply takes the
    // whole box.
    if (source.x <= 0 || source.y <= 0)
        return box;
    const float ratio = source.x / source.y;
    glm::vec2 size = ratio > 1   ? glm::vec2{box.x, box.x / ratio}
                     : ratio < 1 ? glm::vec2{box.y * ratio, box.y}
                                 : glm::vec2{std::min(box.x, box.y), std::min(box.x, box.y)};
    // Undoes any enlargement. In a 300 by 300 box a 100 by 50 picture first becomes 300 by 150,
    // then is scaled by a third back to 100 by 50; a 400 by 200 one stays at 300 by 150.
    if (source.y < size.y || source.x < size.x)
        size *= std::min(source.x / size.x, source.y / size.y);
    return size;
}

// A filter of another kind counts as no shadow, so setShadowStrength cannot change the colour of,
// say, a dissolve on the same label.
engine::UIFilter* ShadowOf(engine::Label& label) {
    auto* filter = label.GetGameObject().GetComponent<engine::UIFilter>();
    return filter && filter->filter == engine::FilterKind::DropShadow ? filter : nullptr;
}

void SetDissolve(engine::UIFilter& filter, float amount) {
    filter.amount = amount;
    filter.SetEnabled(amount > 0);
}

// Without a sprite this gives a zero size, which FitPicture answers with the full box.
glm::vec2 PictureSize(engine::Image& image) {
    auto sprite = image.CurrentSprite();
    return sprite ? sprite->NativeSize() : glm::vec2{0, 0};
}

} // namespace

// A missing asset clears the sprite as well as returning false, so the picture of the row shown
// before cannot linger. Callers use the result to decide whether the image is shown at all.
bool EncyclopediaUI::setPicture(engine::Image& image, const std::string& asset) {
    if (!engine::Catalogue::Instance().Contains(asset)) {
        image.sprite = engine::AssetName{};
        return false;
    }
    image.sprite = engine::AssetName{asset};
    return true;
}

void EncyclopediaUI::setShadowStrength(engine::Label& label, float strength) {
    if (auto* shadow = ShadowOf(label)) {
        shadow->color.a = strength;
        // A shadow of no strength is not drawn at all.
        shadow->SetEnabled(strength > 0);
    }
}

void EncyclopediaUI::setCgDescRect(float anchorPosY, float height) {
    if (!cgDescRoot)
        return;
    cgDescRoot->localPosition.y = anchorPosY;
    cgDescRoot->sizeDelta.y = height;
}

// Expects `selected` to belong to the current row already. Nothing is awaited here: the document
// text runs on by itself, so this task can finish while a paragraph is still lighting up.
engine::Task<> EncyclopediaUI::updateView() {
    const auto* row = selectedRow();
    if (!row)
        co_return;
    switch (row->catagroy) {
    case InventoryCatagory::Doc:
        SetShown(docPanel, true);
        SetShown(cgPanel, false);
        updateDocDesc(row->id).Forget();
        updateDocPreview(row->artFile.value_or(""));
        break;
    case InventoryCatagory::CG:
        // Pictures and portraits share one description box at different heights, so each branch
        // places it anew.
        setCgDescRect(CgDescAnchorPosY, CgDescHeight);
        SetShown(docPanel, false);
        SetShown(cgPanel, true);
        if (cgPanelDesc) {
            // The real description goes in first; updateCgPreview then overwrites it if the
            // picture is still locked or waiting for its price. The other order would reveal the
            // text too early.
            cgPanelDesc->SetText(row->DetailCount() > 0 ? (*row->details)[0].desc.value_or("") : "");
            setShadowStrength(*cgPanelDesc, 0);
        }
        updateCgPreview(row->artFile.value_or(""));
        break;
    case InventoryCatagory::Portrait:
    case InventoryCatagory::Mark:
        setCgDescRect(PortraitMarkDescAnchorPosY, PortraitMarkDescHeight);
        SetShown(docPanel, false);
        SetShown(cgPanel, true);
        if (cgPanelDesc)
            setShadowStrength(*cgPanelDesc, 0);
        updatePortraitOrMarkPreview(row->artFile.value_or(""));
        break;
    default: break;
    }
}

// Shows paid paragraphs up to the first one that is not '2', shows a notice in that one's place
// and leaves the rest hidden. With cells 2, 1, 0 the page has one text, one offer and nothing for
// the third. The key is taken by value because the coroutine outlives the call.
engine::Task<> EncyclopediaUI::updateDocDesc(std::string key) {
    const auto* row = GlobalDB::Instance()->InventoryData->TryGetValue(key);
    auto* cells = GlobalData::Instance()->GetSwitch(key);
    if (!row || !cells || !docPanelContentTextTemplate || !docPanelContentTextContainer)
        co_return;
    const int details = row->DetailCount();
    // Labels are pooled: a longer document adds clones, a shorter one leaves the surplus hidden by
    // the loop below.
    while (static_cast<int>(docPanelContentTexts.size()) < details) {
        auto& object =
            docPanelContentTextTemplate->GetGameObject().Clone(&docPanelContentTextContainer->GetGameObject());
        docPanelContentTexts.emplace_back(object.GetComponent<engine::Label>());
    }
    for (auto& label : docPanelContentTexts)
        SetShown(label, false);
    std::optional<int> revealIndex;
    for (int i = 0; i < details; ++i) {
        auto& label = docPanelContentTexts[i];
        SetShown(label, true);
        setShadowStrength(*label, 0);
        const char cell = cells->GetState(i);
        if (cell == '2') {
            label->SetText((*row->details)[i].desc.value_or(""));
            label->color = defaultDocPanelDescColor;
            // A paragraph is revealed only if an earlier pass left it waiting. Say the cells were
            // 1, 0 and index 0 was noted; after payment they are 2, 0, so index 0 matches and
            // lights up. Opening an already paid document finds no noted index and plays nothing.
            const bool waited = lastWaitToUnlockDescIndex && *lastWaitToUnlockDescIndex == i;
            revealIndex = waited ? std::optional<int>(i) : std::nullopt;
            if (waited)
                lastWaitToUnlockDescIndex.reset();
            continue;
        }
        if (cell == '1') {
            label->SetText(可解锁并获得小叶片);
            label->color = defaultDocPanelDescColor;
            // Noted for the next pass, which runs after the payment. SelectItem clears it, so it
            // cannot carry over to another row.
            lastWaitToUnlockDescIndex = i;
        } else {
            label->SetText(尚未发现);
            label->color = inactiveDocPanelDescColor;
        }
        break;
    }
    if (!revealIndex)
        co_return;
    // The paragraph just paid for lights up under its shadow, which fades while the page scrolls to it.
    InputBlocker block;
    auto label = docPanelContentTexts[*revealIndex];
    label->SetText((*row->details)[*revealIndex].desc.value_or(""));
    label->color = defaultDocPanelDescColor;
    engine::Tween glow;
    if (auto* shadow = ShadowOf(*label)) {
        setShadowStrength(*label, 1);
        // The tween reads and writes through handles that are tested on each call, since the label
        // or its filter may be gone before the fade ends.
        glow = engine::Tweens::To<float>(
                   [shadow = engine::Handle<engine::UIFilter>(shadow)] { return shadow ? shadow->color.a : 0.0f; },
                   [label](float strength) {
                       if (label)
                           setShadowStrength(*label, strength);
                   },
                   0.0f, engine::Seconds(GlowTweenDuration))
                   .SetLink(*shadow);
    }
    auto container = docPanelContentTextContainer;
    // The paragraph scrolls to the middle of the page that shows it.
    const auto* page = container->GetGameObject().Parent();
    const engine::RectTransform& viewport = page ? *page->GetComponent<engine::RectTransform>() : *container;
    const auto rowBounds = RectOf(*label).WorldBounds();
    const auto viewBounds = viewport.WorldBounds();
    // Moves the content by the distance between the two centres. At offset 0, with the view
    // centred at 300 and the paragraph at 100, the target is 200. The upper bound is the content
    // height beyond the viewport, held at 0 or more because std::clamp needs a range that is not
    // reversed.
    const float target = std::clamp(container->localPosition.y + (viewBounds.min.y + viewBounds.max.y) / 2 -
                                        (rowBounds.min.y + rowBounds.max.y) / 2,
                                    0.0f, std::max(container->Size().y - viewport.Size().y, 0.0f));
    auto scroll = engine::Tweens::To<float>([container] { return container->localPosition.y; },
                                            [container](float y) { container->localPosition.y = y; }, target,
                                            engine::Seconds(GlowTweenDuration))
                      .SetEase(engine::Ease::OutQuart)
                      .SetLink(*container);
    // Both tweens were created before the first wait and last equally long, so waiting for one
    // after the other does not double the time. Input stays blocked until both are done.
    co_await glow;
    co_await scroll;
}

void EncyclopediaUI::updateDocPreview(const std::string& artFile) {
    if (!docPanelPreview || !docPanelPreviewImg)
        return;
    // The order of the tests matters, because setPicture changes the image: a locked row or one
    // without art stops before it.
    const bool shown =
        selected.unlocked && !artFile.empty() && setPicture(*docPanelPreviewImg, PreviewFolder + artFile);
    SetShown(docPanelPreview, shown);
    if (!shown)
        return;
    docPanelPreviewImg->color.a = 1;
    auto* parent = docPanelPreviewImg->GetGameObject().Parent();
    const glm::vec2 box = parent ? parent->GetComponent<engine::RectTransform>()->Size() : cgPreviewContainerSize;
    RectOf(*docPanelPreviewImg).SetSize(FitPicture(PictureSize(*docPanelPreviewImg), box));
}

// Puts back all that unlockCg may have changed: the cover's alpha, its dissolve amount, and the
// question mark. Without this, a locked picture opened after an unlock would show a cover that has
// already dissolved.
void EncyclopediaUI::showCgPreviewCover() {
    if (cgPanelPreviewImg) {
        RectOf(*cgPanelPreviewImg).SetSize(cgPreviewContainerSize);
        cgPanelPreviewImg->color.a = 0;
        SetShown(cgPanelPreviewImg, false);
    }
    if (cgUnknowImg) {
        cgUnknowImg->color.a = 1;
        SetShown(cgUnknowImg, true);
    }
    if (cgUnknowImgDissloveFilter)
        SetDissolve(*cgUnknowImgDissloveFilter, 0);
    if (cgUnknowMark) {
        cgUnknowMark->color.a = 1;
        SetShown(cgUnknowMark, true);
    }
}

void EncyclopediaUI::updateCgPreview(const std::string& artFile) {
    // This has to be tested before `unlocked`: a picture with a cell at '1' counts as unlocked
    // too, and would otherwise be shown before it is paid for.
    if (selected.unlockable) {
        showCgPreviewCover();
        if (cgPanelDesc)
            cgPanelDesc->SetText(可解锁并获得小叶片);
        return;
    }
    if (!selected.unlocked) {
        showCgPreviewCover();
        if (cgPanelDesc)
            cgPanelDesc->SetText(尚未发现);
        return;
    }
    if (!cgPanelPreviewImg)
        return;
    RectOf(*cgPanelPreviewImg).SetSize(cgPreviewContainerSize);
    // A picture that is not drawn yet keeps the cover, without its question mark.
    const bool drawn = setPicture(*cgPanelPreviewImg, PreviewFolder + artFile);
    // The cover paths and the start of unlockCg leave the alpha at 0, so a picture that is simply
    // shown has to set it back.
    cgPanelPreviewImg->color.a = 1;
    SetShown(cgPanelPreviewImg, drawn);
    SetShown(cgUnknowMark, false);
    SetShown(cgUnknowImg, !drawn);
}

// Unlike the CG page, this one shows the picture in every state; only the description tells
// whether the item is owned.
void EncyclopediaUI::updatePortraitOrMarkPreview(const std::string& artFile) {
    const auto* row = selectedRow();
    if (cgPanelDesc && row)
        cgPanelDesc->SetText(PortraitOrMarkDesc(*row, selected));
    SetShown(cgUnknowImg, false);
    SetShown(cgUnknowMark, false);
    if (!cgPanelPreviewImg)
        return;
    auto& rect = RectOf(*cgPanelPreviewImg);
    rect.SetSize(cgPreviewContainerSize);
    const bool drawn = setPicture(*cgPanelPreviewImg, PortraitMarkFolder + artFile);
    cgPanelPreviewImg->color.a = 1;
    SetShown(cgPanelPreviewImg, drawn);
    // Measured only once the sprite is set, since the fit needs the new picture's size. switchPage
    // and the CG paths restore the full container size afterwards.
    if (drawn)
        rect.SetSize(FitPicture(PictureSize(*cgPanelPreviewImg), cgPreviewContainerSize));
}

// Turns the covered preview into the open picture after payment: the cover dissolves, or fades if
// it has no filter, while the picture fades in below it.
engine::Task<> EncyclopediaUI::unlockCg(std::string artFile) {
    InputBlocker block;
    // A counter and not the item id, so that leaving the row and coming back during the effect
    // also counts as a new selection.
    const int serial = selectionSerial;
    if (!cgPanelPreviewImg || !cgUnknowImg)
        co_return;
    RectOf(*cgPanelPreviewImg).SetSize(cgPreviewContainerSize);
    const bool drawn = setPicture(*cgPanelPreviewImg, PreviewFolder + artFile);
    // The alpha drops to 0 before the image is activated, so the picture does not flash at full
    // strength ahead of its fade.
    cgPanelPreviewImg->color.a = 0;
    SetShown(cgPanelPreviewImg, drawn);
    SetShown(cgUnknowImg, true);
    SetShown(cgUnknowMark, false);
    // An earlier dissolve must stop before the amount is reset, or two tweens would write to the
    // same cover.
    engine::Tweens::Kill(DissolveTween, true);
    engine::Tween cover;
    if (!drawn) {
        // A picture not drawn yet keeps its cover.
    } else if (auto dissolve = cgUnknowImgDissloveFilter) {
        SetDissolve(*dissolve, 0);
        cover = engine::Tweens::To<float>([dissolve] { return dissolve ? dissolve->amount : 1.0f; },
                                          [dissolve](float amount) {
                                              if (dissolve)
                                                  SetDissolve(*dissolve, amount);
                                          },
                                          1.0f, engine::Seconds(1.0f))
                    .SetId(DissolveTween)
                    .SetLink(*dissolve);
    } else {
        cover = FadeTo(*cgUnknowImg, 0.0f, 1.0f, DissolveTween);
    }
    auto picture = FadeTo(*cgPanelPreviewImg, 1.0f, 1.0f, PreviewFadeTween);
    co_await cover;
    co_await picture;
    // The player may have picked another row while the cover dissolved.
    if (serial != selectionSerial)
        co_return;
    SetShown(cgUnknowImg, !drawn);
    UpdateCommandBtn();
}

engine::Task<> EncyclopediaUI::animatePreviewUnlockText() {
    if (!cgPanelDesc)
        co_return;
    InputBlocker block;
    setShadowStrength(*cgPanelDesc, 0);
    // The earlier fade is ended before the alpha is cleared; left running, it would write over the
    // 0 that this fade starts from.
    engine::Tweens::Kill(DescFadeTween, true);
    cgPanelDesc->color.a = 0;
    co_await FadeTo(*cgPanelDesc, 1.0f, PreviewTextFadeDuration, DescFadeTween);
}

engine::Task<> EncyclopediaUI::showCgDetail(std::string playbackScript) {
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* camera = services->TryGet<QKCameraManager>())
            camera->ResetMainCamera();
    // Copied now because the selection may change while the script plays, and the book should
    // return to the item it was left at.
    const std::string remembered = selectedItemId;
    // Calls the base class on purpose: this class's own ChangeVisibility would go through close
    // and open, with saving, the fade screen, the title backdrop and the end of a guide.
    co_await QKCustomUI::ChangeVisibility(false, 0.15f);
    // A playback that fails must not leave the player before a hidden book with nothing to tap.
    try {
        if (auto* root = GlobalBehavior::Instance(); root && root->scriptPlayer) {
            root->scriptPlayer->PlayTransient("Encyclopedia", playbackScript);
            co_await engine::WaitUntil([player = root->scriptPlayer] { return !player->Playing(); });
        }
    } catch (const engine::Cancelled&) {
        // Cancellation leaves the method here, so it is not logged as a failed playback and the
        // book is not shown again.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[Encyclopedia] playback of '{}' failed: {}", remembered, error.what());
    }
    co_await QKCustomUI::ChangeVisibility(true, 0.15f);
    // Selecting an id that has no row throws, hence the check. A duration of 0 jumps to the row
    // without scrolling.
    if (findItem(remembered))
        co_await SelectItemByIdAndAdjustViewport(remembered, 0);
}
